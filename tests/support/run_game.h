/*
 * Wires a game manager, its decks and its files together over a test folder and hands the run
 * recording fakes in place of scene changes and online calls. A test drives the run through Game's
 * manager, then reads what the fakes noted. The fakes start empty in each Game, so after a restart
 * only what was written to the folder can carry over.
 */
#pragma once
// A run over one folder, with the services a run reaches faked where they
// leave the machine: scene changes, the profile, achievements and the server
// are recorded. A second Game over the same folder is a restart.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/squad.h"
#include "game/online/platform_manager.h"
#include "game/run/deck_manager.h"
#include "game/run/file_helper.h"
#include "game/run/game_manager.h"
#include "game/run/run_online.h"
#include "game/run/run_scenes.h"
#include "game/run/user_data.h"
#include "support/release_files.h"
#include "support/run_content.h"
#include "support/temp_dir.h"

namespace test_support {

// All moves go into one list, so a test can check their order as well as their number.
class FakeScenes : public game::RunScenes {
public:
    std::vector<std::string> calls;
    void go_to_shop() override { calls.push_back("shop"); }
    void go_to_battle() override { calls.push_back("battle"); }
    void go_to_main_menu() override { calls.push_back("main menu"); }
};

class FakeOnline : public game::RunOnline {
public:
    std::vector<std::string> stats;
    std::vector<std::string> achievements;
    int start_lives = 3;
    int exp = 0;
    std::vector<int> elo_changes;
    std::vector<int64_t> posts;
    int happy_times = 0;
    // The key is copied into a std::string, so the record stays valid after the caller's text is
    // gone.
    void increase_player_stat(std::string_view key) override { stats.emplace_back(key); }
    void set_achievement(std::string_view name) override { achievements.emplace_back(name); }
    void fill_player(game::Squad& squad, bool ranked) const override {
        squad.player_name = "Ada";
        squad.player_level = 7;
        // The two ratings differ so that a test can tell from the squad which flag was passed.
        squad.elo = ranked ? 1200 : 55;
    }
    int lobby_start_lives() const override { return start_lives; }
    // Amounts are summed here, while change_elo keeps each change apart.
    void add_exp(int amount) override { exp += amount; }
    void change_elo(int change) override { elo_changes.push_back(change); }
    void post_win_to_discord(int64_t squad_id) override { posts.push_back(squad_id); }
    void happy_time() override { ++happy_times; }
};

struct Game {
    // `extend` adds to the content before it is loaded.
    explicit Game(const TempDir& dir, game::BuildFeatures features = {},
                  const std::function<void(game::ContentSet&)>& extend = {})
        : files(release_file_options(dir)), user_data(files), manager(std::move(features), dir.path()) {
        game::ContentSet content = run_content();
        // An empty function counts as false, so the default leaves the content as run_content made
        // it.
        if (extend) extend(content);
        manager.load_data(std::move(content));
        // Held by pointer so that it can be built here, once the content is loaded, rather than in
        // the initializer list.
        decks = std::make_unique<game::DeckManager>(manager, files, user_data);
        decks->load();
        // The run is given addresses of this object's own members, platform being a real,
        // default-constructed manager.
        manager.run().set_services({&files, decks.get(), &scenes, &online, &platform});
    }
    // Members are constructed in declaration order, so files has to come before user_data, which
    // is built from it.
    game::FileHelper files;
    game::UserData user_data;
    game::GameManager manager;
    std::unique_ptr<game::DeckManager> decks;
    FakeScenes scenes;
    FakeOnline online;
    game::PlatformManager platform;
};

}  // namespace test_support
