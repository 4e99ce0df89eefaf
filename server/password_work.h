#pragma once
// Lobby passwords are hashed and checked with a deliberately slow function, so
// the work runs on threads of its own and its answer comes back on the network
// thread: a flood of password attempts slows only the attempts. At most
// `max_waiting` jobs wait at once; beyond that a job is refused, not queued.

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <boost/asio/io_context.hpp>
#include <boost/asio/thread_pool.hpp>

namespace server {

class PasswordWork {
public:
    struct Options {
        // Threads doing the work; 0 does it at once on the caller's thread (tests).
        size_t threads = 2;
        size_t max_waiting = 64;
        // The hash's cost; the defaults are libsodium's interactive ones.
        unsigned long long ops_limit = 0;
        size_t mem_limit = 0;
    };

    PasswordWork(boost::asio::io_context& io, Options options);
    ~PasswordWork();
    PasswordWork(const PasswordWork&) = delete;
    PasswordWork& operator=(const PasswordWork&) = delete;

    // The stored form of the password (none when hashing failed), handed to `done` on the
    // network thread. False, and `done` never called, when too much work is waiting.
    bool hash(std::string password, std::function<void(std::optional<std::string>)> done);
    // Whether the password matches the stored hash, handed to `done` on the network thread.
    bool verify(std::string stored_hash, std::string password, std::function<void(bool)> done);

private:
    bool _run(std::function<std::function<void()>()> job);

    boost::asio::io_context& _io;
    Options _options;
    std::unique_ptr<boost::asio::thread_pool> _pool;
    std::shared_ptr<std::atomic<size_t>> _waiting = std::make_shared<std::atomic<size_t>>(0);
};

}  // namespace server
