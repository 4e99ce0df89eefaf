/*
 * Saves and loads dictionaries through FileHelper in a temporary folder and inspects the resulting
 * files directly. The tests cover plain and encrypted text, empty, damaged and unreadable files,
 * failed writes, and the folders for builds and accounts. A load reports a status along with its
 * data, and a file with bad content is moved aside before anything new is written under its name.
 * Log captures check what is reported, and how often.
 */
#include "game/run/file_helper.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "support/temp_dir.h"

namespace {

using game::FileHelper;
using test_support::TempDir;
using Dictionary = FileHelper::Dictionary;
using Status = FileHelper::LoadResult::Status;

constexpr std::string_view PASSWORD = "0123456789abcdefghijklmn";

// A constant time makes the suffix of a file moved aside predictable, so tests can compare the
// full path.
class FixedClock : public engine::SystemClock {
public:
    TimePoint now() const override {
        using namespace std::chrono;
        return sys_days{year{2026} / December / 31} + hours{1} + minutes{24} + seconds{42};
    }
};

class FileHelperTest : public ::testing::Test {
protected:
    // The helper refers back to the fixture through the account callback and the clock pointer, so
    // it must not outlive the test. Debug and release helpers share one base folder and differ in
    // the subfolder they use.
    FileHelper make(bool debug_build, std::string_view password = PASSWORD) {
        FileHelper::Options options;
        options.base = dir.path();
        options.debug_build = debug_build;
        options.password = password;
        options.account_id = [this] { return account; };
        options.clock = &clock;
        return FileHelper(options);
    }

    TempDir dir;
    FixedClock clock;
    // While this is zero, files lie directly in the build's folder; a nonzero value adds a folder
    // named after it.
    uint64_t account = 0;
};

Dictionary sample() {
    Dictionary d;
    d["version"] = 3;
    d["coins"] = 12;
    d["name"] = "K\u00e4the";
    // The last number is 2^55 + 1. A double has 53 bits of precision and would round it to
    // 36028797018963968, so a detour through a real number would show.
    d["actions"] =
        Dictionary::array({Dictionary::array({17, -1, -1, 1}), Dictionary::array({4, 0, 9, 36028797018963969})});
    d["alive"] = true;
    d["empty"] = Dictionary::object();
    return d;
}

TEST_F(FileHelperTest, PlainRoundTripIsOneCompactLineInInsertionOrder) {
    FileHelper files = make(true);
    ASSERT_TRUE(files.save("last_run.save", sample()));
    const std::string text = TempDir::read(dir / "debug" / "last_run.save");
    EXPECT_EQ(
        text,
        "{\"version\":3,\"coins\":12,\"name\":\"K\u00e4the\",\"actions\":[[17,-1,-1,1],[4,0,9,36028797018963969]],"
        "\"alive\":true,\"empty\":{}}\n");

    FileHelper::LoadResult loaded = files.load("last_run.save");
    EXPECT_EQ(loaded.status, Status::OK);
    EXPECT_EQ(loaded.data, sample());
    // Large integers come back exactly, not through a real number.
    EXPECT_EQ(loaded.data["actions"][1][3].get<int64_t>(), 36028797018963969);

    // Saving again must replace the file, not append to it: the text stays identical.
    ASSERT_TRUE(files.save("last_run.save", sample()));
    EXPECT_EQ(TempDir::read(dir / "debug" / "last_run.save"), text);
}

TEST_F(FileHelperTest, ReleaseBuildEncryptsUnlessAskedForPlainText) {
    FileHelper files = make(false);
    ASSERT_TRUE(files.save("player_profile.save", sample()));
    ASSERT_TRUE(files.save("settings.config", sample(), false));

    const std::string sealed = TempDir::read(dir / "player_profile.save");
    EXPECT_TRUE(sealed.starts_with("GDEC"));
    // A readable key in the file would mean that the content had been written as plain text behind
    // the header.
    EXPECT_EQ(sealed.find("coins"), std::string::npos);
    EXPECT_EQ(TempDir::read(dir / "settings.config"), FileHelper::to_text(sample()));

    // A new helper has to get the data from disk, since it shares no state with the one that saved
    // it.
    FileHelper reader = make(false);
    EXPECT_EQ(reader.load("player_profile.save").data, sample());
    EXPECT_EQ(reader.load("settings.config").data, sample());
    // Debug builds never encrypt, even when asked to.
    FileHelper debug = make(true);
    ASSERT_TRUE(debug.save("player_profile.save", sample()));
    EXPECT_EQ(TempDir::read(dir / "debug" / "player_profile.save"), FileHelper::to_text(sample()));
}

TEST_F(FileHelperTest, BothFormsAreReadInEveryBuild) {
    // A plain file left by a debug build is read by a release build, which writes it back encrypted.
    TempDir::write(dir / "last_run.save", FileHelper::to_text(sample()));
    FileHelper release = make(false);
    EXPECT_EQ(release.load("last_run.save").data, sample());
    // The load finishes before the save starts, so the plain file has been read completely by the
    // time it is replaced.
    ASSERT_TRUE(release.save("last_run.save", release.load("last_run.save").data));
    const std::string sealed = TempDir::read(dir / "last_run.save");
    EXPECT_TRUE(sealed.starts_with("GDEC"));

    // And a debug build reads the encrypted form.
    TempDir::write(dir / "debug" / "last_run.save", sealed);
    EXPECT_EQ(make(true).load("last_run.save").data, sample());
}

// A file without content counts as OK and only an absent one as MISSING. Both give an empty
// dictionary, so a caller can read keys without checking the status first.
TEST_F(FileHelperTest, MissingAndEmptyFilesGiveAnEmptyDictionarySilently) {
    FileHelper files = make(true);
    TempDir::write(dir / "debug" / "empty.save", "");
    TempDir::write(dir / "debug" / "braces.save", "{}\n");
    // Here the file itself has bytes, but the text inside the container is empty. It must be
    // treated like a file of zero bytes, not as a parse error.
    TempDir::write(dir / "debug" / "sealed_empty.save", engine::EncryptedContainer(PASSWORD).seal(""));
    engine::log::Capture capture;
    for (const char* name : {"empty.save", "braces.save", "sealed_empty.save"}) {
        FileHelper::LoadResult r = files.load(name);
        EXPECT_EQ(r.status, Status::OK) << name;
        EXPECT_EQ(r.data, Dictionary::object()) << name;
    }
    FileHelper::LoadResult missing = files.load("absent.save");
    EXPECT_EQ(missing.status, Status::MISSING);
    EXPECT_TRUE(missing.data.is_object() && missing.data.empty());
    EXPECT_TRUE(capture.records().empty());
    EXPECT_TRUE(files.take_unreadable_files().empty());
}

TEST_F(FileHelperTest, WrongPasswordIsMovedAsideReportedOnceAndNeverOverwritten) {
    // Only the password differs between the two helpers; folder and file name are the same.
    ASSERT_TRUE(make(false, "another password of 24ch").save("player_profile.save", sample()));
    const std::string original = TempDir::read(dir / "player_profile.save");

    FileHelper files = make(false);
    int announced = 0;
    engine::Connection c = files.unreadable_file_found.connect([&](const FileHelper::UnreadableFile& f) {
        ++announced;
        EXPECT_EQ(f.path, "player_profile.save");
    });
    engine::log::Capture capture;
    // Loading moves the file away, which frees its name for the save further down. If it stayed in
    // place, that save would destroy data that the right password could still open.
    FileHelper::LoadResult r = files.load("player_profile.save");
    EXPECT_EQ(r.status, Status::CORRUPT);
    EXPECT_EQ(r.data, Dictionary::object());
    EXPECT_EQ(r.moved_to, dir / "player_profile.save.corrupt-20261231-012442");
    EXPECT_EQ(TempDir::read(r.moved_to), original);
    EXPECT_TRUE(capture.contains("wrong password or damaged file"));

    // The defaults written next go to a new file; the old one stays beside it.
    ASSERT_TRUE(files.save("player_profile.save", Dictionary::object()));
    EXPECT_EQ(TempDir::read(r.moved_to), original);
    EXPECT_EQ(files.load("player_profile.save").status, Status::OK);

    EXPECT_EQ(announced, 1);
    // Taking the list also empties it, so a second call finds nothing. The signal and this list
    // both report the same single find.
    auto reported = files.take_unreadable_files();
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].path, "player_profile.save");
    EXPECT_EQ(reported[0].moved_to, r.moved_to);
    EXPECT_TRUE(files.take_unreadable_files().empty());
}

TEST_F(FileHelperTest, DamagedFilesAreCorrupt) {
    engine::EncryptedContainer container(PASSWORD);
    std::string flipped = container.seal(FileHelper::to_text(sample()));
    // One flipped bit is enough for the container to be rejected as a whole.
    flipped[40] = static_cast<char>(flipped[40] ^ 1);
    std::string newer = container.seal(FileHelper::to_text(sample()));
    // This byte directly follows the four letters GDEC and holds the format number; an unknown one
    // gets its own message, distinct from damage.
    newer[4] = 9;
    struct Case {
        const char* what;
        std::string bytes;
        const char* logged;
    };
    // Each case pairs the file's bytes with a part of the expected log message. A lone line feed
    // is a parse error, unlike a file of zero bytes, and 1e400 lies beyond the largest double,
    // about 1.8e308. Valid JSON that is not a dictionary is rejected too.
    const Case cases[] = {
        {"truncated JSON", "{\"name\":\"Ann\",\"coins\":", "JSON Parse Error"},
        {"an array", "[1,2,3]\n", "not a dictionary"},
        {"a text", "\"hello\"\n", "not a dictionary"},
        {"a number", "12\n", "not a dictionary"},
        {"only a line feed", "\n", "JSON Parse Error"},
        {"invalid UTF-8", "{\"a\":\"\xff\"}\n", "JSON Parse Error"},
        {"a damaged container", flipped, "wrong password or damaged file"},
        {"a newer container", newer, "unknown version"},
        {"a truncated container", flipped.substr(0, 20), "wrong password or damaged file"},
        {"a container of broken JSON", container.seal("{\"a\":"), "JSON Parse Error"},
        {"a number too large for a double", "{\"coins\":1e400}\n", "number out of range"},
        {"a negative one", "{\"coins\":[-1e400]}\n", "number out of range"},
        {"deep nesting", "{\"a\":" + std::string(60000, '[') + std::string(60000, ']') + "}\n", "nested deeper"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir::write(dir / "tutorial.save", c.bytes);
        FileHelper files = make(false);
        engine::log::Capture capture;
        FileHelper::LoadResult r = files.load("tutorial.save");
        EXPECT_EQ(r.status, Status::CORRUPT);
        EXPECT_TRUE(r.data.is_object() && r.data.empty());
        EXPECT_TRUE(capture.contains(c.logged));
        EXPECT_FALSE(std::filesystem::exists(dir / "tutorial.save"));
        ASSERT_FALSE(r.moved_to.empty());
        // The moved file must hold the same bytes, so nothing is lost by the failed load.
        EXPECT_EQ(TempDir::read(r.moved_to), c.bytes);
        // The clock stands still, so the next case would move its file to this very name.
        std::filesystem::remove(r.moved_to);
    }
}

TEST_F(FileHelperTest, ParseErrorIsOneLineWithTheFileTheParserMessageAndTheLineButNoContent) {
    struct Case {
        const char* what;
        std::string text;
        const char* problem;
        int line;
    };
    // With 200 levels this exceeds the limit of 128. The nesting starts on the second line of its
    // case, which is the line the message has to name.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    const Case cases[] = {
        {"a bad literal", "{\n\"music\": 0.5,\n\"token\": tru\n}\n", "syntax error while parsing value", 3},
        {"an open text", "{\"music\": \"x\",\n\"token\": \"SECRET-42\n}\n", "invalid string", 2},
        {"a huge number", "{\n\"token\": \"SECRET-42\",\n\n\"music\": 1e400}\n", "number out of range", 4},
        {"deep nesting", "{\"token\": \"SECRET-42\",\n\"music\": " + deep + "}\n", "nested deeper than 128 levels", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir::write(dir / "debug" / "settings.config", c.text);
        FileHelper files = make(true);
        engine::log::Capture capture;
        EXPECT_EQ(files.load("settings.config").status, Status::CORRUPT);
        ASSERT_EQ(capture.records().size(), 1u);
        const std::string& line = capture.records()[0].message;
        EXPECT_TRUE(line.starts_with("settings.config could not be read (JSON Parse Error: ")) << line;
        EXPECT_NE(line.find(c.problem), std::string::npos) << line;
        EXPECT_NE(line.find(" at line " + std::to_string(c.line) + ")"), std::string::npos) << line;
        // Parser messages often quote the last text read, which could copy private values into the
        // log. Neither keys nor values may appear, not even the broken literal.
        for (const char* content : {"tru", "SECRET", "music"}) EXPECT_EQ(line.find(content), std::string::npos) << line;
    }
}

TEST_F(FileHelperTest, UnreadableFileIsKeptAndNeverWrittenOverOrRemoved) {
    // A folder where a file is expected cannot be read; an empty one could be removed by mistake.
    std::filesystem::create_directories(dir / "debug" / "unlocked_characters.save");
    FileHelper files = make(true);
    // UNREADABLE differs from CORRUPT in that the entry stays where it is, since its content could
    // not be judged.
    EXPECT_EQ(files.load("unlocked_characters.save").status, Status::UNREADABLE);
    EXPECT_EQ(files.take_unreadable_files().size(), 1u);

    engine::log::Capture capture;
    // The failed load makes the helper refuse both later calls. Each refusal logs one warning,
    // which gives the count of two.
    EXPECT_FALSE(files.save("unlocked_characters.save", sample()));
    EXPECT_FALSE(files.delete_file("unlocked_characters.save"));
    EXPECT_EQ(capture.count(engine::log::Level::WARNING), 2u);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "debug" / "unlocked_characters.save"));
    // Reported once only.
    EXPECT_EQ(files.load("unlocked_characters.save").status, Status::UNREADABLE);
    // The status comes back on every load, but the path enters the list only the first time.
    EXPECT_TRUE(files.take_unreadable_files().empty());
}

TEST_F(FileHelperTest, FailedSaveLeavesTheOldFileAndReportsIt) {
    FileHelper files = make(true);
    ASSERT_TRUE(files.save("decks/YWJj.deck", sample()));  // one missing level is created
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "debug" / "decks" / "YWJj.deck"));

    engine::log::Capture capture;
    // Only the last folder of a path is created on demand. Here both a and a/b are absent, so the
    // save fails with one error.
    EXPECT_FALSE(files.save("a/b/c.save", sample()));  // two missing levels are not
    EXPECT_EQ(capture.count(engine::log::Level::ERROR), 1u);

    // A target that cannot be replaced keeps what it holds.
    std::filesystem::create_directories(dir / "debug" / "hud.save" / "inner");
    capture.clear();
    EXPECT_FALSE(files.save("hud.save", sample()));
    EXPECT_EQ(capture.count(engine::log::Level::ERROR), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "debug" / "hud.save" / "inner"));
}

TEST_F(FileHelperTest, AccountsAndBuildsKeepSeparateFolders) {
    const std::filesystem::path base = dir / "Ninefold";  // not created yet: the first run
    FileHelper::Options options;
    options.base = base;
    options.debug_build = false;
    options.password = PASSWORD;
    // The account is looked up at each call, so changing the field below switches folders without
    // building a new helper.
    options.account_id = [this] { return account; };
    FileHelper release(options);
    // The first helper keeps its own copy of the options; this change affects only the one built
    // next.
    options.debug_build = true;
    FileHelper debug(options);

    account = 76561198000000001ull;
    Dictionary first{{"owner", 1}};
    ASSERT_TRUE(release.save("settings.config", first, false));
    ASSERT_TRUE(debug.save("settings.config", Dictionary{{"owner", 3}}, false));
    account = 76561198000000002ull;
    // The second account has no file yet, and the first account's settings must not show through
    // as a fallback.
    EXPECT_EQ(release.load("settings.config").status, Status::MISSING);
    ASSERT_TRUE(release.save("settings.config", Dictionary{{"owner", 2}}, false));
    account = 76561198000000001ull;
    EXPECT_EQ(release.load("settings.config").data, first);

    EXPECT_TRUE(std::filesystem::is_regular_file(base / "76561198000000001" / "settings.config"));
    EXPECT_TRUE(std::filesystem::is_regular_file(base / "76561198000000002" / "settings.config"));
    EXPECT_TRUE(std::filesystem::is_regular_file(base / "debug" / "76561198000000001" / "settings.config"));
    // The build folder comes first and the account folder lies inside it.
    EXPECT_EQ(debug.get_real_path("settings.config"), base / "debug" / "76561198000000001" / "settings.config");
}

TEST_F(FileHelperTest, FoldersGoThroughTheSameRewriting) {
    FileHelper files = make(true);
    EXPECT_FALSE(files.dir_exists("decks"));
    EXPECT_TRUE(files.get_files_in_dir("decks").empty());
    ASSERT_TRUE(files.create_dir("decks"));  // creates the debug folder too
    EXPECT_TRUE(files.dir_exists("decks"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "debug" / "decks"));

    ASSERT_TRUE(files.save("decks/Zm9v.deck", sample()));
    ASSERT_TRUE(files.save("decks/YWJj.deck", sample()));
    // The files were saved in the opposite order, so the listing must be sorted by name; it holds
    // bare names without the folder.
    EXPECT_EQ(files.get_files_in_dir("decks"), (std::vector<std::string>{"YWJj.deck", "Zm9v.deck"}));
    EXPECT_TRUE(files.exists("decks/YWJj.deck"));
    // exists() answers for files only; a folder needs dir_exists().
    EXPECT_FALSE(files.exists("decks"));

    EXPECT_TRUE(files.delete_file("decks/YWJj.deck"));
    EXPECT_FALSE(files.exists("decks/YWJj.deck"));
    EXPECT_TRUE(files.delete_file("decks/YWJj.deck"));  // nothing there: nothing to do
    EXPECT_EQ(files.get_files_in_dir("decks"), std::vector<std::string>{"Zm9v.deck"});
}

TEST(FileHelperOptions, GameSavesBelowTheApplicationsDataFolder) {
    FileHelper::Options options = FileHelper::default_options();
    // Only the last part of the path is compared, because the folders above it depend on the
    // platform.
    EXPECT_EQ(options.base.filename(), std::string(game::build_settings::APP_NAME));
    EXPECT_TRUE(options.base.is_absolute());
    EXPECT_EQ(options.debug_build, FileHelper::DEFAULT_DEBUG_BUILD);
    EXPECT_TRUE(options.password == game::build_settings::SAVE_PASSWORD);  // no print of the secret on failure
}

}  // namespace
