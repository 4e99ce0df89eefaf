// The HTTP API answered in this process over a database in memory: the route
// table's access, checked numbers and ranges, and the leaderboard.

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "api.h"
#include "password_work.h"
#include "storage.h"
#include "support/squad_body.h"

namespace {

using nlohmann::json;
using server::http::verb;

// Header values for the two kinds of caller. The part after "Basic " repeats what the fixture
// hands to its Api, so both places have to change together.
const std::string GAME = "Basic Z2FtZTpnYW1l";
const std::string DEV = "Basic ZGV2OmRldg==";

// Each test gets its own fixture, and with it an empty database in which ids start afresh. The
// member order matters: error is written while storage opens, passwords uses io, and api refers to
// storage and passwords. Members are built from top to bottom and destroyed in reverse, so api
// goes first.
struct ApiTest : ::testing::Test {
    std::string error;
    std::unique_ptr<server::Storage> storage = server::Storage::open(":memory:", error);
    boost::asio::io_context io;
    server::PasswordWork passwords{io, {.threads = 0, .max_waiting = 4, .ops_limit = 1, .mem_limit = 8192}};
    server::Api api{*storage, {"Z2FtZTpnYW1l", "ZGV2OmRldg==", 0}, passwords};

    // Sends one request through the Api without a socket. An empty auth leaves the header out
    // altogether, which is how a test asks without a credential.
    server::Response call(verb method, const std::string& target, const std::string& body = {},
                          const std::string& auth = GAME) {
        server::Request req{method, target, 11};
        if (!auth.empty()) req.set(server::http::field::authorization, auth);
        req.body() = body;
        // Sets the length header from the body, so it has to follow the assignment of the body.
        req.prepare_payload();
        std::optional<server::Response> answer;
        api.handle(req, [&](server::Response res) { answer = std::move(res); });
        // Runs the handlers that are ready, without waiting, so an answer posted to io arrives
        // before the check below. The callback writes to a local variable, so the answer must come
        // within this call.
        io.poll();
        EXPECT_TRUE(answer.has_value()) << target;
        return answer ? *answer : server::Response{};
    }
    int status(verb method, const std::string& target, const std::string& body = {}, const std::string& auth = GAME) {
        return static_cast<int>(call(method, target, body, auth).result_int());
    }
    // Gives the new player's id, or -1 unless the server answers 201. Callers check for that
    // before using the id.
    int64_t make_player(const std::string& id) {
        auto r = call(verb::post, "/player", json{{"external_provider", "steam"}, {"external_id", id}}.dump());
        return r.result_int() == 201 ? json::parse(r.body())["id"].get<int64_t>() : -1;
    }
    static json squad(int64_t player_id) {
        return test_support::squad_body(player_id, R"([{"type":1,"grid_x":0,"grid_y":0,"health":2,"attack":1}])");
    }
};

// Fills the captured segments of a route's pattern with a small valid number.
std::string target_of(std::string_view pattern) {
    std::string out(pattern);
    // Every "{}" becomes "1", so a pattern like "/a/{}/b" turns into "/a/1/b". The loop ends
    // because the replacement contains no "{}" itself.
    for (size_t at = out.find("{}"); at != std::string::npos; at = out.find("{}")) out.replace(at, 2, "1");
    return out;
}

// Walks the real route table, so a newly added route is covered without touching the test.
TEST_F(ApiTest, EveryRouteAsksForItsCredential) {
    ASSERT_TRUE(storage) << error;
    for (const auto& route : server::Api::routes()) {
        const std::string target = target_of(route.pattern);
        EXPECT_EQ(status(route.method, target, "{}", ""), 401) << target;
        EXPECT_EQ(status(route.method, target, "{}", "Basic d3Jvbmc6d3Jvbmc="), 401) << target;
        // The game credential is known but not enough on a developer route, hence 403. The
        // developer credential on a game route counts as no credential there, hence 401. The
        // opposite checks use EXPECT_NE because a body of "{}" and id 1 may still fail for other
        // reasons, such as 400 or 404.
        if (route.access == server::Api::Access::DEVELOPER) {
            EXPECT_EQ(status(route.method, target, "{}", GAME), 403) << target;
            EXPECT_NE(status(route.method, target, "{}", DEV), 403) << target;
        } else {
            EXPECT_EQ(status(route.method, target, "{}", DEV), 401) << target;
            EXPECT_NE(status(route.method, target, "{}", GAME), 401) << target;
        }
    }
    // The credential is checked before the path: the same unknown path gives 401 without one and
    // 404 with one. A known path with an unsupported method is 404 too.
    EXPECT_EQ(status(verb::get, "/nowhere", "", ""), 401);
    EXPECT_EQ(status(verb::get, "/nowhere"), 404);
    EXPECT_EQ(status(verb::patch, "/squad"), 404);
}

// Builds its own Api, since the fixture's has a developer credential set.
TEST(ApiWithoutDeveloperCredential, RefusesEveryDeveloperRequestAlsoWithAnEmptyCredential) {
    std::string error;
    auto storage = server::Storage::open(":memory:", error);
    ASSERT_TRUE(storage) << error;
    boost::asio::io_context io;
    server::PasswordWork passwords{io, {.threads = 0, .max_waiting = 4, .ops_limit = 1, .mem_limit = 8192}};
    server::Api api{*storage, {"Z2FtZTpnYW1l", "", 0}, passwords};
    for (const auto& route : server::Api::routes()) {
        if (route.access != server::Api::Access::DEVELOPER) continue;
        // A scheme with nothing after it, with and without the space, then two ordinary headers.
        // All of them have to be refused on each developer route.
        for (const std::string& auth : std::vector<std::string>{"Basic ", "Basic", GAME, DEV}) {
            server::Request req{route.method, target_of(route.pattern), 11};
            req.set(server::http::field::authorization, auth);
            req.body() = "{}";
            req.prepare_payload();
            // Starts at 0, which is neither 401 nor 403, so a request that gets no answer fails as
            // well.
            int status = 0;
            api.handle(req, [&](server::Response res) { status = static_cast<int>(res.result_int()); });
            io.poll();
            EXPECT_TRUE(status == 401 || status == 403) << route.pattern << " with '" << auth << "': " << status;
        }
    }
}

TEST_F(ApiTest, NumbersOutOfRangeInAPathOrQueryAreBadRequests) {
    const std::string ok_query = "game_round=2&wins=1&lives=4&use_elo=false&elo=-1&player_id=-1&deck=Default";
    auto with = [&](const std::string& key, const std::string& value) {
        std::string q = ok_query;
        const size_t at = q.find(key + "=");
        const size_t end = q.find('&', at);
        q.replace(at, (end == std::string::npos ? q.size() : end) - at, key + "=" + value);
        return "/squad/random/8?" + q;
    };
    struct Case {
        verb method;
        std::string target;
    };
    // The numbers sit around the 64 bit limits: 9223372036854775808 is one more than a signed
    // value holds and 18446744073709551616 one more than an unsigned one. Others fit but break a
    // rule, such as round 0 or squad -1. A plus sign is refused both plain and as %2B, and
    // trailing letters are not cut off.
    const std::vector<Case> cases = {
        {verb::get, "/squad/9999999999999999999"},
        {verb::get, "/squad/-9999999999999999999"},
        {verb::get, "/squad/99999999999999999999999"},
        {verb::get, "/squad/-1"},
        {verb::get, "/squad/12abc"},
        {verb::get, "/squad/+5"},
        {verb::get, "/squad/%2B5"},
        {verb::get, "/squad/random/9999999999999999999?" + ok_query},
        {verb::get, with("game_round", "9999999999999999999")},
        {verb::get, with("game_round", "0")},
        {verb::get, with("wins", "-9223372036854775808")},
        {verb::get, with("lives", "18446744073709551616")},
        {verb::get, with("elo", "-9223372036854775808")},
        {verb::get, with("elo", "-2")},
        {verb::get, with("player_id", "9223372036854775808")},
        {verb::get, with("use_elo", "yes")},
        {verb::post, "/discord/win/9999999999999999999"},
        {verb::post, "/discord/win/1?is_dev=maybe"},
        {verb::get, "/player/9999999999999999999"},
        {verb::put, "/player/9999999999999999999"},
        {verb::put, "/player/9999999999999999999/elo"},
        {verb::get, "/lobbies/9999999999999999999"},
        {verb::get, "/lobbies/9999999999999999999/players"},
        {verb::get, "/lobbies/players/9999999999999999999"},
        {verb::get, "/characters/9999999999999999999"},
    };
    for (const Case& c : cases) EXPECT_EQ(status(c.method, c.target, "{}"), 400) << c.target;
    // Kept out of the table because it goes with the developer credential, while the loop uses the
    // default one.
    EXPECT_EQ(status(verb::delete_, "/weekly/9999999999999999999", "", DEV), 400);
    // The unaltered query passes the checks and finds nothing in the empty database. That 404
    // shows the query is sound to begin with.
    EXPECT_EQ(status(verb::get, "/squad/random/8?" + ok_query), 404);
}

TEST_F(ApiTest, SquadFieldsAreHeldToTheirRanges) {
    const int64_t owner = make_player("ann");
    ASSERT_GE(owner, 0);
    struct Case {
        const char* key;
        json value;
    };
    // Several entries lie just past a limit: elo 1'000'001 is refused here while 1'000'000 is
    // stored below, and player -2 is refused while -1 is accepted. Player owner + 1 and opponent
    // 77 are in range but do not exist. The rest have the wrong JSON type or are too long.
    const std::vector<Case> bad = {
        {"elo", INT64_MIN},
        {"elo", -2},
        {"elo", 1'000'001},
        {"wins", INT64_MIN},
        {"wins", -1},
        {"lives", INT64_MAX},
        {"game_round", 0},
        {"game_version", -1},
        {"player_id", owner + 1},
        {"player_id", -2},
        {"battle_result", 2},
        {"opponent_squad_id", 77},
        {"elo", 1.5},
        {"wins", "1"},
        {"deck", 3},
        {"deck", std::string(65, 'd')},
        {"elo", UINT64_MAX},
        {"game_round", true},
    };
    for (const Case& c : bad) {
        // Starts from a fresh valid body each time and changes one key, so a 400 points to that
        // key.
        json body = squad(owner);
        body[c.key] = c.value;
        EXPECT_EQ(status(verb::post, "/squad", body.dump()), 400) << c.key << " " << c.value.dump();
    }
    // A key given twice is refused, whichever value comes last.
    std::string twice = squad(owner).dump();
    // Position 1 is right after the opening brace, so the added key comes before the rest of the
    // body.
    twice.insert(1, R"("elo":-9223372036854775808,)");
    EXPECT_EQ(status(verb::post, "/squad", twice), 400);
    std::string nested = squad(owner).dump();
    // Placed before the closing brace. The repeated key lies inside a nested object, so checking
    // the top level alone would not find it.
    nested.insert(nested.size() - 1, R"(,"x":{"a":1,"a":2})");
    EXPECT_EQ(status(verb::post, "/squad", nested), 400);

    // The sound ones are kept, a player not yet known (-1) included, and found again.
    ASSERT_EQ(status(verb::post, "/squad", squad(owner).dump()), 201);
    json anonymous = squad(-1);
    anonymous["elo"] = 1'000'000;
    // Refers to the squad stored just before, the first in this database. Saving it earlier is
    // what makes the reference valid.
    anonymous["opponent_squad_id"] = 1;
    ASSERT_EQ(status(verb::post, "/squad", anonymous.dump()), 201);
    // Asks on behalf of the owner, whose own squad must not be offered. That leaves the second
    // one, id 2, and makes a random pick predictable. With use_elo=false its rating of 1'000'000
    // does not keep it out.
    const auto found = call(verb::get, "/squad/random/8?game_round=2&wins=1&lives=4&use_elo=false&elo=-1&player_id=" +
                                           std::to_string(owner) + "&deck=Default");
    ASSERT_EQ(found.result_int(), 200);
    EXPECT_EQ(json::parse(found.body())["id"], 2);
}

TEST_F(ApiTest, ProfileValuesAreHeldToTheirRanges) {
    const int64_t id = make_player("bo");
    ASSERT_GE(id, 0);
    const std::string path = "/player/" + std::to_string(id);
    struct Case {
        const char* key;
        json value;
    };
    const std::vector<Case> bad = {
        {"level", INT64_MIN}, {"level", 0},           {"frame", -1},  {"banner_flair", INT64_MAX},
        {"name_color", -5},   {"avatar", 100'001},    {"level", "3"}, {"player_name", std::string(257, 'n')},
        {"player_name", 7},   {"avatar", UINT64_MAX},
    };
    // One key per request, so no other field can cause the refusal.
    for (const Case& c : bad) {
        EXPECT_EQ(status(verb::put, path, json{{c.key, c.value}}.dump()), 400) << c.key << " " << c.value.dump();
    }
    // The first value is fine and the second is not; the repeated key alone is reason enough to
    // refuse.
    EXPECT_EQ(status(verb::put, path, R"({"level":3,"level":-9223372036854775808})"), 400);
    EXPECT_EQ(status(verb::put, path + "/elo", json{{"elo", INT64_MIN}}.dump()), 400);
    EXPECT_EQ(status(verb::post, "/player", R"({"external_provider":"steam","external_id":"x","external_id":"y"})"),
              400);
    // Nothing of the refused ones was stored.
    const json kept = json::parse(call(verb::get, path).body());
    // The values of a newly made player, which shows that a refused request changes nothing.
    EXPECT_EQ(kept["level"], 1);
    EXPECT_EQ(kept["frame"], 0);
    EXPECT_EQ(kept["elo"], 0);

    ASSERT_EQ(status(verb::put, path, R"({"level":12,"frame":3,"player_name":"Bo"})"), 200);
    const json changed = json::parse(call(verb::get, path).body());
    EXPECT_EQ(changed["level"], 12);
    EXPECT_EQ(changed["frame"], 3);
    EXPECT_EQ(changed["player_name"], "Bo");
}

TEST_F(ApiTest, ThePlayersListIsTheHundredBestRated) {
    std::vector<int64_t> ids;
    for (int i = 0; i < 130; ++i) {
        ids.push_back(make_player("p" + std::to_string(i)));
        // Ratings in a shuffled order: 0, 37, 74, ... modulo 130.
        const int elo = (i * 37) % 130;
        ASSERT_EQ(status(verb::put, "/player/" + std::to_string(ids.back()) + "/elo", json{{"elo", elo}}.dump()), 200);
    }
    const auto r = call(verb::get, "/players");
    ASSERT_EQ(r.result_int(), 200);
    const json list = json::parse(r.body());
    ASSERT_EQ(list.size(), 100u);
    // With no ties the order is fixed: entry 0 has 129, entry 99 has 30, and the 30 players rated
    // 0 to 29 are left out.
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]["elo"], 129 - static_cast<int>(i)) << i;
}

}  // namespace
