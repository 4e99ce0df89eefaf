// The battle screen's rules without a window: the combat log's entries and
// sentences, the statistics, and the replay controller's snapshots, rewinds,
// countdown, shakes and result, on headless hero displays.
#include "game/battle/battle_replay.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene_tree.h"
#include "game/data/events/attack_deal_damage_info.h"
#include "game/data/events/burn_tile_action_info.h"
#include "game/data/events/change_stack_info.h"
#include "game/data/events/change_stats_info.h"
#include "game/data/events/fight_info.h"
#include "support/fake_character_display.h"

namespace game {
namespace {

using test_support::FakeBurnBoard;
using test_support::FakeCharacterDisplay;

// One simulated frame at 60 per second, so frames(60) below stands for one second of battle time.
constexpr double FRAME = 1.0 / 60.0;

// Fills in only the name and the type. The name is what the expected sentences quote, such as
// "Knight deals 3 (5) damage to Orc".
std::shared_ptr<const CharacterData> named(const char* name, CharacterData::Type type) {
    auto data = std::make_shared<CharacterData>();
    data->name = name;
    data->type = type;
    return data;
}

// The subject and target are positions in the board's hero list, and -1 means no hero. What data
// holds depends on the type: a serialized info object for hits and stack changes, a plain number
// for a row, a poison cloud or a result.
Action act(Action::ActionType type, int subject, int target, int64_t data = 0) {
    Action action;
    action.type = type;
    action.subject = subject;
    action.target = target;
    action.data = data;
    return action;
}

// Packs a hit into the 64-bit data field of an action, so the code under test has to unpack it
// again just as it would for a real record.
int64_t hit(int amount, AttackDealDamageInfo::DamageType type = AttackDealDamageInfo::STANDARD, int reduction = 0) {
    AttackDealDamageInfo info(amount);
    info.damage_type = type;
    info.reduction_from_armor = reduction;
    return info.get_serialized();
}

// A negative amount takes stacks away. The sign matters to the log, which words a hero's own loss
// and a loss given by another hero differently.
int64_t stack(BuffStack::Type type, int amount) {
    return ChangeStackInfo(type, amount).get_serialized();
}

// Knight (0) and Archer (1) on the left, Orc (2) and Troll (3) on the right.
class Board {
public:
    // The position in data becomes the hero's index in every action, so reordering the names
    // changes the meaning of all the scripts below. Each side uses columns 0 and 1 of row 0: Orc
    // has index 2, so i % 2 puts it in column 0, the same column number as Knight on the other
    // side.
    explicit Board(engine::SceneTree& tree) {
        const std::vector<std::shared_ptr<const CharacterData>> data = {
            named("Knight", CharacterData::KNIGHT), named("Archer", CharacterData::ELF_HUNTER),
            named("Orc", CharacterData::ORC_WARRIOR), named("Troll", CharacterData::ORC_MANIAC)};
        for (size_t i = 0; i < data.size(); ++i) {
            // Every display gets the address of the one burn board, which is why that member has
            // to exist before the displays are made.
            displays.push_back(std::make_unique<FakeCharacterDisplay>(tree, 5.0, &burn));
            CharacterDisplay::Spawn spawn;
            spawn.data = data[i];
            spawn.is_left_side = i < 2;
            spawn.health = 20;
            spawn.attack = 3;
            spawn.grid_pos = {static_cast<int>(i % 2), 0};
            displays.back()->init_for_spawn(spawn);
        }
    }
    // The pointers do not own the displays, so they are valid only as long as the board lives.
    // Their order is that of the action indices.
    std::vector<CharacterDisplay*> list() const {
        std::vector<CharacterDisplay*> out;
        for (const auto& d : displays) out.push_back(d.get());
        return out;
    }
    // Declared before the displays because members are destroyed in reverse order: the displays,
    // which were given a pointer to this board, go first.
    FakeBurnBoard burn;
    std::vector<std::unique_ptr<FakeCharacterDisplay>> displays;
};

// ---- combat log entries ----

struct EntryCase {
    // Printed with each failed expectation, so that a failure names its case and not just a
    // parameter number.
    const char* what;
    // The whole record the log may look at. Only the action at index is added, while its
    // neighbours can decide whether it is shown, as with a cleanse before it or poison damage
    // after it.
    std::vector<Action> actions;
    int index;
    bool switch_sides;
    // Empty: no entry.
    std::string hover;
    // The pictures and numbers of the entry from left to right. The order is compared as well as
    // the content.
    std::vector<CombatLog::Element::Kind> kinds;
};

// Each EntryCase in the suite below becomes a test of its own, with a new scene tree, board and
// log, so no case can affect the next.
class CombatLogEntries : public testing::TestWithParam<EntryCase> {};

// Adds one action to a new log and compares both forms of its entry: the hover sentence and the
// sequence of elements.
TEST_P(CombatLogEntries, ShowTheRecordAndExplainItInWords) {
    const EntryCase& c = GetParam();
    engine::SceneTree tree;
    Board board(tree);
    // The text callback hands its input back unchanged, so placeholders such as {attack} stay
    // visible in the expected sentences. The second callback answers every definition number with
    // Ghost, the name expected in the failed summon case.
    CombatLog log([](std::string_view text) { return std::string(text); },
                  [](int) { return named("Ghost", CharacterData::KNIGHT); });
    log.init(board.list(), c.switch_sides);
    // Entries go into the latest segment, and back() on an empty segment list would be undefined,
    // so a segment has to be opened before the action is added.
    log.add_row_segment(CombatLog::START_ROW, 0);
    log.add_action(c.actions, c.index);
    const auto& entries = log.segments().back().entries;
    if (c.hover.empty()) {
        EXPECT_TRUE(entries.empty()) << c.what;
        return;
    }
    // Stops the test here if the count is wrong, since the lines after it index entries[0].
    ASSERT_EQ(entries.size(), 1u) << c.what;
    EXPECT_EQ(entries[0].hover_text, c.hover) << c.what;
    std::vector<CombatLog::Element::Kind> kinds;
    for (const auto& e : entries[0].elements) kinds.push_back(e.kind);
    EXPECT_EQ(kinds, c.kinds) << c.what;
}

using K = CombatLog::Element::Kind;
// The subject deals 3 after armour took away 2, and the target deals 4 back. The log is expected
// to show the damage before armour in brackets, 3 + 2 = 5, hence "3 (5)", and no brackets for the
// side without a reduction.
FightInfo armoured_fight() {
    FightInfo fight(3, 4);
    fight.subject_reduction_from_armor = 2;
    return fight;
}

// Several cases come in pairs that differ in one thing. The same three records are used twice:
// index 1 follows the cleanse directly and is hidden, index 2 is shown. An armour change of -3
// reads "loses 3" when subject and target are the same hero, but "gives -3" when they differ. A
// burn of -1 leaves no entry while a burn of 0 does. ChangeStatsInfo takes health first, so (3, 1)
// reads as 1 attack and 3 health. A result of -1 is a win here only because switch_sides is true.
INSTANTIATE_TEST_SUITE_P(
    Records, CombatLogEntries,
    testing::Values(EntryCase{"a fight with armour on one side",
                              {act(Action::FIGHT_DEAL_DAMAGE, 0, 2, armoured_fight().get_serialized())},
                              0,
                              false,
                              "Knight deals 3 (5) damage to Orc\nOrc deals 4 damage to Knight",
                              {K::PORTRAIT, K::DAMAGE_NUMBER, K::ICON, K::DAMAGE_NUMBER, K::PORTRAIT}},
                    EntryCase{"poison damage",
                              {act(Action::DEAL_DAMAGE, 2, 2, hit(2, AttackDealDamageInfo::POISON))},
                              0,
                              false,
                              "Orc takes 2 poison damage",
                              {K::PORTRAIT, K::DAMAGE_NUMBER, K::ICON}},
                    EntryCase{"thorns",
                              {act(Action::DEAL_DAMAGE, 3, 1, hit(5, AttackDealDamageInfo::THORNS))},
                              0,
                              false,
                              "Troll deals 5 thorn damage to Archer",
                              {K::PORTRAIT, K::DAMAGE_NUMBER, K::ICON, K::PORTRAIT}},
                    EntryCase{"an own attack loss keeps its sign with gains",
                              {act(Action::CHANGE_STATS, 0, 0, ChangeStatsInfo(0, -2).get_serialized())},
                              0,
                              false,
                              "Knight gains -2 {attack}",
                              {K::PORTRAIT, K::AMOUNT, K::ICON}},
                    EntryCase{"stats given to another",
                              {act(Action::CHANGE_STATS, 1, 0, ChangeStatsInfo(3, 1).get_serialized())},
                              0,
                              false,
                              "Archer gives 1 {attack} and 3 {health} to Knight",
                              {K::PORTRAIT, K::AMOUNT, K::ICON, K::AMOUNT, K::ICON, K::PORTRAIT}},
                    EntryCase{"an own armour loss",
                              {act(Action::CHANGE_STACK, 0, 0, stack(BuffStack::ARMOR, -3))},
                              0,
                              false,
                              "Knight loses 3 {ARMOR}",
                              {K::PORTRAIT, K::AMOUNT, K::ICON}},
                    EntryCase{"an armour loss given to another",
                              {act(Action::CHANGE_STACK, 2, 0, stack(BuffStack::ARMOR, -3))},
                              0,
                              false,
                              "Orc gives -3 {ARMOR} to Knight",
                              {K::PORTRAIT, K::AMOUNT, K::ICON, K::PORTRAIT}},
                    EntryCase{"the first stack change after a cleanse is hidden",
                              {act(Action::CHANGE_STACK, 0, 0, stack(BuffStack::CLEANSE, 1)),
                               act(Action::CHANGE_STACK, 0, 0, stack(BuffStack::POISON, -2)),
                               act(Action::CHANGE_STACK, 0, 0, stack(BuffStack::FREEZE, -1))},
                              1,
                              false,
                              "",
                              {}},
                    EntryCase{"the second one after a cleanse is shown",
                              {act(Action::CHANGE_STACK, 0, 0, stack(BuffStack::CLEANSE, 1)),
                               act(Action::CHANGE_STACK, 0, 0, stack(BuffStack::POISON, -2)),
                               act(Action::CHANGE_STACK, 0, 0, stack(BuffStack::FREEZE, -1))},
                              2,
                              false,
                              "Knight loses 1 {FREEZE}",
                              {K::PORTRAIT, K::AMOUNT, K::ICON}},
                    EntryCase{"poison stacks that come with poison damage are hidden",
                              {act(Action::CHANGE_STACK, 2, 2, stack(BuffStack::POISON, -1)),
                               act(Action::DEAL_DAMAGE, 2, 2, hit(1, AttackDealDamageInfo::POISON))},
                              0,
                              false,
                              "",
                              {}},
                    EntryCase{"a kill", {act(Action::KILL, 0, 3)}, 0, false, "Troll dies", {K::PORTRAIT, K::ICON}},
                    EntryCase{"a lost burn is not logged",
                              {act(Action::BURN_TILE, 0, -1, BurnTileActionInfo({1, 1}, -1).get_serialized())},
                              0,
                              false,
                              "",
                              {}},
                    EntryCase{"a burn of nothing is logged",
                              {act(Action::BURN_TILE, 0, -1, BurnTileActionInfo({1, 1}, 0).get_serialized())},
                              0,
                              false,
                              "Knight adds 0 {burn} to slot",
                              {K::PORTRAIT, K::ICON}},
                    EntryCase{"the poison cloud",
                              {act(Action::APPLY_POISON_CLOUD, -1, -1, 2)},
                              0,
                              false,
                              "Poison cloud gives 2 {poison} to everybody",
                              {K::ICON, K::AMOUNT}},
                    EntryCase{"a failed summon names the hero that would have come",
                              {act(Action::FAILED_CHARACTER_SPAWN, 1, -1, 0)},
                              0,
                              false,
                              "Archer failed to summon Ghost",
                              {K::PORTRAIT, K::ICON, K::DEFINITION_PORTRAIT}},
                    EntryCase{"a right-side win with the sides switched is the player's",
                              {act(Action::BATTLE_RESULT, -1, -1, -1)},
                              0,
                              true,
                              "You won",
                              {K::ICON, K::ICON}},
                    EntryCase{"a hero out of the list shows a question mark",
                              {act(Action::FREEZE, 9, -1)},
                              0,
                              false,
                              "? freezes",
                              {K::PORTRAIT, K::ICON}},
                    EntryCase{"moves are not logged", {act(Action::MOVE_TO, 0, -1)}, 0, false, "", {}}));

// ---- statistics ----

TEST(BattleStatistics, CountWhatEachHeroDidInOrderAndRewindToASnapshot) {
    // Works on the statistics directly, without a replay. The displays serve only as keys, and
    // their own health plays no part in the totals.
    engine::SceneTree tree;
    Board board(tree);
    auto* knight = board.displays[0].get();
    auto* archer = board.displays[1].get();
    auto* orc = board.displays[2].get();
    BattleStatistics stats;
    EXPECT_TRUE(stats.rows(BattleStatistics::DAMAGE).empty());
    // Taken while nothing has been counted, so loading it later must bring back empty tables.
    const int start = stats.save_state();
    // A fight: both deal and both are hurt.
    stats.damage_dealt(knight, orc, 3);
    // Together with the self-inflicted 2 below, the orc ends with 3 damage dealt but 3 + 2 = 5
    // hurt.
    stats.damage_dealt(orc, knight, 3);
    // Poison on oneself is only hurt.
    stats.damage_dealt(orc, orc, 2);
    // A gain of 2 health counts as healing, while the loss of 1 attack is not subtracted from the
    // attack buff, which stays at 0.
    stats.stats_changed(archer, 2, -1);
    EXPECT_EQ(stats.value_of(BattleStatistics::DAMAGE, knight), 3);
    EXPECT_EQ(stats.value_of(BattleStatistics::DAMAGE, orc), 3);
    EXPECT_EQ(stats.value_of(BattleStatistics::HURT, orc), 5);
    EXPECT_EQ(stats.value_of(BattleStatistics::HEAL, archer), 2);
    EXPECT_EQ(stats.value_of(BattleStatistics::ATTACK_BUFF, archer), 0);
    // Equal totals keep the order in which they came; the top bar is full.
    auto rows = stats.rows(BattleStatistics::DAMAGE);
    // Only heroes with a total in this table get a row: the archer has healing but no damage, so
    // it is left out.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].character, knight);
    EXPECT_DOUBLE_EQ(rows[0].fraction, 1.0);
    // Raises the orc to 3 + 3 = 6 and so breaks the tie. It moves to the top, and the knight's bar
    // becomes 3 / 6 = 0.5, because fractions are relative to the largest total.
    stats.damage_dealt(orc, archer, 3);
    rows = stats.rows(BattleStatistics::DAMAGE);
    EXPECT_EQ(rows[0].character, orc);
    EXPECT_DOUBLE_EQ(rows[1].fraction, 0.5);

    // Holds the orc's 6 damage. The steps after it go back to the empty state, count a new hit
    // there and then load this snapshot, which must still give 6. A snapshot that shared its
    // storage with the live totals would fail.
    const int later = stats.save_state();
    stats.load_state(start);
    EXPECT_TRUE(stats.rows(BattleStatistics::HURT).empty());
    stats.damage_dealt(knight, orc, 1);
    stats.load_state(later);
    EXPECT_EQ(stats.value_of(BattleStatistics::DAMAGE, orc), 6) << "a later addition changed a snapshot";
}

// ---- the controller ----

class Presenter : public BattlePresenter {
public:
    // Keeps just the latest number and visibility. A test that needs the whole sequence has to
    // sample them as the replay runs.
    void show_poison_countdown(int number, bool visible) override {
        countdown = number;
        countdown_visible = visible;
    }
    void move_row_marker(int row) override { marker = row; }
    void play_poison_cloud() override { ++clouds; }
    // The intensities are collected so that shakes can be counted, while only the last duration is
    // kept. The third argument is ignored.
    void shake_camera(double duration, engine::Vector2 intensity, engine::Vector2) override {
        shakes.push_back(intensity);
        shake_seconds = duration;
    }
    // Switching on and switching off are both appended, so the list grows with each call and shows
    // the order of the calls.
    void set_highlighted(CharacterDisplay& visual, bool on) override { highlighted.push_back({&visual, on}); }
    void set_next_step_enabled(bool enabled) override { step_enabled = enabled; }
    void show_action_counter(int, int) override {}
    void show_result(int shown) override { result = shown; }
    void log_developer_action(int index, const Action& action, CharacterDisplay* subject,
                              CharacterDisplay* target) override {
        developer_lines.push_back({index, action.type, subject, target});
    }

    struct DeveloperLine {
        int index;
        Action::ActionType type;
        CharacterDisplay* subject;
        CharacterDisplay* target;
        bool operator==(const DeveloperLine&) const = default;
    };
    // Only ever appended to, so a record reported again after a rewind would show up as an extra
    // line.
    std::vector<DeveloperLine> developer_lines;
    int countdown = -1;
    bool countdown_visible = false;
    int marker = -1;
    int clouds = 0;
    std::vector<engine::Vector2> shakes;
    double shake_seconds = 0;
    std::vector<std::pair<CharacterDisplay*, bool>> highlighted;
    bool step_enabled = false;
    // Stays empty until the replay shows a result, which makes it the signal that to_end waits
    // for.
    std::optional<int> result;
};

class Controller : public testing::Test {
protected:
    // Appends the two closing records, so player().actions() holds two more than the script passed
    // in, and the result is 1. Calling it again replaces the replay but keeps the same tree, board
    // and presenter, so what the presenter recorded earlier has to be cleared by the test.
    void start(std::vector<Action> actions, BattleReplay::Options options = {}) {
        actions.push_back(act(Action::END_OF_BATTLE, -1, -1));
        actions.push_back(act(Action::BATTLE_RESULT, -1, -1, 1));
        Battle::Data data;
        data.actions = std::move(actions);
        // Overrides whatever the caller put in the options, so that no test has to count waiting
        // frames before the first action.
        options.start_delay = 0;
        replay.emplace(tree, std::move(data), Squad::DefinitionLookup{}, presenter, options);
        replay->start(board.list(), board.burn.list());
    }
    // The scene tree is stepped before the replay, each by the same amount, so the replay sees the
    // displays as they are after this frame's step.
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            tree.step(FRAME);
            replay->process(FRAME);
        }
    }
    // The limit of 100000 frames, about 28 minutes of battle time, turns a replay that never ends
    // into a failure instead of a hang. If a result is already recorded, it returns without
    // running a frame.
    void to_end() {
        for (int i = 0; i < 100000 && !presenter.result; ++i) frames(1);
        ASSERT_TRUE(presenter.result);
    }
    // Gathers one state per hero in board order, so that two moments of a battle can be compared
    // with a single ==.
    std::vector<CharVisualState> shown() const {
        std::vector<CharVisualState> out;
        for (const auto& d : board.displays) out.push_back(d->get_visual_state());
        return out;
    }
    // Builds count activations cycling through rows 0, 1 and 2, each followed by a copy of the
    // same actions. With 3 rows and two hits that is 3 * (1 + 2) = 9 records, or 11 once start has
    // added its two.
    static std::vector<Action> rows(int count, std::vector<Action> each) {
        std::vector<Action> out;
        for (int i = 0; i < count; ++i) {
            out.push_back(act(Action::ACTIVATE_ROW, -1, -1, i % 3));
            out.insert(out.end(), each.begin(), each.end());
        }
        return out;
    }

    // The order of these members matters: the board is built from the tree, and the replay, which
    // works on all the others, comes last and is therefore destroyed first.
    engine::SceneTree tree;
    Board board{tree};
    Presenter presenter;
    std::optional<BattleReplay> replay;
};

// The expected values fit twice the damage across and once the damage down, with the damage capped
// at 10: 7 gives {14, 7}, and 12 gives {20, 10} instead of {24, 12}. The troll's poison names it
// as both subject and target, so it adds to its hurt total but neither to its damage nor to the
// shakes.
TEST_F(Controller, HitsShakeTheCameraByTheirSizeButNotWhenAHeroHurtsItself) {
    start({act(Action::ATTACK_DEAL_DAMAGE, 0, 2, hit(7)), act(Action::ATTACK_DEAL_DAMAGE, 2, 0, hit(12)),
           act(Action::DEAL_DAMAGE, 3, 3, hit(4, AttackDealDamageInfo::POISON))});
    to_end();
    ASSERT_EQ(presenter.shakes.size(), 2u);
    EXPECT_EQ(presenter.shakes[0], (engine::Vector2{14, 7}));
    EXPECT_EQ(presenter.shakes[1], (engine::Vector2{20, 10}));
    EXPECT_DOUBLE_EQ(presenter.shake_seconds, 0.3);
    EXPECT_EQ(replay->statistics().value_of(BattleStatistics::DAMAGE, board.displays[3].get()), 0);
    EXPECT_EQ(replay->statistics().value_of(BattleStatistics::HURT, board.displays[3].get()), 4);

    BattleReplay::Options off;
    off.screen_shake = false;
    // Without this reset the old result would still be set, to_end would return at once, and the
    // shakes of the first battle would still be in the list. Assigning keeps the same object, so
    // the fixture's presenter stays in place for the next replay.
    presenter = Presenter{};
    start({act(Action::ATTACK_DEAL_DAMAGE, 0, 2, hit(7))}, off);
    to_end();
    EXPECT_TRUE(presenter.shakes.empty());
}

// Top rows are the activations 0, 3, 6 and so on up to 27, ten in all, which lets the countdown
// run from 9 to 0.
TEST_F(Controller, TheCountdownShowsNineUntilTheSecondTopRowAndSurvivesARewind) {
    // Thirty rows: the tenth activation of row 0 is the 28th row.
    start(rows(30, {act(Action::CHANGE_STATS, 0, 0, ChangeStatsInfo(1, 0).get_serialized())}));
    EXPECT_EQ(presenter.countdown, 9);
    EXPECT_TRUE(presenter.countdown_visible);
    std::vector<int> seen;
    engine::Connection watch = replay->player().row_activated.connect([&](int row) {
        // A hidden countdown is recorded as a negative number, so a wrong visibility would show in
        // the list. This cannot tell for 0, whose visibility is checked separately after the
        // battle. The expected 8 at the second top row also means that the presenter has been
        // updated by the time this runs.
        if (row == 0) seen.push_back(presenter.countdown * (presenter.countdown_visible ? 1 : -1));
    });
    to_end();
    EXPECT_EQ(seen, (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    EXPECT_FALSE(presenter.countdown_visible);
    // The segment of the fourth top row (the tenth row overall) starts at 7 left.
    const auto& segments = replay->combat_log().segments();
    // Automatic play goes off before the rewind so that the replay stays at the start of the
    // segment. If it played on, the countdown could change before it is checked.
    replay->set_auto_combat(false);
    // Segment 0 is the start of the battle, so segment 10 is the tenth row, with activation index
    // 9 and 9 % 3 = 0. Its snapshot precedes the activation: the countdown is still 7 here, while
    // the activation itself brings it to 6.
    replay->combat_log().select_segment(10);
    frames(30);
    EXPECT_EQ(segments[10].row, 0);
    EXPECT_EQ(presenter.countdown, 7);
    EXPECT_TRUE(presenter.countdown_visible);
}

// Plays a battle to its end, rewinds to the middle row and plays on, then checks that heroes, log,
// statistics and the developer's lines are the same as after one uninterrupted run.
TEST_F(Controller, TheLogHasAStartARowSegmentPerActivationAndAnEndAndARewindAddsNothingTwice) {
    start(rows(3, {act(Action::ATTACK_DEAL_DAMAGE, 0, 2, hit(2)), act(Action::ATTACK_DEAL_DAMAGE, 3, 1, hit(1))}));
    to_end();
    const auto& segments = replay->combat_log().segments();
    std::vector<std::string> labels;
    for (const auto& s : segments) labels.push_back(s.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"Start of battle", "Top", "Middle", "Bottom", "End of battle"}));
    // Each segment points to the snapshot with its own number, which is what lets a click on a
    // segment find the state to load.
    for (size_t i = 0; i < segments.size(); ++i) EXPECT_EQ(segments[i].save_index, static_cast<int>(i));
    EXPECT_EQ(segments[1].entries.size(), 2u);
    EXPECT_EQ(segments.back().entries.size(), 1u) << "the end closes with the result";
    // Copies of the final states and the action count, taken before the rewind as the reference
    // for the second run.
    const std::vector<CharVisualState> uninterrupted = shown();
    const size_t logged = replay->combat_log().added_actions().size();

    // Back to the middle row, then on to the end again.
    int pulses = 0;
    // Counts entries that are passed again rather than added. From the middle row on these are two
    // hits, two more in the bottom row and the result: 2 + 2 + 1 = 5.
    engine::Connection watch = replay->combat_log().entry_replayed.connect([&](size_t, size_t) { ++pulses; });
    EXPECT_TRUE(replay->combat_log().select_segment(2));
    EXPECT_FALSE(replay->combat_log().select_segment(1)) << "a second rewind started while one was loading";
    presenter.result.reset();
    // Waits for the actions to run out, not for the result, and again with a limit so that a stuck
    // replay cannot hang the test. The 60 frames after it give the displays one more second before
    // their states are compared.
    for (int i = 0; i < 100000 && replay->player().has_actions_pending(); ++i) frames(1);
    frames(60);
    EXPECT_EQ(shown(), uninterrupted);
    EXPECT_EQ(replay->combat_log().segments().size(), segments.size());
    EXPECT_EQ(replay->combat_log().added_actions().size(), logged);
    EXPECT_EQ(pulses, 5) << "the two rows and the result pulse again";
    // Three rows with one hit of 2 each make 6. If the rewind left the totals as they were, the
    // two replayed rows would add 4 and give 10.
    EXPECT_EQ(replay->statistics().value_of(BattleStatistics::DAMAGE, board.displays[0].get()), 6)
        << "the statistics counted the replayed hits twice";
    // The developer's log holds every record once, in order, with its heroes.
    const auto& actions = replay->player().actions();
    ASSERT_EQ(presenter.developer_lines.size(), actions.size());
    for (size_t i = 0; i < actions.size(); ++i) {
        const auto& line = presenter.developer_lines[i];
        EXPECT_EQ(line.index, static_cast<int>(i));
        EXPECT_EQ(line.type, actions[i].type);
        // Records without a hero, such as row activations and the closing two, have subject -1 and
        // must arrive as a null pointer.
        EXPECT_EQ(line.subject,
                  actions[i].subject >= 0 ? board.displays[static_cast<size_t>(actions[i].subject)].get() : nullptr);
    }
    // Record 0 is the first row activation, so record 1 is the first hit, whose target is the orc.
    EXPECT_EQ(presenter.developer_lines[1].target, board.displays[2].get());
}

// Two seconds pass without a step, and current_action must still be -1, which means that no action
// has begun.
TEST_F(Controller, WithoutAutomaticPlayNothingMovesAndAStepWithNothingLeftShowsTheResult) {
    BattleReplay::Options options;
    options.auto_combat_setting = false;
    start({act(Action::ATTACK_DEAL_DAMAGE, 0, 2, hit(2))}, options);
    frames(120);
    EXPECT_EQ(replay->player().current_action(), -1);
    EXPECT_TRUE(presenter.step_enabled);
    // The script has three records, one hit and the two closing ones, so 20 steps are ample, and
    // the limit ends the loop if the result never appears. Each step gets a second of frames to
    // play out before the next.
    for (int steps = 0; steps < 20 && !presenter.result; ++steps) {
        replay->next_action();
        frames(60);
    }
    EXPECT_EQ(presenter.result, 1);
    EXPECT_FALSE(replay->player().has_actions_pending());
}

// One option turns off all three. With no snapshots in states() there is nothing to rewind to in
// this mode.
TEST_F(Controller, TheDemoKeepsNoLogNoStatisticsAndNoSnapshots) {
    BattleReplay::Options demo;
    demo.statistics_enabled = false;
    start(rows(2, {act(Action::ATTACK_DEAL_DAMAGE, 0, 2, hit(2))}), demo);
    to_end();
    EXPECT_TRUE(replay->combat_log().segments().empty());
    EXPECT_TRUE(replay->player().states().empty());
    EXPECT_TRUE(replay->statistics().rows(BattleStatistics::DAMAGE).empty());
    // Two rows of two records and the closing two make 6 lines, the same as with the statistics
    // on.
    EXPECT_EQ(presenter.developer_lines.size(), replay->player().actions().size())
        << "the developer's log does not depend on the statistics";
}

TEST_F(Controller, HoveringAnEntryHighlightsItsTwoHeroesUntilThePointerLeaves) {
    // The script activates no row, so the hit lands in the opening segment, which is why it is
    // hovered as segment 0, entry 0.
    start({act(Action::ATTACK_DEAL_DAMAGE, 0, 2, hit(2))});
    to_end();
    replay->combat_log().hover_entry(0, 0, true);
    ASSERT_EQ(presenter.highlighted.size(), 2u);
    EXPECT_EQ(presenter.highlighted[0].first, board.displays[0].get());
    EXPECT_EQ(presenter.highlighted[1].first, board.displays[2].get());
    EXPECT_TRUE(presenter.highlighted[0].second && presenter.highlighted[1].second);
    replay->combat_log().hover_entry(0, 0, false);
    // The presenter's list still holds the two calls that switched the highlight on, so leaving
    // the entry brings it to 4, and the last one must be a switch-off.
    ASSERT_EQ(presenter.highlighted.size(), 4u);
    EXPECT_FALSE(presenter.highlighted[3].second);
}

}  // namespace
}  // namespace game
