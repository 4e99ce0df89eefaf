#pragma once
// The menus over a run in a temporary folder: the run's services as the run
// tests have them, a profile, and scene changes, music and rating changes recorded.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/data/content/content_classes.h"
#include "game/data/content/content_issues.h"
#include "game/data/content/content_loader.h"
#include "game/menu_logic/menu_context.h"
#include "game/menu_logic/menu_scenes.h"
#include "game/online/player_profile.h"
#include "game/run/deck_manager.h"
#include "support/build_paths.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

namespace test_support {

// The game's own content in place of the test content, for a MenuGame.
inline void real_content(game::ContentSet& content) {
    game::ContentIssues issues;
    content = game::ContentLoader(game::ContentClasses::standard())
                  .load(std::filesystem::path(test_support::SOURCE_DIR) / "content", issues);
}

class FakeMenuScenes : public game::MenuScenes {
public:
    std::vector<std::string> calls;
    void go_to_shop() override { calls.push_back("shop"); }
    void go_to_battle() override { calls.push_back("battle"); }
    void go_to_main_menu() override { calls.push_back("main_menu"); }
    void quit_game() override { calls.push_back("quit"); }
};

class FakeMusic : public game::MenuMusic {
public:
    std::vector<std::string> calls;
    void play_music(std::string_view track) override { calls.push_back("play " + std::string(track)); }
    void fade_out_music() override { calls.push_back("fade"); }
    void stop_music() override { calls.push_back("stop"); }
};

struct MenuGame {
    explicit MenuGame(game::BuildFeatures features = {}, const std::function<void(game::ContentSet&)>& extend = {})
        : run(dir, std::move(features), extend), profile(run.files, run.manager, &run.platform) {
        run.platform.attach_profile(&profile);
        profile.load_from_file();
        // The run's own scene changes are recorded with the menus'.
        run.manager.run().set_services({&run.files, run.decks.get(), &scenes, &run.online, &run.platform});
    }
    game::MenuContext context() {
        game::MenuContext c{run.manager};
        c.profile = &profile;
        c.platform = &run.platform;
        c.run_online = &run.online;
        c.decks = run.decks.get();
        c.scenes = &scenes;
        c.music = &music;
        return c;
    }
    game::GameManager& game() { return run.manager; }

    TempDir dir;
    Game run;
    game::PlayerProfile profile;
    FakeMenuScenes scenes;
    FakeMusic music;
};

// A custom deck of the first built-in deck's heroes, saved under a title.
inline game::DeckManager::DeckPtr saved_custom_deck(MenuGame& g, const std::string& title) {
    auto deck = std::make_shared<game::Deck>(*g.run.decks->builtin_decks().front());
    deck->title = title;
    deck->is_custom = true;
    deck->category = std::string(game::Deck::CATEGORY_CUSTOM);
    EXPECT_TRUE(g.run.decks->save_custom_deck(deck));
    return deck;
}

}  // namespace test_support
