#include "engine/core/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine {

namespace {

constexpr std::string_view TEMP_SUFFIX = ".tmp";
constexpr int MAX_FOLDER_DEPTH = 3;

bool write_all(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes the rename itself durable; a failure here loses nothing, so it is not reported.
void sync_folder(const std::filesystem::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::filesystem::path> AtomicFile::write_temporary(const std::filesystem::path& target,
                                                                 std::string_view bytes) {
    // Hidden, unique and not ending in the target's extension, so that folder
    // listings by extension never pick a leftover up.
    std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    pattern += TEMP_SUFFIX;
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkostemps(name.data(), static_cast<int>(TEMP_SUFFIX.size()), O_CLOEXEC);
    if (fd < 0) {
        log::error("save", "Could not write {}: {}", target.string(), std::strerror(errno));
        return std::nullopt;
    }
    std::filesystem::path temporary(name.data());
    int error = 0;
    if (!write_all(fd, bytes) || ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        log::error("save", "Could not write {}: {}", target.string(), std::strerror(error));
        ::unlink(temporary.c_str());
        return std::nullopt;
    }
    return temporary;
}

bool AtomicFile::commit(const std::filesystem::path& temporary, const std::filesystem::path& target) {
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        log::error("save", "Could not replace {}: {}", target.string(), std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    sync_folder(target.parent_path());
    return true;
}

bool AtomicFile::write(const std::filesystem::path& target, std::string_view bytes) {
    std::optional<std::filesystem::path> temporary = write_temporary(target, bytes);
    return temporary && commit(*temporary, target);
}

bool AtomicFile::is_temporary_name(std::string_view name) {
    // "." + at least one character + "." + six letters or digits + ".tmp"
    constexpr size_t UNIQUE = 6;
    if (name.size() < 2 + 1 + UNIQUE + TEMP_SUFFIX.size() || name.front() != '.' || !name.ends_with(TEMP_SUFFIX)) {
        return false;
    }
    const std::string_view unique = name.substr(name.size() - TEMP_SUFFIX.size() - UNIQUE, UNIQUE);
    const bool letters_and_digits = std::all_of(unique.begin(), unique.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    return letters_and_digits && name[name.size() - TEMP_SUFFIX.size() - UNIQUE - 1] == '.';
}

int AtomicFile::remove_leftovers(const std::filesystem::path& folder, std::chrono::seconds keep_younger_than) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    if (ec) return 0;
    const auto oldest_kept = fs::file_time_type::clock::now() - keep_younger_than;
    int removed = 0;
    for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::error_code entry_ec;
        // Saves lie at most three folders down (debug build, account, decks).
        if (it.depth() >= MAX_FOLDER_DEPTH) it.disable_recursion_pending();
        if (!it->is_regular_file(entry_ec) || it->is_symlink(entry_ec)) continue;
        if (!is_temporary_name(it->path().filename().string())) continue;
        const auto changed = it->last_write_time(entry_ec);
        if (entry_ec || changed > oldest_kept) continue;
        if (fs::remove(it->path(), entry_ec)) ++removed;
    }
    if (removed > 0) log::info("save", "Removed {} temporary files of unfinished saves", removed);
    return removed;
}

}  // namespace engine
