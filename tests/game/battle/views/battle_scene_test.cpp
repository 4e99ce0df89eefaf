// The battle screen replaying resolved battles of the game's content, headless
// (no pictures) and offscreen (golden frames).
#include "game/battle/views/battle_scene.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <algorithm>
#include <functional>
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/media/golden.h"
#include "engine/media/particle_emitter.h"
#include "engine/media/ui/gui.h"
#include "engine/media/ui/rich_text_label.h"
#include "game/battle/views/battle_developer_log.h"
#include "game/battle/views/battle_side_panel.h"
#include "game/battle/views/character_visuals.h"
#include "game/data/character.h"
#include "game/data/content/content_classes.h"
#include "game/data/content/content_issues.h"
#include "game/data/content/content_loader.h"
#include "game/services.h"
#include "game/ui/views/hud_view.h"
#include "game/ui/views/popup_number.h"
#include "game/ui/views/screen_context.h"
#include "game/ui/views/screen_kit.h"
#include "game/ui/views/stack_display.h"
#include "game/ui/views/tooltip_layer.h"
#include "sim_environment.h"
#include "squad_reader.h"
#include "support/build_paths.h"
#include "support/figure_numbers.h"
#include "support/random_squad.h"
#include "support/screen_test.h"
#include "support/temp_dir.h"
#include "support/top_check.h"

namespace game {
namespace {

using battle_sim::SquadReader;

// The length of one step in seconds. All waits in these tests are simulated time, so 120 steps are
// two seconds however fast the machine is.
constexpr double FRAME = 1.0 / 60.0;
// About 55 minutes of simulated play. It makes a replay that hangs fail its test instead of
// running forever.
constexpr int MAX_FRAMES = 200000;

// Loads the game's content from the source folder and resolves battles with it, for the tests to
// replay.
class Content {
public:
    // The environment is built from the loaded characters, which exist only once this body has
    // run; that is why the member is an optional filled in here.
    Content() {
        ContentIssues issues;
        _set = ContentLoader(_classes).load(std::filesystem::path(test_support::SOURCE_DIR) / "content", issues);
        environment.emplace(_set.characters);
    }
    // The function returned keeps the address of this object, which is fine for the shared one
    // below, as it is never destroyed.
    Squad::DefinitionLookup lookup() const {
        return [this](int type) { return environment->get_character_data(static_cast<CharacterData::Type>(type)); };
    }
    // A squads file that does not load fails the test with the reader's message and gives an empty
    // record, so the caller still gets a value back.
    Battle::Data fight(const std::string& squads_file, uint64_t seed) {
        std::string error;
        const auto input = SquadReader::load(std::string(test_support::FIXTURES_DIR) + "/battle_sim/" + squads_file,
                                             *environment, error);
        EXPECT_TRUE(input) << error;
        return input ? SquadReader::fight(*input, *environment, seed) : Battle::Data{};
    }
    std::optional<battle_sim::SimEnvironment> environment;
    const ContentSet& set() const { return _set; }

private:
    ContentClasses _classes = ContentClasses::standard();
    ContentSet _set;
};

// Made on first use and never deleted: loading the content is shared by the tests, and the
// definitions stay alive until the process ends.
Content& content() {
    static Content* shared = new Content();
    return *shared;
}

// The result stays empty when the frames ran out before the replay finished. The types are the
// kinds of records that were started, not merely listed.
struct Played {
    std::optional<int> result;
    int frames = 0;
    std::set<Action::ActionType> types;
};

// Steps the tree until the scene reports its result. The connections are held in a local list
// because their functions write to the local variable.
Played play_to_end(engine::SceneTree& tree, BattleScene& scene) {
    Played played;
    engine::ConnectionList connections;
    connections += scene.finished.connect([&](int result) { played.result = result; });
    // The signal gives the whole list and the position of the record that is starting.
    connections += scene.player().started_executing_action.connect([&](const ActionPlayer::Actions& list, int index) {
        played.types.insert(list[static_cast<size_t>(index)].type);
    });
    while (!played.result && played.frames < MAX_FRAMES) {
        tree.step(FRAME);
        ++played.frames;
    }
    return played;
}

// A squads file, the seed of its battle, and whether the player sees the squads with their sides
// swapped.
struct Case {
    std::string file;
    uint64_t seed;
    bool switch_sides;
};

class HeadlessReplay : public testing::TestWithParam<Case> {};

TEST_P(HeadlessReplay, ReachesTheResultAtEverySpeedWithTheResolvedHeroesStandingOnTheirCells) {
    const Case& c = GetParam();
    // Filled at speed 1 and compared at 2 and 5, so the normal speed has to come first in the
    // list.
    std::optional<int> frames_at_normal;
    for (double speed : {1.0, 2.0, 5.0}) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        // Resolved again for each speed. The same file and seed give the same battle, so the frame
        // counts can be compared.
        Battle::Data data = content().fight(c.file, c.seed);
        // Set after the battle is resolved: the switch affects how the record is shown, not how it
        // was fought.
        data.should_switch_sides = c.switch_sides;
        // The record counts the result from its left squad, and the scene from the player's side,
        // so a left win of 1 is reported as -1 when the sides are switched.
        const int64_t result = data.get_result();
        engine::SceneTree tree;
        BattleScene::Setup options;
        options.speed = speed;
        // Without a renderer or an assets folder in the options the scene runs with no pictures.
        // The tree owns the scene; the pointer is for looking at it.
        auto* scene = tree.root().add_child(std::make_unique<BattleScene>(tree, data, content().lookup(), options));
        engine::log::Capture log;
        const Played played = play_to_end(tree, *scene);

        ASSERT_TRUE(played.result) << "the replay never finished";
        EXPECT_FALSE(log.contains("non-existing stack")) << "a stack was shown spent before it was shown gained";
        EXPECT_EQ(*played.result, c.switch_sides ? -result : result);
        EXPECT_TRUE(played.types.count(Action::BATTLE_RESULT));
        // An action still waiting in some figure's queue at the end would show here as a
        // difference between the two counts.
        EXPECT_EQ(scene->player().total_character_actions_queued(), scene->player().total_character_actions_finished());
        // The bodies of the dead shrink away a moment after the end.
        for (int frame = 0; frame < 120; ++frame) tree.step(FRAME);
        // The figures stand in the same order as the resolver's heroes, summoned ones included, so
        // one index serves both lists.
        for (size_t i = 0; i < data.all_chars.size(); ++i) {
            const Character& hero = *data.all_chars[i];
            CharacterVisuals& shown = *scene->visuals()[i];
            // The state's visible flag and the figure's own visibility are two things: the flag
            // goes off when a hero starts to die, the figure when its body has gone.
            const CharVisualState state = shown.get_visual_state();
            if (!state.visible) {
                // The dead have gone from the board.
                EXPECT_FALSE(shown.visible()) << "hero " << i;
                continue;
            }
            // The resolver fought with these very heroes, so their battle values are the end of
            // the battle, and the figures must have reached the same numbers record by record.
            EXPECT_EQ(state.health, hero.get_health(Character::FORCE_BATTLE)) << "hero " << i;
            EXPECT_EQ(state.attack, hero.get_attack(Character::FORCE_BATTLE)) << "hero " << i;
            EXPECT_EQ(state.stacks, hero.get_stacks(Character::FORCE_BATTLE)) << "hero " << i;
            EXPECT_EQ(state.grid_pos, hero.get_grid_pos(Character::FORCE_BATTLE)) << "hero " << i;
            // Unequal flags mean shown on the left: a left hero with the sides switched gives true
            // against true, so false, and it stands on the right.
            const bool displayed_left = c.switch_sides != hero.is_left_side;
            EXPECT_EQ(shown.is_left_side(), displayed_left) << "hero " << i;
            const engine::Vector2 home = CharacterVisuals::cell_centre(state.grid_pos, displayed_left);
            EXPECT_NEAR(shown.position().x, home.x, 0.01) << "hero " << i;
            EXPECT_NEAR(shown.position().y, home.y, 0.01) << "hero " << i;
            EXPECT_TRUE(shown.visible()) << "hero " << i;
            EXPECT_EQ(shown.modulate().a, 1.0f) << "hero " << i;
            // A positive width scale faces right, which is toward the enemy for a figure on the
            // left; one on the right is mirrored.
            EXPECT_EQ(shown.body().scale().x > 0, displayed_left) << "hero " << i << " faces away from the enemy";
        }
        if (!frames_at_normal)
            frames_at_normal = played.frames;
        else
            EXPECT_LT(played.frames, *frames_at_normal) << "a faster speed took as long";
    }
}

// The dense battle and the duel, each both as fought and with the sides switched.
INSTANTIATE_TEST_SUITE_P(Battles, HeadlessReplay,
                         testing::Values(Case{"dense.json", 11, false}, Case{"dense.json", 12, true},
                                         Case{"dense.json", 13, false}, Case{"duel.json", 3, false},
                                         Case{"duel.json", 4, true}));

TEST(HeadlessReplay, TheDenseBattleShowsSummonsFreezingBurningAndDeaths) {
    // The figures must handle every kind of record this battle holds; keep it rich.
    const Battle::Data data = content().fight("dense.json", 12);
    engine::SceneTree tree;
    BattleScene::Setup options;
    options.speed = 5.0;
    auto* scene = tree.root().add_child(std::make_unique<BattleScene>(tree, data, content().lookup(), options));
    // Counts sightings, not cells: one cell that burns through three records adds three. The test
    // asks for no more than one.
    int burns_seen = 0;
    // The board is looked at after every record, not at the end, when a fire seen earlier may have
    // gone out.
    engine::Connection watch =
        scene->player().finished_executing_action.connect([&](const ActionPlayer::Actions&, int) {
            // Six columns and three rows: the two grids side by side, counted through.
            for (int x = 0; x < 6; ++x)
                for (int y = 0; y < 3; ++y) burns_seen += scene->burn_at({x, y}) > 0 ? 1 : 0;
        });
    const Played played = play_to_end(tree, *scene);
    for (auto type :
         {Action::KILL, Action::SPAWN_CHARACTER, Action::FAILED_CHARACTER_SPAWN, Action::FREEZE, Action::UNFREEZE,
          Action::BURN_TILE, Action::MOVE_TO, Action::FIGHT_DEAL_DAMAGE, Action::CHANGE_STATS, Action::CHANGE_STACK})
        EXPECT_TRUE(played.types.count(type)) << Action::type_name(type);
    EXPECT_GT(burns_seen, 0) << "no burning cell was ever shown";
}

TEST(HeadlessReplay, StepByStepPlayStopsAfterEachStepAndStillReachesTheResult) {
    const Battle::Data data = content().fight("duel.json", 3);
    engine::SceneTree tree;
    auto* scene =
        tree.root().add_child(std::make_unique<BattleScene>(tree, data, content().lookup(), BattleScene::Setup{}));
    std::optional<int> result;
    engine::Connection watch = scene->finished.connect([&](int r) { result = r; });
    // Asked for before the first frame, so the player is in step mode before it could start on its
    // own.
    scene->step();
    int steps = 1;
    for (int frame = 0; frame < MAX_FRAMES && !result; ++frame) {
        tree.step(FRAME);
        // While a step is still playing there is nothing to check; the loop just moves on to the
        // next frame.
        if (scene->player().is_stepping()) continue;
        // Between steps nothing new starts, however long the player waits.
        const int stopped_at = scene->player().current_action();
        // Two seconds of waiting, long enough for a player that had not really stopped to begin
        // another record.
        for (int idle = 0; idle < 120; ++idle) tree.step(FRAME);
        EXPECT_EQ(scene->player().current_action(), stopped_at);
        // The end is reached when no record is pending and no figure is still moving. Asking for
        // another step then would count one that plays nothing.
        if (!scene->player().has_actions_pending() && scene->player().are_all_character_actions_finished()) break;
        scene->step();
        ++steps;
    }
    EXPECT_FALSE(scene->playing());
    // Positions count from 0, so the last of n records is n - 1.
    EXPECT_EQ(scene->player().current_action(), static_cast<int>(data.actions.size()) - 1);
    EXPECT_GT(steps, 3);
    // A step may play several records but never less than one, so there can be at most as many
    // steps as records.
    EXPECT_LT(steps, static_cast<int>(data.actions.size()) + 1);
}

// What battle_sim prints for a squads file and seed.
nlohmann::json battle_sim_output(const std::string& squads_file, uint64_t seed) {
    // Runs the simulator as a process of its own on the same content and squads file. Its error
    // output is dropped, so the text read back is what it printed as its result.
    const std::string command = std::string(test_support::BATTLE_SIM_PATH) + " " + test_support::SOURCE_DIR +
                                "/content " + test_support::FIXTURES_DIR + "/battle_sim/" + squads_file + " --seed " +
                                std::to_string(seed) + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr) << command;
    // The expectation above does not end the function, so a pipe that never opened has to be left
    // here before it is read.
    if (!pipe) return {};
    std::string text;
    char buffer[4096];
    // Reads until nothing more comes, since the output may be longer than the buffer.
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    // Closing the pipe also waits for the process and gives its exit status, which has to be 0.
    EXPECT_EQ(::pclose(pipe), 0) << command;
    // Parsing without exceptions gives a discarded value for broken text. The caller's check for
    // "heroes" then fails with a message instead of the test ending in an exception.
    return nlohmann::json::parse(text, nullptr, false);
}

TEST(HeadlessReplay, TheStatisticsPanelShowsWhatBattleSimPrintsForTheSameFileAndSeed) {
    const std::pair<std::string, uint64_t> battles[] = {{"dense.json", 11}, {"dense.json", 12}, {"dense.json", 13},
                                                        {"dense.json", 14}, {"duel.json", 3},   {"duel.json", 4}};
    // The two sides count separately: the panel adds up what the replay shows, record by record,
    // while the simulator's numbers come from another process.
    for (const auto& [file, seed] : battles) {
        SCOPED_TRACE(file + " seed " + std::to_string(seed));
        const Battle::Data data = content().fight(file, seed);
        engine::SceneTree tree;
        BattleScene::Setup options;
        options.speed = 5.0;
        auto* scene = tree.root().add_child(std::make_unique<BattleScene>(tree, data, content().lookup(), options));
        // The panel fills as the replay runs, so its numbers are complete only once the result is
        // in.
        ASSERT_TRUE(play_to_end(tree, *scene).result);
        const nlohmann::json printed = battle_sim_output(file, seed);
        ASSERT_TRUE(printed.contains("heroes")) << printed.dump();
        const nlohmann::json& heroes = printed["heroes"];
        // Equal lengths first, as the loop uses the same index for the printed heroes and the
        // figures.
        ASSERT_EQ(heroes.size(), data.all_chars.size());
        const BattleStatistics& panel = scene->replay().statistics();
        for (size_t i = 0; i < heroes.size(); ++i) {
            const CharacterVisuals* hero = scene->visuals()[i];
            for (int c = 0; c < BattleStatistics::CATEGORY_COUNT; ++c) {
                const auto category = static_cast<BattleStatistics::Category>(c);
                const std::string key(BattleStatistics::KEYS[static_cast<size_t>(c)]);
                // A key missing from the printout reads as -1 and not 0, so a column that was
                // never printed cannot pass for a hero with nothing to count.
                EXPECT_EQ(heroes[i].value(key, -1), panel.value_of(category, hero))
                    << heroes[i]["type"] << " (hero " << i << "), " << key;
            }
        }
    }
}

// One hero figure on its own: the queue and its timing.
class Figures : public testing::Test {
protected:
    // Two figures that face each other: a stands on the left with 10 health and 3 attack, b on the
    // right with 8 and 2, both at column 0, row 1 of their grids. They are filled in two ways, by
    // a state set directly and as a spawn.
    Figures() {
        a = tree.root().emplace_child<CharacterVisuals>(tree, 1.0);
        b = tree.root().emplace_child<CharacterVisuals>(tree, 1.0);
        CharVisualState state;
        state.health = 10;
        state.attack = 3;
        state.grid_pos = {0, 1};
        a->set_visual_state(state);
        a->refresh_visuals();
        b->init_for_spawn({nullptr, false, 8, 2, 0, {0, 1}, {}});
        b->refresh_visuals();
        // Both lists follow figure a alone, in the order its actions were queued and finished;
        // what b does is not recorded.
        connections += a->action_queued.connect([this](std::string_view n) { queued.emplace_back(n); });
        connections += a->action_finished.connect([this](std::string_view n) { finished.emplace_back(n); });
    }
    // Steps whole frames until the time is covered, so a wait may run up to one frame longer than
    // asked.
    void run(double seconds) {
        for (double t = 0; t < seconds; t += FRAME) tree.step(FRAME);
    }

    // The tree is declared before the connections, so it is destroyed after them and the connected
    // functions are gone by then.
    engine::SceneTree tree;
    CharacterVisuals* a = nullptr;
    CharacterVisuals* b = nullptr;
    std::vector<std::string> queued, finished;
    engine::ConnectionList connections;
};

// A hit that leaves the hero standing squashes it to half its width and twice its height in
// 0.1 s, and back in 0.1 s.
TEST_F(Figures, AHitSquashesTheFigureToHalfItsWidthAndTwiceItsHeight) {
    // The figure's normal scale need not be 1, so the squash is measured as a ratio to it.
    const engine::Vector2 rest = a->body().scale();
    // The attack returns a number that is handed to the receiver, which ties the hit to this one
    // blow.
    const int blow = b->execute_attack(3, *a, false, false, CharacterDisplay::DamageType::STANDARD);
    a->receive_damage_from(3, *b, blow);
    // The starting values lie outside what can be reached, so the first frame already replaces the
    // narrowest ratio.
    float widest = 0.0f, narrowest = 10.0f, tallest = 0.0f;
    // Long enough for the attack and the squash after it. The scale is read on every frame, since
    // the extremes last only a moment.
    for (double t = 0; t < 2 * CharacterVisuals::MELEE_SECONDS + CharacterVisuals::HURT_SECONDS; t += FRAME) {
        tree.step(FRAME);
        const engine::Vector2 now = a->body().scale();
        narrowest = std::min(narrowest, std::abs(now.x / rest.x));
        widest = std::max(widest, std::abs(now.x / rest.x));
        tallest = std::max(tallest, now.y / rest.y);
    }
    // 10 health less a hit of 3.
    EXPECT_EQ(a->get_visual_state().health, 7);
    // The squash lasts 0.1 s, about six frames, so the deepest frame may lie a little beside the
    // true extreme; hence the tolerance.
    EXPECT_NEAR(narrowest, CharacterVisuals::HURT_SQUASH.x, 0.05);
    EXPECT_NEAR(tallest, CharacterVisuals::HURT_SQUASH.y, 0.1);
    EXPECT_FLOAT_EQ(widest, 1.0f) << "the squash never widens the figure";
    EXPECT_EQ(a->body().scale(), rest) << "the figure is back to its size";
}

TEST_F(Figures, AReceiverWaitsForTheBlowAndThrownGiftsLandBeforeTheNumbersChange) {
    const int blow = b->execute_attack(3, *a, false, false, CharacterDisplay::DamageType::STANDARD);
    // The receiver's turn comes at once, but its numbers wait for the blow.
    a->receive_damage_from(3, *b, blow);
    // The action is in the queue before any frame has passed.
    EXPECT_EQ(queued, (std::vector<std::string>{"receive_damage_from"}));
    // The hit has to land between 0.3 and 0.6 of the attack's length: health is still 10 after
    // this wait and 7 after the next.
    run(CharacterVisuals::MELEE_SECONDS * 0.3);
    EXPECT_EQ(a->get_visual_state().health, 10) << "the hit landed before the blow";
    // Figure b's cell on the right grid. Its lunge goes toward smaller x, so being left of home by
    // more than one unit shows it on its way.
    const engine::Vector2 home = CharacterVisuals::cell_centre({0, 1}, false);
    EXPECT_LT(b->position().x, home.x - 1.0f) << "the attacker did not lunge toward the left grid";
    run(CharacterVisuals::MELEE_SECONDS * 0.3);
    EXPECT_EQ(a->get_visual_state().health, 7);
    EXPECT_EQ(b->attacks_executed(), 1);
    run(CharacterVisuals::MELEE_SECONDS + CharacterVisuals::HURT_SECONDS);
    // Nothing of figure a's queue is left over, and its actions ended in the order they came.
    EXPECT_EQ(finished, queued);
    EXPECT_NEAR(b->position().x, home.x, 0.01) << "the attacker did not come back to its cell";

    // A thrown buff flies for at least 0.4 s before the receiver's numbers change.
    const int gift = b->change_stats_of_other_by(*a, 2, 1);
    // The gift's number ties the change to the throw, as the blow's number did for the hit. It
    // adds 2 health and 1 attack, so 7 and 3 become 9 and 4.
    a->receive_stats_change_from(2, 1, *b, gift, 0);
    // Still in the air after 0.3 s, so the old attack of 3 must be showing.
    run(0.3);
    EXPECT_EQ(a->get_visual_state().attack, 3);
    run(1.0);
    EXPECT_EQ(a->get_visual_state().health, 9);
    EXPECT_EQ(a->get_visual_state().attack, 4);
    EXPECT_TRUE(a->idle());
}

TEST_F(Figures, DeathsFlingMeleeVictimsOffTheBoardAndDropRangedOnesOnTheSpot) {
    const engine::Vector2 home = a->position();
    // The damage and the reason are set before the death plays, as they decide how the figure
    // falls.
    a->set_death(20, CharacterDisplay::DeathReason::MELEE);
    a->play_death();
    run(0.05);
    EXPECT_FALSE(a->get_visual_state().visible) << "a dying hero still counts as shown";
    run(1.5);
    EXPECT_TRUE(a->idle());
    EXPECT_LT(a->position().x, 200.0f) << "a hard blow throws the left hero toward the left edge";

    const engine::Vector2 start = b->position();
    // The same call with another reason: no flight, just a short slide of 30 units and a turn on
    // the spot.
    b->set_death(2, CharacterDisplay::DeathReason::RANGED);
    b->play_death();
    run(0.6);
    EXPECT_NEAR(b->position().x, start.x + 30.0f, 0.01) << "a right-side hero slides away from the centre";
    EXPECT_GT(std::abs(b->sprite().rotation()), 1.0f) << "it lies on its side";
    (void)home;
}

TEST_F(Figures, AMeleeDeathTrailsAFlyLineThatFadesAwayAndAFallOnTheSpotDrawsNone) {
    // The node the trails are drawn under, shared by the figures of this test through their
    // services.
    auto* overlay = tree.root().emplace_child<engine::Node2D>("overlay");
    // Local to this test; it hides the file's other Case here.
    struct Case {
        int damage;
        CharacterDisplay::DeathReason reason;
        bool trail;
        // The trail is gone when the death's action ends (a hard knock), or fades on after it.
        bool gone_at_end;
    };
    // The blow of 20 flies so long that its trail is gone by the end, the blow of 4 ends sooner
    // and leaves a trail still fading, and a death by poison leaves none even with a damage of 20.
    for (const Case& c : {Case{20, CharacterDisplay::DeathReason::MELEE, true, true},
                          Case{4, CharacterDisplay::DeathReason::MELEE, true, false},
                          Case{20, CharacterDisplay::DeathReason::POISON, false, true}}) {
        SCOPED_TRACE(std::to_string(c.damage) + " " + std::to_string(static_cast<int>(c.reason)));
        CharacterVisuals::Services services;
        services.overlay = overlay;
        auto* hero = tree.root().emplace_child<CharacterVisuals>(tree, 1.0, services);
        hero->init_for_spawn({nullptr, true, 4, 2, 0, {1, 1}, {}});
        hero->refresh_visuals();
        // The health goes to 0 before the death is played, as for a hero that was really killed.
        CharVisualState dead = hero->get_visual_state();
        dead.health = 0;
        hero->set_visual_state(dead);
        hero->set_death(c.damage, c.reason);
        hero->play_death();
        // A moment into the flight, when the trail has begun and has not yet gone.
        run(0.15);
        ASSERT_EQ(hero->fly_line() != nullptr, c.trail);
        if (c.trail) {
            // A line needs two points, and a trail that follows the flight soon has them.
            EXPECT_GE(hero->fly_line()->point_count(), 2u) << "the trail does not follow the flight";
            const engine::Vector2 last = hero->fly_line()->points().back();
            EXPECT_LT(last.x, CharacterVisuals::cell_centre({1, 1}, true).x) << "the trail does not lead off the board";
        }
        // Waits for the death's own action to end, for two seconds at most, since the next check
        // is about that very moment.
        for (int frame = 0; frame < 120 && !hero->idle(); ++frame) tree.step(FRAME);
        ASSERT_TRUE(hero->idle());
        EXPECT_EQ(hero->fly_line() == nullptr, c.gone_at_end);
        run(0.1);
        // Only the weak blow still has a trail here, and it must already be partly transparent.
        if (!c.gone_at_end) {
            ASSERT_NE(hero->fly_line(), nullptr);
            EXPECT_LT(hero->fly_line()->modulate().a, 1.0f) << "the trail does not fade";
        }
        run(0.6);
        EXPECT_EQ(hero->fly_line(), nullptr) << "the trail stayed";
    }
    // A rewind takes a trail left over away at once.
    CharacterVisuals::Services services;
    services.overlay = overlay;
    auto* hero = tree.root().emplace_child<CharacterVisuals>(tree, 1.0, services);
    hero->init_for_spawn({nullptr, false, 4, 2, 0, {0, 0}, {}});
    // A weak blow again, because its trail outlasts the death, so there is something left for the
    // rewind to take away.
    hero->set_death(3, CharacterDisplay::DeathReason::MELEE);
    hero->play_death();
    for (int frame = 0; frame < 120 && !hero->idle(); ++frame) tree.step(FRAME);
    ASSERT_NE(hero->fly_line(), nullptr);
    // The reset is a task that the tree runs, so its effect is looked for after some frames and
    // not straight after this line.
    tree.start(hero->reset());
    run(0.6);
    EXPECT_EQ(hero->fly_line(), nullptr);
    EXPECT_TRUE(hero->get_visual_state().visible) << "the rewind did not bring the hero back";
}

TEST_F(Figures, ASpawnGrowsTheFigureAndARemovalShrinksItAwayWithoutHoldingTheQueue) {
    // Hidden first, so that being visible later is the spawn's doing.
    b->set_visible(false);
    b->play_spawn();
    // Under a third of the way in: the figure is shown but has not reached its full size.
    run(CharacterVisuals::SPAWN_SECONDS * 0.3);
    EXPECT_TRUE(b->visible());
    EXPECT_LT(b->scale().x, 1.0f);
    run(CharacterVisuals::SPAWN_SECONDS);
    EXPECT_NEAR(b->scale().x, 1.0f, 1e-4);
    EXPECT_TRUE(b->get_visual_state().visible);

    bool removed = false;
    // The function passed in is called when the figure has shrunk away, which is later than the
    // end of the queued action.
    b->remove_visuals([&] { removed = true; });
    run(FRAME * 2);
    // The queue is free after two frames while the removal is still running; the next two checks
    // see both sides of that.
    EXPECT_TRUE(b->idle()) << "the battle does not wait for the removal";
    EXPECT_FALSE(removed);
    run(1.4);
    EXPECT_TRUE(removed);
    EXPECT_FALSE(b->visible());
}

TEST_F(Figures, FasterSpeedsShortenEveryScaledAnimation) {
    for (double speed : {1.0, 2.0, 5.0}) {
        // A new figure for each speed, so no stack or unfinished action of the last one counts.
        auto* fast = tree.root().emplace_child<CharacterVisuals>(tree, speed);
        fast->change_stack(BuffStack::ARMOR, 2);
        // Half the shortened time, then the other half and two frames to spare: at speed 2 the
        // figure must be busy after a quarter of STACK_SECONDS and idle soon after a half.
        run(CharacterVisuals::STACK_SECONDS / speed * 0.5);
        EXPECT_FALSE(fast->idle()) << speed << ": the animation ended early";
        run(CharacterVisuals::STACK_SECONDS / speed * 0.5 + 2 * FRAME);
        EXPECT_TRUE(fast->idle()) << speed;
        EXPECT_EQ(fast->get_visual_state().stacks, (std::vector<BuffStack>{{BuffStack::ARMOR, 2}}));
    }
}

TEST_F(Figures, FreezingGrowsCrystalsThawingDropsThemAndARewindRestoresTheFrozenLook) {
    a->freeze();
    run(0.5);
    EXPECT_TRUE(a->get_visual_state().is_frozen);
    EXPECT_GT(a->crystal_count(), 0u);
    // A frozen hero also stops moving: its sprite's animation stands still.
    EXPECT_FALSE(a->sprite().is_playing());
    a->unfreeze();
    run(0.1);
    EXPECT_EQ(a->crystal_count(), 0u);
    EXPECT_FALSE(a->get_visual_state().is_frozen);

    // The frozen flag is put into the state without playing a freeze, as a rewind does when it
    // restores a saved moment.
    CharVisualState frozen = a->get_visual_state();
    frozen.is_frozen = true;
    a->set_visual_state(frozen);
    tree.start(a->reset());
    run(0.1);
    EXPECT_GT(a->crystal_count(), 0u) << "a rewind into a frozen moment shows the ice at once";
}

TEST_F(Figures, ShownExperienceStaysWithinTheBadgesRange) {
    // A damaged save's experience records can sum outside 0..5.
    for (int experience : {-3, 9}) {
        // -3 is shown as 0 and 9 as 5, held already when the state is set.
        CharVisualState state = a->get_visual_state();
        state.experience = experience;
        a->set_visual_state(state);
        EXPECT_EQ(a->get_visual_state().experience, experience < 0 ? 0 : 5);
    }
    // The loop left the figure at 5, so four more must not take it to 9.
    a->increase_experience_by(4);
    run(1.0);
    EXPECT_EQ(a->get_visual_state().experience, 5);
}

// Seeded battles of random squads of the game's content, three to seven heroes a side, any level.
Battle::Data random_battle(uint64_t seed) {
    // One generator draws the left squad, then the right, then the battle. A seed therefore fixes
    // all three, and changing the order of the draws would change the battles.
    engine::Random random(seed);
    auto squad = [&random] { return test_support::random_squad(random, content().set().characters); };
    Squad left = squad();
    Squad right = squad();
    return Battle::resolve_battle(left, right, random, 3, &*content().environment);
}

// A stack gained from another hero is shown before what the hero was given to show after it, such
// as a freeze spending the stack it was just handed.
TEST(HeadlessReplay, SeededBattlesEndShowingTheStacksTheResolverLeft) {
    // Counts the freezes over all the battles, so the test fails if the seeds stop covering the
    // case it is about.
    int frozen = 0;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Battle::Data data = random_battle(seed);
        for (const Action& action : data.actions) frozen += action.type == Action::FREEZE ? 1 : 0;
        engine::SceneTree tree;
        BattleScene::Setup options;
        options.speed = 5.0;
        auto* scene = tree.root().add_child(std::make_unique<BattleScene>(tree, data, content().lookup(), options));
        engine::log::Capture log;
        ASSERT_TRUE(play_to_end(tree, *scene).result);
        EXPECT_FALSE(log.contains("non-existing stack"));
        for (size_t i = 0; i < data.all_chars.size(); ++i) {
            const CharVisualState state = scene->visuals()[i]->get_visual_state();
            // The dead are passed over; their figures have stopped following the hero.
            if (!state.visible) continue;
            EXPECT_EQ(state.stacks, data.all_chars[i]->get_stacks(Character::FORCE_BATTLE)) << "hero " << i;
        }
    }
    EXPECT_GT(frozen, 0) << "no battle froze anybody";
}

// Offscreen: the real pictures and fonts at half of the window's size.
class BattleFrames : public test_support::ScreenTest {
protected:
    // Half of 1920 by 1080. Pointer positions in the tests stay in the full size whatever the
    // window, so (960, 1060) is the bottom middle here too.
    static constexpr int WIDTH = 960;
    static constexpr int HEIGHT = 540;
    // The window drawn into; a test of frames sets another before SetUp.
    int width = WIDTH;
    int height = HEIGHT;
    void SetUp() override { open_screen(width, height, 22, true); }
    // The scene and the run go first, as they live in the tree and use the renderer that the base
    // class closes.
    void TearDown() override {
        _drop_run();
        ScreenTest::TearDown();
    }
    // The scene goes before the services its heads-up display refers to.
    void _drop_run() {
        // Called before each start and at the end, so it has to cope with a run that was never
        // begun.
        if (tree && scene) tree->root().remove_child(scene);
        if (tree && tooltip_layer) tree->root().remove_child(tooltip_layer);
        // The pointers do not own their nodes, so they are cleared once these have left the tree.
        scene = nullptr;
        tooltip_layer = nullptr;
        kit.reset();
        services.reset();
    }
    // A casual run's services over a fresh folder, for the heads-up display.
    void start_run() {
        Services::Options options;
        options.data_dir = data_dir.path();
        options.content_dir = std::filesystem::path(test_support::SOURCE_DIR) / "content";
        options.assets_dir = std::filesystem::path(test_support::SOURCE_DIR) / "assets";
        options.seed = 7;
        // Printing is silenced and the language fixed below, so neither the output nor the texts
        // in the pictures depend on the machine.
        options.print = [](std::string_view) {};
        options.system_locale = [] { return std::string("en_US"); };
        // The developer's log comes with the build; a player's build shows none.
        options.debug_build = developer_log;
        services = std::make_unique<Services>(*tree, std::move(options));
        services->start();
        // The heads-up display shows a run, so one has to be going before the scene is made.
        services->game_manager().run().start_new_game(1, GameState::GameMode::Casual);
        kit = ScreenKit::open(*renderer, std::filesystem::path(test_support::SOURCE_DIR) / "assets", &input);
        ASSERT_TRUE(kit);
        tooltip_layer =
            tree->root().emplace_child<TooltipLayer>(services->tooltip_manager(), kit->tooltip_assets(), &input);
        tooltip_layer->set_theme(kit->theme());
    }
    // Puts a new battle on the screen, in one of two ways: with a run's services, where speed and
    // log come from the settings, or without them, where they are passed straight in. The scene
    // returned lasts until the next start or the end of the test, so a reference from an earlier
    // start must not be used after it.
    BattleScene& start(Battle::Data data, double speed, bool log_open = false, bool with_hud = false) {
        _drop_run();
        open_tree(false);
        if (with_hud) {
            // The squads files name no players: the opponent's panel shows one.
            if (data.initial_right_squad.player_name == Squad{}.player_name) {
                data.initial_right_squad.player_name = "Bea";
                data.initial_right_squad.id = 12;
            }
            start_run();
            Settings& settings = services->settings();
            // Written before the scene is made, as the scene of a run has no other place to learn
            // the speed and the open panel from.
            settings.set_statistics_visibile_in_battle(log_open);
            // Turns the number into the named setting: 5 becomes INSTANT, 2 becomes FAST and 1
            // becomes NORMAL.
            settings.set_battle_animation_speed(speed >= 5.0   ? Settings::AnimationSpeed::INSTANT
                                                : speed >= 2.0 ? Settings::AnimationSpeed::FAST
                                                               : Settings::AnimationSpeed::NORMAL);
        }
        // The old services were dropped above, so they exist here only when this call began a run.
        if (services) {
            // The run's battle, made from the context as the game makes it, in the test's fonts.
            services->settings().set_statistics_selected_tab_index(BattleSidePanel::COMBAT_LOG_TAB);
            // Kept in a member, not a local, so that it lives on after this function. Its last
            // entry counts the requests for the pause menu instead of opening one.
            context.emplace(ScreenContext{*tree, *services, &*kit, nullptr, nullptr,
                                          [this](engine::Node&) { ++pause_menus_opened; }});
            BattleScene::Options options;
            options.theme = theme;
            options.silent = silent;
            scene = tree->root().add_child(
                std::make_unique<BattleScene>(*context, std::move(data), content().lookup(), options));
            return *scene;
        }
        // Without a run there are no settings and no heads-up display; everything the scene needs
        // is listed here.
        BattleScene::Setup setup;
        setup.assets_dir = std::filesystem::path(test_support::SOURCE_DIR) / "assets";
        setup.renderer = &*renderer;
        setup.theme = theme;
        setup.speed = speed;
        setup.statistics_visible = log_open;
        setup.statistics_tab = BattleSidePanel::COMBAT_LOG_TAB;
        setup.developer_log = developer_log;
        scene =
            tree->root().add_child(std::make_unique<BattleScene>(*tree, std::move(data), content().lookup(), setup));
        return *scene;
    }
    // The motion comes first so that the pointer is already over the control when the button goes
    // down, as with a real mouse.
    void click(engine::Vector2 at) {
        send(engine::MouseMotionEvent{at.x, at.y});
        send(engine::MouseButtonEvent{at.x, at.y, 1, true});
        send(engine::MouseButtonEvent{at.x, at.y, 1, false});
    }
    // Hides the free function of the same name inside this fixture. It calls the given function
    // after every frame, and the result stays empty if the replay never ended.
    std::optional<int> play_to_end(BattleScene& scene, const std::function<void()>& each_frame = {}) {
        std::optional<int> result;
        engine::Connection watch = scene.finished.connect([&](int r) { result = r; });
        for (int frame = 0; frame < MAX_FRAMES && !result; ++frame) {
            tree->step(FRAME);
            if (each_frame) each_frame();
        }
        return result;
    }

    // Declared before the services, so the folder is removed after they are gone.
    test_support::TempDir data_dir;
    std::unique_ptr<Services> services;
    std::unique_ptr<ScreenKit> kit;
    std::optional<ScreenContext> context;
    BattleScene* scene = nullptr;
    int pause_menus_opened = 0;
    bool developer_log = false;
    // The run's battle plays its sounds, as in the game, unless a test silences it.
    bool silent = false;
};

// What a battle shows never depends on whether it is heard: its sounds' pitches are drawn
// apart from what its figures draw (pop-ups, flights, spins, crystals).
TEST_F(BattleFrames, ABattleLooksTheSameHeardAndSilent) {
    // One picture for each second of the first pass. The second pass is compared with them as it
    // runs.
    std::vector<engine::Image> heard;
    std::vector<size_t> differing;
    size_t compared = 0;
    // The pass with sound has to come first, since it fills the list the silent one is held
    // against.
    for (bool quiet : {false, true}) {
        silent = quiet;
        // The choice of silence reaches the scene only along the way with a run, hence the last
        // argument.
        BattleScene& scene = start(content().fight("dense.json", 12), 1.0, false, true);
        int frames = 0;
        // A frame a second.
        ASSERT_TRUE(play_to_end(scene, [&] {
            if (++frames % 60 != 0) return;
            // Seconds count from 1 and the list from 0: frame 60 is second 1 and is kept at index
            // 0.
            const size_t second = static_cast<size_t>(frames / 60);
            if (!quiet) {
                heard.push_back(render());
            } else if (second <= heard.size()) {
                // Counted so that a battle with hardly any frames to compare cannot pass as one
                // without differences.
                ++compared;
                if (!(render() == heard[second - 1])) differing.push_back(second);
            }
        }));
    }
    ASSERT_GT(compared, 10u) << "the battle is over too soon to compare";
    EXPECT_TRUE(differing.empty()) << differing.size() << " of " << compared
                                   << " seconds differ without sound, the first at second "
                                   << (differing.empty() ? 0 : differing.front());
}

// The poison countdown explains itself under the pointer.
TEST_F(BattleFrames, ThePoisonCountdownExplainsWhatItCountsDownTo) {
    BattleScene& scene = start(content().fight("dense.json", 12), 1.0, false, true);
    // Half a second for the scene to settle and the countdown to appear.
    for (int frame = 0; frame < 30; ++frame) tree->step(FRAME);
    ASSERT_GT(scene.shown_countdown(), 0);
    // The countdown's place is worked out from the board: a little left of its middle and 75 units
    // above its top.
    const engine::Vector2 countdown{CharacterVisuals::CENTRE_X - 40, CharacterVisuals::TOP - 75};
    send(engine::MouseMotionEvent{countdown.x, countdown.y});
    for (int frame = 0; frame < 60; ++frame) tree->step(FRAME);
    ASSERT_GE(services->tooltip_manager().stack_size(), 1u) << "hovering the countdown opens its tooltip";
    std::vector<std::string> texts;
    // Held in a std::function because it calls itself, going through all the panel's children for
    // its texts.
    std::function<void(engine::Node&)> collect = [&](engine::Node& node) {
        if (auto* label = dynamic_cast<engine::RichTextLabel*>(&node)) texts.push_back(label->rich_text().plain_text());
        for (size_t i = 0; i < node.child_count(); ++i) collect(*node.child(i));
    };
    collect(tooltip_layer->root());
    // Looks for one word of the explanation and not the whole text, so it may be reworded around
    // it.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.find("cloud") != std::string::npos; }));
    // Away from it the tooltip closes.
    send(engine::MouseMotionEvent{960, 1060});
    for (int frame = 0; frame < 60; ++frame) tree->step(FRAME);
    // The tooltip must also go away without a click once the pointer has left.
    EXPECT_EQ(services->tooltip_manager().stack_size(), 0u);
}

// A hero's stack icons explain their stacks: the knight's thorns, with their amount, and not the
// knight itself; beside the icon the knight explains itself.
TEST_F(BattleFrames, AHerosStackIconExplainsItsStack) {
    BattleScene& scene = start(content().fight("dense.json", 12), 1.0, false, true);
    tree->step(FRAME);
    CharacterVisuals& knight = *scene.visuals()[0];
    // The test relies on the first hero of the squads file being the knight; if the file changes,
    // it stops here with a clear reason.
    ASSERT_EQ(knight.character_data()->type, CharacterData::KNIGHT);
    StackDisplay* thorns = knight.stack_display(BuffStack::THORNS);
    ASSERT_NE(thorns, nullptr);
    ASSERT_TRUE(thorns->is_visible_in_tree());
    EXPECT_EQ(thorns->amount_text(), "2");
    TooltipManager& manager = services->tooltip_manager();
    // Where the icon lies over the hero's hover area, the icon is on top.
    const engine::TextRect icon = thorns->screen_rect();
    // Three units inside the icon's right edge and halfway down, a point that also lies in the
    // hero's own hover area, as checked next.
    const engine::Vector2 at{icon.position.x + icon.size.x - 3, icon.position.y + icon.size.y / 2};
    ASSERT_TRUE(knight.hover_area()->screen_rect().contains(at));
    send(engine::MouseMotionEvent{at.x, at.y});
    for (int frame = 0; frame < 40; ++frame) tree->step(FRAME);
    EXPECT_TRUE(manager.has_tooltip_from_source(thorns));
    EXPECT_FALSE(manager.has_tooltip_from_source(knight.hover_area())) << "not the hero's";
    // Right of and above the hero's centre, off the icon but still within the hover area.
    const engine::Vector2 beside = knight.hover_area()->screen_center() + engine::Vector2{20, -30};
    send(engine::MouseMotionEvent{beside.x, beside.y});
    for (int frame = 0; frame < 40; ++frame) tree->step(FRAME);
    EXPECT_FALSE(manager.has_tooltip_from_source(thorns));
    EXPECT_TRUE(manager.has_tooltip_from_source(knight.hover_area()));
}

// The paladin's tooltip while its effect plays, above it, and the tooltip of the stack of the knight
// over it, under the pointer, would lie over each other: the one the player points at is the one
// shown there, as in the shop, where a stack's tooltip takes its hero's place; once the pointer
// leaves, the paladin's shows again.
TEST_F(BattleFrames, AHerosTooltipWhileItActsGivesWayToTheStackTooltipUnderThePointer) {
    // A tooltip record for hero 3, the paladin, is put before everything else, so its tooltip
    // opens while the board is still as it was at the start.
    Battle::Data data = content().fight("dense.json", 12);
    Action show;
    show.type = Action::SHOW_TOOLTIP;
    show.subject = 3;
    show.target = -1;
    data.actions.insert(data.actions.begin(), show);
    BattleScene& scene = start(std::move(data), 1.0, false, true);
    CharacterVisuals& knight = *scene.visuals()[0];
    CharacterVisuals& paladin = *scene.visuals()[3];
    ASSERT_EQ(knight.character_data()->type, CharacterData::KNIGHT);
    ASSERT_EQ(paladin.character_data()->type, CharacterData::PALADIN);
    StackDisplay* thorns = knight.stack_display(BuffStack::THORNS);
    ASSERT_NE(thorns, nullptr);
    TooltipManager& manager = services->tooltip_manager();
    // A panel that is closing stays in the tree until it is deleted, so those already marked for
    // deletion are left out along with the hidden ones.
    auto shown_panels = [&] {
        std::vector<const engine::Control*> shown;
        for (size_t i = 0; i < tooltip_layer->root().child_count(); ++i) {
            auto* panel = dynamic_cast<const engine::Control*>(tooltip_layer->root().child(i));
            if (panel && panel->is_visible_in_tree() && !panel->is_queued_for_deletion()) shown.push_back(panel);
        }
        return shown;
    };
    // Boxes that merely touch do not overlap: one ending at 10 and one beginning at 10 give false.
    auto overlap = [](const engine::TextRect& a, const engine::TextRect& b) {
        return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
               a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
    };
    for (int frame = 0; frame < 120 && !paladin.replay_tooltip(); ++frame) tree->step(FRAME);
    ASSERT_TRUE(paladin.replay_tooltip() != nullptr) << "the paladin's effect shows its tooltip first";
    ASSERT_EQ(shown_panels().size(), 1u);
    // The place of the paladin's tooltip is copied now, as it will be hidden when it is compared
    // below.
    const engine::TextRect flash = shown_panels().front()->screen_rect();

    const engine::TextRect icon = thorns->screen_rect();
    const engine::Vector2 at{icon.position.x + icon.size.x - 3, icon.position.y + icon.size.y / 2};
    send(engine::MouseMotionEvent{at.x, at.y});
    // Counts the frames in which both tooltips were open though one alone was drawn; without such
    // frames the overlap check would prove nothing.
    int both_open = 0;
    // Also ends when the paladin's tooltip closes by itself, since there is nothing to give way
    // after that.
    for (int frame = 0; frame < 40 && paladin.replay_tooltip(); ++frame) {
        tree->step(FRAME);
        const auto panels = shown_panels();
        for (size_t i = 0; i < panels.size(); ++i)
            for (size_t j = i + 1; j < panels.size(); ++j)
                EXPECT_FALSE(overlap(panels[i]->screen_rect(), panels[j]->screen_rect()))
                    << "two tooltips drawn over each other, frame " << frame;
        if (manager.has_tooltip_from_source(thorns) && paladin.replay_tooltip()) ++both_open;
    }
    ASSERT_GT(both_open, 10) << "the stack's tooltip never opened while the paladin's was up";
    ASSERT_TRUE(paladin.replay_tooltip() != nullptr);
    ASSERT_EQ(shown_panels().size(), 1u);
    const engine::Control* stack_panel = shown_panels().front();
    // The stack's panel lies where the paladin's was, so the two would really have covered each
    // other had both been drawn.
    EXPECT_TRUE(overlap(stack_panel->screen_rect(), flash)) << "the two would not have met";
    EXPECT_EQ(stack_panel->screen_rect().position, manager.panel_at(0)->screen_rect().position)
        << "the stack's tooltip is the one shown";
    test_support::TopCheck check(tree->root(), canvas, *renderer, *gui,
                                 [this](const engine::InputEvent& e) { send(e); });
    EXPECT_TRUE(check.nothing_covers(*stack_panel, 5));

    // Off the icon and the knight: the stack's tooltip closes and the paladin's is seen again.
    send(engine::MouseMotionEvent{960, 1060});
    // Two frames, one to take in the pointer's move and one for the hidden tooltip to be shown
    // again.
    tree->step(FRAME);
    tree->step(FRAME);
    ASSERT_TRUE(paladin.replay_tooltip() != nullptr);
    EXPECT_FALSE(manager.has_tooltip_from_source(thorns));
    ASSERT_EQ(shown_panels().size(), 1u);
    // Back in its old place, which also shows that it is the paladin's and not a new one.
    EXPECT_EQ(shown_panels().front()->screen_rect().position, flash.position);
}

// A full board: every hero's attack and health, each with its icon, stand under its feet and
// clear of each other and of the neighbours' numbers.
TEST_F(BattleFrames, EveryHerosNumbersStandClearOfTheSpritesAndOfEachOther) {
    BattleScene& scene = start(content().fight("dense.json", 12), 1.0, false, true);
    // One frame lays the figures out; before it their boxes are not yet where they are drawn.
    tree->step(FRAME);
    EXPECT_TRUE(test_support::numbers_stand_clear(scene.visuals()));
    EXPECT_TRUE(test_support::stacks_stand_clear(scene.visuals()));
}

// Pop-ups shown at once never meet: two facing heroes that hit each other in the middle of
// the board show their numbers side by side ("-7" over "-4" would read as neither).
TEST_F(BattleFrames, PopUpsShownAtOnceStayApart) {
    BattleScene& scene = start(content().fight("dense.json", 12), 1.0, false, true);
    std::vector<const PopupNumber*> shown;
    // Goes through the whole scene, as a pop-up may hang anywhere in it, and passes over those
    // already marked for deletion.
    std::function<void(const engine::Node&)> collect = [&](const engine::Node& node) {
        if (auto* popup = dynamic_cast<const PopupNumber*>(&node); popup && !popup->is_queued_for_deletion())
            shown.push_back(popup);
        for (size_t i = 0; i < node.child_count(); ++i) collect(*node.child(i));
    };
    const float middle = CharacterVisuals::CENTRE_X;
    int both_sides_near_the_middle = 0;
    // The meetings are gathered as text and reported once at the end, so one bad battle does not
    // give a failure for every frame.
    std::string faults;
    const auto result = play_to_end(scene, [&] {
        shown.clear();
        collect(scene);
        bool left = false, right = false;
        for (size_t i = 0; i < shown.size(); ++i) {
            const engine::TextRect a = shown[i]->drawn_box();
            // A pop-up with an empty box could never meet another, so it would slip through the
            // checks below. A fatal check here ends this call of the function, not the test.
            ASSERT_GT(a.size.x, 0) << shown[i]->text() << " draws nothing";
            // True for a pop-up whose centre is left of the middle and which reaches to within
            // half a cell of it; the next lines mirror this for the right.
            left = left || (a.position.x + a.size.x > middle - CharacterVisuals::CELL / 2 &&
                            a.position.x + a.size.x / 2 < middle);
            right =
                right || (a.position.x < middle + CharacterVisuals::CELL / 2 && a.position.x + a.size.x / 2 > middle);
            // Starting at i + 1 looks at each pair once and never at a pop-up with itself.
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const engine::TextRect b = shown[j]->drawn_box();
                if (a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
                    a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y)
                    faults += "\n  \"" + shown[i]->text() + "\" at " + std::to_string(int(a.position.x)) + ", " +
                              std::to_string(int(a.position.y)) + " meets \"" + shown[j]->text() + "\" at " +
                              std::to_string(int(b.position.x)) + ", " + std::to_string(int(b.position.y));
            }
        }
        if (left && right) ++both_sides_near_the_middle;
    });
    ASSERT_TRUE(result);
    // Makes sure that the dangerous case came up at all during the battle.
    EXPECT_GT(both_sides_near_the_middle, 0) << "no two facing heroes showed pop-ups at once";
    EXPECT_TRUE(faults.empty()) << faults;
}

// A hero's tooltip that opens over the poison countdown is drawn over it: nothing of the board,
// its numbers or the countdown shows through the panel.
TEST_F(BattleFrames, AHerosTooltipIsDrawnOverThePoisonCountdown) {
    BattleScene& scene = start(content().fight("dense.json", 12), 1.0, false, true);
    tree->step(FRAME);
    ASSERT_NE(scene.countdown_area(), nullptr);
    const engine::TextRect countdown = scene.countdown_area()->screen_rect();
    auto overlaps = [&](const engine::TextRect& r) {
        return r.position.x < countdown.position.x + countdown.size.x &&
               countdown.position.x < r.position.x + r.size.x &&
               r.position.y < countdown.position.y + countdown.size.y && countdown.position.y < r.position.y + r.size.y;
    };
    const engine::Control* panel = nullptr;
    // Which hero's tooltip opens over the countdown depends on the layout, so they are tried one
    // after another until one does.
    for (CharacterVisuals* hero : scene.visuals()) {
        // The fallen, and figures without a hover area, open no tooltip.
        if (!hero->get_visual_state().visible || !hero->hover_area()) continue;
        // The pointer first leaves the board for a few frames, so the last hero's tooltip is
        // closed and child 0 below belongs to this one.
        send(engine::MouseMotionEvent{960, 1070});
        for (int frame = 0; frame < 5; ++frame) tree->step(FRAME);
        const engine::Vector2 at = hero->hover_area()->screen_center();
        send(engine::MouseMotionEvent{at.x, at.y});
        for (int frame = 0; frame < 40; ++frame) tree->step(FRAME);
        if (tooltip_layer->root().child_count() == 0) continue;
        auto* shown = dynamic_cast<const engine::Control*>(tooltip_layer->root().child(0));
        if (shown && overlaps(shown->screen_rect())) {
            panel = shown;
            break;
        }
    }
    ASSERT_NE(panel, nullptr) << "no hero's tooltip opens over the countdown";
    test_support::TopCheck check(tree->root(), canvas, *renderer, *gui,
                                 [this](const engine::InputEvent& e) { send(e); });
    EXPECT_TRUE(check.nothing_covers(*panel));
}

// Golden frames of the battle in a window of 1280 by 720 and of 1920 by 1080, each looked at.
class BattleWindowFrames : public BattleFrames, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The size has to be set before the base class opens the screen with it.
    void SetUp() override {
        width = GetParam().first;
        height = GetParam().second;
        BattleFrames::SetUp();
    }
    // Adds the window's size to the name, as in battle_fight_1280x720, so that each size has
    // pictures of its own.
    static std::string golden(const std::string& name) {
        return name + "_" + std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second);
    }
};

TEST_P(BattleWindowFrames, AFightADeathASummonAFrozenHeroAndTheOpenLog) {
    BattleScene& scene = start(content().fight("dense.json", 12), 1.0, true, true);
    // Each is the first frame that fits its condition below; the replay goes on to the end either
    // way.
    std::optional<engine::Image> fight, death, summon, frozen;
    // Counts the frames with a frozen hero on show, whether or not they follow each other; the
    // picture is taken at the twentieth.
    int frozen_frames = 0;
    auto current = [&scene] {
        // Before the first record the position is -1, which is read here as the first record.
        const int at = std::max(0, scene.player().current_action());
        return scene.player().actions()[static_cast<size_t>(at)];
    };
    const auto result = play_to_end(scene, [&] {
        const Action now = current();
        for (CharacterVisuals* shown : scene.visuals()) {
            const CharVisualState state = shown->get_visual_state();
            const engine::Vector2 home = CharacterVisuals::cell_centre(state.grid_pos, shown->is_left_side());
            const float away = std::abs(shown->position().x - home.x);
            // More than a third of a cell from home during a blow means that the attacker is
            // caught in its lunge.
            if (!fight && now.type == Action::FIGHT_DEAL_DAMAGE && state.visible && away > CharacterVisuals::CELL / 3)
                fight = render();
            // The hero already counts as dead while its body is still drawn, and it has flown more
            // than a cell.
            if (!death && !state.visible && shown->visible() && away > CharacterVisuals::CELL) death = render();
            // The record's target is the new hero, and a scale between 0.5 and 0.9 catches it
            // while it grows.
            if (!summon && now.type == Action::SPAWN_CHARACTER && shown == scene.visuals()[now.target] &&
                shown->scale().x > 0.5f && shown->scale().x < 0.9f)
                summon = render();
        }
        // The crystals are asked for as well as the flag, so a hero whose ice has not appeared yet
        // does not count.
        const bool any_frozen = std::any_of(scene.visuals().begin(), scene.visuals().end(), [](CharacterVisuals* v) {
            return v->get_visual_state().visible && v->get_visual_state().is_frozen && v->crystal_count() > 0;
        });
        // Once the crystals have grown.
        if (any_frozen && !frozen && ++frozen_frames == 20) frozen = render();
    });
    ASSERT_TRUE(result);
    // A battle that no longer holds one of the four moments stops here, before an empty picture is
    // compared.
    ASSERT_TRUE(fight && death && summon && frozen);
    EXPECT_TRUE(engine::testing::matches_golden(*fight, golden("battle_fight")));
    EXPECT_TRUE(engine::testing::matches_golden(*death, golden("battle_death")));
    EXPECT_TRUE(engine::testing::matches_golden(*summon, golden("battle_summon")));
    EXPECT_TRUE(engine::testing::matches_golden(*frozen, golden("battle_frozen")));
    // The whole log of the battle, scrolled to its end.
    for (int frame = 0; frame < 30; ++frame) tree->step(FRAME);
    EXPECT_TRUE(engine::testing::matches_golden(render(), golden("battle_log")));
}

TEST_F(BattleFrames, EveryKindOfBattleRecordIsShownToTheEndAtTheFastestSpeed) {
    // Records only the shop plays (relics) or the resolver never writes are not looked for.
    std::set<Action::ActionType> wanted;
    // Starts from every kind there is, so a kind added later is wanted too until it is taken out
    // by name below.
    for (int t = 0; t < Action::TYPE_COUNT; ++t) wanted.insert(static_cast<Action::ActionType>(t));
    for (auto shop_only : {Action::RELIC_GAIN_COIN, Action::SHOW_RELIC_TOOLTIP, Action::RELIC_GAIN_REROLL,
                           Action::INCREASE_EXPERIENCE_PERMA})
        wanted.erase(shop_only);
    std::set<Action::ActionType> shown;
    std::vector<Battle::Data> battles;
    // Keeps a battle only when it brings a kind not seen so far, which leaves a handful to replay
    // instead of thousands. It stops when nothing is missing or the seeds run out.
    for (uint64_t seed = 1; seed < 3000 && shown.size() < wanted.size(); ++seed) {
        Battle::Data data = random_battle(seed);
        bool adds = false;
        for (const Action& action : data.actions)
            adds = adds || (wanted.count(action.type) && !shown.count(action.type));
        if (!adds) continue;
        for (const Action& action : data.actions) shown.insert(action.type);
        battles.push_back(std::move(data));
    }
    // Gains, copies and experience come from shop-phase triggers, which no battle of the content sets
    // off; the first battle shows them at its start, as a replay of a battle that held them would.
    ASSERT_FALSE(battles.empty());
    std::vector<Action> extra;
    // Each kind that no battle held gets one plain record: hero 0 acts on hero 1 with the value 1.
    for (auto type : wanted) {
        if (shown.count(type)) continue;
        Action action;
        action.type = type;
        action.subject = 0;
        action.target = 1;
        action.data = 1;
        extra.push_back(action);
    }
    auto& first = battles.front().actions;
    // Put at the front, where heroes 0 and 1 are still standing.
    first.insert(first.begin(), extra.begin(), extra.end());
    std::set<Action::ActionType> played;
    // Counted over all the battles together, against the animations that each scene reports at its
    // end.
    int clouds_applied = 0;
    int clouds_shown = 0;
    bool haze = false;
    bool trail = false;
    for (Battle::Data& data : battles) {
        // Read before the record is moved into the scene; afterwards there is nothing left to ask.
        const int64_t expected = data.get_result();
        BattleScene& scene = start(std::move(data), 5.0);
        // Made inside the loop, so the connections to one scene end before the next start removes
        // it.
        engine::ConnectionList watch;
        watch += scene.player().started_executing_action.connect([&](const ActionPlayer::Actions& list, int index) {
            played.insert(list[static_cast<size_t>(index)].type);
        });
        watch += scene.player().poison_cloud_applied.connect([&] { ++clouds_applied; });
        const auto result = play_to_end(scene, [&] {
            for (CharacterVisuals* shown : scene.visuals()) trail = trail || shown->fly_line() != nullptr;
        });
        ASSERT_TRUE(result);
        // The scene reports 1, 0 or -1, so the record's value is reduced to its sign first.
        EXPECT_EQ(*result, expected > 0 ? 1 : (expected < 0 ? -1 : 0));
        EXPECT_EQ(scene.player().current_action(), static_cast<int>(scene.player().actions().size()) - 1);
        // A second and a half more, since the haze comes a second after its cloud and the battle
        // may end on one.
        for (int frame = 0; frame < 90; ++frame) tree->step(FRAME);
        clouds_shown += scene.poison_clouds_shown();
        haze = haze || std::any_of(scene.poison_haze().begin(), scene.poison_haze().end(),
                                   [](engine::ParticleEmitter* e) { return e->particle_count() > 0; });
    }
    for (auto type : wanted) EXPECT_TRUE(played.count(type)) << Action::type_name(type) << " was never shown";
    EXPECT_GT(clouds_applied, 0);
    EXPECT_EQ(clouds_shown, clouds_applied) << "a poison cloud came without its animation";
    EXPECT_TRUE(haze) << "the poison cloud left no haze over the board";
    EXPECT_TRUE(trail) << "no melee death drew its fly line";
}

TEST_P(BattleWindowFrames, ThePoisonCloudSwellsOverTheBoardAndLeavesItsHaze) {
    // The first seeded battle that lasts until the cloud comes.
    std::optional<Battle::Data> poisoned;
    // Looks through the seeds for a battle that holds a poison cloud's record, so the test does
    // not hang on one seed when the rules change.
    for (uint64_t seed = 1; seed < 3000 && !poisoned; ++seed) {
        Battle::Data data = random_battle(seed);
        if (std::any_of(data.actions.begin(), data.actions.end(),
                        [](const Action& a) { return a.type == Action::CHANGE_STACK_FROM_POISON_CLOUD; }))
            poisoned = std::move(data);
    }
    ASSERT_TRUE(poisoned);
    poisoned->initial_right_squad.player_level = 4;
    // The battle runs at the fastest speed up to the last row before the cloud; the speed button
    // then brings it back to normal, for the figures and the cloud alike.
    BattleScene& scene = start(std::move(*poisoned), 5.0, false, true);
    // Stays empty until the first cloud; later clouds do not move it, so the picture is always of
    // the first.
    std::optional<int> cloud_frame;
    // Counted after each step, so a signal sent during a step carries the number of frames
    // completed before it. Both lists use this count and can be compared directly.
    int frame = 0;
    std::optional<engine::Image> cloud;
    std::vector<int> applied_at;
    engine::Connection watch = scene.player().poison_cloud_applied.connect([&] {
        if (!cloud_frame) cloud_frame = frame;
        applied_at.push_back(frame);
    });
    // The game hears of each cloud as it comes, once.
    std::vector<int> announced_at;
    engine::Connection announced =
        services->event_bus().poison_cloud_activated.connect([&] { announced_at.push_back(frame); });
    play_to_end(scene, [&] {
        ++frame;
        // The speed is part of the condition, so the button is clicked once: it goes from the
        // fastest to normal, and another click would speed it up again.
        if (scene.shown_countdown() == 1 && scene.speed() > 1.0) {
            click(scene.hud()->button(Hud::Button::BATTLE_SPEED).screen_center());
            // The pointer leaves the button, so no hover shows in the golden picture.
            send(engine::MouseMotionEvent{960, 1000});
        }
        if (!cloud_frame) return;
        // A third of a second in: the cloud is out and the haze is not.
        if (frame == *cloud_frame + 20) {
            EXPECT_DOUBLE_EQ(scene.speed(), 1.0);
            ASSERT_NE(scene.poison_cloud(), nullptr);
            EXPECT_TRUE(scene.poison_cloud()->visible());
            EXPECT_TRUE(scene.poison_haze().empty()) << "the haze comes a second after the cloud";
        }
        // A moment on, the haze has begun at the board's four sides under the cloud.
        if (frame == *cloud_frame + 84 && !cloud) {
            // One emitter for each side of the board, 84 frames or 1.4 s after the cloud came.
            EXPECT_EQ(scene.poison_haze().size(), 4u);
            EXPECT_TRUE(scene.poison_cloud()->visible());
            cloud = render();
        }
    });
    ASSERT_TRUE(cloud_frame);
    // Equal lists mean that the game heard of each cloud once and in the same frame as the scene.
    EXPECT_EQ(announced_at, applied_at);
    ASSERT_TRUE(cloud);
    EXPECT_TRUE(engine::testing::matches_golden(*cloud, golden("battle_poison_cloud")));
}

INSTANTIATE_TEST_SUITE_P(Windows, BattleWindowFrames, ::testing::Values(std::pair{1280, 720}, std::pair{1920, 1080}),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                             // Used as the test's name, so it keeps to letters and digits.
                             return std::to_string(info.param.first) + "x" + std::to_string(info.param.second);
                         });

TEST_F(BattleFrames, TheDevelopersLogListsEveryRecordOnceWithItsKind) {
    // Set before the start, which hands it to the services as the kind of build.
    developer_log = true;
    BattleScene& scene = start(content().fight("duel.json", 4), 5.0, true, true);
    ASSERT_NE(scene.developer_log(), nullptr);
    ASSERT_TRUE(play_to_end(scene));
    for (int frame = 0; frame < 5; ++frame) tree->step(FRAME);
    const auto& actions = scene.player().actions();
    BattleDeveloperLog& log = *scene.developer_log();
    // One line for each record, no more and no less, even at the fastest speed.
    ASSERT_EQ(log.line_count(), actions.size());
    // The first and the last line are enough to show a shift, given that the counts agree.
    for (size_t i : {size_t{0}, actions.size() - 1})
        EXPECT_EQ(log.line_text(i), std::to_string(i) + " " + std::string(Action::type_name(actions[i].type)));
    EXPECT_GT(log.scroll().scroll().y, 0.0f) << "the log did not keep to its end";
}

TEST_F(BattleFrames, AShowTooltipRecordHoldsTheHerosTooltipOpenAndClosesIt) {
    Battle::Data data = content().fight("duel.json", 3);
    Action show;
    show.type = Action::SHOW_TOOLTIP;
    show.subject = 0;
    show.target = -1;
    // Placed first, so the opening that belongs to record 0 is known to be this one.
    data.actions.insert(data.actions.begin(), show);
    BattleScene& scene = start(std::move(data), 1.0, false, true);
    CharacterVisuals& hero = *scene.visuals()[0];
    // Each opening: the record it belongs to and the frames it stays up.
    std::vector<std::pair<int, int>> openings;
    // The highest number of panels open at once. A value of 1 shows both that a tooltip appeared
    // and that two never stood together.
    size_t most_panels = 0;
    bool closed_after_each = true;
    bool was_open = false;
    const auto result = play_to_end(scene, [&] {
        const bool open = hero.replay_tooltip() != nullptr;
        // A change from closed to open begins a new entry, so other tooltip records in the battle
        // are measured as well.
        if (open && !was_open) openings.push_back({scene.player().current_action(), 0});
        if (open) {
            ++openings.back().second;
            most_panels = std::max(most_panels, tooltip_layer->root().child_count());
            // The replay holds on the tooltip's record while it is up.
            EXPECT_EQ(scene.player().current_action(), openings.back().first);
        } else if (was_open) {
            // Looked at in the first frame after the hero's tooltip is gone: its panel must have
            // left the layer with it.
            closed_after_each = closed_after_each && tooltip_layer->root().child_count() == 0;
        }
        was_open = open;
    });
    ASSERT_TRUE(result);
    ASSERT_FALSE(openings.empty());
    EXPECT_EQ(openings.front().first, 0);
    for (const auto& [record, frames] : openings) {
        EXPECT_EQ(scene.player().actions()[static_cast<size_t>(record)].type, Action::SHOW_TOOLTIP);
        // The open time is given in seconds and counted in frames of a sixtieth, with two frames
        // allowed for the rounding at both ends.
        EXPECT_NEAR(frames, CharacterVisuals::TOOLTIP_OPEN_SECONDS * 60, 2) << "record " << record;
    }
    EXPECT_EQ(most_panels, 1u) << "no tooltip was shown";
    EXPECT_TRUE(closed_after_each) << "a tooltip was not closed";
}

// The end of a replay as the board shows it.
std::vector<CharVisualState> board_of(BattleScene& scene) {
    // The states are copied out, so they can still be compared when the scene they came from is
    // gone.
    std::vector<CharVisualState> out;
    for (CharacterVisuals* shown : scene.visuals()) out.push_back(shown->get_visual_state());
    return out;
}

TEST_F(BattleFrames, AClickOnALogSegmentRewindsAndTheReplayEndsAsAnUninterruptedOne) {
    const Battle::Data data = content().fight("dense.json", 11);
    // A first run without any click gives the board, the segments and the number of entries that
    // the rewound run has to match.
    BattleScene& plain = start(data, 5.0, true);
    ASSERT_TRUE(play_to_end(plain));
    // Everything needed from this scene is taken now, because the next start removes it.
    const std::vector<CharVisualState> uninterrupted = board_of(plain);
    const size_t segments = plain.side_panel()->segment_count();
    const size_t logged = plain.replay().combat_log().added_actions().size();
    ASSERT_GE(segments, 4u);

    BattleScene& scene = start(data, 5.0, true);
    // Halfway through, the pointer clicks the second row's segment.
    const int halfway = static_cast<int>(data.actions.size()) / 2;
    for (int frame = 0; frame < MAX_FRAMES && scene.player().current_action() < halfway; ++frame) tree->step(FRAME);
    BattleSidePanel& panel = *scene.side_panel();
    ASSERT_GE(panel.segment_count(), 3u);
    // Kept to show that the click really led backwards and did not just stop the replay.
    const int reached = scene.player().current_action();
    // The segment remembers which saved state it began with; this is an index into the player's
    // states, not into its records.
    const int snapshot = scene.replay().combat_log().segments()[2].save_index;
    const size_t entries = scene.replay().combat_log().added_actions().size();
    engine::Control* segment = panel.segment_control(2);
    // The player stops the replay and scrolls the segment into view.
    scene.set_playing(false);
    // A second for the record under way to finish, so the board is at rest when the click comes.
    for (int frame = 0; frame < 60; ++frame) tree->step(FRAME);
    panel.log_scroll()->set_scroll({0, segment->position().y});
    // One frame, so that the segment's place on the screen follows the scrolling before it is
    // clicked.
    tree->step(FRAME);
    click(segment->screen_center());
    // The loading is marked by the click itself, before any frame, and that is what keeps the
    // second click out.
    EXPECT_EQ(scene.replay().combat_log().loading_segment(), 2);
    // A second click while the first is loading does nothing.
    click(panel.segment_control(0)->screen_center());
    EXPECT_EQ(scene.replay().combat_log().loading_segment(), 2);
    // Half a second at most; a rewind that takes longer fails the next line.
    for (int frame = 0; frame < 30 && scene.replay().is_busy(); ++frame) tree->step(FRAME);
    EXPECT_FALSE(scene.replay().combat_log().is_loading());
    EXPECT_LT(scene.player().current_action(), reached) << "the replay did not go back";
    // The replay stands exactly at the record that the saved state belongs to, not merely
    // somewhere earlier.
    EXPECT_EQ(scene.player().current_action(), scene.player().states()[static_cast<size_t>(snapshot)].action_index);

    scene.set_playing(true);
    ASSERT_TRUE(play_to_end(scene));
    // Health, stacks, cells and the rest must come out as without the rewind, so nothing of the
    // broken-off play may be left in the figures.
    EXPECT_EQ(board_of(scene), uninterrupted);
    EXPECT_EQ(scene.side_panel()->segment_count(), segments) << "a rewind added segments";
    // The entries already written stay in the log when the replay goes back, and playing them
    // again adds none twice, so the end count matches the plain run.
    EXPECT_GE(scene.replay().combat_log().added_actions().size(), entries);
    EXPECT_EQ(scene.replay().combat_log().added_actions().size(), logged) << "replayed records were logged twice";
}

// How many pixels of a cell of the board two frames of the whole screen drawn at half size differ in.
int cell_pixels_changed(const engine::Image& a, const engine::Image& b, GridPos cell, bool displayed_left) {
    // The board's units are twice the pixels of the half-size picture, so the centre is halved.
    const engine::Vector2 centre = CharacterVisuals::cell_centre(cell, displayed_left) * 0.5f;
    // A cell is CELL / 2 pixels wide in that picture, so half of it is CELL / 4 to each side of
    // the centre.
    const int half = static_cast<int>(CharacterVisuals::CELL / 4);
    int changed = 0;
    for (int y = static_cast<int>(centre.y) - half; y < static_cast<int>(centre.y) + half; ++y) {
        for (int x = static_cast<int>(centre.x) - half; x < static_cast<int>(centre.x) + half; ++x) {
            const engine::Color8 p = a.get_pixel(x, y);
            const engine::Color8 q = b.get_pixel(x, y);
            // The three colours' differences are added up, and a sum of 24 or less counts as
            // unchanged, so faint differences in drawing do not matter.
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 24) ++changed;
        }
    }
    return changed;
}

TEST_F(BattleFrames, RewindingToTheStartOfTheBattleDrawsTheFallenOfBothSquadsAgain) {
    // A battle in which heroes of both sides fall and leave the board.
    const Battle::Data data = content().fight("dense.json", 11);
    BattleScene& scene = start(data, 5.0, true);
    tree->step(FRAME);
    // Taken after one frame, before anything has moved: this is what the rewound board has to look
    // like.
    const engine::Image at_start = render();
    ASSERT_TRUE(play_to_end(scene));
    // The bodies have shrunk away and the last numbers have risen off.
    for (int frame = 0; frame < 120; ++frame) tree->step(FRAME);
    const engine::Image at_end = render();
    std::vector<size_t> fallen;
    // Summoned heroes come after the starting ones and are left out, because they do not stand on
    // the board at the start.
    for (size_t i = 0; i < data.initial_left_squad.chars.size() + data.initial_right_squad.chars.size(); ++i)
        if (!scene.visuals()[i]->get_visual_state().visible) fallen.push_back(i);
    // The left squad's figures come first, so an index at or beyond its size is a hero on the
    // right.
    const auto on_the_right = [&](size_t i) { return i >= data.initial_left_squad.chars.size(); };
    // Some of the fallen are on the right and, by the next line, not all of them, so both squads
    // are covered.
    ASSERT_TRUE(std::any_of(fallen.begin(), fallen.end(), on_the_right));
    ASSERT_FALSE(std::all_of(fallen.begin(), fallen.end(), on_the_right));

    // The player scrolls the log back to its top with the wheel and clicks "Start of battle".
    BattleSidePanel& panel = *scene.side_panel();
    const engine::Vector2 over_log = panel.log_scroll()->screen_center();
    // Turns the wheel upward until the log is at its top; the limit keeps a log that does not
    // scroll from holding the test.
    for (int turn = 0; turn < 200 && panel.log_scroll()->scroll().y > 0; ++turn)
        send(engine::MouseWheelEvent{over_log.x, over_log.y, 0, 1});
    tree->step(FRAME);
    ASSERT_EQ(scene.replay().combat_log().segments()[0].row, CombatLog::START_ROW);
    click(panel.segment_control(0)->screen_center());
    // The pointer moves off the log, so no highlight or tooltip gets into the picture.
    send(engine::MouseMotionEvent{960, 1060});
    ASSERT_TRUE(scene.replay().is_busy()) << "the click did not rewind";
    for (int frame = 0; frame < 120 && scene.replay().is_busy(); ++frame) tree->step(FRAME);
    ASSERT_FALSE(scene.replay().is_busy());
    const engine::Image rewound = render();

    // Every hero that fell stands on its cell again, drawn as at the start.
    for (size_t i : fallen) {
        const CharacterVisuals& shown = *scene.visuals()[i];
        const GridPos cell = shown.get_visual_state().grid_pos;
        // The cell's pixels at half size: CELL / 2 squared.
        const int area = static_cast<int>(CharacterVisuals::CELL * CharacterVisuals::CELL / 4);
        // Two comparisons together: the cell must differ from the empty one in over a tenth of its
        // pixels, and from the start in less than a quarter as many. The first alone would accept
        // a hero drawn wrongly.
        const int from_empty = cell_pixels_changed(rewound, at_end, cell, shown.is_left_side());
        const int from_start = cell_pixels_changed(rewound, at_start, cell, shown.is_left_side());
        EXPECT_GT(from_empty, area / 10) << "hero " << i << " is not drawn";
        EXPECT_LT(from_start, from_empty / 4) << "hero " << i << " is not drawn as at the start";
    }
}

TEST_F(BattleFrames, TheMouseAndTheControllerWorkTheHudButtonsAndTheTabs) {
    BattleScene& scene = start(content().fight("duel.json", 3), 5.0, true, true);
    ASSERT_TRUE(scene.hud() && scene.side_panel());
    HudView& hud = *scene.hud();
    ShopButton& auto_combat = hud.button(Hud::Button::AUTO_COMBAT);
    ShopButton& next_step = hud.button(Hud::Button::NEXT_STEP);
    EXPECT_FALSE(hud.button(Hud::Button::SHOP_SPEED).visible());
    EXPECT_TRUE(hud.button(Hud::Button::BATTLE_SPEED).visible());
    ASSERT_NE(hud.opponent(), nullptr);
    EXPECT_TRUE(hud.opponent()->visible());
    tree->step(FRAME);
    // The focus is checked before the mouse is used, as the clicks below may move it.
    EXPECT_EQ(gui->focused(), &auto_combat) << "the controller starts on automatic play";
    EXPECT_FALSE(hud.rules().is_enabled(Hud::Button::NEXT_STEP)) << "no step while automatic play is on";
    // Automatic play off by a click: nothing starts any more, and the choice is saved.
    click(auto_combat.screen_center());
    EXPECT_FALSE(scene.playing());
    EXPECT_FALSE(services->settings().values().auto_combat);
    // The file is read back from the disk, since the value in memory would be right even if it was
    // never saved.
    auto saved = services->file_helper().load(Settings::SAVE_PATH);
    ASSERT_TRUE(saved.ok());
    EXPECT_NE(saved.data.dump().find("\"auto_combat\":false"), std::string::npos) << saved.data.dump();
    for (int frame = 0; frame < 120; ++frame) tree->step(FRAME);
    // -1 means that no record has started: automatic play was switched off after a single frame,
    // and two seconds of waiting did not change that.
    EXPECT_EQ(scene.player().current_action(), -1);
    EXPECT_TRUE(hud.rules().is_enabled(Hud::Button::NEXT_STEP));
    // The step button by the controller: focus it and press accept.
    gui->set_focus(&next_step);
    // Press and release make one accept on the focused button, the controller's form of a click.
    send(engine::ControllerButtonEvent{0, SDL_CONTROLLER_BUTTON_A, true});
    send(engine::ControllerButtonEvent{0, SDL_CONTROLLER_BUTTON_A, false});
    tree->step(FRAME);
    EXPECT_GE(scene.player().current_action(), 0) << "the step did not play";
    // The battle speed steps on from the fastest to normal, saved, and the figures take it at once.
    click(hud.button(Hud::Button::BATTLE_SPEED).screen_center());
    // The speeds go round: the battle began at the fastest, so one click gives normal and the next
    // gives fast.
    EXPECT_EQ(services->settings().values().battle_animation_speed, Settings::AnimationSpeed::NORMAL);
    EXPECT_DOUBLE_EQ(scene.speed(), 1.0);
    click(hud.button(Hud::Button::BATTLE_SPEED).screen_center());
    EXPECT_EQ(services->settings().values().battle_animation_speed, Settings::AnimationSpeed::FAST);
    // The shop has a speed of its own, which the battle's button must leave alone.
    EXPECT_EQ(services->settings().values().shop_animation_speed, Settings::AnimationSpeed::NORMAL);
    EXPECT_DOUBLE_EQ(scene.speed(), 2.0);
    // The statistics toggle hides the side panel and keeps the choice.
    ASSERT_TRUE(scene.side_panel()->visible());
    click(hud.button(Hud::Button::STATISTICS).screen_center());
    EXPECT_FALSE(scene.side_panel()->visible());
    EXPECT_FALSE(services->settings().values().statistics_visibile_in_battle);
    click(hud.button(Hud::Button::STATISTICS).screen_center());
    EXPECT_TRUE(scene.side_panel()->visible());
    EXPECT_TRUE(services->settings().values().statistics_visibile_in_battle);
    // The pause button asks for the pause menu.
    click(hud.button(Hud::Button::PAUSE).screen_center());
    EXPECT_EQ(pause_menus_opened, 1);
    // Steps until the log holds an entry; the pointer over it highlights its heroes on the board.
    BattleSidePanel& log = *scene.side_panel();
    // A step may play records that the log does not list, so more than one may be needed; each
    // gets a second and a half to finish.
    for (int steps = 0; steps < 40 && scene.replay().combat_log().added_actions().empty(); ++steps) {
        scene.step();
        for (int frame = 0; frame < 90; ++frame) tree->step(FRAME);
    }
    ASSERT_FALSE(scene.replay().combat_log().added_actions().empty());
    // The log keeps for each added record the segment and the entry where it stands; this takes
    // the first of them.
    const auto place = scene.replay().combat_log().added_actions().begin()->second;
    const CombatLog::Entry& entry = scene.replay().combat_log().segments()[place.segment].entries[place.entry];
    // The entry knows its source by a more general type, so the cast asks whether it really is a
    // hero's figure.
    auto* source = dynamic_cast<CharacterVisuals*>(entry.source);
    ASSERT_TRUE(source);
    for (int frame = 0; frame < 5; ++frame) tree->step(FRAME);
    const engine::Vector2 over = log.entry_control(place.segment, place.entry)->screen_center();
    send(engine::MouseMotionEvent{over.x, over.y});
    // The highlight follows the pointer's move itself, so no frame is stepped before looking, and
    // it goes again in the same way.
    EXPECT_TRUE(source->is_highlighted());
    send(engine::MouseMotionEvent{10, 10});
    EXPECT_FALSE(source->is_highlighted());
    // The statistics tab by a click.
    BattleSidePanel& panel = *scene.side_panel();
    click(panel.tab_button(BattleSidePanel::STATISTICS_TAB)->screen_center());
    EXPECT_EQ(panel.tab(), BattleSidePanel::STATISTICS_TAB);
}

}  // namespace
}  // namespace game
