#include "game/run/battle_result.h"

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

constexpr int ROUND = 6;

void add_protection(ContentSet& content) {
    content.relics.push_back(test_support::make_relic("Shield", Relics::PROTECTION));
}

// A run in round 6 that has just fought a battle with a squad of `heroes`.
struct RunInPlay {
    explicit RunInPlay(const TempDir& dir, BuildFeatures features = {}) : g(dir, std::move(features), add_protection) {
        g.manager.start_new_game(ROUND);
        g.manager.counters.coins.set(0);
        battle.initial_left_squad.game_round = ROUND;
        battle.initial_left_squad.id = 77;
        battle.actions = {Action(Action::BATTLE_RESULT, 0)};
        set_heroes(7);
    }
    void set_heroes(int count) {
        battle.initial_left_squad.chars.clear();
        for (int i = 0; i < count; ++i) {
            auto hero = Character::create(g.manager.get_character_data(1));
            hero->set_grid_pos(GridPos{i % 3, i / 3}, Character::FORCE_PERMA);
            hero->set_grid_pos(GridPos{i % 3, i / 3}, Character::FORCE_BATTLE);
            battle.initial_left_squad.chars.push_back(hero);
        }
        // The heroes after the fight: the squad's, nobody summoned.
        battle.all_chars = battle.initial_left_squad.chars;
        battle.damage_dealt_total.assign(battle.all_chars.size(), 0);
    }
    void give_protection(int amount) {
        g.manager.relics.push_back(Relic{g.manager.get_relic_data("Shield"), amount, 1});
    }
    BattleResult::Report book(State outcome) {
        return BattleResult::book(outcome, battle, {g.manager, &g.online, &g.platform});
    }
    GameState& state() { return *g.manager.game_state; }
    RunCounters& counters() { return g.manager.counters; }
    bool has(std::string_view achievement) const {
        return std::count(g.online.achievements.begin(), g.online.achievements.end(), achievement) > 0;
    }
    Game g;
    Battle::Data battle;
};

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
    EXPECT_EQ(BattleResult::rating_text(2, false), "+2 {MMR}");
    EXPECT_EQ(BattleResult::rating_text(-2, false), "-2 {MMR}");
    EXPECT_EQ(BattleResult::rating_text(0, false), "0 {MMR}");
    EXPECT_EQ(BattleResult::rating_text(0, true), "+0 {MMR}");
}

// One battle's booking from a given run: the counters after it and what is shown.
struct Case {
    std::string name;
    // The run before the battle.
    int wins = 3;
    int lives = 4;
    bool survival = false;
    int survival_rounds = 0;
    GameState::GameMode mode = GameState::GameMode::Casual;
    int protection = -1;  // the relic's amount; -1 for none held
    bool health_kit = false;
    int survival_elo = 0;
    int heroes = 7;
    State outcome = State::DRAW;
    // Afterwards.
    int expect_wins = 3;
    int expect_lives = 4;
    int expect_streak = 0;
    std::string text;
    bool run_won = false, survival_won = false, game_over = false;
    bool perfect = false, flawless = false;
    int exp = 0;
    std::optional<int> rating;
    std::string rating_text;
    bool run_kept = true;
    std::vector<std::string> achievements = {};
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class BattleResultBooking : public testing::TestWithParam<Case> {};

TEST_P(BattleResultBooking, BooksTheOutcome) {
    const Case& c = GetParam();
    TempDir dir;
    RunInPlay run(dir);
    run.state().game_mode = c.mode;
    // A lobby run keeps no saved run.
    if (c.mode == GameState::GameMode::CustomLobby) run.g.manager.delete_saved_run();
    run.counters().wins.set(c.wins);
    run.counters().lives.set(c.lives);
    run.counters().survival_rounds.set(c.survival_rounds);
    run.state().is_survival = c.survival;
    run.state().received_health_kit = c.health_kit;
    run.state().survival_elo = c.survival_elo;
    run.state().losing_streak = 2;
    run.state().additional_income = 3;
    if (c.protection >= 0) run.give_protection(c.protection);
    run.set_heroes(c.heroes);
    run.g.online.achievements.clear();
    run.g.online.stats.clear();

    const BattleResult::Report report = run.book(c.outcome);
    EXPECT_TRUE(report.booked);
    EXPECT_EQ(run.counters().rounds.get(), ROUND + 1);
    EXPECT_EQ(run.counters().coins.get(), GameManager::COINS_PER_ROUND + 3);
    EXPECT_EQ(run.counters().survival_rounds.get(), c.survival_rounds + (c.survival ? 1 : 0));
    EXPECT_EQ(run.counters().wins.get(), c.expect_wins);
    EXPECT_EQ(run.counters().lives.get(), c.expect_lives);
    EXPECT_EQ(run.state().losing_streak, c.expect_streak);
    EXPECT_EQ(report.result_text, c.text);
    EXPECT_EQ(report.run_won, c.run_won);
    EXPECT_EQ(report.survival_won, c.survival_won);
    EXPECT_EQ(report.game_over, c.game_over);
    EXPECT_EQ(report.show_shop_button, !report.run_over() && c.mode != GameState::GameMode::CustomLobby);
    EXPECT_EQ(report.is_perfect_run, c.perfect);
    EXPECT_EQ(report.is_flawless_run, c.flawless);
    EXPECT_EQ(report.exp_gained, c.exp);
    EXPECT_EQ(run.g.online.exp, c.exp);
    EXPECT_EQ(report.rating_change, c.rating);
    EXPECT_EQ(report.rating_text, c.rating_text);
    EXPECT_EQ(run.g.online.elo_changes, c.rating ? std::vector<int>{*c.rating} : std::vector<int>{});
    EXPECT_EQ(run.g.manager.has_last_run(), c.run_kept);
    if (c.protection >= 0) {
        EXPECT_EQ(run.g.manager.relics.back().amount,
                  c.outcome == State::RIGHT_WON && c.protection > 0 ? 0 : c.protection);
    }
    for (const std::string& id : c.achievements) EXPECT_TRUE(run.has(id)) << id;
    if (c.achievements.empty()) {
        EXPECT_TRUE(run.g.online.achievements.empty());
    }
    // A run that goes on holds what was booked; a finished one is gone for good.
    if (c.run_kept && c.mode != GameState::GameMode::CustomLobby) {
        EXPECT_EQ(run.state().game_round, ROUND + 1);
        EXPECT_EQ(run.state().lives, c.expect_lives);
        EXPECT_EQ(run.state().wins, c.expect_wins);
    }
}

const std::vector<std::string> PERFECT_WIN = {
    "ACH_FIRST_BATTLE_WON",    "ACH_FIRST_VICTORY",      "ACH_GET_PERFECT_RUN", "ACH_WIN_NO_ITEMS",
    "ACH_WIN_WITH_SLOT_LIMIT", "ACH_WIN_NO_LEGENDARIES", "ACH_WIN_NO_EPICS"};

INSTANTIATE_TEST_SUITE_P(
    Outcomes, BattleResultBooking,
    testing::Values(
        Case{.name = "draw", .text = "Draw"},
        Case{.name = "win",
             .outcome = State::LEFT_WON,
             .expect_wins = 4,
             .text = "You won",
             .achievements = {"ACH_FIRST_BATTLE_WON"}},
        Case{.name = "loss", .outcome = State::RIGHT_WON, .expect_lives = 3, .expect_streak = 3, .text = "You lost"},
        Case{.name = "loss_kept_by_protection",
             .protection = 1,
             .outcome = State::RIGHT_WON,
             .expect_lives = 4,
             .expect_streak = 3,
             .text = "You lost"},
        Case{.name = "loss_after_protection_spent",
             .protection = 0,
             .outcome = State::RIGHT_WON,
             .expect_lives = 3,
             .expect_streak = 3,
             .text = "You lost"},
        Case{.name = "perfect_run",
             .wins = 9,
             .lives = 5,
             .outcome = State::LEFT_WON,
             .expect_wins = 10,
             .expect_lives = 5,
             .text = "You won",
             .run_won = true,
             .perfect = true,
             .exp = 20,
             .achievements = PERFECT_WIN},
        Case{.name = "won_run_with_four_lives",
             .wins = 9,
             .lives = 4,
             .heroes = 3,
             .outcome = State::LEFT_WON,
             .expect_wins = 10,
             .text = "You won the run!",
             .run_won = true,
             .exp = 10,
             .achievements = {"ACH_FIRST_VICTORY", "ACH_WIN_WITH_ONLY_6", "ACH_WIN_WITH_ONLY_3"}},
        Case{.name = "won_run_after_protection_spent",
             .wins = 9,
             .lives = 5,
             .protection = 0,
             .outcome = State::LEFT_WON,
             .expect_wins = 10,
             .expect_lives = 5,
             .text = "You won the run!",
             .run_won = true,
             .exp = 10,
             .achievements = {"ACH_FIRST_VICTORY"}},
        Case{.name = "won_run_with_health_kit",
             .wins = 9,
             .lives = 5,
             .health_kit = true,
             .outcome = State::LEFT_WON,
             .expect_wins = 10,
             .expect_lives = 5,
             .text = "You won the run!",
             .run_won = true,
             .exp = 10,
             .achievements = {"ACH_FIRST_VICTORY"}},
        Case{.name = "ranked_won_run_shows_no_rating",
             .wins = 9,
             .lives = 5,
             .mode = GameState::GameMode::Ranked,
             .outcome = State::LEFT_WON,
             .expect_wins = 10,
             .expect_lives = 5,
             .text = "You won",
             .run_won = true,
             .perfect = true,
             .exp = 20,
             .achievements = {"ACH_WIN_RANKED", "ACH_GET_PERFECT_RUN"}},
        Case{.name = "game_over",
             .lives = 1,
             .outcome = State::RIGHT_WON,
             .expect_lives = 0,
             .expect_streak = 3,
             .text = "Game over!",
             .game_over = true,
             .exp = 3,
             .run_kept = false},
        Case{.name = "ranked_game_over_three_wins",
             .lives = 1,
             .mode = GameState::GameMode::Ranked,
             .outcome = State::RIGHT_WON,
             .expect_lives = 0,
             .expect_streak = 3,
             .text = "Game over!",
             .game_over = true,
             .exp = 3,
             .rating = -2,
             .rating_text = "-2 {MMR}",
             .run_kept = false},
        Case{.name = "ranked_game_over_seven_wins",
             .wins = 7,
             .lives = 1,
             .mode = GameState::GameMode::Ranked,
             .outcome = State::RIGHT_WON,
             .expect_wins = 7,
             .expect_lives = 0,
             .expect_streak = 3,
             .text = "Game over!",
             .game_over = true,
             .exp = 7,
             .rating = 2,
             .rating_text = "+2 {MMR}",
             .run_kept = false},
        Case{.name = "ranked_game_over_five_wins",
             .wins = 5,
             .lives = 1,
             .mode = GameState::GameMode::Ranked,
             .outcome = State::RIGHT_WON,
             .expect_wins = 5,
             .expect_lives = 0,
             .expect_streak = 3,
             .text = "Game over!",
             .game_over = true,
             .exp = 5,
             .rating = 0,
             .rating_text = "0 {MMR}",
             .run_kept = false},
        Case{.name = "survival_battle_goes_on",
             .wins = 11,
             .lives = 5,
             .survival = true,
             .survival_rounds = 1,
             .outcome = State::LEFT_WON,
             .expect_wins = 12,
             .expect_lives = 5,
             .text = "You won",
             .achievements = {"ACH_FIRST_BATTLE_WON"}},
        Case{.name = "ranked_flawless_survival",
             .wins = 12,
             .lives = 5,
             .survival = true,
             .survival_rounds = 4,
             .mode = GameState::GameMode::Ranked,
             .survival_elo = 9,
             .outcome = State::LEFT_WON,
             .expect_wins = 13,
             .expect_lives = 5,
             .text = "You won",
             .survival_won = true,
             .flawless = true,
             .exp = 9,
             .rating = 13,
             .rating_text = "+13 {MMR}",
             .run_kept = false,
             .achievements = {"ACH_WIN_SURVIVAL", "ACH_WIN_RANKED_SURVIVAL", "ACH_GET_FLAWLESS_RUN"}},
        Case{.name = "ranked_survival_without_a_survival_win",
             .wins = 10,
             .lives = 5,
             .survival = true,
             .survival_rounds = 4,
             .mode = GameState::GameMode::Ranked,
             .survival_elo = 9,
             .outcome = State::DRAW,
             .expect_wins = 10,
             .expect_lives = 5,
             .text = "Draw",
             .survival_won = true,
             .flawless = true,
             .exp = 0,
             .rating = 0,
             .rating_text = "+0 {MMR}",
             .run_kept = false,
             .achievements = {"ACH_WIN_SURVIVAL"}},
        Case{.name = "last_survival_battle_lost_with_last_life",
             .wins = 12,
             .lives = 1,
             .survival = true,
             .survival_rounds = 4,
             .mode = GameState::GameMode::Ranked,
             .survival_elo = 9,
             .outcome = State::RIGHT_WON,
             .expect_wins = 12,
             .expect_lives = 0,
             .expect_streak = 3,
             .text = "Game over!",
             .survival_won = true,
             .game_over = true,
             .exp = 2,
             .rating = 9,
             .rating_text = "+9 {MMR}",
             .run_kept = false,
             .achievements = {"ACH_WIN_SURVIVAL"}},
        Case{.name = "custom_lobby_win",
             .mode = GameState::GameMode::CustomLobby,
             .outcome = State::LEFT_WON,
             .expect_wins = 4,
             .text = "You won",
             .run_kept = false,
             .achievements = {"ACH_FIRST_BATTLE_WON"}},
        Case{.name = "custom_lobby_last_life_lost",
             .lives = 1,
             .mode = GameState::GameMode::CustomLobby,
             .outcome = State::RIGHT_WON,
             .expect_lives = 0,
             .expect_streak = 3,
             .text = "You lost",
             .game_over = true,
             .run_kept = false}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(BattleResultRun, AWonRunGrantsItsExperienceOnceAndCelebratesByKind) {
    TempDir dir;
    RunInPlay run(dir);
    run.counters().wins.set(9);
    run.state().exp_earned = true;
    run.g.online.stats.clear();
    const auto report = run.book(State::LEFT_WON);
    EXPECT_TRUE(report.run_won);
    EXPECT_EQ(report.exp_gained, 0);
    EXPECT_EQ(run.g.online.exp, 0);
    EXPECT_TRUE(report.perfect_run_display);
    EXPECT_EQ(report.sounds, (std::vector<SoundEffects::Name>{SoundEffects::BATTLE_WIN, SoundEffects::PERFECT_RUN}));
    EXPECT_EQ(run.g.online.posts, (std::vector<int64_t>{77}));
    EXPECT_EQ(run.g.online.happy_times, 1);
    EXPECT_EQ(run.g.platform.get_stat(PlatformManager::STAT_RUNS_WON), 1);
    EXPECT_EQ(run.g.online.stats, (std::vector<std::string>{"trophies_won", "runs_won", "perfect_runs"}));
    EXPECT_TRUE(report.offer_survival);
    EXPECT_EQ(report.exp_icons, 10);
    EXPECT_EQ(report.exp_per_icon, 2);
}

TEST(BattleResultRun, QuittingOnTheResultScreenAndContinuingBooksNothingTwice) {
    TempDir dir;
    {
        RunInPlay run(dir);
        run.give_protection(1);
        run.g.manager.update_game_state({}, {}, {}, {});
        run.state().losing_streak = 1;
        run.state().active_battle = *BattleFile::save_battle_data(run.battle, run.g.files);
        run.g.manager.save_game_state();
        const auto report = run.book(State::RIGHT_WON);
        ASSERT_TRUE(report.booked);
        ASSERT_TRUE(report.protection_used);
        EXPECT_EQ(run.state().losing_streak, 2);
        // The player quits here, on the result screen.
    }
    Game again(dir, {}, add_protection);
    again.manager.load_last_run();
    ASSERT_NE(again.manager.last_run, nullptr);
    again.manager.continue_from_game_state(again.manager.last_run);
    ASSERT_EQ(again.scenes.calls, (std::vector<std::string>{"battle"})) << "the battle is replayed";
    ASSERT_TRUE(again.manager.battle_data.has_value());
    const auto report = BattleResult::book(State::RIGHT_WON, *again.manager.battle_data,
                                           {again.manager, &again.online, &again.platform});
    EXPECT_FALSE(report.booked);
    EXPECT_EQ(report.result_text, "You lost");
    EXPECT_TRUE(report.show_shop_button);
    EXPECT_EQ(again.manager.counters.rounds.get(), ROUND + 1);
    EXPECT_EQ(again.manager.counters.lives.get(), 5);
    EXPECT_EQ(again.manager.counters.coins.get(), GameManager::COINS_PER_ROUND);
    EXPECT_EQ(again.manager.game_state->losing_streak, 2);
    ASSERT_EQ(again.manager.relics.size(), 1u);
    EXPECT_EQ(again.manager.relics.front().amount, 0) << "the spent protection stays spent";
}

TEST(BattleResultRun, AFinishedRunIsNotOfferedAgain) {
    TempDir dir;
    {
        RunInPlay run(dir);
        run.counters().lives.set(1);
        run.g.manager.update_game_state({}, {}, {}, {});
        run.state().active_battle = *BattleFile::save_battle_data(run.battle, run.g.files);
        run.g.manager.save_game_state();
        ASSERT_TRUE(run.g.manager.has_last_run());
        const auto report = run.book(State::RIGHT_WON);
        EXPECT_TRUE(report.game_over);
        EXPECT_FALSE(run.g.manager.has_last_run());
    }
    Game again(dir, {}, add_protection);
    EXPECT_FALSE(again.manager.has_last_run());
    again.manager.load_last_run();
    EXPECT_EQ(again.manager.last_run, nullptr);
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
        run.counters().wins.set(run.g.manager.MAX_WINS - 1);
        const auto report = run.book(State::LEFT_WON);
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
    EXPECT_EQ(run.counters().wins.get(), 5);
    EXPECT_TRUE(report.show_continue_button);
    EXPECT_FALSE(report.show_run_over);
}

}  // namespace
}  // namespace game
