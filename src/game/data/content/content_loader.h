#pragma once
// Loads every content group from the content folder in two phases: first
// every file of every group is parsed and checked against its key table,
// then references between records are resolved and duplicates refused. A
// broken file is left out with its message; loading itself never fails.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/data/content/content_classes.h"
#include "game/data/content/content_issues.h"
#include "game/data/content/content_set.h"
#include "game/data/content/key_description.h"

namespace game {

class ContentLoader {
public:
    explicit ContentLoader(const ContentClasses& classes) : _classes(classes) {}

    ContentSet load(const std::filesystem::path& root, ContentIssues& issues) const;

    // The key table of every record kind and registered class, by name.
    std::vector<std::pair<std::string, std::vector<KeyDescription>>> describe() const;

private:
    const ContentClasses& _classes;
};

}  // namespace game
