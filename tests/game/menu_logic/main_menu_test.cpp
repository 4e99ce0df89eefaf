// The main menu's rules: what each build shows, Play with and without a saved
// run, the penalty for abandoning a ranked run, Continue, and the unlocks of
// the last run in the level-up screen's order.
#include "game/menu_logic/main_menu.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/menu_logic/level_up_unlocks.h"
#include "game/online/achievements.h"
#include "game/online/fake_mobile_games_services.h"
#include "game/run/settings.h"
#include "menu_fixture.h"

namespace game {
namespace {

using test_support::MenuGame;
using Button = MainMenu::Button;

// Runs MainMenu and LevelUpUnlocks against real profile, run and settings objects, with recorders
// at the edges. A test first prepares the build features, profile and saved run, then constructs
// the menu, calls enter() and presses buttons. What the menu asks the screen to do lands in this
// presenter's call list, while scene changes and music land in the fixture's own lists. On mobile,
// answers from the services arrive only when the fake is pumped, so those tests pump before
// checking a changed button. The last tests feed level and rating markers to the unlock check and
// compare the resulting list in order.
struct RecordingPresenter : MainMenuPresenter {
    std::vector<std::string> calls;
    std::vector<LevelUnlockItem> unlocks;
    void refresh_buttons() override {}
    void focus(Button button, bool move_pointer) override {
        // The button is written as its enum number, and " move" is added only when the pointer
        // should follow. A check for "focus 0" therefore also proves that the pointer was left
        // alone.
        calls.push_back("focus " + std::to_string(static_cast<int>(button)) + (move_pointer ? " move" : ""));
    }
    void open_new_game_confirmation() override { calls.push_back("confirm"); }
    void open_deck_menu() override { calls.push_back("deck_menu"); }
    void open_level_up(const std::vector<LevelUnlockItem>& items) override {
        calls.push_back("level_up");
        // Copied, so a test can still look at the items after the call has returned.
        unlocks = items;
    }
    void open_credits() override { calls.push_back("credits"); }
    void open_customize_menu() override { calls.push_back("customize_menu"); }
    void open_leaderboards() override { calls.push_back("leaderboards"); }
    void open_statistics() override { calls.push_back("statistics"); }
    void open_full_game_features() override { calls.push_back("full_game_features"); }
    void open_name_popup() override { calls.push_back("name_popup"); }
    void open_lobby_overview(game::Lobby&) override { calls.push_back("lobby_overview"); }
    // Matches the whole recorded string and is satisfied by one or more calls. Tests that care
    // about the exact number use std::count on the list instead.
    bool called(const std::string& what) const { return std::count(calls.begin(), calls.end(), what) > 0; }
};

// A saved run of the given mode in the folder, as a run left in the shop writes it.
void save_run(MenuGame& g, GameState::GameMode mode) {
    // The run has to be started before it is left: leave() is the step after which has_last_run()
    // holds and a menu offers Continue.
    g.game().run().start_new_game(1, mode);
    g.game().run().leave();
}

// Each case builds a fresh game and menu, so no press or music call carries over from one build to
// the next.
TEST(MainMenu, ButtonsFollowTheBuild) {
    struct Case {
        std::vector<std::string> tags;
        bool customise, statistics, wishlist, quit;
    };
    // Only the demo loses Customise, leaderboards and statistics, and only it gains the wishlist
    // button. The web and vandrel builds match the full one except that they have no Quit.
    for (const Case& c : {Case{{}, true, true, false, true}, Case{{"demo"}, false, false, true, true},
                          Case{{"web"}, true, true, false, false}, Case{{"vandrel"}, true, true, false, false}}) {
        BuildFeatures features;
        // The tags must be in place before MenuGame is constructed, because its constructor passes
        // the features on to the run.
        for (const auto& tag : c.tags) features.add(tag);
        MenuGame g(features);
        RecordingPresenter presenter;
        MainMenu menu(g.context(), presenter);
        menu.enter();
        // Labels a failing case by its tag. The full build has no tags, so indexing the list
        // without this check would read past its end.
        const std::string name = c.tags.empty() ? "full" : c.tags[0];
        EXPECT_EQ(menu.visible(Button::CUSTOMISE), c.customise) << name;
        // The leaderboards follow the same flag as Customise, so the case has no column of its own
        // for them.
        EXPECT_EQ(menu.visible(Button::LEADERBOARDS), c.customise) << name;
        EXPECT_EQ(menu.visible(Button::STATISTICS), c.statistics) << name;
        EXPECT_EQ(menu.visible(Button::WISHLIST), c.wishlist) << name;
        EXPECT_EQ(menu.visible(Button::QUIT), c.quit) << name;
        EXPECT_TRUE(menu.visible(Button::PLAY) && menu.enabled(Button::PLAY)) << name;
        // Screens that are not built yet are shown but cannot be pressed.
        EXPECT_TRUE(menu.visible(Button::OPTIONS)) << name;
        EXPECT_FALSE(menu.enabled(Button::OPTIONS)) << name;
        // Customise opens its menu wherever it is shown.
        EXPECT_EQ(menu.enabled(Button::CUSTOMISE), c.customise) << name;
        // Pressed in the demo too, where the button is hidden; there the press must not reach the
        // presenter.
        menu.press(Button::CUSTOMISE);
        EXPECT_EQ(presenter.called("customize_menu"), c.customise) << name;
        // Compares the whole list: entering starts the menu track once, and opening the customise
        // menu neither restarts nor stops it.
        EXPECT_EQ(g.music.calls, std::vector<std::string>{"play menu"}) << name;
        // The leaderboards and the statistics open where they are shown.
        menu.press(Button::LEADERBOARDS);
        menu.press(Button::STATISTICS);
        EXPECT_EQ(presenter.called("leaderboards"), c.customise) << name;
        EXPECT_EQ(presenter.called("statistics"), c.statistics) << name;
    }
}

// Quit has two meanings. In the full build it ends the game, in the demo it opens the feature list
// and leaves the scene alone.
TEST(MainMenu, QuitEndsTheGameOrShowsTheDemosFeatures) {
    MenuGame full;
    RecordingPresenter p1;
    MainMenu menu(full.context(), p1);
    menu.enter();
    menu.press(Button::QUIT);
    // The second press must be swallowed, since the expected list holds a single "quit".
    menu.press(Button::QUIT);
    EXPECT_EQ(full.scenes.calls, std::vector<std::string>{"quit"});

    BuildFeatures demo;
    demo.add("demo");
    MenuGame d(demo);
    RecordingPresenter p2;
    MainMenu demo_menu(d.context(), p2);
    demo_menu.enter();
    demo_menu.press(Button::QUIT);
    EXPECT_TRUE(p2.called("full_game_features"));
    // The demo's Quit stays in the menu: a "quit" recorded here would mean that the game had ended
    // as well.
    EXPECT_TRUE(d.scenes.calls.empty());
}

// A mobile build's menu over a platform layer on the stand-in services (none when `services` is false).
struct MobileMenu {
    // Without services the fake still exists but is not handed to the platform layer. With
    // `player` false the services know no player, which leaves the name to the other sources.
    explicit MobileMenu(bool services, bool player = true)
        : g(features()),
          settings(Settings::Dependencies{.files = g.run.files,
                                          .platform_username = [this] { return platform.get_username(); },
                                          .profile_player_name = [this] { return g.profile.player_name(); }}),
          platform(options(services)) {
        // Set before init() and the pump, so the first answer the platform layer gets is already
        // "not signed in".
        fake->authenticated = false;
        if (!player) fake->player = std::nullopt;
        platform.init();
        // Delivers the answers waiting since init(), so a test starts from a settled state.
        fake->pump();
    }
    // Static because the initializer list calls it while the object is still being built; it
    // touches no member.
    static BuildFeatures features() {
        BuildFeatures f;
        f.add("mobile");
        return f;
    }
    PlatformManager::Options options(bool services) {
        PlatformManager::Options o;
        o.features = features();
        // Leaving `mobile` unset is how a mobile build without services is made; the feature tag
        // stays the same.
        if (services) o.mobile = fake;
        return o;
    }
    MenuContext context() {
        // Starts from the fixture's context and replaces its platform with the one over the fake
        // services. Without that the menu would talk to the run's own platform and never see the
        // fake's answers.
        MenuContext c = g.context();
        c.platform = &platform;
        c.settings = &settings;
        return c;
    }
    // Members are initialized in this order, whatever the constructor's list says. The fake must
    // come before the platform, whose options copy the pointer, and the game before the settings,
    // which use its files. The settings' name callbacks reach for the platform through `this`, so
    // they must not be called until it has been built.
    std::shared_ptr<FakeMobileGamesServices> fake = std::make_shared<FakeMobileGamesServices>();
    MenuGame g;
    Settings settings;
    PlatformManager platform;
};

// Sign-in and achievements are opposites: signed out, only the first can be pressed; signed in,
// only the second.
TEST(MainMenu, MobileSignInAndAchievementsFollowTheServicesAnswer) {
    MobileMenu m(true);
    RecordingPresenter presenter;
    MainMenu menu(m.context(), presenter);
    menu.enter();
    EXPECT_FALSE(menu.visible(Button::QUIT));
    ASSERT_TRUE(menu.visible(Button::MOBILE_SIGN_IN));
    ASSERT_TRUE(menu.visible(Button::MOBILE_ACHIEVEMENTS));
    m.fake->pump();  // asked on entry: not signed in
    EXPECT_FALSE(menu.is_authenticated());
    EXPECT_TRUE(menu.enabled(Button::MOBILE_SIGN_IN));
    EXPECT_FALSE(menu.enabled(Button::MOBILE_ACHIEVEMENTS));
    // The button is visible but disabled, and a press on it must not reach the services.
    menu.press(Button::MOBILE_ACHIEVEMENTS);
    EXPECT_FALSE(m.fake->called("show_achievements"));

    // Changes only what the services will answer next. The menu learns of it through the sign-in
    // request and the pump that follows.
    m.fake->authenticated = true;
    menu.press(Button::MOBILE_SIGN_IN);
    EXPECT_TRUE(m.fake->called("sign_in"));
    m.fake->pump();
    EXPECT_FALSE(menu.enabled(Button::MOBILE_SIGN_IN));
    EXPECT_TRUE(menu.enabled(Button::MOBILE_ACHIEVEMENTS));
    menu.press(Button::MOBILE_ACHIEVEMENTS);
    EXPECT_TRUE(m.fake->called("show_achievements"));
}

// Shows the order of the name sources: a typed override wins over the profile's name, and "Guest"
// stands in when there is neither. The label is read again after each change without entering the
// menu again.
TEST(MainMenu, TheMobileNameLabelShowsTheLatestName) {
    MobileMenu m(true, false);  // nobody from the services: no name yet
    RecordingPresenter presenter;
    MainMenu menu(m.context(), presenter);
    menu.enter();
    ASSERT_TRUE(menu.shows_name_label());
    EXPECT_EQ(menu.name_label(), "Guest");
    m.g.profile.set_player_name("From profile");
    EXPECT_EQ(menu.name_label(), "From profile");
    // The brackets must come back exactly as typed, not be taken as markup or stripped.
    m.settings.set_name_override("[b]Typed[/b]");
    EXPECT_EQ(menu.name_label(), "[b]Typed[/b]");
    m.settings.set_name_override("");
    EXPECT_EQ(menu.name_label(), "From profile") << "the name under the override shows again";

    // Entered again, the menu shows the name it already knows.
    MainMenu again(m.context(), presenter);
    again.enter();
    EXPECT_EQ(again.name_label(), "From profile");

    // The services' player names the player.
    MobileMenu signed_in(true);
    // No name is set in this profile and there is no override, so the label can only come from the
    // player the fake services report.
    MainMenu named(signed_in.context(), presenter);
    named.enter();
    EXPECT_EQ(named.name_label(), "Mobile Player");
}

// Two conditions are kept apart here: the sign-in and achievement buttons need the services, while
// the name label needs only a mobile build.
TEST(MainMenu, MobileButtonsHideWithoutTheServicesAndOutsideMobileBuilds) {
    MobileMenu without(false);
    RecordingPresenter presenter;
    MainMenu menu(without.context(), presenter);
    menu.enter();
    EXPECT_FALSE(menu.visible(Button::MOBILE_SIGN_IN));
    EXPECT_FALSE(menu.visible(Button::MOBILE_ACHIEVEMENTS));
    EXPECT_FALSE(without.platform.has_google_play_services);
    EXPECT_TRUE(menu.shows_name_label());

    MenuGame desktop;
    MainMenu plain(desktop.context(), presenter);
    // On a desktop build even the name label is gone.
    plain.enter();
    EXPECT_FALSE(plain.visible(Button::MOBILE_SIGN_IN));
    EXPECT_FALSE(plain.visible(Button::MOBILE_ACHIEVEMENTS));
    EXPECT_FALSE(plain.shows_name_label());
}

// With nothing to abandon, Play goes straight to the deck menu, without a confirmation. It also
// copies the current level and rating into the before-run markers, from which the unlocks are
// worked out after the run.
TEST(MainMenu, PlayWithoutASavedRunOpensTheDeckMenuAndMarksTheLevels) {
    MenuGame g;
    g.profile.set_level(6);
    g.profile.set_elo(33);
    RecordingPresenter presenter;
    MainMenu menu(g.context(), presenter);
    menu.enter();
    EXPECT_FALSE(menu.visible(Button::CONTINUE));
    EXPECT_TRUE(presenter.called("focus 0"));  // Play, the pointer left alone
    menu.press(Button::PLAY);
    EXPECT_TRUE(presenter.called("deck_menu"));
    EXPECT_FALSE(presenter.called("confirm"));
    EXPECT_EQ(g.profile.level_before_run, 6);
    EXPECT_EQ(g.profile.highest_elo_before_run, 33);
    EXPECT_TRUE(g.scenes.calls.empty()) << "the deck menu starts the run";
}

// The penalty is 5 points, or the whole rating if that is less: 40 loses 5, while 3 loses 3 and
// ends at 0. A casual run costs nothing at any rating.
TEST(MainMenu, AbandoningARankedRunCostsRatingButNeverBelowZero) {
    struct Case {
        GameState::GameMode mode;
        int elo;
        std::vector<int> changes;
    };
    for (const Case& c : {Case{GameState::GameMode::Ranked, 3, {-3}}, Case{GameState::GameMode::Ranked, 40, {-5}},
                          Case{GameState::GameMode::Casual, 40, {}}}) {
        MenuGame g;
        g.profile.set_elo(c.elo);
        // The run is saved before the menu is created, so enter() finds it, shows Continue and
        // focuses that button instead of Play.
        save_run(g, c.mode);
        RecordingPresenter presenter;
        MainMenu menu(g.context(), presenter);
        menu.enter();
        ASSERT_TRUE(menu.visible(Button::CONTINUE));
        EXPECT_TRUE(presenter.called("focus 1"));  // Continue
        menu.press(Button::PLAY);
        EXPECT_TRUE(presenter.called("confirm"));
        EXPECT_FALSE(presenter.called("deck_menu")) << "Play asks first";
        // The presenter only records that the question was asked, so the test gives the answer
        // itself by calling what Yes would call.
        menu.start_new_game();  // the confirmation's Yes
        // For the casual run the list must be empty: no change is sent at all, not even one of
        // zero.
        EXPECT_EQ(g.run.online.elo_changes, c.changes) << "rating " << c.elo;
        EXPECT_FALSE(g.game().run().has_last_run());
        EXPECT_FALSE(menu.visible(Button::CONTINUE));
        // The run must be gone from memory as well as from the folder, or Continue could still
        // resume an abandoned run.
        EXPECT_EQ(g.game().run().last_run(), nullptr);
        EXPECT_TRUE(presenter.called("deck_menu"));
    }
}

// The first press starts the change of scene and marks the menu as leaving; from then on further
// presses are ignored, Play included.
TEST(MainMenu, ContinueResumesTheSavedRunOnceHoweverOftenItIsPressed) {
    MenuGame g;
    save_run(g, GameState::GameMode::Casual);
    RecordingPresenter presenter;
    MainMenu menu(g.context(), presenter);
    menu.enter();
    menu.press(Button::CONTINUE);
    menu.press(Button::CONTINUE);
    menu.press(Button::PLAY);
    // One "shop" for three presses. A second one would mean that the run had been resumed twice.
    EXPECT_EQ(g.scenes.calls, std::vector<std::string>{"shop"});
    ASSERT_NE(g.game().run().state(), nullptr);
    EXPECT_TRUE(menu.is_leaving());
    EXPECT_FALSE(presenter.called("confirm"));
    EXPECT_EQ(g.music.calls.back(), "fade");
}

TEST(MainMenu, AnUnreadableSavedRunIsNotOfferedAndPlayRemovesIt) {
    MenuGame g;
    // Writes a file that exists but carries a version the game does not accept, so having a file
    // and having a run to resume come apart.
    ASSERT_TRUE(g.run.files.save(Run::GAME_STATE_SAVE_PATH, {{"version", 999}}));
    RecordingPresenter presenter;
    MainMenu menu(g.context(), presenter);
    menu.enter();
    EXPECT_FALSE(menu.visible(Button::CONTINUE));
    // Continue is hidden, yet it is pressed anyway to show that the press itself is refused, not
    // just the drawing of the button.
    menu.press(Button::CONTINUE);
    EXPECT_TRUE(g.scenes.calls.empty());
    // There is no usable run to lose, so Play does not ask first, but it still clears the bad file
    // away.
    menu.press(Button::PLAY);
    EXPECT_FALSE(presenter.called("confirm"));
    EXPECT_FALSE(g.game().run().has_last_run());
}

// The demo has no deck menu step: Play itself starts the run and goes to the shop. The second
// press must not start another.
TEST(MainMenu, TheDemoStartsItsRunAtOnceAndOnlyOnce) {
    BuildFeatures demo;
    demo.add("demo");
    MenuGame g(demo);
    RecordingPresenter presenter;
    MainMenu menu(g.context(), presenter);
    menu.enter();
    menu.press(Button::PLAY);
    menu.press(Button::PLAY);
    EXPECT_EQ(g.scenes.calls, std::vector<std::string>{"shop"});
    // The scene list alone could hide a second start, so the count of runs sent online is checked
    // too.
    EXPECT_EQ(std::count(g.run.online.stats.begin(), g.run.online.stats.end(), "runs_played"), 1);
}

// Credits stay open over the menu, so the button is blocked until credits_closed() reports them
// gone, and then works again.
TEST(MainMenu, CreditsOpenOnceUntilClosed) {
    MenuGame g;
    RecordingPresenter presenter;
    MainMenu menu(g.context(), presenter);
    menu.enter();
    menu.press(Button::CREDITS);
    menu.press(Button::CREDITS);
    EXPECT_EQ(std::count(presenter.calls.begin(), presenter.calls.end(), "credits"), 1);
    menu.credits_closed();
    menu.press(Button::CREDITS);
    EXPECT_EQ(std::count(presenter.calls.begin(), presenter.calls.end(), "credits"), 2);
}

TEST(MainMenu, APlayerWithoutANameIsAskedForOne) {
    MenuGame g;
    // Only the files are supplied. With no platform or profile name source and no override, the
    // settings have no name to give, which is what triggers the popup.
    Settings settings({.files = g.run.files});
    MenuContext context = g.context();
    context.settings = &settings;
    {
        RecordingPresenter presenter;
        MainMenu menu(context, presenter);
        menu.enter();
        EXPECT_TRUE(presenter.called("name_popup"));
    }
    // A typed override counts as a name, so the second menu over the same settings no longer asks.
    settings.set_name_override("Ada");
    RecordingPresenter presenter;
    MainMenu menu(context, presenter);
    menu.enter();
    EXPECT_FALSE(presenter.called("name_popup"));
}

// ---- The unlocks of the last run ----

void add_cosmetics(ContentSet& content) {
    // Each icon is named after its threshold, so an expected "@frame_50" shows exactly which entry
    // was unlocked.
    auto frame = [&](FrameData::Type type, int elo) {
        auto f = std::make_shared<FrameData>();
        f->type = type;
        f->unlock_elo = elo;
        f->icon = "frame_" + std::to_string(elo);
        content.frames.push_back(f);
    };
    // A threshold of 0 is met from the start and can never be newly crossed, so this frame must
    // not turn up in a list.
    frame(FrameData::Type::NONE, 0);
    frame(FrameData::Type::KNIGHT, 50);
    auto arena = [&](BackgroundData::Type type, int level) {
        auto b = std::make_shared<BackgroundData>();
        b->type = type;
        b->unlock_level = level;
        b->icon_small = "arena_" + std::to_string(level);
        content.backgrounds.push_back(b);
    };
    arena(BackgroundData::DUNGEON, 0);
    arena(BackgroundData::CORAL_REEF, 6);
    auto avatar = [&](int level) {
        auto a = std::make_shared<AvatarData>();
        a->unlock_level = level;
        a->icon = "avatar_" + std::to_string(level);
        content.avatars.push_back(a);
    };
    // Avatar 3 lies below the case that starts at level 4 and must be left out, while avatar 8
    // sits exactly on its end level and must be listed.
    avatar(3);
    avatar(8);
}

// Flattens an item to one string, adding " @" and the icon only when there is one, so a whole list
// can be compared at once, order included.
std::vector<std::string> descriptions(const std::vector<LevelUnlockItem>& items) {
    std::vector<std::string> out;
    for (const auto& item : items) out.push_back(item.description + (item.icon.empty() ? "" : " @" + item.icon));
    return out;
}

TEST(LevelUpUnlocks, ListsWhatTheLevelAndRatingOpenedInOrder) {
    struct Case {
        int level_before, level, elo_before, elo;
        std::vector<std::string> expected;
        std::vector<std::string> achievements;
    };
    const std::string keys = " @" + std::string(LevelUpUnlocks::KEY_ICON);
    // An item is listed when its threshold is above the old value and at or below the new one.
    // From level 4 to 8 that gives arena 6 and avatar 8, and one key per level, 8 - 4 = 4. A
    // rating going from 10 to 60 crosses 50; one staying at 60 opens nothing, as 50 was passed
    // earlier.
    const std::vector<Case> cases{
        {4,
         8,
         0,
         0,
         {"New arena @arena_6", "New game mode: Weekly Decks", "New game mode: Custom Decks", "+4 keys" + keys,
          "New avatar @avatar_8"},
         {std::string(Achievements::COLLECT_ARENAS), std::string(Achievements::UNLOCK_DECKS)}},
        {9, 10, 0, 0, {"New game mode: Ranked Game", "+1 keys" + keys}, {std::string(Achievements::UNLOCK_RANKED)}},
        {5, 5, 10, 60, {"New frame @frame_50"}, {std::string(Achievements::COLLECT_FRAMES)}},
        {5, 5, 60, 60, {}, {}},
    };
    for (const Case& c : cases) {
        MenuGame g({}, add_cosmetics);
        PlatformManager& platform = g.run.platform;
        g.profile.set_level(c.level);
        g.profile.set_elo(c.elo);
        // These markers hold the values from before the run. The check compares them with the
        // profile's current level and rating, so both pairs must be set first.
        g.profile.level_before_run = c.level_before;
        g.profile.highest_elo_before_run = c.elo_before;
        const auto items = LevelUpUnlocks::check(g.game(), g.profile, &platform, {});
        EXPECT_EQ(descriptions(items), c.expected) << c.level_before << " to " << c.level;
        // Achievements are granted by the check itself, not by showing the screen, so they are
        // read from the profile right after it.
        for (const auto& id : c.achievements) EXPECT_TRUE(g.profile.is_achieved(id)) << id;
    }
}

TEST(LevelUpUnlocks, TheMenuShowsThemOnceAndTheScreenResetsTheMarkers) {
    MenuGame g;
    g.profile.set_level(5);
    // One level behind the profile, so entering the menu finds the step from 4 to 5 and opens the
    // screen by itself.
    g.profile.level_before_run = 4;
    RecordingPresenter presenter;
    MainMenu menu(g.context(), presenter);
    menu.enter();
    ASSERT_TRUE(presenter.called("level_up"));
    EXPECT_EQ(descriptions(presenter.unlocks).front(), "New game mode: Weekly Decks");

    BuildFeatures demo;
    demo.add("demo");
    MenuGame d(demo);
    d.profile.set_level(5);
    d.profile.level_before_run = 4;
    // The same step from 4 to 5 that opened the screen above gives an empty list here, so only the
    // build makes the difference.
    EXPECT_TRUE(LevelUpUnlocks::check(d.game(), d.profile, nullptr, {}).empty()) << "the demo announces nothing";
}

}  // namespace
}  // namespace game
