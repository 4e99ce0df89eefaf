/*
 * Tests a background writer that saves states in the order asked for, on a thread of its own.
 * Callers hand it a path and a function that makes the state; the function runs later, when its
 * turn comes. flush() waits for the queue and tells whether all went well since the last report.
 * The tests cover replaced requests, failures, destruction with work still queued, and a process
 * killed in the middle of its writes.
 */
#include "game/run/run_save_writer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "support/temp_dir.h"

namespace {

using game::FileHelper;
using game::RunSaveWriter;
using test_support::TempDir;
using Dictionary = FileHelper::Dictionary;

class RunSaveWriterTest : public ::testing::Test {
protected:
    // Each call gives a new helper over the same folder, so a check can read the files
    // independently of the writer's helper.
    FileHelper make_files() {
        FileHelper::Options options;
        options.base = dir.path();
        options.debug_build = true;
        return FileHelper(options);
    }
    // Three fields derived from one number let a mixed write show itself: round 4 must come with
    // booked 4 and check 28.
    static Dictionary state(int round) {
        Dictionary d;
        d["round"] = round;
        d["booked"] = round;
        d["check"] = 7 * round;
        return d;
    }
    // The round in the saved run, checked for a whole write; -1 when there is none.
    static int saved_round(FileHelper& files, std::string_view path = "run.save") {
        FileHelper::LoadResult loaded = files.load(path);
        if (loaded.status == FileHelper::LoadResult::Status::MISSING) return -1;
        EXPECT_TRUE(loaded.ok());
        const Dictionary& d = loaded.data;
        // Asked first because reading an absent key from a const JSON object is undefined
        // behaviour.
        if (!d.contains("round")) {
            ADD_FAILURE() << "not a saved state: " << d.dump();
            return -1;
        }
        const int round = d["round"].get<int>();
        EXPECT_EQ(d["booked"].get<int>(), round);
        EXPECT_EQ(d["check"].get<int>(), 7 * round);
        return round;
    }

    TempDir dir;
};

// The first write is held until released, so that later ones queue behind it.
class Gate {
public:
    // Called on the writer's thread. Waiting on the condition releases the mutex, so open() can
    // still get in, and the predicate covers both spurious wake-ups and a gate that is already
    // open.
    void wait() {
        std::unique_lock lock(_mutex);
        _entered = true;
        _changed.notify_all();
        _changed.wait(lock, [&] { return _open; });
    }
    // Returns once the writer's thread stands inside the first maker, which proves that this
    // request has begun.
    void wait_entered() {
        std::unique_lock lock(_mutex);
        _changed.wait(lock, [&] { return _entered; });
    }
    void open() {
        std::lock_guard lock(_mutex);
        _open = true;
        _changed.notify_all();
    }

private:
    // Both waits share one condition variable but look at different flags, hence notify_all in
    // both places.
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _entered = false;
    bool _open = false;
};

TEST_F(RunSaveWriterTest, WritesInOrderAndANewerStateTakesThePlaceOfOneNotBegun) {
    FileHelper files = make_files();
    Gate gate;
    std::vector<int> made;
    std::mutex made_mutex;
    auto maker = [&](int round, bool held) {
        // The round and the flag are copied because they are parameters of maker and are gone when
        // it returns. The gate and the list are shared by reference and outlive the writer, which
        // is declared after them.
        return [&, round, held] {
            if (held) gate.wait();
            std::lock_guard lock(made_mutex);
            made.push_back(round);
            return state(round);
        };
    };
    RunSaveWriter writer(files);
    writer.save("run.save", maker(1, true));
    // Without this wait the writer might not have begun round 1 yet, and the request for round 2
    // could take its place.
    gate.wait_entered();
    writer.save("run.save", maker(2, false));
    writer.save("other.save", maker(20, false));
    writer.save("run.save", maker(3, false));
    writer.save("run.save", maker(4, false));
    // All five requests count, even round 3, whose maker will never run.
    EXPECT_EQ(writer.pending(), 5);
    gate.open();
    EXPECT_TRUE(writer.flush());
    EXPECT_EQ(writer.pending(), 0);
    // 2 is followed by another file, so it is written; 3 gives way to 4.
    EXPECT_EQ(made, (std::vector<int>{1, 2, 20, 4}));
    EXPECT_EQ(saved_round(files), 4);
    EXPECT_EQ(saved_round(files, "other.save"), 20);
}

TEST_F(RunSaveWriterTest, AFailedWriteIsReportedOnceAndLeavesTheOldFile) {
    FileHelper files = make_files();
    RunSaveWriter writer(files);
    writer.save("run.save", [] { return state(1); });
    ASSERT_TRUE(writer.flush());
    engine::log::Capture log;
    // Only one missing folder level is made.
    writer.save("missing/deeper/run.save", [] { return state(2); });
    // The exception is thrown on the writer's thread, where it would end the process if it got
    // out. The return type is spelled out because a body that only throws would be deduced as
    // void.
    writer.save("run.save", []() -> Dictionary { throw std::runtime_error("no state"); });
    EXPECT_FALSE(writer.flush());
    EXPECT_GE(log.count(engine::log::Level::ERROR) + log.count(engine::log::Level::WARNING), 1u);
    EXPECT_EQ(saved_round(files), 1);
    // The failure was handed over by the flush before, so with nothing new asked for this one
    // succeeds.
    EXPECT_TRUE(writer.flush());
}

TEST_F(RunSaveWriterTest, TheWriterFinishesWhatWasAskedForWhenItGoes) {
    FileHelper files = make_files();
    {
        RunSaveWriter writer(files);
        // Many of these may give way to newer ones, so just the last state is certain to reach the
        // disk. Leaving the block destroys the writer with no flush before it.
        for (int round = 1; round <= 50; ++round) writer.save("run.save", [round] { return state(round); });
    }
    EXPECT_EQ(saved_round(files), 50);
}

// A run killed at any moment continues from a whole saved state, never older than its last
// booking: each booking waits for the disk before it is reported.
TEST_F(RunSaveWriterTest, AKilledRunContinuesFromAWholeStateNoOlderThanItsLastBooking) {
    // Each pass kills the child one booking later than the pass before and after a slightly longer
    // pause, to hit different points of a write.
    for (int moment = 0; moment < 12; ++moment) {
        SCOPED_TRACE(moment);
        {
            FileHelper files = make_files();
            files.delete_file("run.save");
        }
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            // The writer is made after the fork because only the forking thread lives on in the
            // child.
            FileHelper files = make_files();
            RunSaveWriter writer(files);
            for (int round = 1;; ++round) {
                writer.save("run.save", [round] { return state(round); });
                // Every fifth round is a booking, and its number goes into the pipe only after the
                // flush has succeeded. The parent therefore never hears of a round that isn't on
                // disk. The loop has no end of its own; the kill ends it.
                if (round % 5 == 0 && writer.flush()) {
                    if (::write(report[1], &round, sizeof round) != sizeof round) ::_exit(1);
                }
            }
        }
        ::close(report[1]);
        // Killed after a number of bookings, and a little while after the last of them.
        int booked = -1;
        for (int seen = 0; seen <= moment; ++seen) {
            int round = 0;
            // The parent has closed its own writing end, so if the child dies early the read
            // returns 0 and the test fails instead of hanging. With moment 2 the rounds read are
            // 5, 10 and 15.
            ASSERT_EQ(::read(report[0], &round, sizeof round), static_cast<ssize_t>(sizeof round));
            booked = round;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(137 * moment));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(report[0]);
        // A child that left through _exit would not have been cut off in the middle of its work,
        // so the pass would prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status));

        FileHelper files = make_files();
        // The child goes on saving after its last report, so a later round is fine; an older or
        // missing one (-1) is not.
        EXPECT_GE(saved_round(files), booked);
    }
}

}  // namespace
