/*
 * Finds a data folder by listing the possible places in order and taking the first that is a
 * directory. from_build gathers the paths, candidates turns them into a list without touching the
 * candidates on disk, and find does the testing. Nothing is remembered between calls.
 */
#include "game/install_paths.h"

#include <system_error>

#include "game/build_settings.h"

namespace game {

namespace {

// Resolves links in the part of the path that exists; on an error the path is used as given.
std::filesystem::path canonical_or_self(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path out = std::filesystem::weakly_canonical(path, error);
    return error ? path : out;
}

// Compares whole path parts: /a/build2 seen from /a/build is "../build2", so it is outside, while
// the folder itself gives "." and counts as inside.
bool is_inside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    if (folder.empty()) return false;
    const std::filesystem::path relative = canonical_or_self(path).lexically_relative(canonical_or_self(folder));
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

InstallPaths::Layout InstallPaths::from_build() {
    Layout layout;
    std::error_code error;
    // On failure the path stays empty, and candidates then skips the places beside the program.
    layout.executable = std::filesystem::read_symlink("/proc/self/exe", error);
    layout.build_dir = std::filesystem::path(build_settings::BUILD_DIR);
    layout.build_content = std::filesystem::path(build_settings::CONTENT_DIR);
    layout.build_assets = std::filesystem::path(build_settings::ASSETS_DIR);
    layout.data_from_executable = {std::filesystem::path(build_settings::DATA_FROM_GAMES_DIR),
                                   std::filesystem::path(build_settings::DATA_FROM_TOOLS_DIR)};
    layout.installed_data = std::filesystem::path(build_settings::INSTALLED_DATA_DIR);
    return layout;
}

std::vector<std::filesystem::path> InstallPaths::candidates(const Layout& layout, const std::string& folder) {
    std::vector<std::filesystem::path> out;
    // Beside the program first: an install prefix may lie inside a build tree too.
    if (!layout.executable.empty()) {
        for (const auto& relative : layout.data_from_executable) {
            out.push_back((layout.executable.parent_path() / relative / folder).lexically_normal());
        }
    }
    if (is_inside(layout.executable, layout.build_dir)) {
        out.push_back(folder == "assets" ? layout.build_assets : layout.build_content);
    }
    if (!layout.installed_data.empty()) out.push_back(layout.installed_data / folder);
    return out;
}

std::filesystem::path InstallPaths::find(const Layout& layout, const std::string& folder) {
    for (const auto& candidate : candidates(layout, folder)) {
        std::error_code error;
        // With the error code, a place that cannot be examined is passed over instead of throwing.
        if (std::filesystem::is_directory(candidate, error)) return candidate;
    }
    return {};
}

}  // namespace game
