#include "game/data/content/content_files.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace game {

std::vector<std::string> ContentFiles::list(const std::filesystem::path& root, const std::string& folder) {
    std::vector<std::string> out;
    std::error_code ec;
    std::filesystem::directory_iterator it(root / folder, ec);
    if (ec) return out;
    for (const auto& entry : it) {
        std::error_code type_ec;
        if (!entry.is_regular_file(type_ec) || entry.path().extension() != ".json") continue;
        out.push_back(folder + "/" + entry.path().filename().generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<nlohmann::json> ContentFiles::read(const std::filesystem::path& root, const std::string& file,
                                                 ContentIssues& issues) {
    const auto path = root / file;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        issues.add(file, "", fmt::format("cannot read the file: {}", ec.message()));
        return std::nullopt;
    }
    if (size > MAX_FILE_SIZE) {
        issues.add(file, "", fmt::format("file of {} bytes is larger than the {} a record may take", size, MAX_FILE_SIZE));
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        issues.add(file, "", "cannot read the file");
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::exception& e) {
        std::string message = e.what();
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        if (auto end = message.find("] "); message.starts_with("[json.exception") && end != std::string::npos) {
            message.erase(0, end + 2);
        }
        issues.add(file, "", "not valid JSON: " + message);
        return std::nullopt;
    }
}

}  // namespace game
