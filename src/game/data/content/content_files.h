#pragma once
// Finding and reading the record files of one content folder.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/content/content_issues.h"

namespace game {

class ContentFiles {
public:
    // A record file may not be larger than this.
    static constexpr uintmax_t MAX_FILE_SIZE = 1 << 20;

    // The .json files directly inside root/folder, as paths relative to root
    // ("cosmetics/avatars/doc.json"), sorted; empty when the folder is missing.
    static std::vector<std::string> list(const std::filesystem::path& root, const std::string& folder);
    // The parsed file; none (with the reason in `issues`) when it cannot be read or parsed.
    static std::optional<nlohmann::json> read(const std::filesystem::path& root, const std::string& file,
                                              ContentIssues& issues);
    // The parsed text of `file`; none (with the reason in `issues`) when it is not JSON or gives a key twice.
    static std::optional<nlohmann::json> parse(std::string_view text, const std::string& file, ContentIssues& issues);
};

}  // namespace game
