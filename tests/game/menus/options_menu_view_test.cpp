// The options screen in the shipped game started through GameApp, played only
// by input events at screen positions: once by mouse and once by controller,
// every row changed, its effect checked at once (the buses, the window, the
// frame cap, the language and its fonts, the blur, the controller, the
// tooltips, the opponents' names), then Back and the settings file as saved.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/media/golden.h"
#include "engine/media/ui/label.h"
#include "engine/media/ui/theme.h"
#include "game/menus/main_menu_scene.h"
#include "game/menus/options_menu_view.h"
#include "game/online/platform_manager.h"
#include "game/online/player_profile.h"
#include "game/run/audio_output.h"
#include "game/run/file_helper.h"
#include "game/run/gamepad_controls.h"
#include "game/run/settings.h"
#include "game/run/settings_display.h"
#include "game/run/sound_manager.h"
#include "game/ui/tooltip_manager.h"
#include "support/game_server_process.h"
#include "support/hands.h"
#include "support/shipped_game.h"
#include "support/temp_dir.h"
#include "support/with_server.h"

namespace game {
namespace {

using test_support::Hands;
using test_support::ShippedGame;
using Row = OptionsMenu::Row;

// The volume of each player as the mixer was last told.
struct Buses : AudioOutput {
    // The checks read this map with operator[], which gives 0 for a player that was never told a
    // volume, so a missing call shows up as a mismatch unless 0 is also the expected value.
    std::map<Player, float> db;
    void create_player(Player, int) override {}
    void set_player_volume(Player player, float volume_db, bool) override { db[player] = volume_db; }
    // Each voice gets the same id, and is_playing() answers false for it, so to the sound code
    // every sound seems to have ended at once.
    VoiceId play(Player, const std::string&, float, float, bool) override { return 1; }
    bool is_playing(VoiceId) const override { return false; }
    void set_voice_volume(VoiceId, float) override {}
    void stop(VoiceId) override {}
};

// What the options asked of the window.
struct Screen : SettingsDisplay {
    // The start values differ from what the test expects later (true, 1280x720, 60), so a check
    // passes only if the matching setter was really called.
    bool fullscreen = false;
    int width = 0;
    int height = 0;
    int fps = -1;
    FontSizes fonts;
    void set_fullscreen(bool on) override { fullscreen = on; }
    void set_windowed_size(int w, int h) override {
        width = w;
        height = h;
    }
    void set_fps_limit(int limit) override { fps = limit; }
    void set_font_sizes(const FontSizes& sizes) override { fonts = sizes; }
};

// The parameter is the way of input. GoogleTest builds a new fixture for each run, so the mouse
// run and the controller run each start from their own data directory.
class OptionsScreen : public ::testing::TestWithParam<test_support::Way> {
protected:
    // The first game is local to this method and is gone before the test body starts a second one
    // on the same directory, so the name reaches that game only through the saved profile. A
    // failed ASSERT here keeps the test body from running.
    void SetUp() override {
        // A named player, so that the menu asks for no name.
        ShippedGame first(data.path());
        ASSERT_TRUE(first.context && first.renderer);
        PlayerProfile& profile = first.services->player_profile();
        profile.set_player_name("Ada");
        ASSERT_TRUE(profile.save_to_file());
    }

    test_support::TempDir data;
};

// Reports a control of another type as a test failure. It uses EXPECT because GoogleTest's ASSERT
// macros need a function that returns void.
template <typename T>
T& as(engine::Control* control) {
    auto* typed = dynamic_cast<T*>(control);
    EXPECT_NE(typed, nullptr);
    return *typed;
}

TEST_P(OptionsScreen, EveryRowActsAtOnceAndBackSavesThemAll) {
    // Declared before the game, which is handed its address, so that it is destroyed after the
    // game.
    Buses buses;
    ShippedGame g(data.path(), ShippedGame::SEED, {}, [&buses](Services::Options& o) { o.audio = &buses; });
    Screen screen;
    Settings& settings = g.services->settings();
    // The display is attached to a game that is already built, and Screen starts with fullscreen
    // false, so the fullscreen check below needs a set_fullscreen(true) from here on.
    settings.attach_display(&screen);
    SoundManager& sound = g.services->sound_manager();
    // A count and not a flag, so that one press on the check box that fired the signal twice would
    // be caught.
    int blur_changes = 0;
    engine::Connection blur = settings.background_blur_changed.connect([&](bool) { ++blur_changes; });
    std::unique_ptr<Hands> hands = GetParam().hands();
    const bool mouse = hands->is_mouse();
    ASSERT_TRUE(g.until([&] { return g.scene<MainMenuScene>() != nullptr; }));
    MainMenuScene& menu = *g.scene<MainMenuScene>();
    g.frames(90);  // the menu has entered
    hands->press(g, *menu.button(MainMenu::Button::OPTIONS));
    ASSERT_NE(menu.options(), nullptr);
    OptionsMenuView& view = *menu.options();
    g.frames(60);  // the panel has entered
    EXPECT_EQ(g.focused(), view.previous_language_button()) << "the controller starts on the language";
    // Fullscreen is the default: no window size while it is on.
    EXPECT_TRUE(screen.fullscreen);
    EXPECT_FALSE(view.row(Row::WINDOW_SIZE)->visible());
    if (mouse) {
        EXPECT_TRUE(engine::testing::matches_golden(g.look(), "options_menu"));
    }

    // The volumes, on their buses.
    hands->slide(g, *view.list(), as<engine::Slider>(view.control(Row::SOUND_VOLUME)), -2);
    hands->slide(g, *view.list(), as<engine::Slider>(view.control(Row::MUSIC_VOLUME)), -3);
    EXPECT_LT(sound.sfx_volume(), 0.45);
    EXPECT_LT(sound.music_volume(), sound.sfx_volume());
    EXPECT_FLOAT_EQ(buses.db[AudioOutput::Player::SFX], SoundManager::volume_to_db(sound.sfx_volume()));
    // The interface sounds have no row of their own here: their bus has to follow the effects
    // volume.
    EXPECT_FLOAT_EQ(buses.db[AudioOutput::Player::UI], SoundManager::volume_to_db(sound.sfx_volume()));
    EXPECT_FLOAT_EQ(buses.db[AudioOutput::Player::MUSIC], SoundManager::volume_to_db(sound.music_volume()));
    if (!mouse) {
        EXPECT_NEAR(sound.sfx_volume(), 0.3, 1e-9) << "the controller moves the volumes by tenths";
        EXPECT_NEAR(sound.music_volume(), 0.2, 1e-9);
    }

    // The language: German, then Japanese with its smaller fonts, then German again. A text
    // shown all along (on the main menu below) is measured again in each.
    const SettingsDisplay::FontSizes standard;
    // The probe belongs to the menu and not to the options panel, so it shows that the font change
    // reaches beyond this screen. It is invisible, which keeps it out of the Japanese golden
    // picture, and its height is read from its layout.
    auto* probe = menu.emplace_child<engine::Label>("Ag");
    probe->set_font_size(Settings::DEFAULT_FONT_SIZE);
    probe->set_visible(false);
    const float standard_height = probe->layout().size().y;
    hands->press(g, *view.next_language_button());
    EXPECT_EQ(settings.active_locale(), "de_DE");
    EXPECT_EQ(view.caption(Row::SOUND_VOLUME)->text(), "Lautstärke der Effekte");
    EXPECT_EQ(view.back_button()->text(), "Zurück");
    EXPECT_EQ(menu.button(MainMenu::Button::PLAY)->text(), settings.translate("Play")) << "the menu below follows";
    // Rules out a missing translation: if translate() merely gave back its key, the check above
    // would pass with the button still in English.
    EXPECT_NE(menu.button(MainMenu::Button::PLAY)->text(), "Play");
    hands->press(g, *view.next_language_button());
    EXPECT_EQ(settings.active_locale(), "ja_JP");
    EXPECT_EQ(screen.fonts.default_size, Settings::CJK_CYRILLIC_FONT_SIZE);
    EXPECT_EQ(view.language_label()->text(), "日本語");
    // Every text of the screens, this one's included, takes the language's sizes.
    EXPECT_FLOAT_EQ(view.theme().font_scale, float(Settings::CJK_CYRILLIC_FONT_SIZE) / Settings::DEFAULT_FONT_SIZE);
    // The height has to shrink by more than a tenth, so a rounding difference cannot pass for the
    // smaller font.
    EXPECT_LT(probe->layout().size().y, standard_height * 0.9f);
    if (mouse) {
        g.frames(30);
        EXPECT_TRUE(engine::testing::matches_golden(g.look(), "options_menu_ja"));
    }
    hands->press(g, *view.previous_language_button());
    EXPECT_EQ(settings.active_locale(), "de_DE");
    // Compares the whole set of sizes with a default-built one, so a size left over from Japanese
    // would fail.
    EXPECT_EQ(screen.fonts, standard);
    EXPECT_FLOAT_EQ(probe->layout().size().y, standard_height);

    // The name override, as the player types it.
    auto& override_field = as<engine::LineEdit>(view.control(Row::NAME_OVERRIDE));
    hands->reveal(g, *view.list(), override_field);
    hands->press(g, override_field);
    g.type("Zed");
    // Read straight after typing, with no confirming key and before Back, so the text has to reach
    // the settings while the field is still being edited.
    EXPECT_EQ(settings.values().name_override, "Zed");
    EXPECT_EQ(settings.get_player_display_name(), "Zed");

    // The check boxes; the backdrop is blurred until the blur is turned off.
    g.look();
    EXPECT_TRUE(view.backdrop()->shows_blur());
    // One press flips each box, and all three are expected off afterwards, so they must start
    // ticked.
    for (Row row : {Row::BACKGROUND_BLUR, Row::UNSPENT_RESOURCES_WARNING, Row::DISCORD_POST}) {
        hands->reveal(g, *view.list(), *view.control(row));
        hands->press(g, *view.control(row));
    }
    EXPECT_FALSE(settings.values().background_blur_enabled);
    EXPECT_EQ(blur_changes, 1);
    g.look();
    EXPECT_FALSE(view.backdrop()->shows_blur()) << "a plain colour without the blur";
    EXPECT_FALSE(settings.values().unspent_resources_warning_enabled);
    EXPECT_FALSE(settings.values().discord_post_enabled);

    // Windowed at the chosen size, then a larger one.
    hands->reveal(g, *view.list(), *view.control(Row::FULLSCREEN));
    hands->press(g, *view.control(Row::FULLSCREEN));
    EXPECT_FALSE(screen.fullscreen);
    EXPECT_EQ(screen.width, 1280);
    EXPECT_EQ(screen.height, 720);
    ASSERT_TRUE(view.row(Row::WINDOW_SIZE)->visible());
    auto& sizes = as<engine::OptionButton>(view.control(Row::WINDOW_SIZE));
    EXPECT_EQ(sizes.item_text(sizes.selected()), "1280x720");
    hands->reveal(g, *view.list(), sizes);
    // The argument is an item index: 2 stands for 1920x1080, and the same index is what the file
    // must hold as window_size_index.
    hands->choose(g, sizes, 2);
    EXPECT_EQ(screen.width, 1920);
    EXPECT_EQ(screen.height, 1080);

    // The frame cap, by the item's limit.
    auto& fps = as<engine::OptionButton>(view.control(Row::FPS_LIMIT));
    EXPECT_EQ(fps.item_text(fps.item_count() - 1), "Max");
    hands->reveal(g, *view.list(), fps);
    // Item 1 is the limit 60. Unlike the window size, the file keeps the limit itself and not the
    // index, so fps_limit is checked against 60 below.
    hands->choose(g, fps, 1);
    EXPECT_EQ(screen.fps, 60);

    // The controller's speed, the opponents, the tooltips' snap and the shake.
    const int sensitivity_before = g.services->gamepad_controls().sensitivity();
    hands->slide(g, *view.list(), as<engine::Slider>(view.control(Row::CONTROLLER_SENSITIVITY)), 2);
    EXPECT_GT(g.services->gamepad_controls().sensitivity(), sensitivity_before);
    // The slider has to change both the live controls and the stored value, and the two must
    // agree.
    EXPECT_EQ(g.services->gamepad_controls().sensitivity(), settings.values().controller_sensitivity);
    hands->reveal(g, *view.list(), *view.control(Row::ANONYMOUS_OPPONENTS));
    hands->press(g, *view.control(Row::ANONYMOUS_OPPONENTS));
    EXPECT_EQ(settings.get_opponent_name("Bob"), settings.translate("Anonymous"));
    hands->slide(g, *view.list(), as<engine::Slider>(view.control(Row::TOOLTIP_SNAP_DURATION)), 2);
    const TooltipManager& tooltips = g.services->tooltip_manager();
    EXPECT_GT(tooltips.options().snap_duration(), 0.5);
    EXPECT_DOUBLE_EQ(tooltips.options().snap_duration(), settings.values().tooltip_snap_duration);
    hands->reveal(g, *view.list(), *view.control(Row::SCREEN_SHAKE));
    hands->press(g, *view.control(Row::SCREEN_SHAKE));
    EXPECT_FALSE(settings.values().screen_shake);

    // Back: the file holds every choice.
    hands->press(g, *view.back_button());
    // After this the menu no longer has the view, so view, sizes, fps and override_field must not
    // be used below. The remaining checks read only the settings, the sound manager and the file.
    g.frames(2);
    EXPECT_EQ(menu.options(), nullptr);
    const FileHelper::LoadResult saved = g.services->file_helper().load(Settings::SAVE_PATH);
    ASSERT_TRUE(saved.ok());
    const auto& file = saved.data;
    // Where a literal is expected, the fallback given to value() differs from it, so a missing key
    // fails as well: window_size_index falls back to 0 while 2 is expected.
    EXPECT_EQ(file.value("locale", ""), "de_DE");
    EXPECT_NEAR(file.value("sfx_volume", 0.0), sound.sfx_volume(), 1e-9);
    EXPECT_NEAR(file.value("music_volume", 0.0), sound.music_volume(), 1e-9);
    EXPECT_EQ(file.value("name_override", ""), "Zed");
    EXPECT_EQ(file.value("background_blur_enabled", true), false);
    EXPECT_EQ(file.value("unspent_resources_warning_enabled", true), false);
    EXPECT_EQ(file.value("discord_post_enabled", true), false);
    EXPECT_EQ(file.value("fullscreen_enabled", true), false);
    EXPECT_EQ(file.value("window_size_index", 0), 2);
    EXPECT_EQ(file.value("fps_limit", 0), 60);
    EXPECT_EQ(file.value("controller_sensitivity", 0), settings.values().controller_sensitivity);
    EXPECT_EQ(file.value("anonymous_opponents_enabled", false), true);
    EXPECT_NEAR(file.value("tooltip_snap_duration", 0.0), settings.values().tooltip_snap_duration, 1e-9);
    EXPECT_EQ(file.value("screen_shake", true), false);
    // screen is declared after the game and so is destroyed before it. Detaching it keeps the
    // settings from holding a pointer to a dead object while the game shuts down.
    settings.attach_display(nullptr);
}

// The game server hears of a changed name override once, when the screen leaves; an
// unchanged one sends nothing.
TEST(OptionsServer, AChangedNameOverrideIsSentOnceOnLeavingAndAnUnchangedOneNever) {
    // One directory holds the server's database, the other the game's files. Both are declared
    // before the server and the game, so they outlive them.
    test_support::TempDir dir;
    test_support::TempDir data;
    test_support::GameServerProcess server{dir.path() / "server.db"};
    ASSERT_TRUE(server.running());
    {
        // This game is started without the server options and ends with the block, so the second
        // one finds the name in the saved profile.
        ShippedGame first(data.path());
        first.services->player_profile().set_player_name("Ada");
        ASSERT_TRUE(first.services->player_profile().save_to_file());
    }
    engine::log::Capture log;
    // Counts over the whole capture and never resets, so the checks compare with the number taken
    // before the first visit.
    const auto updates = [&log] {
        int n = 0;
        for (const auto& r : log.records()) n += r.message.find("Updated player") != std::string::npos;
        return n;
    };
    ShippedGame g(data.path(), ShippedGame::SEED, {}, test_support::with_server(server, data.path()));
    PlatformManager& platform = g.services->platform_manager();
    ASSERT_TRUE(g.until([&] { return g.scene<MainMenuScene>() != nullptr && platform.get_player_id() >= 0; }));
    MainMenuScene& menu = *g.scene<MainMenuScene>();
    // Gives updates sent at start-up time to be logged before the count is taken, or they would be
    // mistaken for the name change.
    g.frames(150);
    const int before = updates();
    // The first pass types a name and the second leaves the field alone. Both expect before + 1:
    // the first adds the one update, the second must add none.
    for (const char* typed : {"Zed", ""}) {
        SCOPED_TRACE(std::string("typed \"") + typed + "\"");
        g.click(menu.button(MainMenu::Button::OPTIONS)->screen_center());
        ASSERT_NE(menu.options(), nullptr);
        OptionsMenuView& view = *menu.options();
        g.frames(60);
        if (*typed) {
            g.click(view.control(Row::NAME_OVERRIDE)->screen_center());
            g.type(typed);
        }
        g.click(view.back_button()->screen_center());
        ASSERT_TRUE(g.until([&] { return menu.options() == nullptr; }, 60));
        g.frames(120);
        // In the second pass this holds at once, because the first pass's update is still counted.
        // The fixed waits before and after it are what give an unwanted further update time to
        // appear.
        ASSERT_TRUE(g.until([&] { return updates() >= before + 1; }, 600));
        g.frames(60);
        EXPECT_EQ(updates(), before + 1);
    }
    // The second visit must not have cleared the name either.
    EXPECT_EQ(g.services->settings().values().name_override, "Zed");
}

// Runs each TEST_P of the fixture once for each way of input, with way_name supplying the suffix
// of the test's name.
INSTANTIATE_TEST_SUITE_P(ByEachInput, OptionsScreen, test_support::both_ways(), test_support::way_name);

}  // namespace
}  // namespace game
