/*
 * Checks that a save either replaces its target completely or leaves the old content in place. The
 * tests work in a TempDir and look at the target's content and the folder listing, so a stray
 * temporary file shows up too. AtomicFile::write is driven into failure by a file size limit, a
 * folder in the target's place and a missing parent, while write_temporary plays a process killed
 * before its rename. The names such a kill leaves are the ones is_temporary_name accepts and
 * remove_leftovers deletes, unless the file is too recent or its writer still holds a lock on it.
 */
#include "engine/core/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "engine/core/log.h"
#include "support/temp_dir.h"

namespace {

using engine::AtomicFile;
using test_support::TempDir;

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNothingBeside) {
    TempDir dir;
    const auto target = dir / "last_run.save";
    // Longer than the new content, so bytes left over from an overwrite in place would show in the
    // read below.
    TempDir::write(target, "an older and much longer content\n");
    ASSERT_TRUE(AtomicFile::write(target, "{\"a\":1}\n"));
    EXPECT_EQ(TempDir::read(target), "{\"a\":1}\n");
    EXPECT_EQ(dir.list(), std::vector<std::string>{"last_run.save"});
}

TEST(AtomicFile, InterruptedBeforeTheRenameKeepsTheOldFile) {
    TempDir dir;
    const auto target = dir / "player_profile.save";
    TempDir::write(target, "old");
    // A crash after the temporary file is written but before it is renamed.
    auto temporary = AtomicFile::write_temporary(target, "new");
    ASSERT_TRUE(temporary.has_value());
    EXPECT_EQ(TempDir::read(target), "old");
    // A rename is atomic only within one file system, so the temporary file has to sit in the
    // target's own folder.
    EXPECT_EQ(temporary->parent_path(), dir.path());
    // The leftover is hidden and does not pass for a file of the target's kind.
    const std::string leftover = temporary->filename().string();
    EXPECT_EQ(leftover.front(), '.');
    EXPECT_FALSE(leftover.ends_with(".save"));
    EXPECT_EQ(TempDir::read(*temporary), "new");

    // The next save still works.
    ASSERT_TRUE(AtomicFile::write(target, "newer"));
    EXPECT_EQ(TempDir::read(target), "newer");
}

TEST(AtomicFile, WriteFailingPartWayKeepsTheOldFile) {
    TempDir dir;
    const auto target = dir / "tutorial.save";
    TempDir::write(target, "old content");
    const std::string big(64 * 1024, 'x');

    // Limit the size of files this process may write, so that the write stops part-way.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The default action of SIGXFSZ ends the process. Ignored, the signal lets the write past the
    // limit fail with an error that AtomicFile can handle.
    auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit drops. An unprivileged process could not raise a lowered hard limit
    // again. With 4096 bytes allowed, the 65536-byte write fails after its first part.
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    engine::log::Capture capture;
    const bool written = AtomicFile::write(target, big);
    // Both process-wide settings go back before any check runs, because a failing check may itself
    // write to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous_handler);

    EXPECT_FALSE(written);
    EXPECT_EQ(TempDir::read(target), "old content");
    EXPECT_EQ(dir.list(), std::vector<std::string>{"tutorial.save"});
    EXPECT_EQ(capture.count(engine::log::Level::ERROR), 1u);
}

TEST(AtomicFile, FailedRenameRemovesTheTemporaryFile) {
    TempDir dir;
    // The target is a folder with a file in it. The temporary file can be written beside it, but a
    // rename of a file onto a folder fails, so this reaches the clean-up after the last step.
    const auto target = dir / "decks";
    std::filesystem::create_directory(target);
    TempDir::write(target / "a.deck", "kept");
    engine::log::Capture capture;
    EXPECT_FALSE(AtomicFile::write(target, "data"));
    EXPECT_EQ(capture.count(engine::log::Level::ERROR), 1u);
    EXPECT_EQ(dir.list(), std::vector<std::string>{"decks"});
    EXPECT_EQ(TempDir::read(target / "a.deck"), "kept");
}

TEST(AtomicFile, MissingFolderIsAFailure) {
    TempDir dir;
    engine::log::Capture capture;
    EXPECT_FALSE(AtomicFile::write(dir / "no" / "such" / "file.save", "data"));
    EXPECT_EQ(capture.count(engine::log::Level::ERROR), 1u);
    // The missing parents are not created on the way to the failure.
    EXPECT_TRUE(dir.list().empty());
}

TEST(AtomicFile, TemporaryNamesAreToldApart) {
    TempDir dir;
    // The name an interrupted write really leaves.
    auto temporary = AtomicFile::write_temporary(dir / "user_data.save", "x");
    ASSERT_TRUE(temporary);
    EXPECT_TRUE(AtomicFile::is_temporary_name(temporary->filename().string()));
    // A temporary name is a dot, the target's name, another dot, six letters or digits, then
    // ".tmp". Each refused name below breaks one part of that shape or lacks several.
    struct Case {
        const char* name;
        bool temporary;
    };
    const Case cases[] = {
        {".user_data.save.aB3xZ9.tmp", true},
        {".Zm9v.deck.000000.tmp", true},
        {"user_data.save.aB3xZ9.tmp", false},   // not hidden
        {".user_data.save.aB3xZ.tmp", false},   // five characters
        {".user_data.save.aB3-Z9.tmp", false},  // not a letter or digit
        {".user_data.saveaB3xZ9.tmp", false},   // no dot before them
        {"..aB3xZ9.tmp", false},                // no target name
        {".user_data.save.aB3xZ9.tmp2", false},
        {".notes.tmp", false},
        {"user_data.save", false},
    };
    for (const Case& c : cases) EXPECT_EQ(AtomicFile::is_temporary_name(c.name), c.temporary) << c.name;
}

TEST(AtomicFile, LeftoversOfUnfinishedWritesAreRemovedBelowTheFolder) {
    TempDir dir;
    std::filesystem::create_directories(dir / "debug" / "decks");
    // One hour is well past the age below which a file counts as still being written.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    auto write = [&](const std::filesystem::path& path, bool is_old) {
        TempDir::write(path, "x");
        if (is_old) std::filesystem::last_write_time(path, old);
    };
    write(dir / ".user_data.save.aB3xZ9.tmp", true);
    write(dir / "debug" / ".last_run.save.Q1w2E3.tmp", true);
    write(dir / "debug" / "decks" / ".Zm9v.deck.000000.tmp", true);
    write(dir / "debug" / ".tutorial.save.r4T5y6.tmp", false);  // being written now
    write(dir / "debug" / "last_run.save", true);
    write(dir / "debug" / ".notes.tmp", true);
    write(dir / "debug" / "decks" / "Zm9v.deck", true);
    // The three are the old temporary files, one at each folder depth. The fresh one stays for its
    // age, ".notes.tmp" for its name although it is old, and the finished saves for theirs.
    EXPECT_EQ(AtomicFile::remove_leftovers(dir.path()), 3);
    EXPECT_EQ(dir.list(), std::vector<std::string>{"debug"});
    EXPECT_EQ(dir.list("debug"),
              (std::vector<std::string>{".notes.tmp", ".tutorial.save.r4T5y6.tmp", "decks", "last_run.save"}));
    EXPECT_EQ(dir.list("debug/decks"), std::vector<std::string>{"Zm9v.deck"});
    // A folder that does not exist counts as nothing to remove.
    EXPECT_EQ(AtomicFile::remove_leftovers(dir / "missing"), 0);
}

TEST(AtomicFile, ALeftoverGoesAtTheNextCleanUpUnlessItsWriterStillHoldsIt) {
    TempDir dir;
    // Old enough to pass the age guard, so in this test only the lock can protect a file.
    const auto ten_seconds_ago = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(10);
    // A save killed before its rename, a few seconds before the game is started again.
    auto killed = AtomicFile::write_temporary(dir / "last_run.save", "cut short");
    ASSERT_TRUE(killed);
    // The file was created a moment ago, so its time is moved back or the age guard would keep it.
    std::filesystem::last_write_time(*killed, ten_seconds_ago);
    // Another copy of the game writing its profile right now, for longer than the guard.
    const auto held = dir / ".player_profile.save.Hd9kQ2.tmp";
    TempDir::write(held, "being written");
    std::filesystem::last_write_time(held, ten_seconds_ago);
    // flock works on a read-only descriptor, and the lock belongs to this one opening of the file.
    // Another opening conflicts with it even in the same process, which lets the test play the
    // second game.
    const int writer = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);
    TempDir::write(dir / "last_run.save", "saved");
    std::filesystem::last_write_time(dir / "last_run.save", ten_seconds_ago);

    EXPECT_EQ(AtomicFile::remove_leftovers(dir.path()), 1);
    EXPECT_EQ(dir.list(), (std::vector<std::string>{".player_profile.save.Hd9kQ2.tmp", "last_run.save"}));
    // Its writer gone, the held one is a leftover too; the save stays.
    ::close(writer);
    // Closing the only descriptor released the lock, and nothing else about the file changed.
    EXPECT_EQ(AtomicFile::remove_leftovers(dir.path()), 1);
    EXPECT_EQ(dir.list(), std::vector<std::string>{"last_run.save"});
    EXPECT_EQ(TempDir::read(dir / "last_run.save"), "saved");
}

}  // namespace
