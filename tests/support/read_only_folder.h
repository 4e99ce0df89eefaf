#pragma once
// Makes a folder refuse new files for as long as it lives: its write bits go,
// and where that does not stop the writer (tests run as root) the folder is
// also marked immutable. `refuses()` tells whether the folder really refuses.

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <system_error>

namespace test_support {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : _folder(std::move(folder)) {
        namespace fs = std::filesystem;
        std::error_code error;
        _permissions = fs::status(_folder, error).permissions();
        fs::permissions(_folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove, error);
        if (!can_write()) return;
        int fd = ::open(_folder.c_str(), O_RDONLY | O_DIRECTORY);
        if (fd < 0) return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            _immutable = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
    }
    ~ReadOnlyFolder() {
        if (_immutable) {
            int fd = ::open(_folder.c_str(), O_RDONLY | O_DIRECTORY);
            int flags = 0;
            if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
                flags &= ~FS_IMMUTABLE_FL;
                ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
            }
            if (fd >= 0) ::close(fd);
        }
        std::error_code error;
        std::filesystem::permissions(_folder, _permissions, error);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    bool refuses() const { return !can_write(); }

private:
    bool can_write() const {
        const std::filesystem::path probe = _folder / ".write-probe";
        {
            std::ofstream out(probe);
            if (!out) return false;
        }
        std::error_code error;
        std::filesystem::remove(probe, error);
        return true;
    }

    std::filesystem::path _folder;
    std::filesystem::perms _permissions = std::filesystem::perms::unknown;
    bool _immutable = false;
};

}  // namespace test_support
