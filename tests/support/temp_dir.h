/*
 * Owns a directory from construction to destruction; copying is deleted so that two objects cannot
 * remove the same folder. The static read() and write() take whole paths, so a caller joins a name
 * to the folder with operator/ first.
 */
#pragma once
// A fresh folder for one test, removed with everything in it afterwards.

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace test_support {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ninefold-test-XXXXXX").string();
        // mkdtemp writes the chosen characters over the X's, so it needs a writable buffer that
        // ends in a null.
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (::mkdtemp(name.data()) == nullptr) std::abort();
        _path = name.data();
    }
    ~TempDir() {
        // With an error code a failed removal is ignored; an exception leaving a destructor would
        // end the test program.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& p) const { return _path / p; }

    // Names of everything directly inside `folder` (relative to this one), sorted.
    std::vector<std::string> list(const std::filesystem::path& folder = {}) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(_path / folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::string read(const std::filesystem::path& p) {
        // A file that cannot be opened reads as an empty string, the same as an empty file.
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void write(const std::filesystem::path& p, const std::string& bytes) {
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

private:
    std::filesystem::path _path;
};

}  // namespace test_support
