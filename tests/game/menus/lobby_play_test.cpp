// Playing with friends, end to end: our game server on loopback and two
// shipped games offscreen, one played by mouse and one by controller. One
// creates a lobby with a password; the other finds it, is refused with a
// wrong password by name, and joins from the list. Both get ready, the host
// starts, and two rounds are played through the shop and the battle onto
// the end screen's lobby results. The server's records are checked after
// each step, and the list, the overview and the results are golden frames.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/media/golden.h"
#include "game/battle/views/battle_scene.h"
#include "game/build_settings.h"
#include "game/menus/confetti_view.h"
#include "game/menus/deck_menu_view.h"
#include "game/menus/end_screen_view.h"
#include "game/menus/lobby_battle_results_view.h"
#include "game/menus/lobby_list_view.h"
#include "game/menus/lobby_overview_view.h"
#include "game/menus/main_menu_scene.h"
#include "game/online/lobby.h"
#include "game/online/platform_manager.h"
#include "game/online/player_profile.h"
#include "game/run/settings.h"
#include "game/shop/views/level_up_rewards_view.h"
#include "game/shop/views/relic_choice_view.h"
#include "game/shop/views/shop_scene.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "support/game_server_process.h"
#include "support/hands.h"
#include "support/http_pump.h"
#include "support/shipped_game.h"
#include "support/temp_dir.h"
#include "support/with_server.h"

namespace game {
namespace {

using nlohmann::json;
using test_support::Hands;
using test_support::ShippedGame;
using test_support::with_server;

// A named player past the first-run tutorial, whose screens move at once.
void prepare(const std::filesystem::path& data, const std::string& name) {
    // This game is opened only to write its files into the data folder. It is a local, so it is
    // gone before the test opens a second ShippedGame on the same folder and starts from what was
    // saved here.
    ShippedGame first(data);
    Settings& settings = first.services->settings();
    settings.set_name_override(name);
    settings.set_shop_animation_speed(Settings::AnimationSpeed::INSTANT);
    settings.set_battle_animation_speed(Settings::AnimationSpeed::INSTANT);
    settings.set_unspent_resources_warning_enabled(false);
    // The setters above are followed by an explicit save, as are the profile's and the tutorials'
    // below, because the values have to reach the next game through the folder rather than through
    // memory.
    settings.save_to_file();
    PlayerProfile& profile = first.services->player_profile();
    profile.set_player_name(name);
    profile.set_level(3);
    profile.level_before_run = 3;
    ASSERT_TRUE(profile.save_to_file());
    TutorialManager& tutorials = first.services->tutorial_manager();
    tutorials.has_finished_tutorial = true;
    ASSERT_TRUE(tutorials.save_to_file());
}

// Holds what must outlive both games: the server process, its database folder and one data folder
// per player. The games themselves are locals of the test body, so they close before any of this
// is torn down, and the body decides the order in which they sign in.
class LobbyPlay : public ::testing::Test {
protected:
    // The server was already launched by its member initializer, so this only checks that it is up
    // before the two players' folders are filled.
    void SetUp() override {
        ASSERT_TRUE(server.running());
        prepare(data_a.path(), "Ada");
        prepare(data_b.path(), "Bo");
    }

    // Both games go on, frame by frame, until the condition holds.
    // Each game's frames run the other's beside them.
    bool both_until(ShippedGame& a, ShippedGame& b, const std::function<bool()>& done,
                    int max_frames = test_support::MAX_WAIT_FRAMES) {
        (void)b;
        // Only a is driven here. b advances through the beside callback that the test sets on a,
        // so that callback must be in place before the first call, or b would stand still and a
        // wait on its state would run out of frames.
        return a.until(done, max_frames);
    }
    // Asks the server directly, past both games, so a check on the result tests what the server
    // recorded and not what a client believes.
    json game_get(const std::string& path) {
        const auto r = test_support::http_call(http, engine::HttpRequest::Method::GET, server.http() + path,
                                               {"Authorization: Basic " + std::string(build_settings::SERVER_AUTH)});
        // With exceptions switched off, a body that is not JSON gives a discarded value instead of
        // throwing from the parse.
        return json::parse(r.body, nullptr, false);
    }
    // A settled shop: relics and rewards taken, the first offer bought onto the grid's centre.
    void shop_round(ShippedGame& g, Hands& hands, ShippedGame& other, bool buy) {
        // Filled in by the wait's condition below, which looks the scene up afresh on each call
        // and asks is_settled() only once there is one. After the wait it points to the shop that
        // was found.
        ShopScene* shop = nullptr;
        ASSERT_TRUE(both_until(g, other, [&] { return (shop = g.scene<ShopScene>()) && shop->is_settled(); }));
        // Choices can follow one another, so each pass looks again and takes at most one. The loop
        // ends at the first pass that finds no cards, and the bound of six keeps a view that never
        // closes from hanging the test.
        for (int guard = 0; guard < 6; ++guard) {
            // The condition is never true, so this is a plain run of 30 frames for both games,
            // giving a choice view time to appear. The false it returns is expected and ignored.
            both_until(
                g, other, [] { return false; }, 30);
            if (RelicChoiceView* relics = shop->relic_view(); relics && !relics->cards().empty()) {
                hands.press(g, *relics->cards().front());
            } else if (LevelUpRewardsView* rewards = shop->rewards_view(); rewards && !rewards->cards().empty()) {
                hands.press(g, *rewards->cards().front());
                g.frames(30);
                // A rewards view still open 30 frames after its card was pressed is answered with
                // a press on squad slot 4, the same slot the bought offer is carried to below.
                if (shop->rewards_view()) hands.press(g, shop->squad_slot(4));
            } else {
                break;
            }
            ASSERT_TRUE(both_until(g, other, [&] { return shop->is_settled(); }));
        }
        // An offer slot can be empty, in which case the round goes on without buying. The
        // character is looked up in the shop's rules, while the dragging uses the views of the
        // same slots.
        if (buy && shop->shop().offer_slots()[0].character) {
            hands.carry(g, shop->offer_slot(0), shop->squad_slot(4));
            ASSERT_TRUE(both_until(g, other, [&] { return shop->is_settled(); }));
            EXPECT_NE(shop->shop().squad_slots()[4].character, nullptr);
        }
        // Returns without waiting for the battle. The other player may still have to shop, so the
        // test waits for the outcome after both turns have ended.
        hands.press(g, shop->end_turn_button());
    }

    // Declared before the server, whose initializer builds its database path from this folder.
    // Members are destroyed in reverse order, so the server goes before the folder its database
    // lies in.
    test_support::TempDir dir;
    test_support::TempDir data_a;
    test_support::TempDir data_b;
    test_support::GameServerProcess server{dir.path() / "server.db"};
    engine::HttpClient http;
};

TEST_F(LobbyPlay, TwoGamesCreateFindJoinReadyStartAndPlayTwoRoundsOntoTheResults) {
    ShippedGame a(data_a.path(), ShippedGame::SEED, {}, with_server(server, data_a.path()));
    // Ada signs in before Bo exists: the server numbers players in the order it meets them, and
    // the host pairs the round's squads by those numbers, so the battles and the frames follow.
    PlatformManager& id_a = a.services->platform_manager();
    // The id stays negative until the sign-in is through. Ada's game is waited on alone, since
    // Bo's does not exist yet.
    ASSERT_TRUE(a.until([&] { return id_a.get_player_id() >= 0; }));
    // A seed of its own, one above Ada's, so the two games do not draw the same random sequence.
    ShippedGame b(data_b.path(), ShippedGame::SEED + 1, {}, with_server(server, data_b.path()));
    test_support::Mouse mouse;
    test_support::Controller pad;
    PlatformManager& id_b = b.services->platform_manager();
    // Whichever is played, the other goes on beside it.
    a.beside = [&b] { b.loop().run_frame(); };
    // Each callback steps the other game's loop directly. Going through frames() or until()
    // instead would run that game's own callback, which would come back here without end.
    b.beside = [&a] { a.loop().run_frame(); };
    ASSERT_TRUE(both_until(a, b, [&] {
        return a.scene<MainMenuScene>() && b.scene<MainMenuScene>() && id_a.get_player_id() >= 0 &&
               id_b.get_player_id() >= 0;
    }));
    ASSERT_NE(id_a.get_player_id(), id_b.get_player_id());
    both_until(
        a, b, [] { return false; }, 90);  // the menus have entered
    // These references, and the overviews taken from them later, are used only up to the start of
    // the run. From then on the scenes and views are looked up again through each game.
    MainMenuScene& menu_a = *a.scene<MainMenuScene>();
    MainMenuScene& menu_b = *b.scene<MainMenuScene>();

    // ---- Ada (mouse): Play, With friends, New lobby "Den" with a password ----
    mouse.press(a, *menu_a.button(MainMenu::Button::PLAY));
    ASSERT_NE(menu_a.deck_menu(), nullptr);
    a.frames(40);
    mouse.press(a, *menu_a.deck_menu()->button(DeckMenu::Button::WITH_FRIENDS));
    LobbyListView* list_a = menu_a.deck_menu()->lobby_list();
    ASSERT_NE(list_a, nullptr);
    // The list is filled by a request to the server, so its entries mean something only once
    // filling is over. Here it ends up empty because the server's database is new for this test.
    ASSERT_TRUE(both_until(a, b, [&] { return !list_a->rules().is_filling(); }));
    EXPECT_TRUE(list_a->rules().entries().empty());
    a.frames(40);
    mouse.press(a, *list_a->button(LobbyList::Button::NEW_LOBBY));
    LobbyCreationPopupView* create = list_a->creation_popup();
    ASSERT_NE(create, nullptr);
    a.frames(40);
    // A name is what unlocks the button: it is disabled on an empty form and enabled after "Den",
    // before any password is typed.
    EXPECT_TRUE(create->create_button()->disabled());
    mouse.type_into(a, *create->name_field(), "Den");
    EXPECT_FALSE(create->create_button()->disabled());
    mouse.type_into(a, *create->password_field(), "hush");
    EXPECT_EQ(create->password_field()->shown_text(), std::u32string(4, engine::LineEdit::DEFAULT_SECRET))
        << "the password is masked";
    mouse.press(a, *create->create_button());
    ASSERT_TRUE(both_until(a, b, [&] { return menu_a.lobby_overview() != nullptr; }));
    LobbyOverviewView& over_a = *menu_a.lobby_overview();
    EXPECT_EQ(menu_a.deck_menu()->lobby_list(), nullptr) << "the join closed the list";
    const json listed = game_get("/lobbies");
    ASSERT_EQ(listed.size(), 1u) << listed;
    EXPECT_EQ(listed[0]["lobby_name"], "Den");
    EXPECT_EQ(listed[0]["has_password"], true);
    EXPECT_EQ(listed[0]["player_count"], 1);
    const int64_t lobby_id = listed[0]["id"];
    // The fallback -1 stands in for a missing lobby_id, so a player without a lobby cannot pass
    // for a member of this one.
    EXPECT_EQ(game_get("/lobbies/players/" + std::to_string(id_a.get_player_id())).value("lobby_id", -1), lobby_id);

    // ---- Bo (controller): the list shows Den; a wrong password by name is refused ----
    pad.press(b, *menu_b.button(MainMenu::Button::PLAY));
    ASSERT_NE(menu_b.deck_menu(), nullptr);
    b.frames(40);
    pad.press(b, *menu_b.deck_menu()->button(DeckMenu::Button::WITH_FRIENDS));
    LobbyListView* list_b = menu_b.deck_menu()->lobby_list();
    ASSERT_NE(list_b, nullptr);
    ASSERT_TRUE(both_until(a, b, [&] { return !list_b->rules().is_filling(); }));
    ASSERT_EQ(list_b->rules().entries().size(), 1u);
    // The controller has no pointer, so the list must put the focus somewhere by itself when it
    // opens.
    EXPECT_EQ(b.focused(), list_b->button(LobbyList::Button::REFRESH));
    b.frames(40);
    EXPECT_TRUE(engine::testing::matches_golden(b.look(), "lobby_list"));
    pad.press(b, *list_b->button(LobbyList::Button::JOIN_BY_NAME));
    JoinDirectPopupView* by_name = list_b->join_popup();
    ASSERT_NE(by_name, nullptr);
    b.frames(40);
    EXPECT_EQ(b.focused(), by_name->name_field());
    pad.type_into(b, *by_name->name_field(), "Den");
    pad.type_into(b, *by_name->password_field(), "loud");
    pad.press(b, *by_name->join_button());
    ASSERT_TRUE(both_until(a, b, [&] { return by_name->rules().error_visible(); }));
    EXPECT_EQ(by_name->error_line()->text(), "Couldn't join: the lobby is full or the password is wrong");
    // The refusal must leave no trace on the server. Here -1 is also the fallback, so the check
    // holds both for a record that says -1 and for one without the key.
    EXPECT_EQ(game_get("/lobbies/players/" + std::to_string(id_b.get_player_id())).value("lobby_id", -1), -1);
    pad.press(b, *by_name->cancel_button());
    ASSERT_TRUE(both_until(
        a, b, [&] { return list_b->join_popup() == nullptr; }, 60));

    // ---- Bo joins from the list: the row's join asks for the password, the name filled in ----
    pad.press(b, *list_b->button(LobbyList::Button::REFRESH));
    // The second half of the condition guards the front() below, which needs at least one row.
    ASSERT_TRUE(both_until(a, b, [&] { return !list_b->rules().is_filling() && !list_b->join_buttons().empty(); }));
    pad.press(b, *list_b->join_buttons().front());
    JoinDirectPopupView* from_row = list_b->join_popup();
    ASSERT_NE(from_row, nullptr);
    EXPECT_EQ(from_row->name_field()->text(), "Den");
    EXPECT_TRUE(from_row->password_field()->text().empty());
    b.frames(40);
    pad.type_into(b, *from_row->password_field(), "hush");
    pad.press(b, *from_row->join_button());
    ASSERT_TRUE(both_until(a, b, [&] { return menu_b.lobby_overview() != nullptr; }));
    LobbyOverviewView& over_b = *menu_b.lobby_overview();
    EXPECT_EQ(game_get("/lobbies/players/" + std::to_string(id_b.get_player_id())).value("lobby_id", -1), lobby_id);
    // An entry can be there before its name is, so each side also waits for the name of the other
    // player: index 1 on Ada's screen, index 0 on Bo's. The host comes first on both.
    ASSERT_TRUE(both_until(a, b, [&] {
        return over_a.player_entries().size() == 2 && over_b.player_entries().size() == 2 &&
               !over_a.player_entries()[1]->shown_name().empty() && !over_b.player_entries()[0]->shown_name().empty();
    }));
    EXPECT_EQ(over_a.player_entries()[0]->shown_name(), "Ada");
    EXPECT_EQ(over_a.player_entries()[1]->shown_name(), "Bo");
    EXPECT_EQ(over_b.player_entries()[0]->shown_name(), "Ada");
    EXPECT_TRUE(over_b.button(LobbyOverview::Button::SETTINGS)->disabled()) << "only the host sets the lobby";
    EXPECT_FALSE(over_b.button(LobbyOverview::Button::START)->visible());

    // ---- Ada sets two lives; both get ready; Ada starts ----
    a.frames(40);
    mouse.press(a, *over_a.button(LobbyOverview::Button::SETTINGS));
    LobbySettingsPanelView* panel = over_a.settings_panel();
    ASSERT_NE(panel, nullptr);
    a.frames(40);
    a.click(panel->field(0)->screen_center());
    // The old character has to go before "2" is typed, or the digit would be added to it. The key
    // is held for one frame and then released, as a real key press would be.
    a.loop().push_event(engine::KeyEvent{SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, true});
    a.frames(1);
    a.loop().push_event(engine::KeyEvent{SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, false});
    a.type("2");
    mouse.press(a, *panel->save_button());
    Lobby* lobby_b = b.services->lobby_handle().lobby();
    ASSERT_NE(lobby_b, nullptr);
    // Read from Bo's copy of the lobby, so the wait ends only when Ada's saved change has
    // travelled through the server to the other game.
    ASSERT_TRUE(both_until(a, b, [&] { return lobby_b->settings.start_lives == 2; }));
    pad.press(b, *over_b.button(LobbyOverview::Button::READY));
    ASSERT_TRUE(both_until(a, b, [&] { return over_a.player_entries()[1]->is_ready(); }));
    EXPECT_TRUE(over_a.button(LobbyOverview::Button::START)->disabled()) << "one of two is ready";
    mouse.press(a, *over_a.button(LobbyOverview::Button::READY));
    ASSERT_TRUE(both_until(a, b, [&] { return !over_a.button(LobbyOverview::Button::START)->disabled(); }));
    a.frames(20);
    EXPECT_TRUE(engine::testing::matches_golden(a.look(), "lobby_overview"));
    mouse.press(a, *over_a.button(LobbyOverview::Button::START));
    // Bo presses nothing here: Ada's start alone must bring both games into the shop.
    ASSERT_TRUE(both_until(a, b, [&] { return a.scene<ShopScene>() && b.scene<ShopScene>(); }));
    EXPECT_EQ(game_get("/lobbies/" + std::to_string(lobby_id)).value("lobby_state", -1), 1);
    EXPECT_TRUE(a.game().run().is_custom_lobby());
    EXPECT_TRUE(b.game().run().is_custom_lobby());

    // ---- Two rounds through the shop and the battle onto the end screen ----
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // The players shop one after the other while the game not being played keeps running
        // beside. Only round 1 buys; round 2 fights with the squad as it stands.
        shop_round(a, mouse, b, round == 1);
        shop_round(b, pad, a, round == 1);
        EndScreenView* end_a = nullptr;
        EndScreenView* end_b = nullptr;
        // Both pointers are set before either is tested, and the results are asked for only once
        // both screens exist. The loading indicators must be gone too, since the checks below read
        // entries that arrive from the server.
        ASSERT_TRUE(both_until(a, b, [&] {
            end_a = a.shown<EndScreenView>();
            end_b = b.shown<EndScreenView>();
            return end_a && end_b && end_a->lobby_results() && end_b->lobby_results() &&
                   !end_a->lobby_results()->loading_indicator()->visible() &&
                   !end_b->lobby_results()->loading_indicator()->visible();
        }));
        EXPECT_TRUE(end_a->rules().wins().empty()) << "a lobby game shows no trophies";
        // The count follows the two lives set in the lobby and is the same in both rounds,
        // whatever has been lost by then.
        EXPECT_EQ(end_a->rules().lives().size(), 2u) << "as many lives as the lobby starts with";
        ASSERT_EQ(end_a->lobby_results()->results().size(), 1u) << "one pairing of two players";
        ASSERT_EQ(end_b->lobby_results()->player_entries().size(), 2u);
        const json members = game_get("/lobbies/" + std::to_string(lobby_id) + "/players");
        ASSERT_EQ(members.size(), 2u) << members;
        for (const json& m : members) {
            const int64_t id = m.value("player_id", int64_t{-1});
            // Members are matched by player id rather than by position, so the order of the
            // server's answer does not matter. An id the game does not know makes at() throw and
            // fails the test.
            const Lobby::LobbyPlayer& seen = a.services->lobby_handle().lobby()->lobby_players.at(id);
            EXPECT_EQ(m.value("lives", -1), seen.lives) << "the server's lives are those shown";
        }
        if (round == 2) {
            both_until(
                a, b, [] { return false; }, 60);
            // The results' panel: the bar above follows the server's timing, and debug builds add their log.
            const engine::Image& seen = a.look();
            const auto r = end_a->content()->screen_rect();
            EXPECT_TRUE(engine::testing::matches_golden(
                seen.get_region({static_cast<int>(r.position.x), static_cast<int>(r.position.y),
                                 static_cast<int>(r.size.x), static_cast<int>(r.size.y)}),
                "lobby_results"));
            break;
        }
        Lobby& lobby_a = *a.services->lobby_handle().lobby();
        // Only round 1 gets this far, as round 2 leaves by the break above. A player still alive
        // goes back to the shop, which the next shop_round waits for.
        if (lobby_a.is_game_over()) break;
        if (lobby_a.is_player_alive()) mouse.press(a, *end_a->button(EndScreen::Button::SHOP));
        if (lobby_b->is_player_alive()) pad.press(b, *end_b->button(EndScreen::Button::SHOP));
    }
}

}  // namespace
}  // namespace game
