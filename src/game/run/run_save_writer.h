#pragma once
// Writes saved files on a thread of its own, so that no frame waits for the
// disk. The caller takes what is to be saved on its own thread and hands over
// a function that turns it into the file's dictionary; that and the write run
// on the writer's thread. Writes happen in the order they were asked for; one
// not yet begun is replaced by a newer one of the same file, since only the
// newest state matters. A booking (the end of a turn, a battle's result) waits
// with flush() until everything asked for is on the disk.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "game/run/file_helper.h"

namespace game {

class RunSaveWriter {
public:
    using Make = std::function<FileHelper::Dictionary()>;

    // Saves through files, which must outlive the writer.
    explicit RunSaveWriter(FileHelper& files);
    // Writes what is still asked for, then stops.
    ~RunSaveWriter();
    RunSaveWriter(const RunSaveWriter&) = delete;
    RunSaveWriter& operator=(const RunSaveWriter&) = delete;

    // Asks for the file at path to hold what make gives. The target is found here; make runs
    // on the writer's thread, so it must own (or share nothing mutable with) what it reads.
    void save(std::string_view path, Make make, bool encrypt_file = true);
    // Waits until every write asked for so far is done; false when one of them failed since
    // the last flush (the old file is left then, and one line logged).
    bool flush();
    // Writes asked for and not yet done.
    int pending() const;

private:
    struct Job {
        std::string path;
        FileHelper::PreparedSave target;
        Make make;
        uint64_t number = 0;
    };
    void _run();

    FileHelper& _files;
    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    std::deque<Job> _queue;
    uint64_t _asked = 0;
    uint64_t _finished = 0;
    bool _failed = false;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace game
