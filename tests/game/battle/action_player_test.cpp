/*
 * Replays battles through ActionPlayer without a window, with fake displays, a fake burn board and
 * fake bookings standing in for the scene. The first half resolves seeded battles of the real
 * content and compares whole replays with each other and with the resolved result. The second half
 * feeds short hand-made record lists to pin down single rules. In both, a scene tree is stepped by
 * hand at a fixed frame time, and the player is asked once a frame to go on. Snapshots and
 * restores are coroutines started on that same tree.
 */
#include "game/battle/action_player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "game/battle/battle.h"
#include "game/data/character_effect.h"
#include "game/data/events/attack_deal_damage_info.h"
#include "game/data/events/burn_tile_action_info.h"
#include "game/data/events/change_stack_info.h"
#include "game/data/events/change_stats_info.h"
#include "game/data/events/character_summon_info.h"
#include "support/content_environment.h"
#include "support/content_suite.h"
#include "support/fake_character_display.h"
#include "support/random_squad.h"

namespace game {
namespace {

using test_support::FakeBurnBoard;
using test_support::FakeCharacterDisplay;
using test_support::FakeRelicDisplay;

constexpr double FRAME = 1.0 / 60.0;
// Speeds change how long animations run and therefore which records overlap, which is what the
// comparisons between speeds are after.
constexpr double SPEEDS[] = {1.0, 2.0, 5.0};

// Adds up what the player books. Nothing resets the sums, so a record booked a second time after a
// rewind shows as a doubled amount.
struct FakeBookings : ReplayBookings {
    void gain_coins(int coins) override { this->coins += coins; }
    void gain_slots(int slots) override { this->slots += slots; }
    void gain_free_rerolls(int rerolls) override { this->rerolls += rerolls; }
    void count_enemy_frozen() override { ++frozen; }
    void thorns_damage_dealt() override { ++thorns; }
    void poison_overload_shown() override { ++poison; }
    int coins = 0, slots = 0, rerolls = 0, frozen = 0, thorns = 0, poison = 0;
    bool operator==(const FakeBookings& o) const {
        return coins == o.coins && slots == o.slots && rerolls == o.rerolls && frozen == o.frozen &&
               thorns == o.thorns && poison == o.poison;
    }
};

// What a replay leaves on screen and in the books.
struct EndState {
    // One entry per display in hero order, hidden heroes included, so two replays of one battle
    // can be compared as a whole.
    std::vector<CharVisualState> visuals;
    std::vector<int> burn;
    int left_deaths = 0, right_deaths = 0, countdown = 0;
    int coins = 0, slots = 0, rerolls = 0, frozen = 0;
    bool operator==(const EndState&) const = default;
};

// The battle scene's part of a replay: a display per hero, the burn board, the snapshots
// after the first record's start, each new row activation and the end of fighting.
class Replay {
public:
    // The callback keeps a pointer to this object, so a Replay must stay where it was built.
    // _definitions is constructed after the player, so the lookup may be used only once the
    // constructor's body runs.
    Replay(const Battle::Data& data, double speed, bool snapshots)
        : player(tree, [this](int type) { return _lookup(type); }) {
        for (size_t i = 0; i < data.all_chars.size(); ++i) {
            auto display = std::make_unique<FakeCharacterDisplay>(tree, speed, &board);
            // all_chars holds the heroes as the battle left them, so a display has to begin from
            // the state at the start instead.
            const Character& hero = data.hero_at_start(i);
            display->init_from_character(hero, data.is_displayed_left(i));
            // Summoned heroes get a display from the beginning, but a hidden one. That keeps the
            // position in displays equal to the hero's index in the records.
            display->shown = !data.is_summon(i);
            _definitions.push_back(hero.data);
            displays.push_back(std::move(display));
        }
        // The player gets plain pointers; displays keeps the ownership and must not lose an entry
        // while the player is in use.
        std::vector<CharacterDisplay*> list;
        for (auto& d : displays) list.push_back(d.get());
        player.bookings = &bookings;
        player.stats_per_round = &stats;
        player.set_burn_cells(board.list());
        player.init_with(list, {}, data.actions, data.should_switch_sides);
        _connections += player.grid_pos_changed.connect([this](int index, GridPos cell, bool animated) {
            if (animated) displays[static_cast<size_t>(index)]->move_to(cell);
        });
        _connections += player.finished.connect([this](int) { ++finished_count; });
        if (snapshots) {
            _connections +=
                player.finished_executing_action.connect([this](const ActionPlayer::Actions& list, int index) {
                    // After a rewind, records finish a second time. Their index is not above
                    // _highest, so they add no second snapshot.
                    if (index <= _highest) return;
                    _highest = index;
                    const auto type = list[static_cast<size_t>(index)].type;
                    if (type == Action::ACTIVATE_ROW || type == Action::END_OF_BATTLE) _snapshot();
                });
            // Taken before any record has played, so the first snapshot carries action index -1
            // and leads back to the very start.
            _snapshot();
        }
    }

    // Plays automatically until nothing is pending and every animation has ended.
    void play_to_end(const std::function<void()>& each_frame = {}) {
        // The bound is 200000 frames, about 3333 seconds of replay time, so a replay that hangs
        // fails instead of blocking the run. play_automatic comes first in the condition because
        // it also starts the next record; the loop ends when it has nothing left, animations are
        // over and no restore is running.
        for (int frame = 0; frame < 200000; ++frame) {
            if (!player.play_automatic() && player.are_all_character_actions_finished() && !player.is_loading()) return;
            tree.step(FRAME);
            // Called after the frame was stepped, so a rewind asked for here is seen by is_loading
            // before the loop can end.
            if (each_frame) each_frame();
        }
        FAIL() << "the replay did not end";
    }
    // Plays step by step, pressing for the next step whenever the animations have ended.
    void play_by_steps() {
        for (int frame = 0; frame < 200000; ++frame) {
            // A new step is asked for only when the previous one is over and the screen is still,
            // as a patient player would press.
            if (!player.is_stepping() && player.are_all_character_actions_finished()) player.start_step();
            if (!player.play_step() && player.are_all_character_actions_finished()) return;
            tree.step(FRAME);
        }
        FAIL() << "the replay did not end";
    }
    // Only starts the restore. It finishes during later frames, so the caller must go on stepping
    // the tree.
    void rewind(int number) { tree.start(player.load_state(number)); }

    EndState end_state() const {
        EndState out;
        for (const auto& d : displays) out.visuals.push_back(d->get_visual_state());
        out.burn = board.amounts();
        out.left_deaths = stats.left_side_deaths;
        out.right_deaths = stats.right_side_deaths;
        out.countdown = player.poison_cloud_timer();
        out.coins = bookings.coins;
        out.slots = bookings.slots;
        out.rerolls = bookings.rerolls;
        out.frozen = bookings.frozen;
        return out;
    }

    // Members are destroyed from last to first: the connections go before the player, and the
    // player goes before the displays, board and tree it points to. Keep this order when adding
    // members.
    engine::SceneTree tree;
    FakeBurnBoard board;
    std::vector<std::unique_ptr<FakeCharacterDisplay>> displays;
    FakeBookings bookings;
    StatsPerRound stats;
    ActionPlayer player;
    int finished_count = 0;

private:
    void _snapshot() {
        // The lambda takes the object as a parameter instead of capturing it. A coroutine keeps
        // its parameters, but captures would be gone with the temporary lambda once it first
        // waits.
        tree.start([](Replay* self) -> engine::Task<> { co_await self->player.save_state(); }(this));
    }
    std::shared_ptr<const CharacterData> _lookup(int type) const {
        // Entries may be null, so they are checked first. An unknown type falls back to the first
        // definition, and a replay without heroes gives null.
        for (const auto& d : _definitions)
            if (d && d->type == type) return d;
        return _definitions.empty() ? nullptr : _definitions.front();
    }
    std::vector<std::shared_ptr<const CharacterData>> _definitions;
    engine::ConnectionList _connections;
    int _highest = -1;
};

// Seeded battles of the game's content: three to seven heroes a side, any level.
class ContentBattles : public testing::Test {
protected:
    // The content is fetched once for the whole suite, and the tests share it through a pointer
    // without owning it.
    static void SetUpTestSuite() { _set = &test_support::game_content_set(); }

    static Squad squad(engine::Random& random) { return test_support::random_squad(random, _set->characters); }
    // One generator draws the left squad, then the right one, then the fight, so a seed names one
    // exact battle as long as this order stays. The side switch is set after the fight is
    // resolved; it can change how the battle is shown but not what happened in it.
    static Battle::Data battle(uint64_t seed, bool switch_sides = false) {
        engine::Random random(seed);
        Squad left = squad(random);
        Squad right = squad(random);
        test_support::ContentEnvironment environment(*_set);
        Battle::Data data = Battle::resolve_battle(left, right, random, 3, &environment);
        data.should_switch_sides = switch_sides;
        return data;
    }

    static inline const ContentSet* _set = nullptr;
};

constexpr uint64_t FIRST_SEED = 2100;
constexpr int SEEDS = 24;

TEST_F(ContentBattles, EverySeededBattleReadsBackFromItsSavedForm) {
    const Squad::DefinitionLookup lookup = [](int type) -> std::shared_ptr<const CharacterData> {
        for (const auto& c : _set->characters)
            if (c->type == type) return c;
        return _set->characters.front();
    };
    // Four times 24 gives the 96 seeds 2100 to 2195, with the even ones switched. That is
    // affordable because nothing is replayed here.
    for (uint64_t seed = FIRST_SEED; seed < FIRST_SEED + 4 * SEEDS; ++seed) {
        const Battle::Data data = battle(seed, seed % 2 == 0);
        for (const Action& action : data.actions) EXPECT_TRUE(Battle::can_show(action)) << "seed " << seed;
        // Going through dump and parse compares what really survives as text, not just the JSON
        // value in memory.
        auto back = Battle::dict_to_data(nlohmann::json::parse(Battle::data_to_dict(data).dump()), lookup);
        ASSERT_TRUE(back.has_value()) << "seed " << seed;
        EXPECT_EQ(back->actions, data.actions);
        EXPECT_EQ(back->all_chars.size(), data.all_chars.size());
    }
}

TEST_F(ContentBattles, RecordsStartEarlyOnlyWhereTheMergeTableAllows) {
    int merged = 0;
    int played = 0;
    for (uint64_t seed = FIRST_SEED; seed < FIRST_SEED + SEEDS; ++seed) {
        for (double speed : SPEEDS) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", speed " + std::to_string(speed));
            const Battle::Data data = battle(seed);
            Replay replay(data, speed, false);
            // No frame has this number, so the first record cannot be taken for a second one in
            // the same frame.
            uint64_t last_frame = UINT64_MAX;
            engine::Connection watch =
                replay.player.started_executing_action.connect([&](const ActionPlayer::Actions& list, int index) {
                    ++played;
                    EXPECT_NE(replay.tree.frame(), last_frame) << "two records started in one frame";
                    last_frame = replay.tree.frame();
                    // With no animation running a record may start after anything. This relies on
                    // the signal arriving before the record queues animations of its own.
                    if (replay.player.are_all_character_actions_finished()) return;
                    // Record 0 has no predecessor to merge with, and the check also guards the
                    // index - 1 below.
                    ASSERT_GT(index, 0);
                    EXPECT_TRUE(ActionPlayer::can_merge_actions(list[static_cast<size_t>(index) - 1],
                                                                list[static_cast<size_t>(index)]))
                        << "record " << index << " (" << Action::type_name(list[static_cast<size_t>(index)].type)
                        << ") started while animations ran";
                    ++merged;
                });
            replay.play_to_end();
            EXPECT_EQ(replay.player.current_action(), static_cast<int>(data.actions.size()) - 1);
            // The statistics gathered while replaying must agree with those of the resolved
            // battle.
            EXPECT_EQ(replay.player.get_latest_data(), data.get_result());
            EXPECT_EQ(replay.finished_count, 1);
            EXPECT_EQ(replay.player.total_character_actions_queued(), replay.player.total_character_actions_finished());
        }
    }
    EXPECT_GT(played, 0);
    // Without a merged record the check inside the callback would have passed without testing
    // anything.
    EXPECT_GT(merged, 0) << "no battle let a record merge";
}

TEST_F(ContentBattles, EveryBattleEndsTheSameAtEverySpeedAutomaticallyOrByStepsAndShowsTheResolvedHeroes) {
    for (uint64_t seed = FIRST_SEED; seed < FIRST_SEED + SEEDS; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Battle::Data data = battle(seed);
        std::optional<EndState> normal;
        for (double speed : SPEEDS) {
            Replay replay(data, speed, false);
            replay.play_to_end();
            const EndState end = replay.end_state();
            // The automatic replay at speed 1 becomes the reference, and the five other replays of
            // the battle are measured against it.
            if (!normal) normal = end;
            EXPECT_EQ(end, *normal) << "speed " << speed;
            Replay stepped(data, speed, false);
            stepped.play_by_steps();
            EXPECT_EQ(stepped.end_state(), *normal) << "step by step at speed " << speed;
        }
        // Heroes still standing show what the resolution left them with.
        for (size_t i = 0; i < data.all_chars.size(); ++i) {
            const Character& hero = *data.all_chars[i];
            const CharVisualState& shown = normal->visuals[i];
            // Fallen heroes and summons that did not appear are hidden, and their displays need
            // not match the resolved values.
            if (!shown.visible) continue;
            EXPECT_EQ(shown.health, hero.get_health(Character::FORCE_BATTLE)) << "hero " << i;
            EXPECT_EQ(shown.attack, hero.get_attack(Character::FORCE_BATTLE)) << "hero " << i;
            EXPECT_EQ(shown.grid_pos, hero.get_grid_pos(Character::FORCE_BATTLE)) << "hero " << i;
        }
    }
}

TEST_F(ContentBattles, RewindingToAnySnapshotAndPlayingOnEndsAsAnUninterruptedReplay) {
    int rewinds = 0;
    for (uint64_t seed = FIRST_SEED; seed < FIRST_SEED + SEEDS; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Battle::Data data = battle(seed, seed % 2 == 1);
        Replay straight(data, 2.0, true);
        straight.play_to_end();
        const EndState expected = straight.end_state();
        // The uninterrupted run takes snapshots too, so its count tells which numbers exist to
        // rewind to.
        const int snapshots = static_cast<int>(straight.player.states().size());
        ASSERT_GE(snapshots, 2) << "the first snapshot and the end of fighting";
        // With 9 snapshots the targets are 0, 4 and 8. With the minimum of 2 they are 0, 1 and 1,
        // which merely repeats a run.
        for (int target : {0, snapshots / 2, snapshots - 1}) {
            Replay rewound(data, 2.0, true);
            // Rewind once, from two thirds of the way or the end.
            bool done = false;
            // Whole-number division: 100 records give 66.
            const int at = static_cast<int>(data.actions.size()) * 2 / 3;
            rewound.play_to_end([&] {
                // Both must hold: the replay has come far enough, and the wanted snapshot has
                // already been taken. A late snapshot can therefore delay the rewind beyond two
                // thirds.
                if (done || rewound.player.current_action() < at ||
                    static_cast<int>(rewound.player.states().size()) <= target)
                    return;
                // Without this flag a rewind to the start would reach the same record again and
                // rewind without end.
                done = true;
                rewound.rewind(target);
                EXPECT_TRUE(rewound.player.is_loading());
                EXPECT_FALSE(rewound.player.can_execute_next());
            });
            // If the run ended before both conditions met, the rewind is done from the finished
            // replay, which must be able to start again.
            if (!done) {
                rewound.rewind(target);
                rewound.play_to_end();
            }
            ++rewinds;
            EXPECT_EQ(rewound.end_state(), expected) << "rewound to snapshot " << target;
            // The highest record is not lowered by a rewind, and playing on must bring it to the
            // last index, for instance 99 of 100.
            EXPECT_EQ(rewound.player.highest_executed_action(), static_cast<int>(data.actions.size()) - 1);
        }
    }
    EXPECT_GT(rewinds, 0);
}

TEST_F(ContentBattles, RestoringTheFirstSnapshotReplaysRecordZero) {
    const Battle::Data data = battle(FIRST_SEED);
    Replay replay(data, 5.0, true);
    // Read before the first frame, to be compared with what the restore brings back.
    const CharVisualState before = replay.displays.front()->get_visual_state();
    replay.play_to_end();
    ASSERT_FALSE(replay.player.states().empty());
    EXPECT_EQ(replay.player.states().front().action_index, -1);
    std::vector<int> started;
    // Connected after the first full run, so the list holds only records started after the rewind.
    engine::Connection watch = replay.player.started_executing_action.connect(
        [&](const ActionPlayer::Actions&, int index) { started.push_back(index); });
    replay.rewind(0);
    // The restore waits its pause before the replay goes on.
    while (replay.player.is_loading()) replay.tree.step(FRAME);
    // Back at -1, meaning that no record has played, so the next one must be 0. The countdown and
    // the deaths have to return as well, not just the displays.
    EXPECT_EQ(replay.player.current_action(), -1);
    EXPECT_EQ(replay.displays.front()->get_visual_state(), before);
    EXPECT_EQ(replay.player.poison_cloud_timer(), ActionPlayer::TIME_UNTIL_POISON_CLOUD);
    EXPECT_EQ(replay.stats.left_side_deaths + replay.stats.right_side_deaths, 0);
    replay.play_to_end();
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started.front(), 0);
}

// ---- Hand-made lists ----

class HandMade : public testing::Test {
protected:
    // A player on four fakes with no lookup for hero definitions. The displays are declared before
    // the player and therefore outlive it.
    HandMade() : player(tree, {}) {
        for (int i = 0; i < 4; ++i) {
            displays.push_back(std::make_unique<FakeCharacterDisplay>(tree, 1.0, &board));
            displays.back()->set_side(i < 2);
        }
        player.bookings = &bookings;
        player.stats_per_round = &stats;
        player.set_burn_cells(board.list());
    }
    // Heroes 0 and 1 shown on the left, 2 and 3 on the right.
    void start(std::vector<Action> actions, bool switch_sides = false) {
        std::vector<CharacterDisplay*> list;
        // Heroes 0 and 2 stand at column 0 of their sides, 1 and 3 at column 1, with 10 health
        // each. A test may call start again for a new list: cell and health are set anew, while
        // stacks, bookings and statistics carry over.
        for (size_t i = 0; i < displays.size(); ++i) {
            auto state = displays[i]->get_visual_state();
            state.grid_pos = {static_cast<int>(i % 2), 0};
            state.health = 10;
            displays[i]->set_visual_state(state);
            list.push_back(displays[i].get());
        }
        player.init_with(list, {}, std::move(actions), switch_sides);
    }
    void run_frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The tree steps first, so a record started by play_automatic gets its first animation
            // time in the next frame.
            tree.step(FRAME);
            player.play_automatic();
        }
    }
    void play_all() {
        // Giving up after 100000 frames raises no failure here; the expectations after the call
        // have to notice an unfinished list.
        for (int i = 0; i < 100000 && (player.has_actions_pending() || !player.are_all_character_actions_finished());
             ++i)
            run_frames(1);
    }
    engine::Task<> save() { co_await player.save_state(); }

    engine::SceneTree tree;
    FakeBurnBoard board;
    std::vector<std::unique_ptr<FakeCharacterDisplay>> displays;
    FakeBookings bookings;
    StatsPerRound stats;
    ActionPlayer player;
};

// Packs the change into the single number a record carries; the sign of the amount tells a gain
// from a loss.
int64_t stack(BuffStack::Type type, int amount) {
    return ChangeStackInfo(type, amount).get_serialized();
}
int64_t damage(int amount, AttackDealDamageInfo::DamageType type) {
    AttackDealDamageInfo hit(amount);
    hit.damage_type = type;
    return hit.get_serialized();
}

TEST(ActionPlayerMerging, FollowsTheTable) {
    using A = Action;
    const int64_t poison = damage(2, AttackDealDamageInfo::POISON);
    const int64_t plain = damage(2, AttackDealDamageInfo::STANDARD);
    // The sign matters in the table: after a plain hit, losing armor may overlap with it, but
    // gaining armor has to wait.
    const int64_t armor_down = stack(BuffStack::ARMOR, -1);
    const int64_t armor_up = stack(BuffStack::ARMOR, 1);
    const int64_t cleanse = stack(BuffStack::CLEANSE, 1);
    struct Case {
        Action first, second;
        bool merges;
    };
    // Read a record as type, value, acting hero, target hero. A wind-up of 1 against 2 lets the
    // blow of 1 against 2 start early, but not one against 3. Two plain hits overlap if hero 1
    // deals both, and not if the second comes from hero 2. The rule depends on the order, so
    // swapping a pair can change the answer.
    const Case cases[] = {
        {A(A::MOVE_TO, 0, 1), A(A::MOVE_TO, 0, 2), true},
        {A(A::MOVE_TO, 0, 1), A(A::KILL, 0, 3, 4), true},
        {A(A::MOVE_TO, 0, 1), A(A::ATTACK_PREPARE, 0, 1, 2), false},
        {A(A::FIGHT_PREPARE, 0, 1, 2), A(A::FIGHT_DEAL_DAMAGE, 0, 1, 2), true},
        {A(A::FIGHT_PREPARE, 0, 1, 2), A(A::FIGHT_DEAL_DAMAGE, 0, 1, 3), false},
        {A(A::FIGHT_DEAL_DAMAGE, 0, 1, 2), A(A::KILL, 0, 1, 2), false},
        {A(A::ATTACK_PREPARE, 0, 1, 2), A(A::ATTACK_DEAL_DAMAGE, 0, 1, 2), true},
        {A(A::ATTACK_PREPARE, 0, 1, 2), A(A::ATTACK_DEAL_DAMAGE, 0, 3, 2), false},
        {A(A::ATTACK_DEAL_DAMAGE, 0, 1, 2), A(A::KILL, 0, 1, 2), false},
        {A(A::DEAL_DAMAGE, plain, 1, 2), A(A::DEAL_DAMAGE, plain, 1, 3), true},
        {A(A::DEAL_DAMAGE, plain, 1, 2), A(A::DEAL_DAMAGE, plain, 2, 3), false},
        {A(A::DEAL_DAMAGE, plain, 1, 2), A(A::KILL, 0, 1, 2), true},
        {A(A::DEAL_DAMAGE, plain, 1, 2), A(A::KILL, 0, 3, 2), false},
        {A(A::DEAL_DAMAGE, poison, 2, 2), A(A::CHANGE_STACK, stack(BuffStack::POISON, -1), 2, 2), true},
        {A(A::DEAL_DAMAGE, plain, 1, 2), A(A::CHANGE_STACK, armor_up, 2, 2), false},
        {A(A::DEAL_DAMAGE, plain, 1, 2), A(A::CHANGE_STACK, armor_down, 2, 2), true},
        {A(A::CHANGE_STATS, 0, 1, 2), A(A::CHANGE_STATS, 0, 1, 3), true},
        {A(A::CHANGE_STATS, 0, 1, 2), A(A::CHANGE_STATS, 0, 3, 2), true},
        {A(A::CHANGE_STATS, 0, 1, 2), A(A::CHANGE_STATS, 0, 3, 4), false},
        {A(A::CHANGE_STACK, armor_up, 1, 2), A(A::CHANGE_STACK, armor_up, 3, 4), true},
        {A(A::CHANGE_STACK, armor_up, 1, 2), A(A::DEAL_DAMAGE, poison, 3, 3), true},
        {A(A::CHANGE_STACK, armor_up, 1, 2), A(A::DEAL_DAMAGE, plain, 3, 4), false},
        {A(A::CHANGE_STACK, armor_down, 1, 2), A(A::DEAL_DAMAGE, plain, 3, 4), true},
        {A(A::CHANGE_STACK, armor_up, 1, 2), A(A::CHANGE_STACK_FROM_POISON_CLOUD, 0, 3, 3), true},
        {A(A::CHANGE_STACK, armor_up, 1, 2), A(A::KILL, 0, 3, 4), true},
        {A(A::CHANGE_STACK, armor_up, 1, 2), A(A::FREEZE_CHANCE, 3, 4), true},
        {A(A::CHANGE_STACK, cleanse, 1, 2), A(A::BURN_TILE, 0, 3, 3), true},
        {A(A::CHANGE_STACK, armor_up, 1, 2), A(A::BURN_TILE, 0, 3, 3), false},
        {A(A::CHANGE_STACK_FROM_POISON_CLOUD, 0, 1, 1), A(A::CHANGE_STACK_FROM_POISON_CLOUD, 0, 2, 2), true},
        {A(A::CHANGE_STACK_FROM_POISON_CLOUD, 0, 1, 1), A(A::CHANGE_STACK, armor_up, 2, 2), true},
        {A(A::CHANGE_STACK_FROM_POISON_CLOUD, 0, 1, 1), A(A::KILL, 0, 2, 1), false},
        {A(A::KILL, 0, 1, 2), A(A::KILL, 0, 3, 4), true},
        {A(A::KILL, 0, 1, 2), A(A::REMOVE_FROM_GRID, 0, 2), true},
        {A(A::KILL, 0, 1, 2), A(A::DEAL_DAMAGE, plain, 1, 3), true},
        {A(A::KILL, 0, 1, 2), A(A::DEAL_DAMAGE, plain, 3, 4), false},
        {A(A::REMOVE_FROM_GRID, 0, 2), A(A::REMOVE_FROM_GRID, 0, 3), true},
        {A(A::REMOVE_FROM_GRID, 0, 2), A(A::KILL, 0, 1, 3), true},
        {A(A::REMOVE_FROM_GRID, 0, 2), A(A::MOVE_TO, 0, 3), false},
        {A(A::FREEZE_CHANCE, 3, 1), A(A::FREEZE_CHANCE, 3, 2), true},
        {A(A::FREEZE_CHANCE, -3, 1), A(A::FREEZE, 0, 1), true},
        {A(A::FREEZE, 0, 1), A(A::CHANGE_STACK, armor_up, 1, 1), true},
        {A(A::FREEZE, 0, 1), A(A::UNFREEZE, 0, 1), false},
        {A(A::BURN_TILE, 0, 1, 1), A(A::BURN_TILE, 0, 1, 1), true},
        {A(A::BURN_TILE, 0, 1, 1), A(A::BURN_TILE, 0, 2, 2), false},
        {A(A::BURN_TILE, 0, 1, 1), A(A::CHANGE_STACK, armor_up, 2, 2), true},
        {A(A::ACTIVATE_ROW, 0), A(A::MOVE_TO, 0, 1), false},
        {A(A::SPAWN_CHARACTER, 0, 1, 2), A(A::SPAWN_CHARACTER, 0, 1, 3), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ActionPlayer::can_merge_actions(c.first, c.second), c.merges)
            << Action::type_name(c.first.type) << " then " << Action::type_name(c.second.type);
    }
}

TEST_F(HandMade, GainsAndFrozenEnemiesAreBookedOnlyTheFirstTimeARecordPlays) {
    // Heroes 0 and 1 belong to the player, so the 5 coins of hero 2 and the frozen hero 0 are the
    // rows that must not count.
    start({Action(Action::ACTIVATE_ROW, 0), Action(Action::COIN_GAIN, 3, 0), Action(Action::GAIN_SLOT, 1, 0),
           Action(Action::GAIN_REROLL, 2, 1), Action(Action::COIN_GAIN, 5, 2), Action(Action::FREEZE, 0, 2),
           Action(Action::FREEZE, 0, 0), Action(Action::GAIN_INCOME, 4, 1), Action(Action::END_OF_BATTLE),
           Action(Action::BATTLE_RESULT, 1)});
    tree.start(save());
    play_all();
    // The right side's coins and the player's own frozen hero are not booked; income only shows.
    EXPECT_EQ(bookings.coins, 3);
    EXPECT_EQ(bookings.slots, 1);
    EXPECT_EQ(bookings.rerolls, 2);
    EXPECT_EQ(bookings.frozen, 1);
    // Returns to the snapshot taken before record 0, so all ten records play a second time.
    tree.start(player.load_state(0));
    play_all();
    EXPECT_EQ(player.current_action(), 9);
    EXPECT_EQ(bookings.coins, 3);
    EXPECT_EQ(bookings.slots, 1);
    EXPECT_EQ(bookings.rerolls, 2);
    EXPECT_EQ(bookings.frozen, 1);
    // Hero 0 shows its coins and slot as real gains first and as fake ones in the second run. Hero
    // 1's reroll goes the same way, while its income is marked fake even the first time.
    EXPECT_EQ(displays[0]->gains_fake, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(displays[1]->gains_fake, (std::vector<bool>{false, true, true, true}));
}

TEST_F(HandMade, SwitchedSidesMirrorBurnCellsAndSummonedSides) {
    // The summon is recorded as a left hero. Switching turns the side it is shown on, but its cell
    // (1, 2) stays the same.
    CharacterSummonInfo summon;
    summon.is_left_side = true;
    summon.grid_pos = {1, 2};
    summon.health = 4;
    const auto burn = [](int x) { return BurnTileActionInfo(GridPos{x, 0}, 2).get_serialized(); };
    for (bool switched : {false, true}) {
        SCOPED_TRACE(switched ? "switched" : "not switched");
        // Both rounds use the same displays, so the cells burned in the first would otherwise be
        // found in the second.
        displays[0]->burned_cells.clear();
        start({Action(Action::BURN_TILE, burn(1), 0, 0), Action(Action::BURN_TILE, burn(4), 0, 0),
               Action(Action::SPAWN_CHARACTER, CharacterSummonInfo::serialize(summon), -1, 3)},
              switched);
        play_all();
        // Switching maps column x to 5 - x: 1 becomes 4 and 4 becomes 1, while the row stays.
        EXPECT_EQ(displays[0]->burned_cells,
                  switched ? (std::vector<GridPos>{{4, 0}, {1, 0}}) : (std::vector<GridPos>{{1, 0}, {4, 0}}));
        EXPECT_EQ(displays[3]->is_left_side(), !switched);
        EXPECT_EQ(displays[3]->get_visual_state().grid_pos, (GridPos{1, 2}));
        EXPECT_EQ(displays[3]->get_visual_state().health, 4);
    }
}

TEST_F(HandMade, PoisonCloudHoldsTheReplayForOneSecondEvenWithNothingElseAnimating) {
    int applied = 0;
    std::vector<int> done;
    engine::ConnectionList watch;
    watch += player.poison_cloud_applied.connect([&] { ++applied; });
    watch += player.finished_executing_action.connect([&](const ActionPlayer::Actions&, int i) { done.push_back(i); });
    start({Action(Action::APPLY_POISON_CLOUD, 2), Action(Action::ACTIVATE_ROW, 1), Action(Action::BATTLE_RESULT)});
    player.execute_next();
    // The cloud is announced as the record starts, a second before the record counts as finished.
    EXPECT_EQ(applied, 1);
    EXPECT_TRUE(done.empty()) << "the record is handed out only after its second";
    EXPECT_FALSE(player.can_execute_next());
    // 55 frames are about 0.92 seconds, still inside the hold; the 10 after them bring it to about
    // 1.08 seconds, past its end.
    run_frames(55);
    EXPECT_EQ(player.current_action(), 0);
    run_frames(10);
    EXPECT_EQ(done.front(), 0);
    EXPECT_GE(player.current_action(), 1);
}

TEST_F(HandMade, FinishedIsAnnouncedOnceTheLastRecordAndEveryAnimationHaveEnded) {
    int finished = 0;
    // The signal carries the number of records in the list, and the sum tells how often it came: 1
    // for the first list, then 1 + 2 = 3 after the second.
    engine::Connection watch = player.finished.connect([&](int count) { finished += count; });
    // A last record that queues nothing, with nothing running: at once.
    start({Action(Action::BATTLE_RESULT, 0)});
    player.execute_next();
    EXPECT_EQ(finished, 1);
    // A last record that animates: when its animation ends.
    start({Action(Action::ACTIVATE_ROW, 0), Action(Action::ATTACK_PREPARE, 0, 0, 2)});
    player.execute_next();
    player.execute_next();
    // Both records have started, but the wind-up still animates, so the second announcement has to
    // wait.
    EXPECT_EQ(finished, 1);
    run_frames(30);
    EXPECT_EQ(finished, 3);
}

TEST_F(HandMade, AGiftThatLeavesAtOnceDoesNotEndTheListBeforeItLands) {
    int finished = 0;
    engine::Connection watch = player.finished.connect([&](int count) { finished += count; });
    // The giver's throw ends within the call; the receiver's change is still to come.
    displays[0]->at_once = {"change_stats_of_other_by"};
    start({Action(Action::CHANGE_STATS, ChangeStatsInfo(1, 1, Character::AUTO).get_serialized(), 0, 1)});
    player.execute_next();
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(displays[1]->get_visual_state().health, 10);
    run_frames(30);
    EXPECT_EQ(finished, 1);
    // The receiver's 10 health and the gift of 1 make 11.
    EXPECT_EQ(displays[1]->get_visual_state().health, 11);
}

TEST_F(HandMade, DeathsAreCountedByDisplayedSideOnlyInTheBattle) {
    // The last number is the hero who dies: 0 on the left, then 3 and 2 on the right. Who did the
    // killing does not matter for the count.
    start({Action(Action::KILL, 0, 2, 0), Action(Action::KILL, 0, 0, 3), Action(Action::KILL, 0, 0, 2)});
    play_all();
    EXPECT_EQ(stats.left_side_deaths, 1);
    EXPECT_EQ(stats.right_side_deaths, 2);
    // The shop's player has no round statistics.
    player.stats_per_round = nullptr;
    // Cleared so that the zero at the end proves the player left these statistics alone once its
    // pointer was null.
    stats.reset();
    int killed = 0;
    engine::Connection watch = player.character_killed.connect([&](CharacterDisplay*) { ++killed; });
    start({Action(Action::KILL, 0, 2, 0)});
    play_all();
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(stats.left_side_deaths + stats.right_side_deaths, 0);
}

TEST_F(HandMade, AStackThrowWaitsForThePreviousOneUnlessTheNextGoesElsewhere) {
    const int64_t armor = stack(BuffStack::ARMOR, 2);
    start({Action(Action::CHANGE_STACK, armor, 0, 2), Action(Action::CHANGE_STACK, armor, 0, 3),
           Action(Action::CHANGE_STACK, armor, 0, 3), Action(Action::CHANGE_STACK, armor, 1, 1)});
    play_all();
    // One flag per throw of hero 0. The throw to 2 is followed by one to 3, giving false. The next
    // is followed by another to the same hero 3, giving true. The last is followed by a record of
    // hero 1, giving false.
    EXPECT_EQ(displays[0]->delays, (std::vector<bool>{false, true, false}));
    // A hero's own stack is changed directly.
    EXPECT_TRUE(displays[1]->delays.empty());
    EXPECT_EQ(displays[1]->get_visual_state().stacks, (std::vector<BuffStack>{{BuffStack::ARMOR, 2}}));
    // Both throws to hero 3 arrive and add up in one stack: 2 + 2 = 4.
    EXPECT_EQ(displays[3]->get_visual_state().stacks, (std::vector<BuffStack>{{BuffStack::ARMOR, 4}}));
}

TEST_F(HandMade, PermanentExperienceRecordsShowNothing) {
    start({Action(Action::INCREASE_EXPERIENCE_PERMA, 2, 0, 1), Action(Action::END_OF_BATTLE)});
    play_all();
    for (const auto& d : displays) EXPECT_TRUE(d->requests.empty());
    // The record is passed over without stopping the list, so the one after it is reached.
    EXPECT_EQ(player.current_action(), 1);
}

TEST_F(HandMade, ThePoisonCountdownShowsNineUntilTheSecondRowZeroAndHidesAtTheTenth) {
    std::vector<Action> rows;
    // Twelve rounds go beyond the tenth row zero, to show that the number stays at 0 and does not
    // turn negative.
    for (int i = 0; i < 12; ++i) {
        rows.emplace_back(Action::ACTIVATE_ROW, 0);
        rows.emplace_back(Action::ACTIVATE_ROW, 1);
    }
    start(rows);
    std::vector<int> shown;
    engine::Connection watch = player.row_activated.connect([&](int row) {
        // Read inside the signal, which comes after the player has counted the row: the second row
        // zero already gives 8.
        if (row == 0) shown.push_back(player.displayed_poison_countdown());
    });
    EXPECT_EQ(player.displayed_poison_countdown(), 9);
    play_all();
    EXPECT_EQ(shown, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 0}));
}

TEST_F(HandMade, OnlyABigThornsHitFromThePlayersSideEarnsTheAchievement) {
    const auto thorns = [](int amount) { return damage(amount, AttackDealDamageInfo::THORNS); };
    // Each record misses by one condition: 39 is below 40, the next hit comes from an enemy, the
    // third lands on the player's own hero 1, and the last is not thorns damage.
    start({Action(Action::DEAL_DAMAGE, thorns(39), 0, 2), Action(Action::DEAL_DAMAGE, thorns(40), 2, 0),
           Action(Action::DEAL_DAMAGE, thorns(50), 0, 1),
           Action(Action::DEAL_DAMAGE, damage(60, AttackDealDamageInfo::STANDARD), 0, 2)});
    play_all();
    EXPECT_EQ(bookings.thorns, 0);
    start({Action(Action::DEAL_DAMAGE, thorns(40), 1, 3)});
    // The snapshot lets the same hit play twice, and it must still be counted once.
    tree.start(save());
    play_all();
    tree.start(player.load_state(0));
    play_all();
    EXPECT_EQ(bookings.thorns, 1);
    // The hits reached their targets: the damage was reported with its source.
    EXPECT_EQ(displays[3]->get_visual_state().health, 10 - 40);
}

TEST_F(HandMade, APoisonStackOfAHundredShownOnAnEnemyEarnsTheAchievement) {
    // Heroes 0 and 1 are the player's, 2 and 3 the enemy's.
    const auto poison = [](int amount) { return stack(BuffStack::POISON, amount); };
    // None of these may count: 99 is one short, 120 lies on the player's own hero, and 150 is
    // armor.
    start({Action(Action::CHANGE_STACK, poison(99), 0, 2), Action(Action::CHANGE_STACK, poison(120), 2, 0),
           Action(Action::CHANGE_STACK, stack(BuffStack::ARMOR, 150), 3, 3)});
    play_all();
    EXPECT_EQ(bookings.poison, 0);
    // The amount shown counts, not the one change: 99 and 1 more make 100.
    start({Action(Action::CHANGE_STACK, poison(1), 0, 2)});
    play_all();
    EXPECT_EQ(bookings.poison, 1);
    EXPECT_EQ(displays[2]->get_visual_state().stacks, (std::vector<BuffStack>{{BuffStack::POISON, 100}}));
}

TEST_F(HandMade, ARestoreHoldsTheReplayFromTheMomentItIsAsked) {
    start({Action(Action::ATTACK_PREPARE, 0, 0, 2),
           Action(Action::ATTACK_DEAL_DAMAGE, damage(3, AttackDealDamageInfo::STANDARD), 0, 2),
           Action(Action::BATTLE_RESULT)});
    tree.start(save());
    player.execute_next();
    // Shows that the next record was free to start, so that the refusal below can come only from
    // the restore.
    ASSERT_TRUE(player.can_execute_next()) << "the blow may follow its wind-up at once";
    // The hold begins with this call, before the task is started. Otherwise a frame in between
    // could let the blow through.
    auto restore = player.load_state(0);
    EXPECT_TRUE(player.is_loading());
    EXPECT_FALSE(player.can_execute_next());
    tree.start(std::move(restore));
    for (int i = 0; i < 5; ++i) {
        run_frames(1);
        EXPECT_EQ(player.current_action(), 0) << "nothing plays while the restore waits for the wind-up";
    }
    play_all();
    EXPECT_FALSE(player.is_loading());
    EXPECT_EQ(player.current_action(), 2);
    // The blow of 3 lands once, after the restore: 10 - 3 = 7.
    EXPECT_EQ(displays[2]->get_visual_state().health, 7);
    // A restore that is never run releases its hold.
    { auto dropped = player.load_state(0); }
    EXPECT_FALSE(player.is_loading());
}

TEST_F(HandMade, AStepGoesOnWhileTheNextRecordsMayStartAndStopsWhereTheReplayMustWait) {
    const int64_t cell = 0;
    // The two moves and the kill may overlap, so one step carries all three. A wind-up may not
    // start during a kill, so the step ends at record 2.
    start({Action(Action::MOVE_TO, cell, 0), Action(Action::MOVE_TO, cell, 1), Action(Action::KILL, 0, 0, 2),
           Action(Action::ATTACK_PREPARE, 0, 1, 3), Action(Action::BATTLE_RESULT)});
    player.start_step();
    for (int i = 0; i < 10; ++i) {
        tree.step(FRAME);
        // Being done with a step is not being done with the list: play_step stays true as long as
        // records remain.
        ASSERT_TRUE(player.play_step());
    }
    EXPECT_EQ(player.current_action(), 2);
    EXPECT_FALSE(player.is_stepping());
    // Without a step or automatic play the replay stays where it is.
    for (int i = 0; i < 60; ++i) {
        tree.step(FRAME);
        player.play_step();
    }
    EXPECT_EQ(player.current_action(), 2);
    // Each press, once the animations have ended, goes on; at the end a step finds nothing left.
    int presses = 0;
    for (int frame = 0; frame < 1000; ++frame) {
        if (!player.is_stepping() && player.are_all_character_actions_finished()) {
            player.start_step();
            ++presses;
        }
        // False means that nothing is left to play, and this is the way out; the 1000 frames
        // merely keep a stuck replay from looping on.
        if (!player.play_step()) break;
        tree.step(FRAME);
    }
    EXPECT_EQ(player.current_action(), 4);
    EXPECT_EQ(presses, 2) << "one for the wind-up, one for the result";
}

TEST_F(HandMade, TheShopReplaysRelicRecordsOnItsRelicDisplaysAndSkipsEmptySlots) {
    FakeRelicDisplay coin_relic(tree, 1.0);
    FakeRelicDisplay reroll_relic(tree, 1.0);
    player.stats_per_round = nullptr;
    // Called directly because start passes four heroes and no relics. In relic records the number
    // after the value is a place in the relic list, so 0 is coin_relic and 1 is reroll_relic. The
    // null entry is an empty hero slot.
    player.init_with({displays[0].get(), nullptr}, {&coin_relic, &reroll_relic},
                     {Action(Action::RELIC_GAIN_COIN, 2, 0), Action(Action::SHOW_RELIC_TOOLTIP, 0, 1),
                      Action(Action::RELIC_GAIN_REROLL, 1, 1), Action(Action::COIN_GAIN, 1, 0)});
    int finished = 0;
    engine::Connection watch = player.finished.connect([&](int count) { finished = count; });
    player.execute_next();
    EXPECT_FALSE(player.can_execute_next()) << "the relic's animation paces the replay";
    play_all();
    EXPECT_EQ(coin_relic.played, (std::vector<std::pair<std::string, int>>{{"play_gain_coin", 2}}));
    EXPECT_EQ(reroll_relic.played,
              (std::vector<std::pair<std::string, int>>{{"show_tooltip", 0}, {"play_gain_reroll", 1}}));
    EXPECT_EQ(bookings.coins, 1) << "a relic books its own coins as it plays";
    // All four records count toward the announced number, relic records included.
    EXPECT_EQ(finished, 4);
}

}  // namespace
}  // namespace game
