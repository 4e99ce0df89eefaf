/*
 * Runs LocalFiles against real files in a temporary folder made by each test that needs one. Log
 * captures stand beside the calls, because a failure has to be told apart both by the returned
 * value and by whether an error was logged. Times are passed in as fixed values, which makes the
 * names of files moved aside predictable.
 */
#include "engine/platform/local_files.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "support/temp_dir.h"

namespace {

using engine::LocalFiles;
using test_support::TempDir;
using Status = LocalFiles::ReadResult::Status;

// Gives 2026-12-31 01:24:42. sys_days counts in UTC, so the result does not depend on the time
// zone of the machine.
engine::SystemClock::TimePoint new_year_eve() {
    using namespace std::chrono;
    return sys_days{year{2026} / December / 31} + hours{1} + minutes{24} + seconds{42};
}

TEST(LocalFiles, ReadTellsMissingFromUnreadable) {
    TempDir dir;
    engine::log::Capture capture;

    EXPECT_EQ(LocalFiles::read(dir / "absent.save").status, Status::MISSING);
    // A missing parent folder counts as a missing file too, and neither read logs anything.
    EXPECT_EQ(LocalFiles::read(dir / "absent" / "below.save").status, Status::MISSING);
    EXPECT_TRUE(capture.records().empty());

    // A folder under the file's name is a portable way to get something that exists but cannot be
    // read as a file.
    std::filesystem::create_directory(dir / "folder.save");
    LocalFiles::ReadResult folder = LocalFiles::read(dir / "folder.save");
    EXPECT_EQ(folder.status, Status::UNREADABLE);
    EXPECT_TRUE(folder.bytes.empty());
    // The capture has been open since the start, so this 1 also covers the two missing files
    // before it.
    EXPECT_EQ(capture.count(engine::log::Level::ERROR), 1u);

    // The length 6 keeps the zero byte, where a plain C string would stop. The read must return
    // binary data unchanged, well past a small buffer.
    std::string bytes = std::string("GDEC\0\x01", 6) + std::string(40000, 'z');
    TempDir::write(dir / "file.save", bytes);
    LocalFiles::ReadResult file = LocalFiles::read(dir / "file.save");
    EXPECT_EQ(file.status, Status::OK);
    EXPECT_EQ(file.bytes, bytes);
}

TEST(LocalFiles, FileStampIsUtcAndSortable) {
    EXPECT_EQ(engine::SystemClock::file_stamp(new_year_eve()), "20261231-012442");
    using namespace std::chrono;
    // January, day 2 and minute 5 are padded to two digits; without the zeros the names would not
    // sort by time.
    EXPECT_EQ(engine::SystemClock::file_stamp(sys_days{year{2027} / January / 2} + hours{23} + minutes{5}),
              "20270102-230500");
}

TEST(LocalFiles, MoveAsideKeepsTheContentUnderATimedName) {
    TempDir dir;
    TempDir::write(dir / "player_profile.save", "first");
    auto moved = LocalFiles::move_aside(dir / "player_profile.save", new_year_eve());
    ASSERT_TRUE(moved.has_value());
    EXPECT_EQ(moved->filename(), "player_profile.save.corrupt-20261231-012442");
    EXPECT_EQ(TempDir::read(*moved), "first");

    // A second file in the same second does not overwrite the first one.
    TempDir::write(dir / "player_profile.save", "second");
    // The same time gives the same name, which is taken by now, so "-2" is appended.
    auto again = LocalFiles::move_aside(dir / "player_profile.save", new_year_eve());
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->filename(), "player_profile.save.corrupt-20261231-012442-2");
    EXPECT_EQ(TempDir::read(*again), "second");
    EXPECT_EQ(TempDir::read(*moved), "first");
    EXPECT_FALSE(LocalFiles::is_file(dir / "player_profile.save"));

    // Opened only now, so the count covers just the move of a file that is already gone: no path
    // comes back and one error is logged.
    engine::log::Capture capture;
    EXPECT_FALSE(LocalFiles::move_aside(dir / "player_profile.save", new_year_eve()).has_value());
    EXPECT_EQ(capture.count(engine::log::Level::ERROR), 1u);
}

TEST(LocalFiles, FoldersAndListings) {
    TempDir dir;
    EXPECT_TRUE(LocalFiles::create_dir(dir / "decks"));
    EXPECT_TRUE(LocalFiles::create_dir(dir / "decks"));  // already there
    {
        engine::log::Capture capture;
        // The parent "a" does not exist yet, which create_dirs below makes along with "b".
        EXPECT_FALSE(LocalFiles::create_dir(dir / "a" / "b"));  // one level only
        EXPECT_EQ(capture.count(engine::log::Level::ERROR), 1u);
    }
    EXPECT_TRUE(LocalFiles::create_dirs(dir / "a" / "b"));
    EXPECT_TRUE(LocalFiles::is_dir(dir / "a" / "b"));

    TempDir::write(dir / "decks" / "YWJj.deck", "1");
    TempDir::write(dir / "decks" / "Zm9v.deck", "2");
    TempDir::write(dir / "decks" / "abc.deck", "3");
    std::filesystem::create_directory(dir / "decks" / "sub.deck");
    // The order is by byte value, so capitals come before small letters, and "sub.deck" is left
    // out because it is a folder in spite of its ending.
    EXPECT_EQ(LocalFiles::list_files(dir / "decks"), (std::vector<std::string>{"YWJj.deck", "Zm9v.deck", "abc.deck"}));
    EXPECT_TRUE(LocalFiles::list_files(dir / "none").empty());

    EXPECT_TRUE(LocalFiles::remove(dir / "decks" / "abc.deck"));
    // Removing what is not there counts as success, so callers need not check first.
    EXPECT_TRUE(LocalFiles::remove(dir / "decks" / "abc.deck"));  // nothing there any more
    EXPECT_FALSE(LocalFiles::is_file(dir / "decks" / "abc.deck"));
    engine::log::Capture capture;
    // Two files and a folder are still inside, and remove does not delete them along with their
    // parent.
    EXPECT_FALSE(LocalFiles::remove(dir / "decks"));  // not empty
    EXPECT_EQ(capture.count(engine::log::Level::ERROR), 1u);
}

}  // namespace
