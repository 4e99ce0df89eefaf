#include "game/run/run_save_writer.h"

#include <exception>
#include <utility>

#include "engine/core/log.h"

namespace game {

RunSaveWriter::RunSaveWriter(FileHelper& files) : _files(files), _thread([this] { _run(); }) {}

RunSaveWriter::~RunSaveWriter() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
}

void RunSaveWriter::save(std::string_view path, Make make, bool encrypt_file) {
    Job job{std::string(path), _files.prepare_save(path, encrypt_file), std::move(make), 0};
    {
        std::lock_guard lock(_mutex);
        job.number = ++_asked;
        // A write of the same file not yet begun would be overwritten at once: the newer takes
        // its place. Only the last can be of the same file, since each replaces its own.
        if (!_queue.empty() && _queue.back().path == job.path) {
            _queue.back() = std::move(job);
        } else {
            _queue.push_back(std::move(job));
        }
    }
    _wake.notify_one();
}

bool RunSaveWriter::flush() {
    std::unique_lock lock(_mutex);
    const uint64_t asked = _asked;
    _done.wait(lock, [&] { return _finished >= asked; });
    return !std::exchange(_failed, false);
}

int RunSaveWriter::pending() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(_asked - _finished);
}

void RunSaveWriter::_run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [&] { return _stopping || !_queue.empty(); });
        if (_queue.empty()) return;
        Job job = std::move(_queue.front());
        _queue.pop_front();
        lock.unlock();
        bool written = false;
        try {
            written = _files.write_prepared(job.target, job.make());
        } catch (const std::exception& error) {
            engine::log::error("save", "Not saving {}: {}", job.path, error.what());
        }
        lock.lock();
        if (!written) _failed = true;
        // Replaced jobs count as done with the one that replaced them.
        _finished = job.number;
        _done.notify_all();
    }
}

}  // namespace game
