// The shop of an online lobby on the real screen: the round's clock at the
// top and the lobby's players, connected ones first, each group by lives.

#include <gtest/gtest.h>

#include "engine/media/golden.h"
#include "game/shop/views/lobby_game_end_view.h"
#include "game/ui/views/game_state_player_entry.h"
#include "shop_scene_fixture.h"

namespace game::shop_scene_test {
namespace {

// The lobby as the shop sees it: a clock, players and nothing sent anywhere.
class StandInLobby : public ShopLobby {
public:
    // Stays at -1 in a test that sets no clock, as the one about the game's end does.
    int64_t ms = -1;
    std::vector<Member> members;
    int64_t get_ms_until_end_of_round() const override { return ms; }
    bool has_submitted_round() const override { return false; }
    bool gets_life_back() const override { return false; }
    void submit_round(const Squad&) override {}
    // Returns a copy, so a test that edits `members` later changes nothing in a list fetched
    // earlier. Each call gives the players as they stand at that moment.
    std::vector<Member> lobby_players() const override { return members; }
};

ShopLobby::Member member(std::string name, int lives, bool connected, int frame = FrameData::NONE) {
    ShopLobby::Member m;
    m.player_name = std::move(name);
    m.lives = lives;
    m.is_connected_to_lobby = connected;
    m.frame = frame;
    return m;
}

class ShopLobbyScene : public ShopSceneTest {
protected:
    // Fill `lobby` before calling this, since the screen is built and settled here. The scene gets
    // the address of the fixture's own lobby, so a test can still change it and emit its signals
    // afterwards.
    ShopScene& open_lobby_shop() {
        services->game_manager().run().start_new_game(1, GameState::GameMode::CustomLobby);
        ShopScene::Options options;
        options.lobby = &lobby;
        scene = tree.root().add_child(std::make_unique<ShopScene>(context(), options));
        settle();
        return *scene;
    }
    // Walks the tree afresh on each call. Don't keep the pointers across an update of the lobby,
    // which replaces the entries.
    std::vector<GameStatePlayerEntry*> entries() const {
        std::vector<GameStatePlayerEntry*> found;
        collect(*scene->lobby_player_list(), found);
        return found;
    }
    // Adds a node before its children and takes the children in order, so the result follows the
    // order of the list from first to last.
    static void collect(engine::Node& node, std::vector<GameStatePlayerEntry*>& found) {
        if (auto* entry = dynamic_cast<GameStatePlayerEntry*>(&node)) found.push_back(entry);
        for (size_t i = 0; i < node.child_count(); ++i) collect(*node.child(i), found);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> shown;
        for (const auto* entry : entries()) shown.push_back(entry->shown_name());
        return shown;
    }

    StandInLobby lobby;
};

TEST_F(ShopLobbyScene, ThePlayersStandConnectedFirstEachByLives) {
    // 65'000 ms is one minute and five seconds, which the clock below must show as 01:05.
    lobby.ms = 65'000;
    lobby.members = {member("Ada", 2, true), member("Brom", 5, false), member("Cid", 4, true), member("Dara", 1, true)};
    open_lobby_shop();
    ASSERT_NE(scene->lobby_player_list(), nullptr);
    // Brom has the most lives, 5, yet comes last because connection counts before lives. The
    // connected three follow by lives: 4, 2, 1.
    EXPECT_EQ(names(), (std::vector<std::string>{"Cid", "Ada", "Dara", "Brom"}));
    const auto list = entries();
    EXPECT_EQ(list[0]->lives_label()->text(), "4");
    EXPECT_FALSE(list[0]->disconnected_icon()->visible());
    // The player who left is dimmed, with the mark.
    EXPECT_TRUE(list[3]->disconnected_icon()->visible());
    EXPECT_EQ(list[3]->modulate().r, GameStatePlayerEntry::DISCONNECTED_TINT.r);

    ASSERT_NE(scene->countdown_label(), nullptr);
    EXPECT_EQ(scene->countdown_label()->text(), "01:05");

    // The lobby's news rebuilds the list.
    lobby.members[1].is_connected_to_lobby = true;
    lobby.game_state_updated.emit();
    frames(2);
    // Now that Brom is connected, his 5 lives put him ahead of 4, 2 and 1.
    EXPECT_EQ(names(), (std::vector<std::string>{"Brom", "Cid", "Ada", "Dara"}));
}

TEST_F(ShopLobbyScene, TheGamesEndLeadsToTheMainMenuByController) {
    lobby.members = {member("Ada", 2, true)};
    open_lobby_shop();
    lobby.game_finished.emit();
    frames(2);
    auto* end = dynamic_cast<LobbyGameEndView*>(scene->popup());
    ASSERT_NE(end, nullptr);
    // The button must hold the focus without any mouse move, or the controller's A would not reach
    // it.
    EXPECT_EQ(gui->focused(), end->main_menu_button());
    pad(SDL_CONTROLLER_BUTTON_A);
    pad(SDL_CONTROLLER_BUTTON_A);
    frames(2);
    // Compares the whole list of calls, so going to the menu twice would fail as well.
    EXPECT_EQ(scenes.calls, std::vector<std::string>{"main menu"});
}

// Adds nothing but a suite name of its own, so the golden picture can be filtered apart from the
// behaviour tests.
class ShopLobbyFrames : public ShopLobbyScene {};

TEST_F(ShopLobbyFrames, TheLobbyShopWithItsClockAndPlayers) {
    lobby.ms = 9'500;
    lobby.members = {member("Ada", 3, true, FrameData::GOLD), member("Brom", 5, false, FrameData::SILVER),
                     member("Cid", 4, true), member("Dara", 1, true, FrameData::KNIGHT)};
    open_lobby_shop();
    // A fixed pointer position and a fixed number of frames keep the picture repeatable.
    move({960, 700});
    frames(30);
    EXPECT_TRUE(engine::testing::matches_golden(render(), "shop_lobby"));
}

}  // namespace
}  // namespace game::shop_scene_test
