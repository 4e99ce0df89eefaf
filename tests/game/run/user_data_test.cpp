/*
 * Checks the saved user dictionary against real files in a temporary folder. Each test lays a
 * FileHelper over the folder and a UserData over that helper; UserData reads its file while it is
 * built, so whatever is to be found must be on disk by then. A second pair over the same folder
 * stands for a restart of the game.
 */
#include "game/run/user_data.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

using game::FileHelper;
using game::UserData;
using test_support::TempDir;

FileHelper release_files(const TempDir& dir) {
    FileHelper::Options options;
    options.base = dir.path();
    // A release set-up with a password, yet the tests below expect user_data.save to be readable
    // JSON.
    options.debug_build = false;
    options.password = "0123456789abcdefghijklmn";
    return FileHelper(options);
}

TEST(UserData, MissingFileGivesEmptyData) {
    TempDir dir;
    FileHelper files = release_files(dir);
    UserData user_data(files);
    EXPECT_TRUE(user_data.data().is_object());
    EXPECT_TRUE(user_data.data().empty());
    // Looking at the data must not create the file; a successful set_value does.
    EXPECT_FALSE(std::filesystem::exists(dir / "user_data.save"));
}

TEST(UserData, EverySetWritesTheWholeDictionaryAsPlainText) {
    TempDir dir;
    FileHelper files = release_files(dir);
    UserData user_data(files);
    ASSERT_TRUE(user_data.set_value("current_deck", "builtin:Default"));
    EXPECT_EQ(TempDir::read(dir / "user_data.save"), "{\"current_deck\":\"builtin:Default\"}\n");
    ASSERT_TRUE(user_data.set_value("seen_intro", true));
    ASSERT_TRUE(user_data.set_value("current_deck", "custom:My: deck"));
    EXPECT_EQ(TempDir::read(dir / "user_data.save"), "{\"current_deck\":\"custom:My: deck\",\"seen_intro\":true}\n");

    FileHelper other = release_files(dir);
    UserData reread(other);
    EXPECT_EQ(reread.data(), user_data.data());
}

TEST(UserData, DamagedFileIsSetAsideAndDataStartsEmpty) {
    TempDir dir;
    // The JSON breaks off after the colon, so it cannot be parsed.
    TempDir::write(dir / "user_data.save", "{\"current_deck\":");
    FileHelper files = release_files(dir);
    UserData user_data(files);
    EXPECT_TRUE(user_data.data().empty());
    ASSERT_EQ(files.take_unreadable_files().size(), 1u);
    ASSERT_TRUE(user_data.set_value("current_deck", "builtin:Default"));
    EXPECT_EQ(dir.list().size(), 2u);  // the new file and the one set aside
}

}  // namespace
