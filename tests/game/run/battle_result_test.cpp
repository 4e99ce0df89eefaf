/*
 * Checks how the end of a battle is booked into a run: counters, lives, coins, experience, rating,
 * achievements and the report for the result screen. RunInPlay starts a run over a temporary
 * folder and hands its battle, with the manager and the online and platform services, to
 * BattleResult::book. The parameterized test builds a starting run from each table row, then
 * compares the report, the live counters, the saved state and the recorded online calls with that
 * row. The later tests cover what surrounds a booking, such as a restart, where the files in the
 * folder carry the run from one Game to the next.
 */
#include "game/run/battle_result.h"
#include "support/run_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "game/battle/battle.h"
#include "game/data/relics/relics.h"
#include "game/run/battle_file.h"
#include "game/run/game_manager.h"
#include "support/run_content.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

namespace game {
namespace {

using test_support::Game;
using test_support::TempDir;
using State = Battle::State;

// Both the run's start and the squad's game_round take this value, so the battle belongs to the
// current round; a booking moves the round from 6 to 7.
constexpr int ROUND = 6;

// Restart tests pass the same function to their second Game, so that the relic in a saved run
// finds its data under the same name there.
void add_protection(ContentSet& content) {
    content.relics.push_back(test_support::make_relic("Shield", Relics::PROTECTION));
}

// A run in round 6 that has just fought a battle with a squad of `heroes`.
struct RunInPlay {
    // The run must be started before its counters are set. Coins go to zero so that the tests can
    // state the exact sum after a booking, and the id 77 is what the posts are later compared
    // with.
    explicit RunInPlay(const TempDir& dir, BuildFeatures features = {}) : g(dir, std::move(features), add_protection) {
        g.manager.run().start_new_game(ROUND);
        g.manager.run().counters().coins.set(0);
        battle.initial_left_squad.game_round = ROUND;
        battle.initial_left_squad.id = 77;
        battle.actions = {Action(Action::BATTLE_RESULT, 0)};
        set_heroes(7);
    }
    // Replaces the whole squad, so a test may call it again with another count. Heroes fill rows
    // of three: hero 4 stands at (1, 1) and hero 6 at (0, 2). Both the permanent and the battle
    // position are forced to the same cell.
    void set_heroes(int count) {
        battle.initial_left_squad.chars.clear();
        for (int i = 0; i < count; ++i) {
            auto hero = Character::create(g.manager.content().get_character_data(1));
            hero->set_grid_pos(GridPos{i % 3, i / 3}, Character::FORCE_PERMA);
            hero->set_grid_pos(GridPos{i % 3, i / 3}, Character::FORCE_BATTLE);
            battle.initial_left_squad.chars.push_back(hero);
        }
        // The heroes after the fight: the squad's, nobody summoned.
        battle.all_chars = battle.initial_left_squad.chars;
        // One total per hero, resized with the squad so that the two lists keep the same length.
        battle.damage_dealt_total.assign(battle.all_chars.size(), 0);
    }
    // An amount of 1 is a protection ready for use and 0 one already spent; the relic is held in
    // both cases.
    void give_protection(int amount) {
        test_support::add_relic(g.manager.run(), Relic{g.manager.content().get_relic_data("Shield"), amount, 1});
    }
    // The result goes straight from the given outcome; the battle's own last record is not
    // consulted here. What the booking sends out can be read afterwards from g.online and
    // g.platform.
    BattleResult::Report book(State outcome) {
        return BattleResult::book(outcome, battle, {g.manager, &g.online, &g.platform});
    }
    // A read-only view, valid while the run has a state; edits go through change().
    const GameState& state() const { return *g.manager.run().state(); }
    template <typename Change>
    void change(Change&& change) {
        test_support::change_run_state(g.manager.run(), std::forward<Change>(change));
    }
    RunCounters& counters() { return g.manager.run().counters(); }
    // Compares whole ids, so part of an achievement's name does not match.
    bool has(std::string_view achievement) const {
        return std::count(g.online.achievements.begin(), g.online.achievements.end(), achievement) > 0;
    }
    // Declared before the battle because the heroes are created from its content; members are
    // destroyed in reverse order, so the battle goes first.
    Game g;
    Battle::Data battle;
};

// The record counts from the left side: 1 is a left win, -1 a right win, 0 a draw. When the sides
// were switched the player sees the opposite, so 1 becomes RIGHT_WON, while a draw stays a draw.
TEST(BattleResultOutcome, TheLastRecordGivesTheOutcomeSeenFromThePlayer) {
    struct Case {
        int64_t data;
        bool switched;
        State outcome;
    };
    for (const Case& c :
         {Case{1, false, State::LEFT_WON}, Case{-1, false, State::RIGHT_WON}, Case{0, false, State::DRAW},
          Case{1, true, State::RIGHT_WON}, Case{-1, true, State::LEFT_WON}, Case{0, true, State::DRAW}}) {
        EXPECT_EQ(BattleResult::outcome_of(c.data, c.switched), c.outcome) << c.data << (c.switched ? " switched" : "");
    }
    // The second argument matters for zero: false gives a bare "0", true gives "+0". A positive
    // change carries its plus sign with false as well.
    EXPECT_EQ(BattleResult::rating_text(2, false), "+2 {MMR}");
    EXPECT_EQ(BattleResult::rating_text(-2, false), "-2 {MMR}");
    EXPECT_EQ(BattleResult::rating_text(0, false), "0 {MMR}");
    EXPECT_EQ(BattleResult::rating_text(0, true), "+0 {MMR}");
}

// The run before a battle.
struct Before {
    // The defaults describe a run in mid-course, where neither one more win nor one more loss ends
    // it. A table row names just the fields that differ.
    int wins = 3;
    int lives = 4;
    GameState::GameMode mode = GameState::GameMode::Casual;
    bool survival = false;
    int survival_rounds = 0;
    int survival_elo = 0;
    int protection = -1;  // the relic's amount; -1 for none held
    bool health_kit = false;
    // Seven is above the limits of the achievements for small squads; the row with three heroes
    // expects both the one for six and the one for three.
    int heroes = 7;
};

// What the report says beside its counters; a run that is over keeps no saved run.
enum Shown : unsigned {
    // Powers of two, so that a row can combine them: SURVIVAL_WON | FLAWLESS | RUN_GONE is 2 + 16
    // + 32 = 50. A flag left out is expected to be false, not ignored.
    NOTHING = 0,
    RUN_WON = 1,
    SURVIVAL_WON = 2,
    GAME_OVER = 4,
    PERFECT = 8,
    FLAWLESS = 16,
    RUN_GONE = 32,
};

// The run after the booking, and what is shown.
struct Booked {
    int wins;
    int lives;
    // Each case starts with a streak of 2, so a loss gives 3, even when protection saves the life,
    // and a win or draw gives 0.
    int streak;
    std::string text;
    // Plain unsigned rather than Shown, because joining unscoped enumerators with | gives an
    // integer that does not convert back to the enum by itself.
    unsigned shown = NOTHING;
    int exp = 0;
    // Empty means that no rating is reported or sent. Zero is a real result: a ranked run lost
    // after five wins still sends a change of 0.
    std::optional<int> rating = std::nullopt;
    std::string rating_text = "";
};

// One battle's booking from a given run: the counters after it and what is shown.
struct Case {
    // Also becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores.
    std::string name;
    Before before;
    State outcome;
    Booked after;
    // A filled list names ids that must be present and lets others pass; an empty list demands
    // that none was granted.
    std::vector<std::string> achievements = {};
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class BattleResultBooking : public testing::TestWithParam<Case> {};

TEST_P(BattleResultBooking, BooksTheOutcome) {
    const Case& c = GetParam();
    const Before& before = c.before;
    const Booked& after = c.after;
    TempDir dir;
    RunInPlay run(dir);
    run.change([&](GameState& state) { state.game_mode = before.mode; });
    // A lobby run keeps no saved run.
    if (before.mode == GameState::GameMode::CustomLobby) run.g.manager.run().delete_saved_run();
    // The live counters and the saved state are separate, so wins and lives are set here while the
    // fields that have no counter are changed in the state below.
    run.counters().wins.set(before.wins);
    run.counters().lives.set(before.lives);
    run.counters().survival_rounds.set(before.survival_rounds);
    run.change([&](GameState& state) {
        state.is_survival = before.survival;
        state.received_health_kit = before.health_kit;
        state.survival_elo = before.survival_elo;
        state.losing_streak = 2;
        state.additional_income = 3;
    });
    // Both 0 and 1 add the relic; -1 adds none, which also skips the check of its amount at the
    // end.
    if (before.protection >= 0) run.give_protection(before.protection);
    run.set_heroes(before.heroes);
    // Drops whatever the set-up recorded, so that the checks below see the booking's calls alone.
    run.g.online.achievements.clear();
    run.g.online.stats.clear();

    const BattleResult::Report report = run.book(c.outcome);
    const bool run_kept = !(after.shown & RUN_GONE);
    EXPECT_TRUE(report.booked);
    EXPECT_EQ(run.counters().rounds.get(), ROUND + 1);
    // The coins started at 0, so the sum is the round's pay plus the additional income of 3 set
    // above.
    EXPECT_EQ(run.counters().coins.get(), GameManager::COINS_PER_ROUND + 3);
    EXPECT_EQ(run.counters().survival_rounds.get(), before.survival_rounds + (before.survival ? 1 : 0));
    EXPECT_EQ(run.counters().wins.get(), after.wins);
    EXPECT_EQ(run.counters().lives.get(), after.lives);
    EXPECT_EQ(run.state().losing_streak, after.streak);
    EXPECT_EQ(report.result_text, after.text);
    EXPECT_EQ(report.run_won, (after.shown & RUN_WON) != 0);
    EXPECT_EQ(report.survival_won, (after.shown & SURVIVAL_WON) != 0);
    EXPECT_EQ(report.game_over, (after.shown & GAME_OVER) != 0);
    // A custom lobby gets no shop button even when its run goes on.
    EXPECT_EQ(report.show_shop_button, !report.run_over() && before.mode != GameState::GameMode::CustomLobby);
    // Ten wins with five lives are perfect and give 20 experience. Four lives, a spent protection
    // or a received health kit each leave a plain won run with 10.
    EXPECT_EQ(report.is_perfect_run, (after.shown & PERFECT) != 0);
    EXPECT_EQ(report.is_flawless_run, (after.shown & FLAWLESS) != 0);
    EXPECT_EQ(report.exp_gained, after.exp);
    EXPECT_EQ(run.g.online.exp, after.exp);
    EXPECT_EQ(report.rating_change, after.rating);
    EXPECT_EQ(report.rating_text, after.rating_text);
    // The online service must receive the same change as the report shows, and exactly once; with
    // no rating the list stays empty.
    EXPECT_EQ(run.g.online.elo_changes, after.rating ? std::vector<int>{*after.rating} : std::vector<int>{});
    EXPECT_EQ(run.g.manager.run().has_last_run(), run_kept);
    // Only a loss uses up a protection: 1 becomes 0 and the lives stay at 4. A relic already at 0
    // stays there and the loss costs a life, 4 to 3.
    if (before.protection >= 0) {
        EXPECT_EQ(run.g.manager.run().relics().back().amount,
                  c.outcome == State::RIGHT_WON && before.protection > 0 ? 0 : before.protection);
    }
    for (const std::string& id : c.achievements) EXPECT_TRUE(run.has(id)) << id;
    if (c.achievements.empty()) {
        EXPECT_TRUE(run.g.online.achievements.empty());
    }
    // A run that goes on holds what was booked; a finished one is gone for good.
    if (run_kept && before.mode != GameState::GameMode::CustomLobby) {
        // The state must have been brought up to date with the counters by the booking itself,
        // since nothing here copies them over.
        EXPECT_EQ(run.state().game_round, ROUND + 1);
        EXPECT_EQ(run.state().lives, after.lives);
        EXPECT_EQ(run.state().wins, after.wins);
    }
}

// The player is the left side, so a win is LEFT_WON and a loss RIGHT_WON.
constexpr State WIN = State::LEFT_WON;
constexpr State LOSS = State::RIGHT_WON;
constexpr State DRAW = State::DRAW;
constexpr GameState::GameMode RANKED = GameState::GameMode::Ranked;
constexpr GameState::GameMode LOBBY = GameState::GameMode::CustomLobby;
// A ranked survival run in its fourth round, worth 9 rating points.
Before ranked_survival(int wins, int lives) {
    // The booking raises the survival rounds from 4 to 5, which ends the survival run whatever the
    // outcome; the row that starts at 1 goes on. A last life lost in that battle sets both
    // SURVIVAL_WON and GAME_OVER.
    return {.wins = wins, .lives = lives, .mode = RANKED, .survival = true, .survival_rounds = 4, .survival_elo = 9};
}

// Has to stand before the table that copies it, because globals in one source file are initialized
// in the order they are written.
const std::vector<std::string> PERFECT_WIN = {
    "ACH_FIRST_BATTLE_WON",    "ACH_FIRST_VICTORY",      "ACH_GET_PERFECT_RUN", "ACH_WIN_NO_ITEMS",
    "ACH_WIN_WITH_SLOT_LIMIT", "ACH_WIN_NO_LEGENDARIES", "ACH_WIN_NO_EPICS"};

// Before the battle, its outcome, then the wins, lives and losing streak after it, the result's
// text, what else is shown, the experience and the rating; the achievements last.
const std::vector<Case> OUTCOMES = {
    {"draw", {}, DRAW, {3, 4, 0, "Draw"}},
    {"win", {}, WIN, {4, 4, 0, "You won"}, {"ACH_FIRST_BATTLE_WON"}},
    {"loss", {}, LOSS, {3, 3, 3, "You lost"}},
    {"loss_kept_by_protection", {.protection = 1}, LOSS, {3, 4, 3, "You lost"}},
    {"loss_after_protection_spent", {.protection = 0}, LOSS, {3, 3, 3, "You lost"}},
    {"perfect_run", {.wins = 9, .lives = 5}, WIN, {10, 5, 0, "You won", RUN_WON | PERFECT, 20}, PERFECT_WIN},
    {"won_run_with_four_lives",
     {.wins = 9, .lives = 4, .heroes = 3},
     WIN,
     {10, 4, 0, "You won the run!", RUN_WON, 10},
     {"ACH_FIRST_VICTORY", "ACH_WIN_WITH_ONLY_6", "ACH_WIN_WITH_ONLY_3"}},
    {"won_run_after_protection_spent",
     {.wins = 9, .lives = 5, .protection = 0},
     WIN,
     {10, 5, 0, "You won the run!", RUN_WON, 10},
     {"ACH_FIRST_VICTORY"}},
    {"won_run_with_health_kit",
     {.wins = 9, .lives = 5, .health_kit = true},
     WIN,
     {10, 5, 0, "You won the run!", RUN_WON, 10},
     {"ACH_FIRST_VICTORY"}},
    {"ranked_won_run_shows_no_rating",
     {.wins = 9, .lives = 5, .mode = RANKED},
     WIN,
     {10, 5, 0, "You won", RUN_WON | PERFECT, 20},
     {"ACH_WIN_RANKED", "ACH_GET_PERFECT_RUN"}},
    {"game_over", {.lives = 1}, LOSS, {3, 0, 3, "Game over!", GAME_OVER | RUN_GONE, 3}},
    {"ranked_game_over_three_wins",
     {.lives = 1, .mode = RANKED},
     LOSS,
     {3, 0, 3, "Game over!", GAME_OVER | RUN_GONE, 3, -2, "-2 {MMR}"}},
    {"ranked_game_over_seven_wins",
     {.wins = 7, .lives = 1, .mode = RANKED},
     LOSS,
     {7, 0, 3, "Game over!", GAME_OVER | RUN_GONE, 7, 2, "+2 {MMR}"}},
    {"ranked_game_over_five_wins",
     {.wins = 5, .lives = 1, .mode = RANKED},
     LOSS,
     {5, 0, 3, "Game over!", GAME_OVER | RUN_GONE, 5, 0, "0 {MMR}"}},
    {"survival_battle_goes_on",
     {.wins = 11, .lives = 5, .survival = true, .survival_rounds = 1},
     WIN,
     {12, 5, 0, "You won"},
     {"ACH_FIRST_BATTLE_WON"}},
    {"ranked_flawless_survival",
     ranked_survival(12, 5),
     WIN,
     {13, 5, 0, "You won", SURVIVAL_WON | FLAWLESS | RUN_GONE, 9, 13, "+13 {MMR}"},
     {"ACH_WIN_SURVIVAL", "ACH_WIN_RANKED_SURVIVAL", "ACH_GET_FLAWLESS_RUN"}},
    {"ranked_survival_without_a_survival_win",
     ranked_survival(10, 5),
     DRAW,
     {10, 5, 0, "Draw", SURVIVAL_WON | FLAWLESS | RUN_GONE, 0, 0, "+0 {MMR}"},
     {"ACH_WIN_SURVIVAL"}},
    {"last_survival_battle_lost_with_last_life",
     ranked_survival(12, 1),
     LOSS,
     {12, 0, 3, "Game over!", SURVIVAL_WON | GAME_OVER | RUN_GONE, 2, 9, "+9 {MMR}"},
     {"ACH_WIN_SURVIVAL"}},
    {"custom_lobby_win", {.mode = LOBBY}, WIN, {4, 4, 0, "You won", RUN_GONE}, {"ACH_FIRST_BATTLE_WON"}},
    {"custom_lobby_last_life_lost", {.lives = 1, .mode = LOBBY}, LOSS, {3, 0, 3, "You lost", GAME_OVER | RUN_GONE}},
};

INSTANTIATE_TEST_SUITE_P(Outcomes, BattleResultBooking, testing::ValuesIn(OUTCOMES),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(BattleResultRun, AWonRunGrantsItsExperienceOnceAndCelebratesByKind) {
    TempDir dir;
    RunInPlay run(dir);
    run.counters().wins.set(9);
    // With the experience marked as earned, the tenth win gives 0 where the same perfect run would
    // otherwise give 20.
    run.change([](GameState& state) { state.exp_earned = true; });
    run.g.online.stats.clear();
    const auto report = run.book(State::LEFT_WON);
    EXPECT_TRUE(report.run_won);
    EXPECT_EQ(report.exp_gained, 0);
    EXPECT_EQ(run.g.online.exp, 0);
    EXPECT_TRUE(report.perfect_run_display);
    // The order counts as well: the sound of the won battle comes before that of the perfect run.
    EXPECT_EQ(report.sounds, (std::vector<SoundEffects::Name>{SoundEffects::BATTLE_WIN, SoundEffects::PERFECT_RUN}));
    EXPECT_EQ(run.g.online.posts, (std::vector<int64_t>{77}));
    EXPECT_EQ(run.g.online.happy_times, 1);
    EXPECT_EQ(run.g.platform.get_stat(PlatformManager::STAT_RUNS_WON), 1);
    EXPECT_EQ(run.g.online.stats, (std::vector<std::string>{"trophies_won", "runs_won", "perfect_runs"}));
    EXPECT_TRUE(report.offer_survival);
    // Ten icons of 2 make 20, the amount for a perfect run, although nothing is gained this time.
    EXPECT_EQ(report.exp_icons, 10);
    EXPECT_EQ(report.exp_per_icon, 2);
}

TEST(BattleResultRun, QuittingOnTheResultScreenAndContinuingBooksNothingTwice) {
    TempDir dir;
    {
        RunInPlay run(dir);
        run.give_protection(1);
        run.g.manager.run().update_game_state({}, {}, {}, {});
        // The state must refer to the battle's file before it is saved, or the next start would
        // find no battle to replay.
        run.change([&](GameState& state) {
            state.losing_streak = 1;
            state.active_battle = *BattleFile::save_battle_data(run.battle, run.g.files);
        });
        run.g.manager.run().save_game_state();
        const auto report = run.book(State::RIGHT_WON);
        ASSERT_TRUE(report.booked);
        ASSERT_TRUE(report.protection_used);
        EXPECT_EQ(run.state().losing_streak, 2);
        // The player quits here, on the result screen.
    }
    // The first game is destroyed by now; what this one knows of the run comes from the folder.
    Game again(dir, {}, add_protection);
    again.manager.run().load_last_run();
    ASSERT_NE(again.manager.run().last_run(), nullptr);
    again.manager.run().continue_from_game_state(again.manager.run().last_run());
    ASSERT_EQ(again.scenes.calls, (std::vector<std::string>{"battle"})) << "the battle is replayed";
    ASSERT_TRUE(again.manager.run().battle_data().has_value());
    const auto report = BattleResult::book(State::RIGHT_WON, *again.manager.run().battle_data(),
                                           {again.manager, &again.online, &again.platform});
    // The replay still gets its text and shop button, but the counters stay as the first booking
    // left them: round 7 rather than 8, a streak of 2 rather than 3.
    EXPECT_FALSE(report.booked);
    EXPECT_EQ(report.result_text, "You lost");
    EXPECT_TRUE(report.show_shop_button);
    EXPECT_EQ(again.manager.run().counters().rounds.get(), ROUND + 1);
    // The protection saved the life the first time. Booked again, with the relic at 0, the loss
    // would cost one and leave 4.
    EXPECT_EQ(again.manager.run().counters().lives.get(), 5);
    EXPECT_EQ(again.manager.run().counters().coins.get(), GameManager::COINS_PER_ROUND);
    EXPECT_EQ(again.manager.run().state()->losing_streak, 2);
    ASSERT_EQ(again.manager.run().relics().size(), 1u);
    EXPECT_EQ(again.manager.run().relics().front().amount, 0) << "the spent protection stays spent";
}

TEST(BattleResultRun, AFinishedRunIsNotOfferedAgain) {
    TempDir dir;
    {
        RunInPlay run(dir);
        run.counters().lives.set(1);
        run.g.manager.run().update_game_state({}, {}, {}, {});
        run.change(
            [&](GameState& state) { state.active_battle = *BattleFile::save_battle_data(run.battle, run.g.files); });
        run.g.manager.run().save_game_state();
        // Makes sure there is a saved run to lose, so that its absence after the booking means
        // something.
        ASSERT_TRUE(run.g.manager.run().has_last_run());
        const auto report = run.book(State::RIGHT_WON);
        EXPECT_TRUE(report.game_over);
        EXPECT_FALSE(run.g.manager.run().has_last_run());
    }
    Game again(dir, {}, add_protection);
    EXPECT_FALSE(again.manager.run().has_last_run());
    again.manager.run().load_last_run();
    EXPECT_EQ(again.manager.run().last_run(), nullptr);
}

TEST(BattleResultRun, TheDemoShowsTheFullGameFeaturesAtTheEndOfARunOrWhenLeavingAWonOne) {
    TempDir dir;
    {
        RunInPlay run(dir, BuildFeatures{"demo"});
        run.counters().lives.set(1);
        const auto report = run.book(State::RIGHT_WON);
        EXPECT_TRUE(report.show_full_game_features_now);
    }
    {
        RunInPlay run(dir, BuildFeatures{"demo"});
        // Taken from the manager because the number of wins that ends a run depends on the build.
        run.counters().wins.set(run.g.manager.MAX_WINS - 1);
        const auto report = run.book(State::LEFT_WON);
        // A won run can still go on to survival, so the features wait until the player leaves.
        EXPECT_FALSE(report.show_full_game_features_now);
        EXPECT_TRUE(report.show_full_game_features_on_leave);
    }
    RunInPlay full(dir);
    full.counters().lives.set(1);
    EXPECT_FALSE(full.book(State::RIGHT_WON).show_full_game_features_now);
}

TEST(BattleResultRun, TheTradeFairEditionEndsARunWithItsContinueButton) {
    TempDir dir;
    RunInPlay run(dir, BuildFeatures{"vandrel"});
    run.counters().wins.set(run.g.manager.MAX_WINS - 1);
    const auto report = run.book(State::LEFT_WON);
    EXPECT_TRUE(report.run_won);
    // This build ends a run at five wins, where the table above needs ten.
    EXPECT_EQ(run.counters().wins.get(), 5);
    EXPECT_TRUE(report.show_continue_button);
    EXPECT_FALSE(report.show_run_over);
}

}  // namespace
}  // namespace game
