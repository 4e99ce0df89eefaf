// The leaderboards and the statistics opened from the main menu offscreen, by
// mouse and by controller: the leaderboards against the local game server
// filled with many players, the statistics over a profile with purchases,
// and a golden frame of each.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/scene_tree.h"
#include "engine/media/golden.h"
#include "engine/media/ui/gui.h"
#include "game/menu_logic/menu_fixture.h"
#include "game/menus/leaderboards_view.h"
#include "game/menus/main_menu_scene.h"
#include "game/menus/player_stats_view.h"
#include "game/online/fake_desktop_store.h"
#include "game/online/online_manager.h"
#include "game/online/player_profile.h"
#include "game/run/settings.h"
#include "menu_screen_test.h"
#include "storage.h"
#include "support/game_server_process.h"
#include "support/online_fixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::Vector2;
using Table = Leaderboards::Table;

constexpr uint64_t ME = 76561190000000001ull;
constexpr uint64_t FRIEND = 76561190000000777ull;
constexpr int PLAYERS = 2000;

class MetaScreens : public test_support::MenuScreenTest {
protected:
    void SetUp() override {
        MenuScreenTest::SetUp();
        settings->set_name_override("Ada");
    }
};

// A server database of many store players, some never ranked, the player 20th, a friend on
// top, and names the server keeps as they were sent.
void fill_players(const fs::path& db) {
    std::string error;
    auto storage = server::Storage::open(db.string(), error);
    ASSERT_TRUE(storage) << error;
    ASSERT_TRUE(storage->in_transaction([&] {
        for (int i = 0; i < PLAYERS + PLAYERS / 10; ++i) {
            server::Storage::Player p;
            p.external_provider = "steam";
            p.external_id = std::to_string(76561190000100000ull + static_cast<uint64_t>(i));
            p.player_name = "Player " + std::to_string(i);
            // Even ratings, each once, in a shuffled order; the last ones have not played ranked.
            p.elo = i < PLAYERS ? 5000 + 2 * ((i * 7919) % PLAYERS) : 0;
            if (storage->create_player(p) < 0) return false;
        }
        server::Storage::Player me;
        me.external_provider = "steam";
        me.external_id = std::to_string(ME);
        me.player_name = "Name on the server";
        // Above it the friend and the 18 best of the others: the player stands 20th.
        me.elo = 5000 + 2 * (PLAYERS - 18) - 1;
        server::Storage::Player mate = me;
        mate.external_id = std::to_string(FRIEND);
        mate.player_name = "[color=red]Mate[/color]\n\x01" + std::string(300, 'x');
        mate.elo = 5000 + 2 * PLAYERS + 50;
        return storage->create_player(me) > 0 && storage->create_player(mate) > 0;
    }));
}

TEST_F(MetaScreens, TheLeaderboardsRankTheServersPlayersWithTheOwnRowFourBelowTheTop) {
    test_support::TempDir server_dir;
    fill_players(server_dir.path() / "server.db");
    test_support::GameServerProcess server(server_dir.path() / "server.db");
    ASSERT_TRUE(server.running());
    auto store = std::make_shared<FakeDesktopStore>();
    store->account = ME;
    store->friends = {FRIEND};
    // The store's platform layer under a build of no store of its own, and the local server.
    open_services([&](Services::Options& o) {
        online_at(o, server, server_dir.path(), 10.0);
        o.make_platform = [this, store] {
            PlatformManager::Options po;
            po.features = BuildFeatures{"steam"};
            po.store = store;
            po.tree = &*tree;
            return std::make_unique<PlatformManager>(po);
        };
    });
    ASSERT_TRUE(
        test_support::run_frames_until(*tree, [&] { return services->online_manager().is_connected_to_server(); }));
    settings->set_name_override("Ada");
    auto* scene = tree->root().add_child(std::make_unique<MainMenuScene>(context()));
    frames(60);
    ASSERT_FALSE(scene->button(MainMenu::Button::LEADERBOARDS)->disabled());
    click(*scene->button(MainMenu::Button::LEADERBOARDS));
    LeaderboardsView* boards = scene->leaderboards();
    ASSERT_NE(boards, nullptr);
    // A fast server may have answered already; the note follows the loading either way.
    EXPECT_EQ(boards->loading_shown(), boards->rules().is_loading());
    ASSERT_TRUE(test_support::run_frames_until(*tree, [&] { return !boards->rules().is_loading(); }));
    EXPECT_FALSE(boards->loading_shown());
    frames(60);

    const Leaderboards& rules = boards->rules();
    // The server answers its best rated; the friend leads, the player stands 20th.
    ASSERT_EQ(rules.row_count(Table::ALL), 100);
    const auto& all = rules.list(Table::ALL);
    for (size_t i = 1; i < all.size(); ++i) EXPECT_GE(all[i - 1].elo, all[i].elo) << i;
    EXPECT_EQ(rules.own_row(), 19);
    EXPECT_EQ(all[19].player_name, "Ada") << "the display name stands for the server's";
    EXPECT_TRUE(all[0].is_friend);
    EXPECT_EQ(all[0].player_name, "[color=red]Mate[/...");
    // Rows 16 onward at the top, the own row the fifth shown and marked.
    LeaderboardTable& table = boards->table(Table::ALL);
    EXPECT_EQ(table.first_row(), 15);
    EXPECT_EQ(table.slots()[0].cells[0]->text(), "16.");
    EXPECT_EQ(table.slots()[4].cells[0]->text(), "20.");
    EXPECT_EQ(table.slots()[4].cells[1]->text(), "Ada");
    EXPECT_TRUE(table.scroll_bar_shown());
    // The friends: the friend and the player, best first; nothing to scroll.
    LeaderboardTable& friends = boards->table(Table::FRIENDS);
    ASSERT_EQ(rules.row_count(Table::FRIENDS), 2);
    EXPECT_EQ(friends.slots()[0].cells[0]->text(), "1.");
    EXPECT_EQ(friends.slots()[1].cells[1]->text(), "Ada");
    EXPECT_EQ(friends.slots()[2].cells[1]->text(), "");
    EXPECT_FALSE(friends.scroll_bar_shown());
    EXPECT_TRUE(engine::testing::matches_golden(render(), "leaderboards"));

    // The wheel over the table scrolls it up by rows; the right stick scrolls it down, row by row.
    const Vector2 over = table.slots()[3].panel->screen_center();
    send(engine::MouseMotionEvent{over.x, over.y});
    send(engine::MouseWheelEvent{over.x, over.y, 0, 1});
    frames();
    EXPECT_EQ(table.first_row(), 12);
    EXPECT_EQ(table.slots()[0].cells[0]->text(), "13.");
    send(engine::ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_RIGHTY, 0.8f});
    frames(5);
    send(engine::ControllerAxisEvent{0, SDL_CONTROLLER_AXIS_RIGHTY, 0.0f});
    frames();
    EXPECT_EQ(table.first_row(), 17);
    // The controller's cursor is on Back: A closes the screen and the menu has it again.
    EXPECT_EQ(gui->focused(), boards->back_button());
    pad(SDL_CONTROLLER_BUTTON_A);
    frames();
    EXPECT_EQ(scene->leaderboards(), nullptr);
    EXPECT_EQ(gui->focused(), scene->button(MainMenu::Button::LEADERBOARDS));
    scene->queue_free();
    frames();
}

TEST_F(MetaScreens, TheStatisticsShowTheProfilesCountsAndFilterThemByMouseAndController) {
    GameManager& game = this->game();
    PlayerProfile& profile = this->profile();
    const auto& heroes = game.content().all_characters();
    ASSERT_GE(heroes.size(), 3u);
    auto buy = [&](GameManager::GameMode mode, const CharacterData& hero, int64_t times) {
        game.game_mode = mode;
        PlayerProfile::StatSubject subject;
        subject.character = &hero;
        profile.increase_player_stat(PlayerProfile::BOUGHT_HEROS, subject, times);
    };
    buy(GameManager::GameMode::DEFAULT, *heroes[0], 5);
    buy(GameManager::GameMode::WEEKLY, *heroes[0], 2);
    buy(GameManager::GameMode::CUSTOM, *heroes[1], 3);
    game.game_mode = GameManager::GameMode::DEFAULT;
    profile.increase_player_stat(PlayerProfile::RUNS_PLAYED, 4);
    profile.increase_player_stat(PlayerProfile::TROPHIES_WON, 10);
    profile.set_highest_elo(321);
    auto* scene = tree->root().add_child(std::make_unique<MainMenuScene>(context()));
    frames(60);
    click(*scene->button(MainMenu::Button::STATISTICS));
    PlayerStatsView* stats = scene->statistics();
    ASSERT_NE(stats, nullptr);
    frames(60);
    const int tile = heroes[0]->rarity;
    EXPECT_EQ(stats->filter()->selected(), 3);
    EXPECT_EQ(stats->value_label(PlayerStats::RUNS_PLAYED)->text(), "4");
    EXPECT_EQ(stats->value_label(PlayerStats::COUNTERS)->text(), "3") << "10 trophies in 4 runs";
    EXPECT_EQ(stats->value_label(PlayerStats::COUNTERS + 1)->text(), "321");
    EXPECT_EQ(stats->tile_count(tile)->text(), "7");
    EXPECT_EQ(gui->focused(), stats->back_button());
    EXPECT_TRUE(engine::testing::matches_golden(render(), "player_stats"));

    // The filter by mouse: "Custom" counts only custom decks and hides the profile's totals.
    click(*stats->filter());
    ASSERT_TRUE(stats->filter()->is_open());
    click(*stats->filter()->popup_entries()[1]);
    EXPECT_EQ(stats->rules().filter(), PlayerStats::Filter::CUSTOM);
    EXPECT_EQ(stats->value_label(PlayerStats::RUNS_PLAYED)->text(), "0");
    EXPECT_EQ(stats->value_cell(PlayerStats::COUNTERS + 1)->modulate().a, 0.0f);
    EXPECT_EQ(stats->tile_count(heroes[1]->rarity)->text(), "3");
    if (heroes[1]->rarity != heroes[0]->rarity) {
        EXPECT_EQ(stats->tile_count(tile)->text(), "0");
    }

    // A tile by mouse opens its list, with the bar of the most bought full.
    click(*stats->tile(heroes[1]->rarity));
    DetailedPlayerStatsView* detail = stats->detail();
    ASSERT_NE(detail, nullptr);
    frames(30);
    ASSERT_FALSE(detail->bars().empty());
    EXPECT_EQ(detail->amounts().front()->text(), "3");
    EXPECT_DOUBLE_EQ(detail->bars().front()->ratio(), 1.0);
    if (detail->bars().size() > 1) {
        EXPECT_DOUBLE_EQ(detail->bars()[1]->ratio(), 0.0);
    }
    EXPECT_TRUE(engine::testing::matches_golden(render(), "player_stats_detail"));
    // The detail view keeps the controller: the pad does not reach the screen below, B closes it.
    EXPECT_EQ(gui->focused(), detail->back_button());
    pad(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_TRUE(detail->is_ancestor_of(gui->focused()));
    pad(SDL_CONTROLLER_BUTTON_B);
    frames();
    EXPECT_EQ(stats->detail(), nullptr);
    EXPECT_NE(scene->statistics(), nullptr);
    // The controller walks from Back to a tile and opens it with A.
    gui->set_focus(stats->tile(0));
    pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_NE(stats->detail(), nullptr);
    pad(SDL_CONTROLLER_BUTTON_B);
    frames();
    pad(SDL_CONTROLLER_BUTTON_B);
    frames();
    EXPECT_EQ(scene->statistics(), nullptr);
    EXPECT_EQ(gui->focused(), scene->button(MainMenu::Button::STATISTICS));
    scene->queue_free();
    frames();
}

}  // namespace
}  // namespace game
