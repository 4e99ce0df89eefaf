// The hero list upload tool against the real local server.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "game/build_settings.h"
#include "game/data/content/content_loader.h"
#include "support/build_paths.h"
#include "support/dev_auth.h"
#include "support/game_server_process.h"
#include "support/http_pump.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;

// Runs the tool to its end; its printed lines.
std::string run_tool(const std::vector<std::string>& args) {
    // Each argument is wrapped in single quotes, so a path with spaces reaches the tool as one
    // word. An argument must hold no single quote of its own, as that would end the quoting early.
    std::string command = test_support::CHARACTER_UPLOAD_PATH;
    for (const auto& a : args) command += " '" + a + "'";
    // The shell joins error output to the printed lines, so a test can search one string for both.
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    std::string out;
    char buffer[4096];
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    // Closing the pipe waits for the tool to end. Its exit status is dropped: the tests judge a
    // run by its text and by what the server holds afterwards.
    if (pipe != nullptr) ::pclose(pipe);
    return out;
}

// The order of the members matters: the server's database and the content copy both take their
// paths from the directory, so it has to be built first and removed last.
struct CharacterUploadTest : ::testing::Test {
    test_support::TempDir dir;
    test_support::GameServerProcess server{dir.path() / "upload.db"};
    engine::HttpClient http;
    std::filesystem::path content = dir.path() / "content";

    void SetUp() override {
        // The tool reads a private copy, so a test can add a credential file without touching the
        // shared fixtures.
        std::filesystem::copy(std::string(test_support::FIXTURES_DIR) + "/content", content,
                              std::filesystem::copy_options::recursive);
    }
    json uploaded(int version) {
        const auto r = test_support::http_call(
            http, engine::HttpRequest::Method::GET, server.http() + "/characters/" + std::to_string(version),
            {"Authorization: Basic " + std::string(game::build_settings::SERVER_AUTH)});
        // With exceptions off, a body that is not JSON gives a discarded value. That is neither an
        // array nor empty, so both kinds of check below fail on it.
        return json::parse(r.body, nullptr, false);
    }
    // The expected number comes from the game's own loader run on the same copy, so new fixtures
    // need no change here.
    size_t hero_count() {
        game::ContentIssues issues;
        const game::ContentClasses classes = game::ContentClasses::standard();
        return game::ContentLoader(classes).load(content.string(), issues).characters.size();
    }
};

TEST_F(CharacterUploadTest, EveryHeroIsPostedForTheChosenVersion) {
    std::ofstream(content / "dev_auth.txt") << test_support::TEST_DEV_AUTH << "\n";
    const std::string out = run_tool({"--content", content.string(), "--server", server.http()});
    EXPECT_NE(out.find("GameVersion: 8"), std::string::npos) << out;
    EXPECT_NE(out.find("response_code: 201"), std::string::npos) << out;
    const json full = uploaded(8);
    ASSERT_TRUE(full.is_array());
    EXPECT_EQ(full.size(), hero_count());
    // Without this, zero heroes loaded and zero stored would pass as equal.
    EXPECT_GT(full.size(), 0u);
    // Nothing may be under 1008 yet; otherwise the comparison after the demo run would prove
    // nothing.
    EXPECT_TRUE(uploaded(1008).empty());

    const std::string demo = run_tool({"--content", content.string(), "--server", server.http(), "--demo"});
    EXPECT_NE(demo.find("\"game_version\":1008"), std::string::npos);
    EXPECT_EQ(uploaded(1008), full);
}

TEST_F(CharacterUploadTest, WithoutTheCredentialOrTheServerNothingIsStored) {
    const std::string out = run_tool({"--content", content.string(), "--server", server.http()});
    EXPECT_NE(out.find("response_code: 401"), std::string::npos) << out;
    EXPECT_TRUE(uploaded(8).empty());
    // Nothing is expected to listen on this port, so the connection itself fails and not the
    // credential.
    const std::string nowhere = run_tool({"--content", content.string(), "--server", "http://127.0.0.1:1"});
    EXPECT_EQ(nowhere.find("Connected to"), std::string::npos) << nowhere;
    EXPECT_NE(nowhere.find("Http connection closed"), std::string::npos);
}

}  // namespace
