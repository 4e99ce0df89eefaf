#pragma once
// The game's own content folder loaded into a game service, and a tooltip
// manager reading it, for tests that walk real content.

#include <filesystem>
#include <memory>

#include "game/data/content/content_classes.h"
#include "game/data/content/content_loader.h"
#include "game/run/game_manager.h"
#include "game/ui/tooltip_manager.h"
#include "support/build_paths.h"

namespace test_support {

inline std::unique_ptr<game::GameManager> game_with_content() {
    const auto dir = std::filesystem::path(test_support::SOURCE_DIR) / "content";
    auto game = std::make_unique<game::GameManager>(game::BuildFeatures{}, dir);
    game::ContentIssues issues;
    game::ContentClasses classes = game::ContentClasses::standard();
    game->load_data(game::ContentLoader(classes).load(dir, issues));
    return game;
}

}  // namespace test_support
