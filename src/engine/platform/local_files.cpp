/*
 * Wraps system calls and the error-code forms of std::filesystem for saved files. The methods
 * share no state; each works from the path it is given. read() tells a missing file from an
 * unreadable one, and move_aside() keeps a damaged file under a new name instead of overwriting
 * it.
 */
#include "engine/platform/local_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool make_folder(const fs::path& path, bool with_parents) {
    std::error_code ec;
    if (with_parents) {
        fs::create_directories(path, ec);
    } else {
        fs::create_directory(path, ec);
    }
    if (ec) {
        log::error("save", "Could not create the folder {}: {}", path.string(), ec.message());
        return false;
    }
    // A folder that already exists sets no error above, so this check decides the answer by what
    // is at the path now.
    return fs::is_directory(path, ec);
}

}  // namespace

LocalFiles::ReadResult LocalFiles::read(const fs::path& path) {
    ReadResult result;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means that a parent in the path is a file, so nothing can be there either; the
        // status is still MISSING.
        if (errno == ENOENT || errno == ENOTDIR) return result;
        result.status = ReadResult::Status::UNREADABLE;
        log::error("save", "Could not open {}: {}", path.string(), std::strerror(errno));
        return result;
    }
    struct stat info {};
    // A folder can be opened for reading too, so the type is checked here, on the open descriptor,
    // which is the very object read below.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        result.status = ReadResult::Status::UNREADABLE;
        log::error("save", "Could not read {}: not a regular file", path.string());
        return result;
    }
    char buffer[16384];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof(buffer));
        if (n < 0) {
            if (errno == EINTR) continue;
            log::error("save", "Could not read {}: {}", path.string(), std::strerror(errno));
            ::close(fd);
            result.status = ReadResult::Status::UNREADABLE;
            // A failure midway must not pass part of a file on as its content.
            result.bytes.clear();
            return result;
        }
        // Zero is the end of the file. An empty file thus gives OK with no bytes, unlike MISSING.
        if (n == 0) break;
        result.bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    result.status = ReadResult::Status::OK;
    return result;
}

bool LocalFiles::is_file(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool LocalFiles::is_dir(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool LocalFiles::remove(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    // Removing what is not there sets no error and counts as success; a folder that still has
    // entries does set one.
    if (ec) {
        log::error("save", "Could not remove {}: error {} ({})", path.string(), ec.value(), ec.message());
        return false;
    }
    return true;
}

bool LocalFiles::create_dir(const fs::path& path) {
    return make_folder(path, false);
}

bool LocalFiles::create_dirs(const fs::path& path) {
    return make_folder(path, true);
}

std::vector<std::string> LocalFiles::list_files(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return names;
    for (const fs::directory_entry& entry : it) {
        std::error_code type_ec;
        // An entry whose type cannot be read is skipped.
        if (entry.is_regular_file(type_ec)) names.push_back(entry.path().filename().string());
    }
    // The system lists entries in no particular order.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<fs::path> LocalFiles::move_aside(const fs::path& path, SystemClock::TimePoint time) {
    const std::string stem = path.filename().string() + ".corrupt-" + SystemClock::file_stamp(time);
    fs::path target = path.parent_path() / stem;
    std::error_code ec;
    // For "a.json" the names tried are "a.json.corrupt-<stamp>", then the same with "-2", "-3" and
    // so on. symlink_status does not follow links, so a dangling link counts as taken; rename
    // would silently replace it.
    for (int n = 2; fs::exists(fs::symlink_status(target, ec)); ++n) {
        target = path.parent_path() / (stem + "-" + std::to_string(n));
    }
    if (::rename(path.c_str(), target.c_str()) != 0) {
        log::error("save", "Could not move {} aside: {}", path.string(), std::strerror(errno));
        return std::nullopt;
    }
    return target;
}

}  // namespace engine
