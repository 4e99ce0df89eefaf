#pragma once
// The per-user data folder and where one of its files lives for this build:
// debug builds keep their files below "debug", and on the desktop store each
// account has a sub-folder named by its numeric id.

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace engine {

class DataFolder {
public:
    static constexpr std::string_view DEBUG_FOLDER = "debug";

    // `base` is the per-user folder itself (tests pass a temporary one).
    DataFolder(std::filesystem::path base, bool debug_build);

    // $XDG_DATA_HOME/<app_name>, else ~/.local/share/<app_name>; empty when
    // neither variable gives an absolute folder.
    static std::filesystem::path default_base(std::string_view app_name);

    const std::filesystem::path& base() const { return _base; }
    bool is_debug_build() const { return _debug_build; }

    // The folder this build's files go to: the base, then "debug" in debug
    // builds, then the account id when it is not 0.
    std::filesystem::path root(uint64_t account_id) const;

    // Where `path` is stored. A relative path names a file of the per-user
    // folder and is placed below root(); an absolute path is returned as it
    // is. In debug builds a relative path that already holds "debug" is only
    // placed below the base, with a warning, so that it is never moved twice.
    std::filesystem::path real_path(std::string_view path, uint64_t account_id) const;

private:
    std::filesystem::path _base;
    bool _debug_build;
};

}  // namespace engine
