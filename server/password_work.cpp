/*
 * Runs each hash or check as a job that returns its answer as a second function: _run does the
 * slow job on a pool thread, then posts the answer to _io, where it calls done. With no pool both
 * run inside the call, so done is called before hash or verify returns.
 */
#include "password_work.h"

#include <sodium.h>

#include <boost/asio/post.hpp>

namespace server {

PasswordWork::PasswordWork(boost::asio::io_context& io, Options options) : _io(io), _options(options) {
    if (_options.ops_limit == 0) _options.ops_limit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
    if (_options.mem_limit == 0) _options.mem_limit = crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (_options.threads > 0) _pool = std::make_unique<boost::asio::thread_pool>(_options.threads);
}

PasswordWork::~PasswordWork() {
    // Jobs use this and _io, so the pool must finish them before the members go.
    if (_pool) _pool->join();
}

bool PasswordWork::_run(std::function<std::function<void()>()> job) {
    if (!_pool) {
        job()();
        return true;
    }
    // fetch_add gives the count before this job, running ones included: with max_waiting 64, the
    // 64th sees 63 and enters, the 65th sees 64 and is refused.
    if (_waiting->fetch_add(1) >= _options.max_waiting) {
        _waiting->fetch_sub(1);
        return false;
    }
    boost::asio::post(*_pool, [this, waiting = _waiting, job = std::move(job)] {
        std::function<void()> answer = job();
        waiting->fetch_sub(1);
        boost::asio::post(_io, std::move(answer));
    });
    return true;
}

bool PasswordWork::hash(std::string password, std::function<void(std::optional<std::string>)> done) {
    const auto ops = _options.ops_limit;
    const auto mem = _options.mem_limit;
    return _run([password = std::move(password), done = std::move(done), ops, mem]() -> std::function<void()> {
        char stored[crypto_pwhash_STRBYTES];
        std::optional<std::string> result;
        if (crypto_pwhash_str(stored, password.data(), password.size(), ops, mem) == 0) result = std::string(stored);
        return [done, result] { done(result); };
    });
}

bool PasswordWork::verify(std::string stored_hash, std::string password, std::function<void(bool)> done) {
    return _run([stored_hash = std::move(stored_hash), password = std::move(password),
                 done = std::move(done)]() -> std::function<void()> {
        // The cost is read from the stored hash, so hashes made with other limits still verify.
        const bool match = crypto_pwhash_str_verify(stored_hash.c_str(), password.data(), password.size()) == 0;
        return [done, match] { done(match); };
    });
}

}  // namespace server
