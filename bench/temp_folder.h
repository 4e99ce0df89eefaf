#pragma once
// A fresh folder under the system's temporary folder for one benchmark's
// files, removed with everything in it at the end; an empty path when none
// could be made.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace bench {

struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ninefold-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
};

}  // namespace bench
