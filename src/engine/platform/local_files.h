#pragma once
// Plain file-system operations for saved files, without exceptions: every
// failure logs one line and returns a neutral value.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/system_clock.h"

namespace engine {

class LocalFiles {
public:
    struct ReadResult {
        enum class Status { OK, MISSING, UNREADABLE };
        Status status = Status::MISSING;
        std::string bytes;
    };

    // The whole file; MISSING silently when nothing is there, UNREADABLE (with
    // one logged line) when something is there but cannot be read.
    static ReadResult read(const std::filesystem::path& path);

    static bool is_file(const std::filesystem::path& path);
    static bool is_dir(const std::filesystem::path& path);
    // Removes the file or empty folder; true when nothing is left there.
    static bool remove(const std::filesystem::path& path);
    // Creates one folder level (its parent must exist); true when it exists afterwards.
    static bool create_dir(const std::filesystem::path& path);
    // Creates the folder and every missing parent.
    static bool create_dirs(const std::filesystem::path& path);
    // Names of the regular files directly inside the folder, sorted.
    static std::vector<std::string> list_files(const std::filesystem::path& folder);

    // Renames the file to "<name>.corrupt-<time>" beside it (a counter is added
    // when that name is taken); the new path, or none when the rename failed.
    static std::optional<std::filesystem::path> move_aside(const std::filesystem::path& path,
                                                           SystemClock::TimePoint time);
};

}  // namespace engine
