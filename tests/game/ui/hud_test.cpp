// The heads-up display's rules over a run, with a presenter that records what
// it is asked to show.
#include "game/ui/hud.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/data/avatar_data.h"
#include "game/data/content/content_set.h"
#include "game/run/settings.h"
#include "support/run_game.h"
#include "support/run_state.h"

namespace game {
namespace {

using Button = Hud::Button;
using Counter = Hud::Counter;
using Speed = Settings::AnimationSpeed;

// Stores what the Hud sends to its presenter. animations grows with each call, so tests can check
// its order; the other fields keep the latest value. The optionals stay empty until their method
// is called, and reading a missing map key with operator[] gives false or an empty text.
class Recorder : public HudPresenter {
public:
    void show_counter(Counter counter, const std::string& text, bool visible) override {
        texts[counter] = text;
        shown[counter] = visible;
    }
    void play_counter_animation(Counter counter, bool gain) override { animations.push_back({counter, gain}); }
    void show_rarity(Rarity::Value value) override { rarity = value; }
    void show_relics(const std::vector<RelicEntry>& list) override { relics = list; }
    void show_speed(Settings::AnimationSpeed value) override { speed = value; }
    void set_button_visible(Button button, bool visible) override { visible_buttons[button] = visible; }
    void set_button_enabled(Button button, bool enabled) override { enabled_buttons[button] = enabled; }
    void set_toggled(Button button, bool on) override { toggled[button] = on; }
    void show_opponent(const Opponent& shown_opponent) override { opponent = shown_opponent; }
    std::map<Counter, std::string> texts;
    std::map<Counter, bool> shown;
    std::vector<std::pair<Counter, bool>> animations;
    std::optional<Rarity::Value> rarity;
    std::vector<RelicEntry> relics;
    std::optional<Settings::AnimationSpeed> speed;
    std::map<Button, bool> visible_buttons, enabled_buttons, toggled;
    std::optional<Opponent> opponent;
};

// Starts a casual run with its files in a temporary directory. The member order matters: game is
// built from dir, settings from game.files, and hud comes last so that it is destroyed before the
// recorder, settings and game it was given.
class HudRules : public testing::Test {
protected:
    HudRules() { game.manager.run().start_new_game(1, GameState::GameMode::Casual); }
    // Building a Hud already fills the recorder, so whatever the first display should reflect must
    // be set before this call. emplace destroys the Hud opened before, which leaves a reference
    // from an earlier open() dangling.
    Hud& open(Hud::Screen screen) {
        hud.emplace(Hud::Services{game.manager, settings, {}, false}, recorder, screen);
        return *hud;
    }
    RunCounters& counters() { return game.manager.run().counters(); }

    test_support::TempDir dir;
    test_support::Game game{dir, {}, test_support::add_portraits};
    Settings settings{{.files = game.files}};
    Recorder recorder;
    std::optional<Hud> hud;
};

// Sets different values for shop and battle, then opens both screens: the shop must show tutorials
// on, statistics off and NORMAL speed, the battle tutorials off, statistics on and INSTANT. Mixing
// up the two sets of settings fails a case.
TEST_F(HudRules, EachScreenShowsItsOwnSpeedAndControlsWithTheSavedToggles) {
    settings.set_tutorials_visible(true);
    settings.set_statistics_visibile_in_battle(true);
    settings.set_battle_animation_speed(Speed::INSTANT);
    struct Case {
        Hud::Screen screen;
        bool battle_controls;
        Speed speed;
        bool tutorials;
        bool statistics;
    };
    for (const Case& c : {Case{Hud::Screen::SHOP, false, Speed::NORMAL, true, false},
                          Case{Hud::Screen::BATTLE, true, Speed::INSTANT, false, true}}) {
        SCOPED_TRACE(c.battle_controls ? "battle" : "shop");
        // Clears what the previous screen showed, so that a value the new Hud does not send cannot
        // pass on old data.
        recorder = Recorder{};
        Hud& shown = open(c.screen);
        EXPECT_TRUE(recorder.visible_buttons[Button::PAUSE]);
        EXPECT_TRUE(recorder.visible_buttons[Button::TUTORIALS]);
        EXPECT_EQ(recorder.visible_buttons[Button::SHOP_SPEED], !c.battle_controls);
        EXPECT_EQ(recorder.visible_buttons[Button::BATTLE_SPEED], c.battle_controls);
        EXPECT_EQ(recorder.visible_buttons[Button::AUTO_COMBAT], c.battle_controls);
        EXPECT_EQ(recorder.visible_buttons[Button::NEXT_STEP], c.battle_controls);
        EXPECT_TRUE(recorder.visible_buttons[Button::STATISTICS]) << "the full game has statistics";
        EXPECT_EQ(recorder.speed, c.speed);
        EXPECT_EQ(recorder.toggled[Button::TUTORIALS], c.tutorials);
        EXPECT_EQ(recorder.toggled[Button::STATISTICS], c.statistics);
        // The toggles were only set: nothing acted on them and nothing was written.
        EXPECT_FALSE(game.files.exists(Settings::SAVE_PATH));
        EXPECT_EQ(shown.counter_text(Counter::COINS), "10");
        EXPECT_EQ(recorder.texts[Counter::WINS], "0/10");
        EXPECT_FALSE(recorder.shown[Counter::SURVIVAL]);
        EXPECT_TRUE(recorder.animations.empty()) << "the first fill animates nothing";
        // An optional equals a value only if it holds one, so this also proves that show_rarity
        // was called.
        EXPECT_EQ(recorder.rarity, Rarity::COMMON) << "round 1 offers commons only";
    }
}

// The demo has its own directory, game and settings but uses the fixture's recorder, which is
// still empty because open() was not called. Pressing the hidden button must leave the shop
// setting untouched.
TEST_F(HudRules, TheDemoHasNoStatisticsToggle) {
    test_support::TempDir demo_dir;
    test_support::Game demo(demo_dir, BuildFeatures{"demo"});
    demo.manager.run().start_new_game(1, GameState::GameMode::Casual);
    Settings demo_settings({.files = demo.files});
    Hud shown(Hud::Services{demo.manager, demo_settings, {}, false}, recorder, Hud::Screen::SHOP);
    EXPECT_FALSE(recorder.visible_buttons[Button::STATISTICS]);
    shown.press(Button::STATISTICS);
    EXPECT_FALSE(demo_settings.values().statistics_visibile_in_shop);
}

// From NORMAL the presses give FAST, INSTANT and NORMAL. The fourth leaves FAST, which differs
// from the starting value, so the reloaded settings can only hold it if the press wrote the file.
TEST_F(HudRules, TheBattleSpeedCyclesBackToNormalInThreePressesAndSurvivesARestart) {
    Hud& shown = open(Hud::Screen::BATTLE);
    std::vector<Speed> announced;
    engine::Connection watch = shown.speed_changed.connect([&](Speed s) { announced.push_back(s); });
    for (int press = 0; press < 3; ++press) shown.press(Button::BATTLE_SPEED);
    EXPECT_EQ(announced, (std::vector<Speed>{Speed::FAST, Speed::INSTANT, Speed::NORMAL}));
    shown.press(Button::BATTLE_SPEED);
    shown.press(Button::SHOP_SPEED);  // hidden in battle: does nothing
    Settings restarted({.files = game.files});
    restarted.load_from_file();
    EXPECT_EQ(restarted.values().battle_animation_speed, Speed::FAST);
    EXPECT_EQ(restarted.values().shop_animation_speed, Speed::NORMAL);
    EXPECT_EQ(recorder.speed, Speed::FAST);
}

// Statistics and tutorials have separate values for battle and shop: pressing them here changes
// the _in_battle settings and leaves statistics_visibile_in_shop and tutorials_visible false. A
// toggle press both emits its signal and stores the value.
TEST_F(HudRules, TogglesWriteTheirSettingsAtOnceAndTellTheScreen) {
    Hud& shown = open(Hud::Screen::BATTLE);
    std::vector<bool> statistics, auto_play, tutorials;
    int pauses = 0;
    int steps = 0;
    engine::ConnectionList watch;
    watch += shown.statistics_toggled.connect([&](bool on) { statistics.push_back(on); });
    watch += shown.auto_combat_toggled.connect([&](bool on) { auto_play.push_back(on); });
    watch += shown.tutorials_toggled.connect([&](bool on) { tutorials.push_back(on); });
    watch += shown.pause_requested.connect([&] { ++pauses; });
    watch += shown.next_step_requested.connect([&] { ++steps; });
    // The battle starts automatic play from the saved choice, without writing the file.
    shown.set_auto_combat(true);
    // With no file at this point, the values reloaded at the end can only come from the presses
    // that follow.
    EXPECT_FALSE(game.files.exists(Settings::SAVE_PATH));

    shown.press(Button::STATISTICS);
    shown.press(Button::AUTO_COMBAT);
    shown.press(Button::TUTORIALS);
    shown.press(Button::PAUSE);
    shown.press(Button::NEXT_STEP);
    EXPECT_EQ(statistics, std::vector<bool>{true});
    // The first true comes from set_auto_combat, which also emits the signal; the press then flips
    // it to false.
    EXPECT_EQ(auto_play, (std::vector<bool>{true, false}));
    EXPECT_EQ(tutorials, std::vector<bool>{true});
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(steps, 1);
    Settings restarted({.files = game.files});
    restarted.load_from_file();
    EXPECT_TRUE(restarted.values().statistics_visibile_in_battle);
    EXPECT_FALSE(restarted.values().statistics_visibile_in_shop);
    EXPECT_FALSE(restarted.values().auto_combat);
    EXPECT_TRUE(restarted.values().tutorials_visible_in_battle);
    EXPECT_FALSE(restarted.values().tutorials_visible);
    EXPECT_FALSE(recorder.toggled[Button::AUTO_COMBAT]);
}

// Goes from one disabled button to the battle group and then to all buttons. A press on a disabled
// button must emit no signal and change no setting, which the counts of steps and pauses and the
// unchanged speed show.
TEST_F(HudRules, DisabledButtonsDoNothing) {
    Hud& shown = open(Hud::Screen::BATTLE);
    int steps = 0;
    engine::Connection watch = shown.next_step_requested.connect([&] { ++steps; });
    shown.set_next_step_enabled(false);
    shown.press(Button::NEXT_STEP);
    EXPECT_EQ(steps, 0);
    EXPECT_FALSE(recorder.enabled_buttons[Button::NEXT_STEP]);
    // NEXT_STEP is enabled again first, so that its disabled state below is the work of
    // disable_battle_buttons.
    shown.set_next_step_enabled(true);
    shown.disable_battle_buttons();
    for (Button b : {Button::AUTO_COMBAT, Button::NEXT_STEP, Button::BATTLE_SPEED}) {
        shown.press(b);
        EXPECT_FALSE(recorder.enabled_buttons[b]);
    }
    EXPECT_EQ(steps, 0);
    EXPECT_EQ(settings.values().battle_animation_speed, Speed::NORMAL);
    EXPECT_TRUE(shown.is_enabled(Button::PAUSE));
    shown.disable_all_buttons();
    // Nothing brings a button back once all are off.
    shown.set_next_step_enabled(true);
    EXPECT_FALSE(recorder.enabled_buttons[Button::NEXT_STEP]);
    int pauses = 0;
    engine::Connection pause = shown.pause_requested.connect([&] { ++pauses; });
    shown.press(Button::PAUSE);
    EXPECT_EQ(pauses, 0);
}

// The bool of a recorded animation is the gain flag, and it follows the meaning, not the sign:
// slots_used +1 is a loss, slots_total +1 a gain, coins -3 a loss. A change by 0, as for lives,
// records nothing.
TEST_F(HudRules, SlotsInUseCountAsALossAndMoreSlotsAsAGain) {
    open(Hud::Screen::SHOP);
    counters().slots_used.change_by(1);
    counters().slots_total.change_by(1);
    counters().coins.change_by(-3);
    counters().lives.change_by(0);
    EXPECT_EQ(recorder.animations, (std::vector<std::pair<Counter, bool>>{
                                       {Counter::SLOTS, false}, {Counter::SLOTS, true}, {Counter::COINS, false}}));
    // Both numbers rose by one, so the run started at 0/1; the coins went from 10 to 7.
    EXPECT_EQ(recorder.texts[Counter::SLOTS], "1/2");
    EXPECT_EQ(recorder.texts[Counter::COINS], "7");
}

// In survival the first ten wins are taken off: 12 shows as 2, out of 5. The rounds are shown as
// what is left of 5, so survival_rounds 1 gives 4 and 2 gives 3.
TEST_F(HudRules, SurvivalCountsWinsBeyondTheRunAndTheRoundsLeft) {
    test_support::change_run_state(game.manager.run(), [&](game::GameState& state) { state.is_survival = true; });
    counters().wins.set(12);
    counters().survival_rounds.set(1);
    Hud& shown = open(Hud::Screen::SHOP);
    EXPECT_EQ(recorder.texts[Counter::WINS], "2/5");
    EXPECT_TRUE(recorder.shown[Counter::SURVIVAL]);
    EXPECT_EQ(recorder.texts[Counter::SURVIVAL], "4");
    counters().survival_rounds.change_by(1);
    EXPECT_EQ(shown.counter_text(Counter::SURVIVAL), "3");
    // The flag follows the counter, which rose from 1 to 2, and not the shown number, which fell
    // from 4 to 3.
    EXPECT_EQ(recorder.animations.back(), (std::pair<Counter, bool>{Counter::SURVIVAL, true}));
}

TEST_F(HudRules, TheRelicRowFollowsTheRunsListInOrder) {
    const auto& all = game.manager.content().group_relics();
    ASSERT_GE(all.size(), 2u);
    Hud& shown = open(Hud::Screen::SHOP);
    EXPECT_TRUE(recorder.relics.empty()) << "a run without relics shows none";
    // The relics go in as all[1], all[0], the reverse of the content's order, so a row sorted by
    // content would fail.
    shown.refresh_relics({Relic{all[1], 2}, Relic{all[0], 1}});
    ASSERT_EQ(recorder.relics.size(), 2u);
    EXPECT_EQ(recorder.relics[0].amount, 2);
    EXPECT_EQ(recorder.relics[0].title, all[1]->name);
    EXPECT_EQ(recorder.relics[1].rarity, all[0]->rarity);
    // A relic shows its own picture; one authored without shows the crown, in the row and its tooltip.
    auto pictured = std::make_shared<RelicData>(*all[0]);
    // pictured and bare are copies, so changing their icons leaves the content's own RelicData as
    // it was.
    pictured->icon = "sprites/icons/relics/bulk_up.png";
    auto bare = std::make_shared<RelicData>(*all[0]);
    bare->icon.clear();
    shown.refresh_relics({Relic{pictured, 1}, Relic{bare, 1}});
    ASSERT_EQ(recorder.relics.size(), 2u);
    EXPECT_EQ(recorder.relics[0].icon, pictured->icon);
    EXPECT_EQ(recorder.relics[1].icon, RelicData::FALLBACK_ICON);
    // A battle's display shows the run's relics from the start.
    game.manager.run().set_relics({Relic{all[0], 3}});
    // This replaces the Hud behind shown, which must not be used from here on. The new one reads
    // the run's relics while it is built, with no refresh_relics call.
    open(Hud::Screen::BATTLE);
    ASSERT_EQ(recorder.relics.size(), 1u);
    EXPECT_EQ(recorder.relics[0].amount, 3);
}

// Covers a casual run with names shown, a ranked run with anonymous opponents, and a second Hud
// with the last service flag on. The setting and the game mode change while the first Hud is open,
// so update_opponent_display must read both when called, not keep them from construction.
TEST_F(HudRules, TheOpponentPanelNamesTheSquadAndHidesItWhileOpponentsAreAnonymous) {
    Squad opponent;
    opponent.id = 42;
    opponent.player_name = "Bea";
    opponent.player_level = 9;
    opponent.elo = 1300;
    opponent.player_avatar = AvatarData::LIZARD;
    opponent.external_provider = "store";
    opponent.external_id = "77";
    Hud& shown = open(Hud::Screen::BATTLE);
    shown.update_opponent_display(opponent);
    ASSERT_TRUE(recorder.opponent);
    EXPECT_EQ(recorder.opponent->name, "Bea");
    EXPECT_EQ(recorder.opponent->level, 9);
    EXPECT_FALSE(recorder.opponent->rating_visible) << "ratings show in ranked runs only";
    EXPECT_EQ(recorder.opponent->avatar_type, AvatarData::LIZARD);
    EXPECT_EQ(recorder.opponent->external_provider, "store");
    EXPECT_EQ(recorder.opponent->external_id, "77");

    settings.set_anonymous_opponents_enabled(true);
    test_support::change_run_state(game.manager.run(),
                                   [&](game::GameState& state) { state.game_mode = GameState::GameMode::Ranked; });
    shown.update_opponent_display(opponent);
    EXPECT_EQ(recorder.opponent->name, "Anonymous");
    // Nothing of the account travels to the panel while anonymous.
    EXPECT_EQ(recorder.opponent->avatar_type, AvatarData::DEFAULT);
    EXPECT_EQ(recorder.opponent->external_provider, "");
    EXPECT_EQ(recorder.opponent->external_id, "");
    // Anonymity hides who the opponent is but not the rating, which shows now because the run is
    // ranked.
    EXPECT_TRUE(recorder.opponent->rating_visible);
    EXPECT_EQ(recorder.opponent->rating, 1300);

    // Debug builds add the squad's id; the panel decides whether a store portrait can be fetched.
    settings.set_anonymous_opponents_enabled(false);
    opponent.player_avatar = AvatarData::PLATFORM;
    // This Hud shares the recorder with the fixture's one, so its update overwrites the opponent
    // recorded before.
    Hud debug(Hud::Services{game.manager, settings, {}, true}, recorder, Hud::Screen::BATTLE);
    debug.update_opponent_display(opponent);
    EXPECT_EQ(recorder.opponent->name, "Bea (42)");
    EXPECT_EQ(recorder.opponent->avatar_type, AvatarData::PLATFORM);
    EXPECT_EQ(recorder.opponent->external_provider, "store");
}

}  // namespace
}  // namespace game
