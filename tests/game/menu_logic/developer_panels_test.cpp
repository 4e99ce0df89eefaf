// The makers' panels on the main menu: which builds have them, the unlock key,
// the folded developer controls, Start at round and the reset action.
#include "game/menu_logic/developer_panels.h"

#include <gtest/gtest.h>

#include "game/online/player_profile.h"
#include "game/run/run_online.h"
#include "game/run/settings.h"
#include "menu_fixture.h"

namespace game {
namespace {

using test_support::MenuGame;

// Records what the panels ask of the main menu. Labels keep their text together with their
// duration, so both can be compared.
struct Recorder : DeveloperPanelsPresenter {
    int refreshes = 0;
    int deck_menus = 0;
    std::vector<std::pair<std::string, double>> labels;
    void refresh_developer_panels() override { ++refreshes; }
    void open_deck_menu() override { ++deck_menus; }
    void show_timed_label(const std::string& text, double seconds) override { labels.emplace_back(text, seconds); }
};

// The debug switch travels in the context, while the build tags go into the game's constructor.
// Keeping them apart lets a case combine the two freely.
MenuContext context_of(MenuGame& g, bool debug_build) {
    MenuContext c = g.context();
    c.debug_build = debug_build;
    return c;
}

// The debug switch brings both panels, the cheat tag brings only the cheat panel, and the demo tag
// brings neither. Every action is then tried in every build, since a missing panel must also
// disable what it offers.
TEST(DeveloperPanels, ArePresentExactlyInTheirBuilds) {
    struct Case {
        const char* name;
        bool debug;
        std::vector<std::string> tags;
        bool cheat_panel, debug_panel;
    };
    for (const Case& c :
         {Case{"release", false, {}, false, false}, Case{"cheat build", false, {"cheats_enabled"}, true, false},
          Case{"debug", true, {}, true, true}, Case{"demo", false, {"demo"}, false, false}}) {
        BuildFeatures features;
        for (const auto& tag : c.tags) features.add(tag);
        MenuGame g(features);
        Recorder p;
        DeveloperPanels panels(context_of(g, c.debug), p);
        EXPECT_EQ(panels.has_cheat_panel(), c.cheat_panel) << c.name;
        EXPECT_EQ(panels.has_debug_panel(), c.debug_panel) << c.name;
        // The cheat panel starts hidden; the toggle shows it only where the build has one.
        EXPECT_FALSE(panels.cheat_panel_visible()) << c.name;
        // Toggled twice, the panel appears and goes again where the build has one; elsewhere both
        // calls leave it hidden.
        panels.toggle_cheats();
        EXPECT_EQ(panels.cheat_panel_visible(), c.cheat_panel) << c.name;
        panels.toggle_cheats();
        EXPECT_FALSE(panels.cheat_panel_visible()) << c.name;
        // Without the panel its key and controls do nothing.
        const int keys = g.profile.unlocks();
        panels.grant_unlock_key();
        EXPECT_EQ(g.profile.unlocks(), keys + (c.cheat_panel ? 1 : 0)) << c.name;
        // The start round is set to 1 first, so that an ignored start_at_round(7) can be told from
        // one that was taken.
        g.game().run().set_start_round(1);
        panels.start_at_round(7);
        EXPECT_EQ(g.game().run().start_round(), c.debug_panel ? 7 : 1) << c.name;
        EXPECT_EQ(p.deck_menus, c.debug_panel ? 1 : 0) << c.name;
    }
}

TEST(DeveloperPanels, TheUnlockKeyIsAnnouncedAndSaved) {
    MenuGame g;
    Recorder p;
    DeveloperPanels panels(context_of(g, true), p);
    std::vector<std::pair<int, int>> changes;
    // The listener is detached, so it goes on recording without a connection object being kept
    // here.
    g.profile.unlocks_changed.connect([&](int before, int after) { changes.emplace_back(before, after); }).detach();
    const int keys = g.profile.unlocks();
    panels.grant_unlock_key();
    panels.grant_unlock_key();
    // The announced pairs form a chain: the second change begins at the value where the first one
    // ended.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{keys, keys + 1}, {keys + 1, keys + 2}}));
    // A second profile reads the file. The test never saves by itself, so the keys it finds were
    // written by the grant.
    PlayerProfile reread(g.run.files, g.run.manager, &g.run.platform);
    reread.load_from_file();
    EXPECT_EQ(reread.unlocks(), keys + 2);
}

TEST(DeveloperPanels, TheToggleFoldsTheControlsAndStartAtRoundLeavesTheBeforeRunMarkers) {
    MenuGame g;
    Recorder p;
    DeveloperPanels panels(context_of(g, true), p);
    EXPECT_FALSE(panels.controls_shown());
    panels.set_controls_shown(true);
    EXPECT_TRUE(panels.controls_shown());
    EXPECT_EQ(p.refreshes, 1);
    // Setting the value that is already set is no change, so the count of refreshes stays at 1.
    panels.set_controls_shown(true);
    EXPECT_EQ(p.refreshes, 1);
    // The two markers get distinct values beforehand, so any write to them while a start round is
    // chosen would show.
    g.profile.level_before_run = 3;
    g.profile.highest_elo_before_run = 250;
    // A round below the first starts at the first.
    panels.start_at_round(0);
    EXPECT_EQ(g.game().run().start_round(), 1);
    panels.start_at_round(12);
    EXPECT_EQ(g.game().run().start_round(), 12);
    // Both calls opened the deck menu, including the one whose round 0 was raised to 1.
    EXPECT_EQ(p.deck_menus, 2);
    EXPECT_EQ(g.profile.level_before_run, 3);
    EXPECT_EQ(g.profile.highest_elo_before_run, 250);
}

TEST(DeveloperPanels, ResetStatisticsAndAchievementsClearsTheProfilesAchievements) {
    MenuGame g;
    Recorder p;
    DeveloperPanels panels(context_of(g, true), p);
    g.profile.set_achieved(RunOnline::ACHIEVEMENT_FIRST_VICTORY, true);
    panels.reset_stats_and_achievements();
    // The entry itself has to be gone; an achievement merely set back to false would not pass.
    EXPECT_FALSE(g.profile.has_achievement_entry(RunOnline::ACHIEVEMENT_FIRST_VICTORY));
}

// One action has three outcomes: nothing in a release, the tutorials cleared in debug and
// development server builds, and the whole state reset on the kiosk.
TEST(DeveloperPanels, TheResetActionFollowsTheBuild) {
    struct Case {
        const char* name;
        bool debug;
        std::vector<std::string> tags;
        const char* label;  // none: nothing happens
        bool tutorial_cleared, state_reset;
    };
    for (const Case& c :
         {Case{"release", false, {}, nullptr, false, false}, Case{"debug", true, {}, "Tutorial reset", true, false},
          Case{"development server", false, {"dev_server"}, "Tutorial reset", true, false},
          Case{"kiosk", false, {"vandrel"}, "State reset", false, true}}) {
        BuildFeatures features;
        for (const auto& tag : c.tags) features.add(tag);
        MenuGame g(features);
        Settings settings({.files = g.run.files});
        MenuContext context = context_of(g, c.debug);
        context.settings = &settings;
        Recorder p;
        bool cleared = false, reset_all = false;
        // The two callbacks stand for clearing the tutorials and for resetting the state. Separate
        // flags show that a build runs its own one and not the other.
        DeveloperPanels panels(context, p, {[&] { cleared = true; }, [&] { reset_all = true; }});
        g.profile.set_level(6);
        g.profile.set_elo(340);
        g.profile.level_before_run = 6;
        // The profile is saved before the reset, so the file holds level 6 and rating 340 and the
        // profile read below shows whether the reset reached it.
        g.profile.save_to_file();
        panels.reset_state();
        if (c.label) {
            ASSERT_EQ(p.labels.size(), 1u) << c.name;
            EXPECT_EQ(p.labels[0].first, c.label) << c.name;
            EXPECT_DOUBLE_EQ(p.labels[0].second, DeveloperPanels::LABEL_SECONDS) << c.name;
        } else {
            EXPECT_TRUE(p.labels.empty()) << c.name;
        }
        EXPECT_EQ(cleared, c.tutorial_cleared) << c.name;
        EXPECT_EQ(reset_all, c.state_reset) << c.name;
        PlayerProfile reread(g.run.files, g.run.manager, &g.run.platform);
        reread.load_from_file();
        EXPECT_EQ(reread.level(), c.state_reset ? 1 : 6) << c.name;
        EXPECT_EQ(reread.elo(), c.state_reset ? 0 : 340) << c.name;
        // The marker is checked on the live profile, since a reset must also correct what is
        // already in memory.
        EXPECT_EQ(g.profile.level_before_run, c.state_reset ? 1 : 6) << c.name;
        // A full reset goes beyond level and rating: experience is back at zero, tutorials are
        // visible again and the language is English.
        if (c.state_reset) {
            EXPECT_EQ(reread.total_earned_exp(), 0) << c.name;
            EXPECT_TRUE(settings.values().tutorials_visible) << c.name;
            EXPECT_EQ(settings.active_locale(), "en") << c.name;
        }
    }
}

}  // namespace
}  // namespace game
