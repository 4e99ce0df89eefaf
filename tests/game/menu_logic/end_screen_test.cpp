// The end screen's rules over booked results: the lives and trophy rows, the
// survival offer with its ratings, and the buttons that book or leave, once.
#include "game/menu_logic/end_screen.h"
#include "support/run_state.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/data/relics/relic.h"
#include "menu_fixture.h"

namespace game {
namespace {

using test_support::MenuGame;
using Button = EndScreen::Button;

// Keeps the order of the requests that lead away from the screen or move the focus. refresh()
// stays empty because the tests ask the screen for its state directly.
struct RecordingPresenter : EndScreenPresenter {
    std::vector<std::string> calls;
    void refresh() override {}
    void focus(Button button) override { calls.push_back("focus " + std::to_string(static_cast<int>(button))); }
    void open_full_game_features() override { calls.push_back("full_game_features"); }
    void open_trade_fair_wishlist() override { calls.push_back("trade_fair"); }
};

// A run at the given wins and lives, one battle booked with the outcome.
BattleResult::Report play(MenuGame& g, Battle::State outcome, int wins, int lives,
                          GameState::GameMode mode = GameState::GameMode::Casual, bool protection = false) {
    // The run is started first, as the counters set next belong to that run. The wins and lives
    // passed in are those before the battle; booking the outcome changes them.
    g.game().run().start_new_game(1, mode);
    g.game().run().counters().wins.set(wins);
    g.game().run().counters().lives.set(lives);
    // The shield is a relic with an amount of 1, so a single lost battle uses it up.
    if (protection) {
        Relic relic;
        relic.data = test_support::make_relic("Shield", Relics::PROTECTION);
        relic.amount = 1;
        test_support::add_relic(g.game().run(), relic);
    }
    Battle::Data battle;
    battle.initial_left_squad.game_round = g.game().run().counters().rounds.get();
    // Booking changes the run and returns the report from which the screen is built, so it has to
    // happen before the screen exists.
    return BattleResult::book(outcome, battle, {g.game(), &g.run.online, &g.run.platform});
}

// Turns the icons into letters: O is a life held, X one that bursts, s a standing shield, S a
// breaking one and a dot an empty place. The shield is tested first, so a protected life is not
// read as a plain one.
std::string lives_row(const EndScreen& screen) {
    std::string row;
    for (const auto& icon : screen.lives())
        row += icon.is_protected ? (icon.explodes ? 'S' : 's') : icon.explodes ? 'X' : icon.filled ? 'O' : '.';
    return row;
}

// A star is the trophy that has just been won, T an earlier one and a dot an empty place. The star
// is tested first, so it shows whether or not the icon is also filled.
std::string wins_row(const EndScreen& screen) {
    std::string row;
    for (const auto& icon : screen.wins()) row += icon.appears ? '*' : icon.filled ? 'T' : '.';
    return row;
}

// The row has five places. With 3 lives the shield sits on the third, the last one held: a loss
// gives OOS.. and keeps 3 lives, while without a shield 4 lives become 3 and the fourth place
// bursts.
TEST(EndScreen, TheLivesRowBurstsTheLifeJustLostOrBreaksTheShield) {
    struct Case {
        Battle::State outcome;
        int lives;
        bool protection;
        std::string row;
        int lives_after;
    };
    const std::vector<Case> cases{
        {Battle::State::RIGHT_WON, 4, false, "OOOX.", 3},  // 3 left, the fourth bursts
        {Battle::State::RIGHT_WON, 1, false, "X....", 0},  // the run ends: the first bursts
        {Battle::State::RIGHT_WON, 3, true, "OOS..", 3},   // the shield breaks, the lives stay
        {Battle::State::LEFT_WON, 3, true, "OOs..", 3},    // the shield stands
        {Battle::State::LEFT_WON, 5, false, "OOOOO", 5},  {Battle::State::DRAW, 2, false, "OO...", 2},
    };
    for (const Case& c : cases) {
        MenuGame g;
        const auto report = play(g, c.outcome, 2, c.lives, GameState::GameMode::Casual, c.protection);
        RecordingPresenter presenter;
        EndScreen screen(g.context(), presenter, report);
        EXPECT_EQ(lives_row(screen), c.row) << c.lives;
        EXPECT_EQ(g.game().run().counters().lives.get(), c.lives_after);
        // The spent relic stays in the run with an amount of 0, so its presence alone does not
        // mean protection.
        if (c.protection && c.outcome == Battle::State::RIGHT_WON) {
            EXPECT_EQ(g.game().run().get_relic(Relics::PROTECTION)->amount, 0) << "the shield is spent";
        }
    }
}

TEST(EndScreen, TheTrophyRowLetsTheNewestAppear) {
    MenuGame g;
    RecordingPresenter presenter;
    // Three wins and a fourth just booked give three T, one star and six dots, ten places in all.
    EndScreen won(g.context(), presenter, play(g, Battle::State::LEFT_WON, 3, 5));
    EXPECT_EQ(wins_row(won), "TTT*......");
    // The same game is used again; play() starts a new run, so the win booked above does not carry
    // over into this row.
    EndScreen lost(g.context(), presenter, play(g, Battle::State::RIGHT_WON, 3, 5));
    EXPECT_EQ(wins_row(lost), "TTT.......");

    MenuGame s;
    s.game().run().start_new_game(1);
    test_support::change_run_state(s.game().run(), [&](game::GameState& state) { state.is_survival = true; });
    // In survival the row has five places and counts the wins beyond ten: 11 and the one just
    // booked make 12, so two are shown and the second is the new one.
    s.game().run().counters().wins.set(11);
    Battle::Data battle;
    battle.initial_left_squad.game_round = 1;
    EndScreen survival(s.context(), presenter,
                       BattleResult::book(Battle::State::LEFT_WON, battle, {s.game(), &s.run.online, nullptr}));
    EXPECT_EQ(wins_row(survival), "T*...");
    EXPECT_TRUE(survival.visible(Button::SHOP));
    EXPECT_EQ(survival.survival_rounds_text(), "4 rounds left");
}

// Both ways on are priced when a ranked run is won. The most that survival can bring is three
// times the rating for stopping: 3 x 8 = 24 with 3 lives and 3 x 10 = 30 with 5.
TEST(EndScreen, ARankedRunWonOffersTheRatingOfStoppingAndOfSurvival) {
    struct Case {
        int lives;
        std::string stop, survival;
        int stake;
    };
    for (const Case& c : {Case{3, "+8 {MMR}", "Gain between 0 and +24 {MMR}", 8},
                          Case{5, "+10 {MMR}", "Gain between 0 and +30 {MMR}", 10}}) {
        MenuGame g;
        // Nine wins go in and the booked battle is the tenth, which wins the run.
        const auto report = play(g, Battle::State::LEFT_WON, 9, c.lives, GameState::GameMode::Ranked);
        ASSERT_TRUE(report.run_won);
        RecordingPresenter presenter;
        EndScreen screen(g.context(), presenter, report);
        EXPECT_EQ(screen.survival_text(), "Survive 5 more rounds!");
        EXPECT_EQ(screen.main_menu_rating_markup(), c.stop);
        EXPECT_EQ(screen.survival_rating_markup(), c.survival);
        // The rating for stopping is also kept in the run's state as the stake for survival.
        EXPECT_EQ(g.game().run().state()->survival_elo, c.stake);
        EXPECT_TRUE(screen.visible(Button::SURVIVAL));
        EXPECT_TRUE(screen.visible(Button::MAIN_MENU_RUN_WON));
        EXPECT_FALSE(screen.visible(Button::SHOP));
        EXPECT_FALSE(screen.visible(Button::MAIN_MENU));
        EXPECT_EQ(screen.focus_button(), Button::SURVIVAL);

        // Stopping takes the rating once, however often it is pressed, and the run is gone.
        screen.press(Button::MAIN_MENU_RUN_WON);
        screen.press(Button::MAIN_MENU_RUN_WON);
        // Survival is pressed after stopping to show that the first choice closes the other one
        // too; otherwise a second scene would be recorded.
        screen.press(Button::SURVIVAL);
        EXPECT_EQ(g.run.online.elo_changes, std::vector<int>{c.stake});
        EXPECT_EQ(g.scenes.calls, std::vector<std::string>{"main_menu"});
        EXPECT_FALSE(g.game().run().has_last_run());
    }
}

// Choosing survival turns the finished run into one that goes on, instead of starting a new one.
TEST(EndScreen, SurvivalIsChosenOnceAndEarnsExperienceAgain) {
    MenuGame g;
    const auto report = play(g, Battle::State::LEFT_WON, 9, 5);
    // The won run has already earned its experience. Survival must clear this mark, or nothing
    // could be earned again later; the test sees it set here and cleared below.
    ASSERT_TRUE(g.game().run().state()->exp_earned);
    RecordingPresenter presenter;
    EndScreen screen(g.context(), presenter, report);
    EXPECT_EQ(screen.main_menu_rating_markup(), "") << "a casual run shows no rating";
    screen.press(Button::SURVIVAL);
    screen.press(Button::SURVIVAL);
    // The way to the main menu is closed once survival is chosen, so the scene list holds only the
    // shop.
    screen.press(Button::MAIN_MENU_RUN_WON);
    EXPECT_EQ(std::count(g.run.online.stats.begin(), g.run.online.stats.end(), "survivals_played"), 1);
    EXPECT_TRUE(g.game().run().state()->is_survival);
    EXPECT_FALSE(g.game().run().state()->exp_earned);
    EXPECT_EQ(g.scenes.calls, std::vector<std::string>{"shop"});
    // The switch is saved: quitting now and continuing goes on in survival.
    g.game().run().load_last_run();
    ASSERT_NE(g.game().run().last_run(), nullptr);
    // The loaded run is examined and not the live state, so the flag must have gone through the
    // save.
    EXPECT_TRUE(g.game().run().last_run()->is_survival);
}

TEST(EndScreen, TheRunGoesOnThroughTheShopOnce) {
    MenuGame g;
    // A loss with 4 lives leaves 3, so the run is not over and the shop is the way on.
    const auto report = play(g, Battle::State::RIGHT_WON, 2, 4);
    RecordingPresenter presenter;
    EndScreen screen(g.context(), presenter, report);
    EXPECT_TRUE(screen.visible(Button::SHOP));
    EXPECT_FALSE(screen.visible(Button::MAIN_MENU));
    EXPECT_EQ(screen.focus_button(), Button::SHOP);
    screen.press(Button::SHOP);
    screen.press(Button::SHOP);
    EXPECT_EQ(g.scenes.calls, std::vector<std::string>{"shop"});
    EXPECT_TRUE(g.game().run().has_last_run()) << "the run goes on, saved";
}

TEST(EndScreen, AFinishedRunLeadsToTheMainMenuOrTheDemosFeatures) {
    MenuGame g;
    // The last life is lost here, 1 to 0, which ends the run whatever the number of wins.
    const auto report = play(g, Battle::State::RIGHT_WON, 2, 1);
    ASSERT_TRUE(report.game_over);
    RecordingPresenter presenter;
    EndScreen screen(g.context(), presenter, report);
    EXPECT_EQ(screen.result_text(), "Game over!");
    EXPECT_TRUE(screen.visible(Button::MAIN_MENU));
    screen.press(Button::MAIN_MENU);
    screen.press(Button::MAIN_MENU);
    EXPECT_EQ(g.scenes.calls, std::vector<std::string>{"main_menu"});

    BuildFeatures demo;
    demo.add("demo");
    MenuGame d(demo);
    // The same won run in a demo build marks the report, so leaving shows the full game's features
    // first.
    const auto won = play(d, Battle::State::LEFT_WON, 9, 5);
    ASSERT_TRUE(won.show_full_game_features_on_leave);
    RecordingPresenter demo_presenter;
    EndScreen demo_screen(d.context(), demo_presenter, won);
    EXPECT_TRUE(demo_screen.visible(Button::WISHLIST));
    EXPECT_FALSE(demo_screen.visible(Button::HIDE));
    // Leaving goes to the presenter and not to a scene, which is why the scene list stays empty.
    // The saved run is given up all the same.
    demo_screen.press(Button::MAIN_MENU_RUN_WON);
    EXPECT_EQ(demo_presenter.calls, std::vector<std::string>{"full_game_features"});
    EXPECT_TRUE(d.scenes.calls.empty());
    EXPECT_FALSE(d.game().run().has_last_run());
}

// Confetti needs a won run, not just a won battle. With nine wins before the battle the tenth wins
// the run: 5 lives left mean rain, 4 mean confetti from the sides.
TEST(EndScreen, ConfettiCelebratesAWonRunFromTheSidesAndASpotlessOneAsRain) {
    struct Case {
        const char* what;
        Battle::State outcome;
        int wins_before;
        int lives;
        EndScreen::Confetti confetti;
    };
    const Case cases[] = {
        {"a battle won mid-run", Battle::State::LEFT_WON, 3, 5, EndScreen::Confetti::NONE},
        {"a run won with a life lost", Battle::State::LEFT_WON, 9, 4, EndScreen::Confetti::SIDES},
        {"a perfect run", Battle::State::LEFT_WON, 9, 5, EndScreen::Confetti::RAIN},
        {"a run lost", Battle::State::RIGHT_WON, 3, 1, EndScreen::Confetti::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MenuGame g;
        RecordingPresenter presenter;
        EndScreen screen(g.context(), presenter, play(g, c.outcome, c.wins_before, c.lives));
        EXPECT_EQ(screen.confetti(), c.confetti);
        EXPECT_EQ(screen.lobby_results(), nullptr) << "outside a lobby";
    }
}

// The hover text names what the next press will do, so it reads Show while the content is hidden.
// Unlike the buttons that leave, this one can be pressed again and again.
TEST(EndScreen, TheHideButtonTogglesTheContent) {
    MenuGame g;
    RecordingPresenter presenter;
    EndScreen screen(g.context(), presenter, play(g, Battle::State::DRAW, 1, 5));
    EXPECT_EQ(screen.hide_hover_text(), "Hide");
    screen.press(Button::HIDE);
    EXPECT_TRUE(screen.content_hidden());
    EXPECT_EQ(screen.hide_hover_text(), "Show");
    screen.press(Button::HIDE);
    EXPECT_FALSE(screen.content_hidden());
    EXPECT_EQ(screen.hide_hover_text(), "Hide");
}

TEST(EndScreen, TheTradeFairsContinueReplacesTheRunOverPart) {
    BuildFeatures fair;
    fair.add("vandrel");
    MenuGame g(fair);
    // In this build the run is already won with the fifth win, 4 + 1, where the other builds
    // tested here need ten.
    const auto report = play(g, Battle::State::LEFT_WON, 4, 5);
    ASSERT_TRUE(report.run_won);
    RecordingPresenter presenter;
    EndScreen screen(g.context(), presenter, report);
    EXPECT_TRUE(screen.visible(Button::CONTINUE));
    EXPECT_FALSE(screen.visible(Button::SURVIVAL));
    screen.press(Button::CONTINUE);
    screen.press(Button::CONTINUE);
    EXPECT_EQ(presenter.calls, std::vector<std::string>{"trade_fair"});
    EXPECT_FALSE(g.game().run().has_last_run());
}

// One orb flies per trophy and carries an equal share. A perfect run gives 10 orbs of 2, so 20; a
// won run with a life lost gives 10 of 1; a run lost at three wins gives 3. A run that goes on or
// has already earned gives none.
TEST(EndScreen, ExperienceOrbsFlyFromEachShownTrophyOnceARunBookedExperience) {
    struct Case {
        const char* name;
        Battle::State outcome;
        int wins, lives;
        bool already_earned;
        int orbs, amount;
    };
    for (const Case& c : {Case{"a perfect run", Battle::State::LEFT_WON, 9, 5, false, 10, 2},
                          Case{"a run won with a life lost", Battle::State::LEFT_WON, 9, 4, false, 10, 1},
                          Case{"a run lost with three wins", Battle::State::RIGHT_WON, 3, 1, false, 3, 1},
                          Case{"a round that goes on", Battle::State::LEFT_WON, 3, 5, false, 0, 0},
                          Case{"a result shown again", Battle::State::LEFT_WON, 9, 4, true, 0, 0}}) {
        MenuGame g;
        g.game().run().start_new_game(1);
        g.game().run().counters().wins.set(c.wins);
        g.game().run().counters().lives.set(c.lives);
        // The mark has to be set after the run starts and before the battle is booked, so this
        // test prepares the run itself and does not use play().
        test_support::change_run_state(g.game().run(),
                                       [&](game::GameState& state) { state.exp_earned = c.already_earned; });
        Battle::Data battle;
        battle.initial_left_squad.game_round = g.game().run().counters().rounds.get();
        const auto report = BattleResult::book(c.outcome, battle, {g.game(), &g.run.online, &g.run.platform});
        RecordingPresenter presenter;
        EndScreen screen(g.context(), presenter, report);
        const auto orbs = screen.exp_icons();
        ASSERT_EQ(orbs.size(), static_cast<size_t>(c.orbs)) << c.name;
        int carried = 0;
        for (size_t i = 0; i < orbs.size(); ++i) {
            EXPECT_EQ(orbs[i].amount, c.amount) << c.name;
            EXPECT_EQ(orbs[i].trophy, i) << c.name;
            // The orbs leave one after another, 0.2 apart: the first at 0, the fourth at 0.6 and
            // the tenth at 1.8.
            EXPECT_DOUBLE_EQ(orbs[i].delay, 0.2 * static_cast<double>(i)) << c.name;
            // The newest trophy may only be appearing and not yet count as filled, so either state
            // is accepted as shown.
            EXPECT_TRUE(screen.wins()[orbs[i].trophy].filled || screen.wins()[orbs[i].trophy].appears) << c.name;
            carried += orbs[i].amount;
        }
        // The orbs carry exactly what was booked, and the profile got it once.
        EXPECT_EQ(carried, report.exp_gained) << c.name;
        EXPECT_EQ(g.run.online.exp, report.exp_gained) << c.name;
    }
}

}  // namespace
}  // namespace game
