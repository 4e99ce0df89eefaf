/*
 * Tests the player's settings from file to effect: reading and checking a JSON file, applying
 * values to display, sound and language, announcing changes and saving again. Each Game stands for
 * one start of the program over a folder, so two of them over the same folder act out a restart.
 * start() reads the file, and attach_display() then pushes the window mode, frame limit and font
 * sizes to the display. Several values are worked out when asked for, from the current scene,
 * names and locale.
 */
#include "game/run/settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/run/sound_manager.h"
#include "support/release_files.h"
#include "support/temp_dir.h"

namespace {

using game::FileHelper;
using game::Settings;
using game::SettingsDisplay;
using game::SoundManager;
using game::Translation;
using game::Translations;
using test_support::TempDir;
using AnimationSpeed = Settings::AnimationSpeed;
using GameScene = game::GameManager::GameScene;

FileHelper release_files(const TempDir& dir) {
    return FileHelper(test_support::release_file_options(dir));
}

// Window and frame rate calls are kept as text in the order they came, so a test can compare the
// whole sequence. Of the font sizes just the latest set is kept.
struct FakeDisplay : SettingsDisplay {
    std::vector<std::string> calls;
    FontSizes fonts;
    void set_fullscreen(bool on) override { calls.push_back(on ? "fullscreen" : "windowed"); }
    void set_windowed_size(int width, int height) override {
        calls.push_back(std::to_string(width) + "x" + std::to_string(height));
    }
    void set_fps_limit(int fps) override { calls.push_back("fps " + std::to_string(fps)); }
    void set_font_sizes(const FontSizes& sizes) override { fonts = sizes; }
};

// One start of the game over a data folder: its own sound service and settings.
struct Game {
    // The scene and the names are passed as functions that read this object's fields when called,
    // so a test can change a field later and see the effect. They hold the address of this object,
    // which must therefore stay where it is.
    explicit Game(const TempDir& dir, game::BuildFeatures features = {}, std::string system_locale = "en_US")
        : files(release_files(dir)),
          sound(engine::Random(1)),
          settings(Settings::Dependencies{
              .files = files,
              .sound = &sound,
              .translations = &translations,
              .features = std::move(features),
              .game_scene = [this] { return scene; },
              .platform_username = [this] { return platform_name; },
              .profile_player_name = [this] { return profile_name; },
              .system_locale = [system_locale] { return system_locale; },
          }) {
        // The German table carries words that the tests look up. The Chinese and Japanese ones are
        // empty, and serve to make those languages available.
        Translation german;
        german.set("Anonymous", "Anonym");
        german.set("Guest", "Gast");
        translations.add("de_DE", german);
        translations.add("zh_CN", Translation());
        translations.add("ja_JP", Translation());
    }
    FileHelper files;
    SoundManager sound;
    Translations translations;
    GameScene scene = GameScene::MAIN_MENU;
    std::string platform_name;
    std::string profile_name;
    // Declared last because it is built from the members above and refers to them; it is also
    // destroyed before them.
    Settings settings;
};

TEST(Settings, WithoutAFileTheDefaultsApply) {
    TempDir dir;
    Game game(dir);
    FakeDisplay display;
    game.settings.start();
    game.settings.attach_display(&display);
    const Settings::Values& v = game.settings.values();
    EXPECT_TRUE(v.fullscreen_enabled);
    // In full screen no window size is sent. A frame limit of 0 is passed on like any other value.
    EXPECT_EQ(display.calls, (std::vector<std::string>{"fullscreen", "fps 0"}));
    EXPECT_EQ(v.shop_animation_speed, AnimationSpeed::NORMAL);
    EXPECT_EQ(v.battle_animation_speed, AnimationSpeed::NORMAL);
    EXPECT_TRUE(v.auto_combat);
    EXPECT_TRUE(v.background_blur_enabled);
    EXPECT_EQ(v.window_size_index, 1);
    EXPECT_EQ(v.controller_sensitivity, 750);
    EXPECT_DOUBLE_EQ(v.tooltip_snap_duration, 0.5);
    EXPECT_DOUBLE_EQ(game.sound.sfx_volume(), 0.5);
    EXPECT_DOUBLE_EQ(game.sound.music_volume(), 0.5);
    // The default system locale here is en_US, for which there is no table, so English applies.
    EXPECT_EQ(game.settings.active_locale(), "en");
    // Starting alone writes nothing; a file comes from a save.
    EXPECT_FALSE(std::filesystem::exists(dir / "settings.config"));
}

TEST(Settings, SurviveARestartInTheirOwnKeyOrderAsPlainText) {
    TempDir dir;
    {
        // The block ends the first game before the second one starts, so nothing but the file can
        // carry the values over.
        Game game(dir);
        game.settings.start();
        Settings& s = game.settings;
        s.set_shop_animation_speed(AnimationSpeed::FAST);
        s.set_battle_animation_speed(AnimationSpeed::INSTANT);
        s.set_combat_log(true);
        s.set_auto_combat(false);
        s.set_locale("de_DE");
        s.set_tutorials_visible(true);
        s.set_statistics_visibile_in_battle(true);
        s.set_statistics_selected_tab_index(2);
        s.set_name_override("Robin");
        s.set_fullscreen_enabled(false);
        s.set_window_size_index(3);
        ASSERT_TRUE(s.set_fps_limit(144));
        s.set_controller_sensitivity(900);
        s.set_tooltip_snap_duration(0.25);
        s.set_screen_shake(false);
        // The volumes live in the sound service and not in the settings' own values, yet they are
        // saved in the same file. The two ends of the range are used, so a volume of 0 must not be
        // mistaken for a missing one.
        game.sound.set_sfx_volume(0.0);
        game.sound.set_music_volume(1.0);
        ASSERT_TRUE(s.save_to_file());
    }
    // The whole text is compared, which fixes the order of the keys, the speeds as numbers (FAST
    // is 1, INSTANT is 2) and the closing line break. Options that were not touched are written
    // too.
    EXPECT_EQ(TempDir::read(dir / "settings.config"),
              "{\"shop_animation_speed\":1,\"battle_animation_speed\":2,\"combat_log\":true,\"auto_combat\":false,"
              "\"locale\":\"de_DE\",\"tutorials_visible\":true,\"tutorials_visible_in_battle\":false,"
              "\"statistics_visibile_in_shop\":false,\"statistics_visibile_in_battle\":true,"
              "\"statistics_selected_tab_index\":2,\"background_blur_enabled\":true,"
              "\"unspent_resources_warning_enabled\":true,\"discord_post_enabled\":true,\"name_override\":\"Robin\","
              "\"anonymous_opponents_enabled\":false,\"fullscreen_enabled\":false,\"window_size_index\":3,"
              "\"fps_limit\":144,\"controller_sensitivity\":900,\"tooltip_snap_duration\":0.25,\"screen_shake\":false,"
              "\"sfx_volume\":0.0,\"music_volume\":1.0}\n");

    Game again(dir);
    FakeDisplay display;
    again.settings.start();
    again.settings.attach_display(&display);
    const Settings::Values& v = again.settings.values();
    EXPECT_EQ(v.shop_animation_speed, AnimationSpeed::FAST);
    EXPECT_EQ(v.battle_animation_speed, AnimationSpeed::INSTANT);
    EXPECT_TRUE(v.combat_log);
    EXPECT_FALSE(v.auto_combat);
    EXPECT_TRUE(v.statistics_visibile_in_battle);
    EXPECT_EQ(v.name_override, "Robin");
    EXPECT_EQ(v.fps_limit, 144);
    EXPECT_EQ(v.controller_sensitivity, 900);
    EXPECT_FALSE(v.screen_shake);
    EXPECT_DOUBLE_EQ(again.sound.sfx_volume(), 0.0);
    EXPECT_DOUBLE_EQ(again.sound.music_volume(), 1.0);
    EXPECT_EQ(again.settings.active_locale(), "de_DE");
    // The game comes back in the saved window mode.
    EXPECT_EQ(display.calls, (std::vector<std::string>{"windowed", "2560x1440", "fps 144"}));
}

TEST(Settings, DamagedAndOutOfRangeFilesGiveDefaults) {
    struct Case {
        const char* name;
        const char* text;
        // Tells whether the file must be renamed out of the way, which happens to text that can't
        // be read as a dictionary. An empty file and single bad values leave it in place.
        bool moved_aside;
        // Checks on what was read.
        void (*check)(const Settings::Values& values, const SoundManager& sound);
    };
    // Shared by the cases where nothing usable was read, so each value must be what a start
    // without a file gives.
    auto all_defaults = [](const Settings::Values& v, const SoundManager& sound) {
        EXPECT_TRUE(v.fullscreen_enabled);
        EXPECT_EQ(v.window_size_index, 1);
        EXPECT_EQ(v.fps_limit, 0);
        EXPECT_TRUE(v.auto_combat);
        EXPECT_DOUBLE_EQ(sound.sfx_volume(), 0.5);
        EXPECT_DOUBLE_EQ(sound.music_volume(), 0.5);
    };
    const Case cases[] = {
        {"broken json", "{\"auto_combat\": fal", true, all_defaults},
        {"not a dictionary", "[1, 2, 3]", true, all_defaults},
        {"binary", "\x01\x02\xff\xfe", true, all_defaults},
        {"empty file", "", false, all_defaults},
        {"wrong types", R"({"auto_combat": "no", "fullscreen_enabled": 0, "window_size_index": "3", "fps_limit": true,
           "sfx_volume": "loud", "music_volume": null, "shop_animation_speed": 1.5, "locale": 7})",
         false,
         [](const Settings::Values& v, const SoundManager& sound) {
             // A value of another type is not converted: the text "3" is no index, 0 is not false,
             // true is no frame limit and 1.5 is no speed. Each falls back to its own default
             // without spoiling the rest.
             EXPECT_TRUE(v.auto_combat);
             EXPECT_TRUE(v.fullscreen_enabled);
             EXPECT_EQ(v.window_size_index, 1);
             EXPECT_EQ(v.fps_limit, 0);
             EXPECT_EQ(v.shop_animation_speed, AnimationSpeed::NORMAL);
             EXPECT_EQ(v.locale, "");
             EXPECT_DOUBLE_EQ(sound.sfx_volume(), 0.5);
             EXPECT_DOUBLE_EQ(sound.music_volume(), 0.5);
         }},
        {"too large", R"({"window_size_index": 9, "sfx_volume": 7.5, "music_volume": -2, "fps_limit": 1000000,
           "controller_sensitivity": 0, "tooltip_snap_duration": -1, "battle_animation_speed": 3,
           "statistics_selected_tab_index": 99999999999})",
         false,
         [](const Settings::Values& v, const SoundManager& sound) {
             // Two kinds of answer for values out of range. The size index and the volumes move to
             // the nearest end: 9 becomes 5, 7.5 becomes 1.0 and -2 becomes 0.0. The other numbers
             // here go back to their defaults.
             EXPECT_EQ(v.window_size_index, 5);
             EXPECT_DOUBLE_EQ(sound.sfx_volume(), 1.0);
             EXPECT_DOUBLE_EQ(sound.music_volume(), 0.0);
             EXPECT_EQ(v.fps_limit, 0);
             EXPECT_EQ(v.controller_sensitivity, 750);
             EXPECT_DOUBLE_EQ(v.tooltip_snap_duration, 0.5);
             EXPECT_EQ(v.battle_animation_speed, AnimationSpeed::NORMAL);
             EXPECT_EQ(v.statistics_selected_tab_index, 0);
         }},
        {"negative and odd numbers", R"({"window_size_index": -4, "fps_limit": 59, "controller_sensitivity": 1.0e300,
           "tooltip_snap_duration": 1e308, "window_size_index": 2.0})",
         false,
         [](const Settings::Values& v, const SoundManager&) {
             // The key stands twice in this text and the parser keeps the later one, 2.0, which is
             // accepted as the whole number 2.
             EXPECT_EQ(v.window_size_index, 2);
             // A limit of 59 is positive but not one of the rates on offer, so it counts as no
             // limit.
             EXPECT_EQ(v.fps_limit, 0);
             EXPECT_EQ(v.controller_sensitivity, 750);
             EXPECT_DOUBLE_EQ(v.tooltip_snap_duration, 0.5);
         }},
        {"unknown keys are ignored", R"({"translation": {"a": "b"}, "_values": 1, "fps_limit": 60, "shop": null})",
         false, [](const Settings::Values& v, const SoundManager&) { EXPECT_EQ(v.fps_limit, 60); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        TempDir::write(dir / "settings.config", c.text);
        // Set up before the game starts, so that the message about a damaged file is caught.
        engine::log::Capture capture;
        Game game(dir);
        game.settings.start();
        c.check(game.settings.values(), game.sound);
        std::vector<std::string> names = dir.list();
        if (c.moved_aside) {
            // The folder holds one entry, so the damaged file was renamed, not copied, and no new
            // settings file has been written yet.
            ASSERT_EQ(names.size(), 1u);
            EXPECT_TRUE(names[0].starts_with("settings.config.corrupt-")) << names[0];
            EXPECT_EQ(TempDir::read(dir / names[0]), c.text);
            // Exactly one message, at either level, so the player's log tells of the damage once.
            EXPECT_EQ(capture.count(engine::log::Level::WARNING) + capture.count(engine::log::Level::ERROR), 1u);
        } else {
            EXPECT_EQ(names, std::vector<std::string>{"settings.config"});
        }
        // The next save writes good values over nothing that was lost.
        ASSERT_TRUE(game.settings.save_to_file());
        Game again(dir);
        again.settings.start();
        // Values corrected on reading must be saved in a form that reads back the same, or each
        // restart could change them again.
        EXPECT_EQ(again.settings.to_dictionary(), game.settings.to_dictionary());
    }
}

TEST(Settings, TheWindowFollowsItsOptions) {
    TempDir dir;
    Game game(dir);
    game.settings.start();
    FakeDisplay display;
    game.settings.attach_display(&display);
    // Drops the calls made on attaching, so that the list below holds just the effects of the
    // setters.
    display.calls.clear();
    Settings& s = game.settings;
    s.set_window_size_index(4);  // full screen: the size waits
    s.set_fullscreen_enabled(false);
    s.set_window_size_index(0);
    // An index past the end is held to the last one, 5, which gives 3840x2160.
    s.set_window_size_index(12);
    // A refused limit changes nothing and sends nothing to the display, so "fps 61" is absent
    // below.
    EXPECT_FALSE(s.set_fps_limit(61));
    EXPECT_TRUE(s.set_fps_limit(30));
    s.set_fullscreen_enabled(true);
    // Leaving full screen sends the size that was waiting, index 4 as 3200x1800. Each later change
    // of size sends the mode again along with it.
    EXPECT_EQ(display.calls, (std::vector<std::string>{"windowed", "3200x1800", "windowed", "640x360", "windowed",
                                                       "3840x2160", "fps 30", "fullscreen"}));
    EXPECT_EQ(s.values().window_size_index, 5);
    EXPECT_EQ(s.values().fps_limit, 30);
}

TEST(Settings, AWebBuildStartsWindowedWithoutBlurAndSavesThat) {
    TempDir dir;
    TempDir::write(dir / "settings.config", R"({"fullscreen_enabled": true, "background_blur_enabled": true})");
    Game game(dir, game::BuildFeatures{"web"});
    int blur_changes = 0;
    // Connected before start() because the change is announced while the file is being read and
    // applied.
    auto connection = game.settings.background_blur_changed.connect([&](bool on) {
        EXPECT_FALSE(on);
        ++blur_changes;
    });
    game.settings.start();
    // The file says true for both options, so the build's feature must win over the saved choice.
    EXPECT_FALSE(game.settings.values().fullscreen_enabled);
    EXPECT_FALSE(game.settings.values().background_blur_enabled);
    EXPECT_EQ(blur_changes, 1);
    ASSERT_TRUE(game.settings.save_to_file());
    auto saved = nlohmann::json::parse(TempDir::read(dir / "settings.config"));
    // The forced values are what gets saved, not the ones that were read.
    EXPECT_EQ(saved["fullscreen_enabled"], false);
    EXPECT_EQ(saved["background_blur_enabled"], false);
}

TEST(Settings, NotificationsOfTheOptions) {
    TempDir dir;
    Game game(dir);
    game.settings.start();
    Settings& s = game.settings;
    std::vector<std::string> heard;
    auto c1 = s.name_override_changed.connect([&](const std::string& name) { heard.push_back("name " + name); });
    auto c2 = s.anonymous_opponents_changed.connect([&](bool on) { heard.push_back(on ? "anon on" : "anon off"); });
    auto c3 = s.statistics_visibility_changed.connect([&](bool value, bool in_battle) {
        heard.push_back(std::string("stats ") + (value ? "1" : "0") + (in_battle ? " battle" : " shop"));
    });
    auto c4 = s.background_blur_changed.connect([&](bool on) { heard.push_back(on ? "blur on" : "blur off"); });

    game.profile_name = "ProfileName";
    s.set_name_override("Kim");
    s.set_name_override("Kim");  // unchanged: quiet
    // With no platform name the profile's name applies, so clearing announces "ProfileName", not
    // an empty text.
    s.set_name_override("");     // cleared: the name that applies now
    game.platform_name = "StoreName";
    s.set_name_override("X");
    // Now both names are there, and the platform's comes before the profile's.
    s.set_name_override("");
    game.platform_name.clear();
    game.profile_name.clear();
    s.set_name_override("Y");
    // With neither name left the fallback is "Guest", which stays as it is because the active
    // language is English.
    s.set_name_override("");
    s.set_anonymous_opponents_enabled(true);
    s.set_anonymous_opponents_enabled(true);
    // The value was already false, so this shows that the two statistics options are announced
    // even when nothing changes. The second argument tells the battle from the shop.
    s.set_statistics_visibile_in_shop(false);  // always announced
    s.set_statistics_visibile_in_battle(true);
    s.set_background_blur_enabled(true);  // unchanged
    s.set_background_blur_enabled(false);
    EXPECT_EQ(heard, (std::vector<std::string>{"name Kim", "name ProfileName", "name X", "name StoreName", "name Y",
                                               "name Guest", "anon on", "stats 0 shop", "stats 1 battle", "blur off"}));
}

TEST(Settings, NamesShownForPlayersAndOpponents) {
    TempDir dir;
    TempDir::write(dir / "settings.config", R"({"locale": "de_DE"})");
    Game game(dir);
    game.settings.start();
    // The fallback goes through the German table. The steps below add one source at a time, each
    // outranking the one before: profile, platform, then the player's own choice.
    EXPECT_EQ(game.settings.get_player_display_name(), "Gast");
    game.profile_name = "Profile";
    EXPECT_EQ(game.settings.get_player_display_name(), "Profile");
    game.platform_name = "Store";
    EXPECT_EQ(game.settings.get_player_display_name(), "Store");
    game.settings.set_name_override("Mine");
    EXPECT_EQ(game.settings.get_player_display_name(), "Mine");
    EXPECT_EQ(game.settings.get_opponent_name("Rival"), "Rival");
    // An opponent without a name is never a blank.
    EXPECT_EQ(game.settings.get_opponent_name(""), game.settings.translate("Unnamed"));
    EXPECT_EQ(game.settings.get_opponent_name("  "), game.settings.translate("Unnamed"));
    game.settings.set_anonymous_opponents_enabled(true);
    EXPECT_EQ(game.settings.get_opponent_name("Rival"), "Anonym");
}

TEST(Settings, AnimationTimesFollowTheSpeedOfTheLiveScene) {
    TempDir dir;
    Game game(dir);
    game.settings.start();
    game.settings.set_shop_animation_speed(AnimationSpeed::FAST);
    game.settings.set_battle_animation_speed(AnimationSpeed::INSTANT);
    // The scene is looked up at each call, so the same duration changes with it and nothing has to
    // be set again.
    game.scene = GameScene::SHOP;
    EXPECT_DOUBLE_EQ(game.settings.scale_duration(1.0), 0.5);
    game.scene = GameScene::BATTLE;
    // INSTANT still leaves a fifth of the time, not zero.
    EXPECT_DOUBLE_EQ(game.settings.scale_duration(1.0), 0.2);
    game.scene = GameScene::MAIN_MENU;
    // The menu is neither shop nor battle, so neither speed applies.
    EXPECT_DOUBLE_EQ(game.settings.scale_duration(1.0), 1.0);
}

TEST(Settings, TheLanguageAndItsFonts) {
    // One row gives what is saved, what the system reports, and the language and font sizes that
    // must follow.
    struct Case {
        const char* saved;   // "locale" in the file
        const char* system;  // the system's locale
        const char* active;
        int font;
        int menu_button;
        int bold;
    };
    // The two sources follow different rules: "de" as the system's language finds de_DE, while
    // "de" as a saved choice matches no table exactly and gives English. A saved choice without a
    // table does not fall back to the system's language either.
    const Case cases[] = {
        {"", "de_DE", "de_DE", 36, 54, 45},       // the system's language, when there is a table
        {"", "fr_FR", "en", 36, 54, 45},          // no table: English
        {"ja_JP", "de_DE", "ja_JP", 28, 36, 36},  // the saved choice wins
        {"zh_CN", "en", "zh_CN", 28, 36, 36},
        {"../../etc/passwd", "de_DE", "en", 36, 54, 45},
        {"de", "de_DE", "en", 36, 54, 45},  // a saved choice: exact match only
        // The system's language by its language when its region has no table of its own.
        {"", "de_AT", "de_DE", 36, 54, 45},
        {"", "de", "de_DE", 36, 54, 45},
        {"", "ja_JP.UTF-8", "ja_JP", 28, 36, 36},
        // A list by preference: the first that a table serves, English as soon as it comes.
        {"", "fr_FR:de_AT", "de_DE", 36, 54, 45},
        {"", "en_GB:de_DE", "en", 36, 54, 45},
        {"", "pt_BR:ja", "ja_JP", 28, 36, 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        TempDir dir;
        // The JSON library builds the text, so quotes and slashes in a locale are written
        // correctly whatever the row holds.
        TempDir::write(dir / "settings.config", nlohmann::json({{"locale", c.saved}}).dump());
        Game game(dir, {}, c.system);
        FakeDisplay display;
        game.settings.start();
        game.settings.attach_display(&display);
        EXPECT_EQ(game.settings.active_locale(), c.active);
        // Chinese and Japanese get smaller sizes than the other languages, 28 in place of 36 for
        // the default text.
        EXPECT_EQ(display.fonts.default_size, c.font);
        EXPECT_EQ(display.fonts.main_menu_button, c.menu_button);
        EXPECT_EQ(display.fonts.rich_text_bold, c.bold);
        // The saved text is kept until the player picks another language.
        EXPECT_EQ(game.settings.values().locale, c.saved);
    }
}

TEST(Settings, HallOfFamePostsNeedTheOptionAndNeitherChineseNorTheFairEdition) {
    TempDir dir;
    Game game(dir);
    game.settings.start();
    EXPECT_TRUE(game.settings.can_post_to_discord());
    game.settings.set_active_locale("zh_CN");
    EXPECT_FALSE(game.settings.can_post_to_discord());
    // Back to a language that allows posts, so that the refusal below can come only from the
    // option.
    game.settings.set_active_locale("de_DE");
    game.settings.set_discord_post_enabled(false);
    EXPECT_FALSE(game.settings.can_post_to_discord());

    // A new game with a build feature set; the posting option itself is on by default.
    Game fair(dir, game::BuildFeatures{"vandrel"});
    fair.settings.start();
    EXPECT_FALSE(fair.settings.can_post_to_discord());
}

TEST(Settings, EnvironmentLocaleComesFromLanguageThenLcAllLcMessagesAndLang) {
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::vector<std::optional<std::string>> kept;
    // The environment is shared by the whole process, so it is noted here and put back at the end.
    // Each value is copied into a string because the pointer from getenv may become invalid once
    // the environment changes. A variable that was not set is remembered as such, apart from an
    // empty one.
    for (const char* name : names) {
        const char* value = std::getenv(name);
        kept.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        unsetenv(name);
    }
    struct Case {
        const char* language;
        const char* all;
        const char* messages;
        const char* lang;
        const char* expected;
    };
    // The first variable that names something decides. "C.UTF-8" in LC_ALL means English and hides
    // the de_DE after it. Encoding and modifier are cut off, so "ru_RU.UTF-8@cyrillic" becomes
    // "ru_RU". A LANGUAGE list keeps its order, but "::" holds no name and is passed over.
    const Case cases[] = {
        {"", "ru_RU.UTF-8@cyrillic", "", "", "ru_RU"},
        {"", "C.UTF-8", "de_DE", "", "en"},
        {"", "", "de_AT.UTF-8", "fr_FR", "de_AT"},
        {"", "", "", "ja_JP.UTF-8", "ja_JP"},
        {"de_AT:fr.UTF-8:en", "ja_JP", "", "", "de_AT:fr:en"},
        {"", "", "", "", "en"},
        {"::", "", "", "pt_BR", "pt_BR"},
    };
    for (const Case& c : cases) {
        const char* values[] = {c.language, c.all, c.messages, c.lang};
        // All four are set for each row, if need be to empty text, so nothing is left over from
        // the row before. An empty variable counts as one that is not set.
        for (size_t i = 0; i < 4; ++i) setenv(names[i], values[i], 1);
        EXPECT_EQ(Settings::environment_locale(), c.expected) << c.language << "|" << c.all << "|" << c.lang;
    }
    // The checks above don't stop the test when they fail, so this part is reached in that case
    // too. Variables that were missing are removed again, not left empty.
    for (size_t i = 0; i < 4; ++i) {
        if (kept[i]) {
            setenv(names[i], kept[i]->c_str(), 1);
        } else {
            unsetenv(names[i]);
        }
    }
}

}  // namespace
