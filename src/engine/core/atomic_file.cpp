#include "engine/core/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

// A temporary file written and synced, still open and locked by its writer.
struct Written {
    int fd = -1;
    std::filesystem::path path;
};

// Creates the temporary file beside the target and locks it before anything is
// written. A clean-up that removed it between its creation and the lock leaves
// it without a name; then another is made.
std::optional<Written> write_locked(const std::filesystem::path& target, std::string_view bytes) {
    // Hidden, unique and not ending in the target's extension, so that folder
    // listings by extension never pick a leftover up.
    std::string pattern = (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    pattern += TEMP_SUFFIX;
    constexpr int ATTEMPTS = 5;
    for (int attempt = 0; attempt < ATTEMPTS; ++attempt) {
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        int fd = ::mkostemps(name.data(), static_cast<int>(TEMP_SUFFIX.size()), O_CLOEXEC);
        if (fd < 0) {
            log::error("save", "Could not write {}: {}", target.string(), std::strerror(errno));
            return std::nullopt;
        }
        struct stat status {};
        int error = 0;
        while (::flock(fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                error = errno;
                break;
            }
        }
        if (error == 0 && ::fstat(fd, &status) == 0 && status.st_nlink == 0) {
            ::close(fd);
            continue;
        }
        Written written{fd, std::filesystem::path(name.data())};
        if (error == 0 && (!write_all(fd, bytes) || ::fsync(fd) != 0)) error = errno;
        if (error != 0) {
            log::error("save", "Could not write {}: {}", target.string(), std::strerror(error));
            ::unlink(written.path.c_str());
            ::close(fd);
            return std::nullopt;
        }
        return written;
    }
    log::error("save", "Could not write {}: its temporary files were removed while being made", target.string());
    return std::nullopt;
}

bool rename_over(const std::filesystem::path& temporary, const std::filesystem::path& target) {
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        log::error("save", "Could not replace {}: {}", target.string(), std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    sync_folder(target.parent_path());
    return true;
}

// Removes a leftover unless its writer still holds it; true when removed.
bool remove_unheld(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    bool removed = false;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // Still the file we locked under that name: not renamed into a save meanwhile.
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && S_ISREG(named.st_mode) &&
            opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
            removed = ::unlink(path.c_str()) == 0;
        }
    }
    ::close(fd);
    return removed;
}

}  // namespace

std::optional<std::filesystem::path> AtomicFile::write_temporary(const std::filesystem::path& target,
                                                                 std::string_view bytes) {
    std::optional<Written> written = write_locked(target, bytes);
    if (!written) return std::nullopt;
    if (::close(written->fd) != 0) {
        log::error("save", "Could not write {}: {}", target.string(), std::strerror(errno));
        ::unlink(written->path.c_str());
        return std::nullopt;
    }
    return written->path;
}

bool AtomicFile::commit(const std::filesystem::path& temporary, const std::filesystem::path& target) {
    return rename_over(temporary, target);
}

bool AtomicFile::write(const std::filesystem::path& target, std::string_view bytes) {
    std::optional<Written> written = write_locked(target, bytes);
    if (!written) return false;
    // Locked until it has its final name.
    const bool replaced = rename_over(written->path, target);
    ::close(written->fd);
    return replaced;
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
        if (remove_unheld(it->path())) ++removed;
    }
    if (removed > 0) log::info("save", "Removed {} temporary files of unfinished saves", removed);
    return removed;
}

}  // namespace engine
