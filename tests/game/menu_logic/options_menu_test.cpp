// The options screen's rules over real settings, sound and profile: each
// option acts at once, Back writes the file, the language buttons wrap and
// switch everything in order, rows hide as the build and the values say.
#include "game/menu_logic/options_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/run/event_bus.h"
#include "game/run/settings.h"
#include "game/run/sound_manager.h"
#include "menu_fixture.h"

namespace game {
namespace {

// Runs OptionsMenu over real settings, sound, translations and profile, so a test sees the effect
// of an option and not just the call. A setter on the menu changes the settings or the sound at
// once; only back() is expected to put them in the file. Changes of language and name are
// announced through signals, which the tests record to check both order and content. Each test
// builds its own game, and the build features go to both the run and the settings so that the two
// agree.
struct OptionsGame {
    explicit OptionsGame(BuildFeatures features = {})
        : menus(features),
          sound(engine::Random(1)),
          settings(Settings::Dependencies{
              .files = menus.run.files,
              .sound = &sound,
              .translations = &translations,
              .features = features,
              .game_scene = {},
              .platform_username = {},
              .profile_player_name = [this] { return menus.profile.player_name(); },
              .system_locale = [] { return std::string("en_US"); },
              .events = &events,
          }) {
        // Only German gets a translated text. The Japanese and Chinese tables stay empty, so under
        // those locales a text shows in its source form.
        Translation german;
        german.set("Max", "Maximum");
        translations.add("de_DE", german);
        translations.add("ja_JP", Translation());
        translations.add("zh_CN", Translation());
        // Called once the tables are filled, so the languages are known when the settings pick one
        // for the "en_US" system locale.
        settings.start();
    }
    MenuContext context() {
        MenuContext c = menus.context();
        // The fixture's context has no settings or events of its own; the menu needs both added
        // here.
        c.settings = &settings;
        c.events = &events;
        return c;
    }

    test_support::MenuGame menus;
    SoundManager sound;
    Translations translations;
    EventBus events;
    // Declared last because it is given the address of the sound, translations and events above.
    // It is built after them and destroyed before them.
    Settings settings;
};

TEST(OptionsMenu, TheLanguageButtonsWrapAndSwitchTheTableTheFontsTheListsAndTheOpenTexts) {
    OptionsGame g;
    OptionsMenu menu(g.context(), &g.sound);
    // English comes first although no table was added for it; the others follow in the order
    // shown.
    ASSERT_EQ(menu.supported_locales(), (std::vector<std::string>{"en", "de_DE", "ja_JP", "zh_CN"}));
    // The system locale "en_US" has been matched to the plain "en" entry.
    EXPECT_EQ(menu.current_locale(), 0u);
    std::vector<std::string> seen;
    // The listener records locale, translated text and font size together, so one entry with a
    // stale part would reveal a wrong order of steps.
    g.events.language_changed
        .connect([&] {
            // Everything is switched by the time the open texts redo themselves.
            seen.push_back(g.settings.active_locale() + " " + menu.fps_items().back().text + " " +
                           std::to_string(g.settings.font_sizes().default_size));
        })
        .detach();

    menu.previous_language();  // from "en" to the last
    EXPECT_EQ(g.settings.active_locale(), "zh_CN");
    EXPECT_EQ(g.settings.values().locale, "zh_CN");
    // The community-post row depends on the language: it is hidden under zh_CN and returns with
    // "en".
    EXPECT_FALSE(menu.visible(OptionsMenu::Row::DISCORD_POST));
    menu.next_language();  // from the last back to "en"
    EXPECT_EQ(g.settings.active_locale(), "en");
    EXPECT_TRUE(menu.visible(OptionsMenu::Row::DISCORD_POST));
    menu.next_language();
    EXPECT_EQ(menu.language_name(), "Deutsch");
    EXPECT_EQ(menu.fps_items().back().text, "Maximum");
    // One entry per switch, three in all. Chinese shows the untranslated "Max" and the smaller
    // font size 28; English and German use 36, and German has its own text.
    EXPECT_EQ(seen, (std::vector<std::string>{"zh_CN Max 28", "en Max 36", "de_DE Maximum 36"}));
    // The community-post option itself is untouched by the row's hiding.
    EXPECT_TRUE(g.settings.values().discord_post_enabled);
}

// The values are checked before back() to show that they act at once, then read from the file
// after it to show that they were stored.
TEST(OptionsMenu, EveryOptionActsAtOnceAndBackWritesThemAll) {
    OptionsGame g;
    OptionsMenu menu(g.context(), &g.sound);
    bool back = false;
    menu.back_pressed.connect([&] { back = true; }).detach();

    menu.set_sfx_volume(0.2);
    // 1.7 is cut to 1.0, and the cut value is also what reaches the file.
    menu.set_music_volume(1.7);  // beyond the slider: the most it allows
    menu.set_background_blur(false);
    menu.set_unspent_resources_warning(false);
    menu.set_discord_post(false);
    menu.set_anonymous_opponents(true);
    menu.set_screen_shake(false);
    menu.set_controller_sensitivity(1200);
    menu.set_tooltip_snap_duration(0.25);
    // Must come before the window size is chosen, because the choice is ignored while fullscreen
    // is on.
    menu.set_fullscreen(false);
    menu.choose_window_size(2);
    // The argument is a position in the list, not a limit: entry 1 stands for 60 frames.
    menu.choose_fps_item(1);
    EXPECT_DOUBLE_EQ(g.sound.sfx_volume(), 0.2);
    EXPECT_DOUBLE_EQ(g.sound.music_volume(), 1.0);
    const Settings::Values& v = g.settings.values();
    EXPECT_FALSE(v.background_blur_enabled);
    EXPECT_FALSE(v.unspent_resources_warning_enabled);
    EXPECT_FALSE(v.discord_post_enabled);
    EXPECT_TRUE(v.anonymous_opponents_enabled);
    EXPECT_FALSE(v.screen_shake);
    EXPECT_EQ(v.controller_sensitivity, 1200);
    EXPECT_DOUBLE_EQ(v.tooltip_snap_duration, 0.25);
    EXPECT_FALSE(v.fullscreen_enabled);
    EXPECT_EQ(v.window_size_index, 2);
    EXPECT_EQ(v.fps_limit, 60);
    // None of the setters may close the screen; the signal belongs to back() alone.
    EXPECT_FALSE(back);

    menu.back();
    EXPECT_TRUE(back);
    // Loaded again through the files, so these checks see what was written and not the values in
    // memory.
    const auto saved = g.menus.run.files.load(Settings::SAVE_PATH).data;
    EXPECT_EQ(saved.at("sfx_volume"), 0.2);
    EXPECT_EQ(saved.at("music_volume"), 1.0);
    EXPECT_EQ(saved.at("background_blur_enabled"), false);
    EXPECT_EQ(saved.at("fullscreen_enabled"), false);
    EXPECT_EQ(saved.at("window_size_index"), 2);
    EXPECT_EQ(saved.at("fps_limit"), 60);
    EXPECT_EQ(saved.at("controller_sensitivity"), 1200);
    EXPECT_EQ(saved.at("anonymous_opponents_enabled"), true);
}

TEST(OptionsMenu, TheListsShowTheValueInUseAndFullscreenHidesTheWindowSize) {
    struct Case {
        int stored_fps;
        const char* shown;
    };
    // 144 is in the list and shows as itself, and 0 means no limit and shows as "Max". 50 is not
    // in the list, so it is shown as "Max" and the value in use becomes 0.
    for (const Case& c : {Case{144, "144"}, Case{0, "Max"}, Case{50, "Max"}}) {
        OptionsGame g;
        // Index 9 lies outside the window sizes. Loading must bring it back into range, or the
        // lookup of the selected size below would read past the list.
        g.settings.load_from_dictionary({{"fps_limit", c.stored_fps}, {"window_size_index", 9}});
        OptionsMenu menu(g.context(), &g.sound);
        EXPECT_EQ(menu.fps_items()[menu.selected_fps_item()].text, c.shown) << c.stored_fps;
        // A limit not in the list is kept until another is chosen.
        EXPECT_EQ(g.settings.values().fps_limit, c.stored_fps == 50 ? 0 : c.stored_fps);
        EXPECT_EQ(menu.window_sizes()[menu.selected_window_size()].text, "3840x2160");
    }
    OptionsGame g;
    OptionsMenu menu(g.context(), &g.sound);
    // Fullscreen is on by default, so the window size row starts out hidden and disabled.
    EXPECT_TRUE(menu.fullscreen());
    EXPECT_FALSE(menu.visible(OptionsMenu::Row::WINDOW_SIZE));
    EXPECT_FALSE(menu.enabled(OptionsMenu::Row::WINDOW_SIZE));
    // The row is hidden, so the choice must be refused and the default index 1 kept. The same call
    // succeeds once fullscreen is off.
    menu.choose_window_size(0);
    EXPECT_EQ(g.settings.values().window_size_index, 1) << "a hidden list chose";
    menu.set_fullscreen(false);
    EXPECT_TRUE(menu.visible(OptionsMenu::Row::WINDOW_SIZE));
    menu.choose_window_size(0);
    EXPECT_EQ(g.settings.values().window_size_index, 0);
}

TEST(OptionsMenu, RowsHideAsTheBuildSays) {
    using Row = OptionsMenu::Row;
    struct Case {
        const char* feature;
        std::vector<Row> hidden;
    };
    // Each case lists just the rows its build hides; the loop expects every other row to be
    // visible, so a row hidden by mistake fails too.
    const Case cases[] = {
        {"web", {Row::BACKGROUND_BLUR, Row::FULLSCREEN, Row::WINDOW_SIZE}},
        {"mobile", {Row::FULLSCREEN, Row::NAME_OVERRIDE}},
        {"demo", {Row::UNSPENT_RESOURCES_WARNING}},
    };
    for (const Case& c : cases) {
        OptionsGame g(BuildFeatures{c.feature});
        OptionsMenu menu(g.context(), &g.sound);
        for (size_t i = 0; i < OptionsMenu::ROW_COUNT; ++i) {
            const auto row = static_cast<Row>(i);
            const bool hidden = std::find(c.hidden.begin(), c.hidden.end(), row) != c.hidden.end();
            // The window size is hidden anyway while fullscreen is on.
            if (row == Row::WINDOW_SIZE && !hidden) continue;
            EXPECT_EQ(menu.visible(row), !hidden) << c.feature << " row " << i;
        }
    }
}

// Covers the small input rules: which rows carry an explanation, how far one step moves a volume,
// and how stick deflection turns into scrolling.
TEST(OptionsMenu, TheExplanationsSnapAndStepsFollowTheInput) {
    OptionsGame g;
    OptionsMenu menu(g.context(), &g.sound);
    EXPECT_TRUE(menu.explanation(OptionsMenu::Row::DISCORD_POST));
    EXPECT_TRUE(menu.explanation(OptionsMenu::Row::NAME_OVERRIDE));
    EXPECT_FALSE(menu.explanation(OptionsMenu::Row::SOUND_VOLUME));
    // The flag chooses between a fine step of 0.01 and a coarse one of 0.1.
    EXPECT_DOUBLE_EQ(OptionsMenu::volume_step(true), 0.01);
    EXPECT_DOUBLE_EQ(OptionsMenu::volume_step(false), 0.1);
    // 750 pixels a second at full deflection, none inside the dead zone, whole pixels.
    EXPECT_EQ(menu.scroll_pixels(1.0, 0.1), 75);
    // 750 * -0.5 * 0.1 is -37.5, and the fraction is dropped towards zero, giving -37 and not -38.
    EXPECT_EQ(menu.scroll_pixels(-0.5, 0.1), -37);
    // A whole second at 0.2 would be 150 pixels, but that deflection lies within the dead zone and
    // counts as none.
    EXPECT_EQ(menu.scroll_pixels(0.2, 1.0), 0);
}

// Clearing the override announces the name that now shows, not an empty string. That is "Guest" at
// first, and "Ada" once the profile has a name.
TEST(OptionsMenu, EmptyingTheNameOverrideAnnouncesTheDisplayName) {
    OptionsGame g;
    OptionsMenu menu(g.context(), &g.sound);
    std::vector<std::string> announced;
    g.settings.name_override_changed.connect([&](const std::string& name) { announced.push_back(name); }).detach();
    menu.set_name_override("Zed");
    menu.set_name_override("");
    // Setting the profile's name adds no announcement of its own: five calls leave four entries.
    menu.set_player_name("Ada");
    menu.set_name_override("Zed");
    menu.set_name_override("");
    EXPECT_EQ(announced, (std::vector<std::string>{"Zed", "Guest", "Zed", "Ada"}));
}

}  // namespace
}  // namespace game
