#pragma once
// Starts the real game_server on an ephemeral loopback port over a database
// in a fresh folder, and stops it with the object (or when asked, to test a
// restart). The path of the program comes from the build.

#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/build_paths.h"
#include "support/dev_auth.h"

namespace test_support {

class GameServerProcess {
public:
    // Starts at once; `db` is kept across restarts.
    // `max_open_files` (when above 0) lowers the process's file handle limit, to test running out.
    explicit GameServerProcess(std::filesystem::path db, std::vector<std::string> extra = {}, int max_open_files = 0)
        : _db(std::move(db)), _extra(std::move(extra)), _max_open_files(max_open_files) {
        start();
    }
    ~GameServerProcess() { stop(SIGTERM); }
    GameServerProcess(const GameServerProcess&) = delete;
    GameServerProcess& operator=(const GameServerProcess&) = delete;

    // True once the server listens; the port changes with every start.
    bool start() {
        const std::filesystem::path port_file = _db.string() + ".port";
        const std::filesystem::path dev_auth_file = _db.string() + ".dev_auth";
        std::ofstream(dev_auth_file) << TEST_DEV_AUTH << "\n";
        std::error_code ec;
        std::filesystem::remove(port_file, ec);
        std::vector<std::string> args{test_support::GAME_SERVER_PATH,
                                      "--port",
                                      "0",
                                      "--db",
                                      _db.string(),
                                      "--port-file",
                                      port_file.string(),
                                      "--test-knobs",
                                      "--dev-auth-file",
                                      dev_auth_file.string()};
        args.insert(args.end(), _extra.begin(), _extra.end());
        _pid = ::fork();
        if (_pid == 0) {
            if (_max_open_files > 0) {
                const rlimit limit{static_cast<rlim_t>(_max_open_files), static_cast<rlim_t>(_max_open_files)};
                ::setrlimit(RLIMIT_NOFILE, &limit);
            }
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            std::ifstream in(port_file);
            if (in >> _port && _port > 0) return true;
            int status = 0;
            if (::waitpid(_pid, &status, WNOHANG) == _pid) {
                _pid = -1;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    // SIGKILL stops it as a crash would: nothing is flushed or closed first.
    void stop(int signal_number = SIGTERM) {
        if (_pid <= 0) return;
        ::kill(_pid, signal_number);
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _pid = -1;
        _port = 0;
    }
    bool running() const { return _pid > 0 && _port > 0; }
    int port() const { return _port; }
    pid_t pid() const { return _pid; }
    std::string http() const { return "http://127.0.0.1:" + std::to_string(_port); }
    std::string ws() const { return "ws://127.0.0.1:" + std::to_string(_port); }

private:
    std::filesystem::path _db;
    std::vector<std::string> _extra;
    int _max_open_files = 0;
    pid_t _pid = -1;
    int _port = 0;
};

}  // namespace test_support
