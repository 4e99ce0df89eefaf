#pragma once
// Where the game's content and assets are. Installed, they sit in the data folder, found from
// the executable's own folder (so that a moved install still works); a program run from its
// build tree takes the source tree's folders; anything else looks in the configured prefix.

#include <filesystem>
#include <string>
#include <vector>

namespace game {

class InstallPaths {
public:
    struct Layout {
        // The running program.
        std::filesystem::path executable;
        // The build tree it was built in, and the folders it uses there.
        std::filesystem::path build_dir;
        std::filesystem::path build_content;
        std::filesystem::path build_assets;
        // The installed data folder, relative to the folders the programs are installed in.
        std::vector<std::filesystem::path> data_from_executable;
        // The installed data folder below the install prefix.
        std::filesystem::path installed_data;
    };
    // The build's layout with this process's executable.
    static Layout from_build();

    // The folder ("content" or "assets") where this program finds it, empty when none holds it.
    static std::filesystem::path find(const Layout& layout, const std::string& folder);
    static std::filesystem::path find(const std::string& folder) { return find(from_build(), folder); }
    // The places find looks in, in order, for a message when none holds the folder.
    static std::vector<std::filesystem::path> candidates(const Layout& layout, const std::string& folder);
};

}  // namespace game
