/*
 * Checks how DataFolder turns a relative name into a real path, from the build kind and the
 * account, and how the base folder is found from the environment. Path tests use made-up base
 * folders and compare strings. The last test changes process-wide variables, so guards put them
 * back when it ends.
 */
#include "engine/platform/data_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/log.h"

namespace {

using engine::DataFolder;

// Too large for 32 bits, so an account shortened on its way into the path would show up.
constexpr uint64_t ACCOUNT = 76561198000000042ull;

struct PathCase {
    bool debug_build;
    uint64_t account;
    std::string path;
    std::string expected;
    bool warns;
};

// The parts are joined in a fixed order: base, "debug" in debug builds, the account unless it is
// 0, then the name. In a debug build a relative name that already contains "debug" skips both
// insertions, so the account is left out as well.
TEST(DataFolder, RealPaths) {
    const PathCase cases[] = {
        {true, 0, "settings.config", "/home/p/.local/share/Game/debug/settings.config", false},
        {true, ACCOUNT, "settings.config", "/home/p/.local/share/Game/debug/76561198000000042/settings.config", false},
        {false, ACCOUNT, "settings.config", "/home/p/.local/share/Game/76561198000000042/settings.config", false},
        {false, 0, "settings.config", "/home/p/.local/share/Game/settings.config", false},
        {false, ACCOUNT, "decks/YWJj.deck", "/home/p/.local/share/Game/76561198000000042/decks/YWJj.deck", false},
        {true, 0, "decks/YWJj.deck", "/home/p/.local/share/Game/debug/decks/YWJj.deck", false},
        // Already holding "debug", also inside a longer word: not moved again.
        {true, ACCOUNT, "debug/settings.config", "/home/p/.local/share/Game/debug/settings.config", true},
        {true, 0, "debugger_notes.save", "/home/p/.local/share/Game/debugger_notes.save", true},
        {false, 0, "debugger_notes.save", "/home/p/.local/share/Game/debugger_notes.save", false},
        // Paths outside the per-user folder stay as they are.
        {true, ACCOUNT, "/opt/game/server_override.txt", "/opt/game/server_override.txt", false},
        {false, ACCOUNT, "/home/p/.local/share/Game/debug/x.save", "/home/p/.local/share/Game/debug/x.save", false},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.path + (c.debug_build ? " (debug)" : " (release)"));
        DataFolder folder("/home/p/.local/share/Game", c.debug_build);
        // A new capture for each case, so a warning from one row cannot count for the next; rows
        // with warns false also prove silence.
        engine::log::Capture capture;
        EXPECT_EQ(folder.real_path(c.path, c.account).string(), c.expected);
        EXPECT_EQ(capture.contains("Your path already contains 'debug', something is probably wrong"), c.warns);
    }
}

TEST(DataFolder, DebugBuildNeverTouchesReleaseFiles) {
    DataFolder debug("/d", true);
    DataFolder release("/d", false);
    for (const char* name : {"last_run.save", "player_profile.save", "decks/YWJj.deck", "user_data.save"}) {
        for (uint64_t account : {uint64_t{0}, ACCOUNT}) {
            auto d = debug.real_path(name, account);
            auto r = release.real_path(name, account);
            EXPECT_NE(d, r);
            EXPECT_TRUE(d.string().starts_with("/d/debug/")) << d;
            // A rewritten path given back is not rewritten again.
            EXPECT_EQ(debug.real_path(d.string(), account), d);
        }
    }
    // Two accounts never share a file.
    EXPECT_NE(release.real_path("last_run.save", 1), release.real_path("last_run.save", 2));
}

// Remembers one environment variable and restores it on destruction, telling a variable that was
// unset from one that was set but empty. The name is kept as a pointer, so it must outlive the
// guard; the literals used here do.
class EnvironmentGuard {
public:
    explicit EnvironmentGuard(const char* name) : _name(name) {
        // Copied into a string, because a later setenv may invalidate the pointer getenv returned.
        if (const char* v = std::getenv(name)) _value = v;
    }
    ~EnvironmentGuard() {
        if (_value) {
            setenv(_name, _value->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }

private:
    const char* _name;
    std::optional<std::string> _value;
};

TEST(DataFolder, DefaultBaseFollowsXdg) {
    // Both guards must exist before the first setenv, since they record the values on
    // construction.
    EnvironmentGuard xdg("XDG_DATA_HOME");
    EnvironmentGuard home("HOME");
    setenv("HOME", "/home/player", 1);
    setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(DataFolder::default_base("Ninefold"), "/data/xdg/Ninefold");
    setenv("XDG_DATA_HOME", "relative/xdg", 1);  // ignored, as the XDG rules say
    EXPECT_EQ(DataFolder::default_base("Ninefold"), "/home/player/.local/share/Ninefold");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataFolder::default_base("Ninefold"), "/home/player/.local/share/Ninefold");
    unsetenv("HOME");
    // With neither variable to build on, the answer is an empty path, not one relative to the
    // working directory.
    EXPECT_TRUE(DataFolder::default_base("Ninefold").empty());
}

}  // namespace
