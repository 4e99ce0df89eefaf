#include "game/install_paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/build_paths.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using game::InstallPaths;

struct InstallPathsTest : ::testing::Test {
    test_support::TempDir dir;
    fs::path root = dir.path();

    // A layout as the build configures it: the games and tool folders next to share/.
    InstallPaths::Layout layout(const fs::path& executable) const {
        InstallPaths::Layout l;
        l.executable = executable;
        l.build_dir = root / "src" / "build";
        l.build_content = root / "src" / "content";
        l.build_assets = root / "src" / "assets";
        l.data_from_executable = {"../share/games/ninefold", "../../share/games/ninefold"};
        l.installed_data = root / "usr" / "share" / "games" / "ninefold";
        return l;
    }
    void make(const fs::path& folder) const { fs::create_directories(folder); }
};

TEST_F(InstallPathsTest, ABuildTreeProgramTakesTheSourceTreesFolders) {
    make(root / "src" / "content");
    make(root / "src" / "assets");
    // An installed copy elsewhere does not take over from the tree being worked on.
    make(root / "usr" / "share" / "games" / "ninefold" / "content");
    const auto l = layout(root / "src" / "build" / "tests" / "game");
    EXPECT_EQ(InstallPaths::find(l, "content"), root / "src" / "content");
    EXPECT_EQ(InstallPaths::find(l, "assets"), root / "src" / "assets");

    // A prefix installed inside the build tree keeps to its own data.
    const fs::path prefix = root / "src" / "build" / "staged";
    make(prefix / "share" / "games" / "ninefold" / "content");
    EXPECT_EQ(InstallPaths::find(layout(prefix / "games" / "ninefold"), "content"),
              prefix / "share" / "games" / "ninefold" / "content");
}

TEST_F(InstallPathsTest, AnInstalledProgramFindsTheDataBesideItWhereverThePrefixMoved) {
    const fs::path prefix = root / "moved" / "prefix";
    make(prefix / "share" / "games" / "ninefold" / "content");
    make(prefix / "share" / "games" / "ninefold" / "assets");
    make(root / "usr" / "share" / "games" / "ninefold" / "content");
    struct Case {
        fs::path executable;
    };
    // The game in games/, a tool in libexec/ninefold/.
    for (const Case& c : {Case{prefix / "games" / "ninefold"}, Case{prefix / "libexec" / "ninefold" / "battle_sim"}}) {
        const auto l = layout(c.executable);
        EXPECT_EQ(InstallPaths::find(l, "content"), prefix / "share" / "games" / "ninefold" / "content")
            << c.executable;
        EXPECT_EQ(InstallPaths::find(l, "assets"), prefix / "share" / "games" / "ninefold" / "assets") << c.executable;
    }
}

TEST_F(InstallPathsTest, ACopiedProgramFallsBackOnTheInstallPrefixAndElseFindsNothing) {
    const auto l = layout(root / "copied" / "ninefold");
    EXPECT_EQ(InstallPaths::find(l, "content"), fs::path());
    make(root / "usr" / "share" / "games" / "ninefold" / "content");
    EXPECT_EQ(InstallPaths::find(l, "content"), root / "usr" / "share" / "games" / "ninefold" / "content");
    EXPECT_EQ(InstallPaths::find(l, "assets"), fs::path());
    // Every place it looked is named for the message, and a build tree's only for its own programs.
    const auto looked = InstallPaths::candidates(l, "assets");
    EXPECT_EQ(looked.back(), root / "usr" / "share" / "games" / "ninefold" / "assets");
    for (const auto& place : looked) EXPECT_NE(place, root / "src" / "assets");
}

TEST_F(InstallPathsTest, TheBuildsOwnLayoutFindsTheSourceTreeForItsTests) {
    // This test program runs from the build tree.
    EXPECT_EQ(fs::weakly_canonical(InstallPaths::find("content")),
              fs::weakly_canonical(std::string(test_support::SOURCE_DIR) + "/content"));
    EXPECT_EQ(fs::weakly_canonical(InstallPaths::find("assets")),
              fs::weakly_canonical(std::string(test_support::SOURCE_DIR) + "/assets"));
}

}  // namespace
