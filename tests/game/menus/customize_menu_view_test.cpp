// The customise menu in the shipped game started through GameApp against our
// local game server, played only by input events at screen positions: once by
// mouse and once by controller, a choice in every tab, the lock tooltips, and
// Back. Afterwards the profile file as the game stored it and the player's
// record on the server both hold the choices, sent in one update.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/media/golden.h"
#include "engine/media/ui/panel_container.h"
#include "game/build_settings.h"
#include "game/menus/customize_menu_view.h"
#include "game/menus/main_menu_scene.h"
#include "game/menus/social_buttons_view.h"
#include "game/online/online_manager.h"
#include "game/online/platform_manager.h"
#include "game/online/player_profile.h"
#include "game/run/file_helper.h"
#include "game/run/settings.h"
#include "game/ui/views/banner_flair_effect.h"
#include "game/ui/views/player_display_view.h"
#include "support/game_server_process.h"
#include "support/hands.h"
#include "support/http_pump.h"
#include "support/shipped_game.h"
#include "support/temp_dir.h"
#include "support/with_server.h"

namespace game {
namespace {

using test_support::Hands;
using test_support::ShippedGame;
using test_support::with_server;
using Tab = CustomizeMenu::Tab;

// What each tab's choice is, in the order of the tab bar.
struct Choice {
    Tab tab;
    // Held as a plain int because each tab has its own enum of types, so the number means
    // something only together with the tab beside it.
    int type;
};
// The test goes one tab forward for each entry after the first, so leaving out or swapping an
// entry makes the check of the current tab fail.
const Choice CHOICES[] = {{Tab::BACKGROUNDS, BackgroundData::DEEP_SEA},
                          {Tab::AVATARS, AvatarData::WIZARD},
                          {Tab::FRAMES, FrameData::BRONZE},
                          {Tab::NAME_COLORS, NameColorData::FROST},
                          {Tab::BANNER_FLAIRS, BannerFlairData::EMBERS}};

// The data folder links the two games of a test: SetUp stores a profile there, and the test body
// starts a second game on the same folder.
class CustomizeScreen : public ::testing::TestWithParam<test_support::Way> {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        // A named player at level 5, without a server yet.
        ShippedGame first(data.path());
        // This game is local to SetUp and is gone when SetUp returns, so only what it saved to
        // files reaches the test body.
        ASSERT_TRUE(first.context && first.renderer);
        first.services->settings().set_name_override("Ada");
        first.services->settings().save_to_file();
        PlayerProfile& profile = first.services->player_profile();
        profile.set_player_name("Ada");
        profile.set_level(5);
        // Both level fields hold 5, so the stored profile shows no level gained since the last
        // run.
        profile.level_before_run = 5;
        ASSERT_TRUE(profile.save_to_file());
    }

    // Relies on the rules' entries and the view's buttons having the same order, as the index
    // found in one is used in the other.
    SelectionButton& button_of(CustomizeMenuView& view, Tab tab, int type) {
        const auto& entries = view.rules().entries(tab);
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].type == type) return *view.buttons(tab)[i];
        }
        // A function that returns a reference cannot use a fatal assertion, so the failure is
        // recorded and the tab's first button stands in. The tab must therefore have at least one
        // button.
        ADD_FAILURE() << "no button of type " << type;
        return *view.buttons(tab).front();
    }

    // Must stay declared before the server: the server's database path is built from it, and
    // members are destroyed in reverse, so the server goes before its folder.
    test_support::TempDir dir;
    test_support::TempDir data;
    test_support::GameServerProcess server{dir.path() / "server.db"};
    engine::HttpClient http;
};

TEST_P(CustomizeScreen, AChoiceInEveryTabReachesTheProfileFileAndTheServerInOneUpdate) {
    engine::log::Capture log;
    // Counts the matching records since the capture began, so a single call proves little; the
    // test compares it with an earlier count.
    const auto updates = [&log] {
        int n = 0;
        for (const auto& r : log.records()) n += r.message.find("Updated player") != std::string::npos;
        return n;
    };
    ShippedGame g(data.path(), ShippedGame::SEED, {}, with_server(server, data.path()));
    std::unique_ptr<Hands> hands = GetParam().hands();
    PlatformManager& platform = g.services->platform_manager();
    PlayerProfile& profile = g.services->player_profile();
    // The player id is waited for as well as the scene, because the record's path below is built
    // from it.
    ASSERT_TRUE(g.until([&] { return g.scene<MainMenuScene>() != nullptr && platform.get_player_id() >= 0; }));
    MainMenuScene& menu = *g.scene<MainMenuScene>();
    g.frames(90);  // the menu has entered
    ASSERT_NE(menu.player_display(), nullptr);
    // The server knows the player by name before the menu opens; an update of joining has landed.
    const std::string player_path = "/player/" + std::to_string(platform.get_player_id());
    const std::vector<std::string> auth = {"Authorization: Basic " + std::string(build_settings::SERVER_AUTH)};
    ASSERT_TRUE(g.until([&] {
        const auto r =
            test_support::http_call(http, engine::HttpRequest::Method::GET, server.http() + player_path, auth);
        return r.is_success() && nlohmann::json::parse(r.body, nullptr, false).value("player_name", "") == "Ada";
    }));
    // Gives a late update from joining time to be logged before the count is taken; otherwise it
    // would later pass for one sent by Back.
    g.frames(60);
    const int updates_before = updates();
    hands->press(g, *menu.button(MainMenu::Button::CUSTOMISE));
    ASSERT_NE(menu.customize_menu(), nullptr);
    CustomizeMenuView& view = *menu.customize_menu();
    EXPECT_EQ(menu.top_layer_container()->layer(), CustomizeMenu::TOP_LAYER_OPEN);
    EXPECT_EQ(g.focused(), view.buttons(Tab::BACKGROUNDS).front()) << "the controller starts on the first arena";
    g.frames(90);  // the panel and its buttons have entered
    // The panel leaves the menu's link row at the bottom left whole.
    {
        // Depth-first search that returns the first match; the flag selects the link row or a
        // panel container. It is a std::function so that it can call itself.
        std::function<const engine::Control*(const engine::Node&, bool)> find = [&](const engine::Node& node,
                                                                                    bool social) {
            const auto* control = dynamic_cast<const engine::Control*>(&node);
            if (control && (social ? dynamic_cast<const SocialButtonsView*>(control) != nullptr
                                   : dynamic_cast<const engine::PanelContainer*>(control) != nullptr))
                return control;
            for (size_t i = 0; i < node.child_count(); ++i)
                if (const auto* found = find(*node.child(i), social)) return found;
            // The cast gives this return the same type as the others, which the deduced return
            // type of a lambda requires.
            return static_cast<const engine::Control*>(nullptr);
        };
        const engine::Control* links = find(menu, true);
        const engine::Control* panel = find(view, false);
        ASSERT_TRUE(links && panel);
        const engine::TextRect a = links->screen_rect(), b = panel->screen_rect();
        // Two rectangles are apart if one ends before the other begins on either axis, and
        // touching edges count as apart. With a at x 0 and 300 wide, b starting at x 300 passes,
        // while at x 299 the other three conditions decide.
        const bool apart = a.position.x + a.size.x <= b.position.x || b.position.x + b.size.x <= a.position.x ||
                           a.position.y + a.size.y <= b.position.y || b.position.y + b.size.y <= a.position.y;
        EXPECT_TRUE(apart) << "the customise panel covers the menu's links";
    }

    for (const Choice& c : CHOICES) {
        SCOPED_TRACE(int(c.tab));
        // The menu opens on the backgrounds, so the first entry needs no step.
        if (c.tab != Tab::BACKGROUNDS) hands->next_tab(g, view.tabs());
        ASSERT_EQ(view.tabs().current_tab(), int(c.tab));
        ASSERT_EQ(view.rules().current_tab(), c.tab);
        if (!hands->is_mouse()) {
            EXPECT_EQ(g.focused(), view.buttons(c.tab).front()) << "a new tab gives the controller its first button";
        }
        // Taken before the press, so the picture shows this tab without its new choice but with
        // those of the earlier tabs made. The picture's name holds the tab's enum value, so
        // renumbering the tabs changes which picture is compared.
        if (hands->is_mouse()) {
            const engine::Image shown = g.look();
            EXPECT_TRUE(
                engine::testing::matches_golden(shown, std::string("customize_tab_") + std::to_string(int(c.tab))));
        }
        SelectionButton& target = button_of(view, c.tab, c.type);
        hands->press(g, target);
        EXPECT_TRUE(target.shows_marker());
        // Together with the target's own marker, a sum of one proves that the previously marked
        // button lost its marker.
        int marked = 0;
        for (SelectionButton* b : view.buttons(c.tab)) marked += b->shows_marker();
        EXPECT_EQ(marked, 1) << "one pressed button per tab";
    }
    EXPECT_EQ(profile.background_type(), BackgroundData::DEEP_SEA);
    EXPECT_EQ(profile.avatar_type(), AvatarData::WIZARD);
    EXPECT_EQ(profile.selected_frame(), FrameData::BRONZE);
    EXPECT_EQ(profile.name_color_type(), NameColorData::FROST);
    EXPECT_EQ(profile.banner_flair_type(), BannerFlairData::EMBERS);
    // The panel above the menu follows every choice at once.
    PlayerDisplayView& panel = *menu.player_display();
    EXPECT_NE(panel.frame().texture(), nullptr);
    EXPECT_EQ(panel.banner_flair().motion(), BannerFlairEffect::Motion::RISE);

    // The arena locked at level 5 stays locked; its lock says the level, by mouse.
    SelectionButton& desert = button_of(view, Tab::BACKGROUNDS, BackgroundData::DESERT);
    if (hands->is_mouse()) {
        engine::TabContainer& tabs = view.tabs();
        const engine::TextRect header = tabs.tab_rect(int(Tab::BACKGROUNDS));
        // The header's rectangle is relative to the tab container, so the container's screen
        // position is added. A container at (100, 50) with a header at (20, 0) of size (120, 40)
        // is clicked at (180, 70).
        g.click(tabs.screen_rect().position + header.position + header.size * 0.5f);
        ASSERT_EQ(view.tabs().current_tab(), int(Tab::BACKGROUNDS));
        // A press on a locked arena must change neither the marker nor the profile, which still
        // holds the choice from the loop.
        g.click(desert.screen_center());
        EXPECT_FALSE(desert.shows_marker());
        EXPECT_EQ(profile.background_type(), BackgroundData::DEEP_SEA);
        g.frames(40);
        EXPECT_EQ(g.services->tooltip_manager().stack_size(), 1u) << "the lock's tooltip";
    }

    // Nothing was sent yet; Back saves and sends once.
    EXPECT_EQ(updates(), updates_before);
    hands->press(g, *view.back_button());
    ASSERT_TRUE(g.until([&] { return updates() > updates_before; }));
    // The wait above ends at the first new update; these extra frames give a second one time to
    // appear, which the exact count would then catch.
    g.frames(30);
    EXPECT_EQ(updates(), updates_before + 1);
    // The menu no longer hands out the view, so the references taken from it are not used past
    // this point.
    EXPECT_EQ(menu.customize_menu(), nullptr);
    EXPECT_EQ(menu.top_layer_container()->layer(), CustomizeMenu::TOP_LAYER_CLOSED);
    EXPECT_EQ(g.focused(), menu.button(MainMenu::Button::CUSTOMISE));

    // Read back only after Back. A missing key gives -1 and so a failed comparison instead of an
    // exception.
    const auto saved = g.services->file_helper().load(PlayerProfile::SAVE_PATH).data;
    EXPECT_EQ(saved.value("background_type", -1), int(BackgroundData::DEEP_SEA));
    EXPECT_EQ(saved.value("avatar_type", -1), int(AvatarData::WIZARD));
    EXPECT_EQ(saved.value("selected_frame", -1), int(FrameData::BRONZE));
    EXPECT_EQ(saved.value("name_color_type", -1), int(NameColorData::FROST));
    EXPECT_EQ(saved.value("banner_flair_type", -1), int(BannerFlairData::EMBERS));

    const auto record =
        test_support::http_call(http, engine::HttpRequest::Method::GET, server.http() + player_path, auth);
    ASSERT_TRUE(record.is_success()) << record.status;
    const nlohmann::json player = nlohmann::json::parse(record.body);
    // The record has its own key names, such as frame where the file has selected_frame. The arena
    // is compared only in the file.
    EXPECT_EQ(player.value("frame", -1), int(FrameData::BRONZE));
    EXPECT_EQ(player.value("avatar", -1), int(AvatarData::WIZARD));
    EXPECT_EQ(player.value("name_color", -1), int(NameColorData::FROST));
    EXPECT_EQ(player.value("banner_flair", -1), int(BannerFlairData::EMBERS));
    // The level set in SetUp, which reached the server through the stored profile.
    EXPECT_EQ(player.value("level", -1), 5);
    if (hands->is_mouse()) {
        EXPECT_TRUE(engine::testing::matches_golden(g.look(), "main_menu_player_panel_flair"));
    }
}

// Each way gets a fresh fixture with its own folders and server, so the second does not start with
// the choices of the first.
INSTANTIATE_TEST_SUITE_P(Ways, CustomizeScreen, test_support::both_ways(), test_support::way_name);

}  // namespace
}  // namespace game
