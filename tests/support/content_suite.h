#pragma once
// The game's own content folder, loaded once for the whole test program and
// shared by the suites that fight or walk real heroes.

#include <filesystem>

#include "game/data/content/content_classes.h"
#include "game/data/content/content_loader.h"
#include "support/build_paths.h"

namespace test_support {

inline const game::ContentSet& game_content_set() {
    // The classes first, so that they outlive the set read through them.
    static const game::ContentClasses classes = game::ContentClasses::standard();
    static const game::ContentSet set = [] {
        game::ContentIssues issues;
        return game::ContentLoader(classes).load(std::filesystem::path(test_support::SOURCE_DIR) / "content", issues);
    }();
    return set;
}

}  // namespace test_support
