#include "engine/platform/data_folder.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine {

DataFolder::DataFolder(std::filesystem::path base, bool debug_build)
    : _base(std::move(base)), _debug_build(debug_build) {}

std::filesystem::path DataFolder::default_base(std::string_view app_name) {
    // The XDG rules ignore relative values.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / app_name;
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
        return std::filesystem::path(home) / ".local" / "share" / app_name;
    }
    return {};
}

std::filesystem::path DataFolder::root(uint64_t account_id) const {
    std::filesystem::path folder = _base;
    if (_debug_build) folder /= DEBUG_FOLDER;
    if (account_id != 0) folder /= std::to_string(account_id);
    return folder;
}

std::filesystem::path DataFolder::real_path(std::string_view path, uint64_t account_id) const {
    std::filesystem::path p(path);
    if (p.is_absolute()) return p;
    if (_debug_build && path.find(DEBUG_FOLDER) != std::string_view::npos) {
        log::warning("save", "Your path already contains 'debug', something is probably wrong");
        return _base / p;
    }
    return root(account_id) / p;
}

}  // namespace engine
