#include "engine/core/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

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
    auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    engine::log::Capture capture;
    const bool written = AtomicFile::write(target, big);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous_handler);

    EXPECT_FALSE(written);
    EXPECT_EQ(TempDir::read(target), "old content");
    EXPECT_EQ(dir.list(), std::vector<std::string>{"tutorial.save"});
    EXPECT_EQ(capture.count(engine::log::Level::ERROR), 1u);
}

TEST(AtomicFile, FailedRenameRemovesTheTemporaryFile) {
    TempDir dir;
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
    EXPECT_TRUE(dir.list().empty());
}

}  // namespace
