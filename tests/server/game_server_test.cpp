// The local game server's own checks, seen from outside over loopback.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "game/build_settings.h"
#include "support/dev_auth.h"
#include "support/game_server_process.h"
#include "support/http_pump.h"
#include "support/squad_body.h"
#include "support/temp_dir.h"

namespace {

using engine::HttpRequest;
using Method = engine::HttpRequest::Method;
using nlohmann::json;
using test_support::squad_body;

// The game's credential is the default of call(); the developer's has to be named by a test that
// needs it.
const std::string GAME_AUTH = "Authorization: Basic " + std::string(game::build_settings::SERVER_AUTH);
const std::string DEV_AUTH = "Authorization: Basic " + std::string(test_support::TEST_DEV_AUTH);

// The fixture is built anew for each test, so each starts with its own empty directory and server.
// That is why tests can count rows or reuse the player id "1" without meeting one another's data.
struct GameServerTest : ::testing::Test {
    test_support::TempDir dir;
    test_support::GameServerProcess server{dir.path() / "records.db"};
    engine::HttpClient client;

    engine::HttpResponse call(Method method, const std::string& path, const std::string& body = {},
                              const std::string& auth = GAME_AUTH) {
        std::vector<std::string> headers{"Content-Type: application/json"};
        // An empty credential leaves the header out altogether, which is a different request from
        // one with a wrong credential.
        if (!auth.empty()) headers.push_back(auth);
        return test_support::http_call(client, method, server.http() + path, headers, body);
    }
    int64_t make_player(const std::string& provider, const std::string& id, const std::string& name) {
        auto r = call(Method::POST, "/player",
                      json{{"external_provider", provider}, {"external_id", id}, {"player_name", name}}.dump());
        // Any status but 201 gives -1, so callers can assert an id of at least 0 before they build
        // on it.
        return r.status == 201 ? json::parse(r.body)["id"].get<int64_t>() : -1;
    }
};

// The rows share one server and run in order, so some depend on those before. The weekly entry
// must be posted with 201 before it can be deleted with 200, and the second delete finds nothing
// and gets 404. The refused rows in between must leave the data as it was: had the game's DELETE
// gone through despite its 403, the developer's would no longer find the entry.
TEST_F(GameServerTest, CredentialsDecideWhoMayAsk) {
    ASSERT_TRUE(server.running());
    // The deck is JSON text inside a JSON string, not a nested object, hence the raw literal
    // within the outer dump().
    const std::string weekly = json{{"week", 1}, {"deck", R"({"type":1,"title":"W","characters":[1,2]})"}}.dump();
    struct Case {
        Method method;
        const char* path;
        std::string body;
        std::string auth;
        int status;
    };
    // 401 is expected where the credential is missing or not accepted for the route, 403 where it
    // is the game's but the route wants the developer's. The developer's credential gets 401 on
    // the root, so it is no superset of the game's.
    const std::vector<Case> cases = {
        {Method::GET, "/", "", "", 401},
        {Method::GET, "/", "", "Authorization: Basic d3Jvbmc6d3Jvbmc=", 401},
        {Method::GET, "/", "", DEV_AUTH, 401},
        {Method::GET, "/", "", GAME_AUTH, 200},
        {Method::GET, "/players", "", "", 401},
        {Method::POST, "/weekly", weekly, GAME_AUTH, 403},
        {Method::POST, "/weekly", weekly, "", 401},
        {Method::POST, "/weekly", weekly, DEV_AUTH, 201},
        {Method::GET, "/weekly/all", "", GAME_AUTH, 200},
        {Method::DELETE, "/weekly/1", "", GAME_AUTH, 403},
        {Method::DELETE, "/weekly/1", "", DEV_AUTH, 200},
        {Method::DELETE, "/weekly/1", "", DEV_AUTH, 404},
        {Method::POST, "/character", R"({"game_version":8,"type":3,"name":"Knight"})", GAME_AUTH, 403},
        {Method::POST, "/character", R"({"game_version":8,"type":3,"name":"Knight"})", DEV_AUTH, 201},
        {Method::GET, "/nowhere", "", GAME_AUTH, 404},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(call(c.method, c.path, c.body, c.auth).status, c.status) << c.path << " " << c.auth;
    }
}

TEST_F(GameServerTest, SquadsAreCheckedBeforeTheyAreStored) {
    const int64_t owner = make_player("steam", "76561", "Ann");
    ASSERT_GE(owner, 0);
    // This text is compared character for character after the round trip, so its spacing and key
    // order are part of the check.
    const std::string ok = R"([{"type":1,"grid_x":0,"grid_y":0,"exp":0,"health":2,"attack":1}])";
    struct Case {
        const char* name;
        std::string heroes;
    };
    // Each row breaks a rule inside the hero list while the squad around it stays well formed. The
    // ten heroes are one object and the numbers 1 to 9, 1 + 9 = 10 entries. The good list above
    // shows the accepted side: cell 0,0, experience 0 and health 2 pass, where column 3,
    // experience 6 and health 0 do not.
    const std::vector<Case> bad = {
        {"not JSON", "[{"},
        {"not a list", R"({"type":1})"},
        {"ten heroes",
         json::array({json{{"type", 1}, {"grid_x", 0}, {"grid_y", 0}}, 1, 2, 3, 4, 5, 6, 7, 8, 9}).dump()},
        {"cell off the grid", R"([{"type":1,"grid_x":3,"grid_y":0}])"},
        {"two on one cell", R"([{"type":1,"grid_x":1,"grid_y":1},{"type":2,"grid_x":1,"grid_y":1}])"},
        {"experience 6", R"([{"type":1,"grid_x":0,"grid_y":0,"exp":6}])"},
        {"health 0", R"([{"type":1,"grid_x":0,"grid_y":0,"health":0}])"},
        {"attack as a real", R"([{"type":1,"grid_x":0,"grid_y":0,"attack":1.5}])"},
        {"stack amount 0", R"([{"type":1,"grid_x":0,"grid_y":0,"stacks":[{"type":1,"amount":0}]}])"},
        {"effect copy not an object", R"([{"type":1,"grid_x":0,"grid_y":0,"effect_copy":3}])"},
    };
    for (const Case& c : bad) {
        // EXPECT and not ASSERT, so one accepted row does not hide the rows after it; the name
        // tells which one it was.
        EXPECT_EQ(call(Method::POST, "/squad", squad_body(owner, c.heroes).dump()).status, 400) << c.name;
    }
    // Here the hero list is good and the fault lies in the squad itself: a round given as the text
    // "2" must not be converted to the number 2.
    json wrong_kind = squad_body(owner, ok);
    wrong_kind["game_round"] = "2";
    EXPECT_EQ(call(Method::POST, "/squad", wrong_kind.dump()).status, 400);
    // The first row above was broken text inside a readable body; this time the body itself cannot
    // be parsed.
    EXPECT_EQ(call(Method::POST, "/squad", "not json").status, 400);

    const auto made = call(Method::POST, "/squad", squad_body(owner, ok).dump());
    ASSERT_EQ(made.status, 201);
    const std::string location = made.header("location");
    // A search from the end limited to position 0 can match only at the start, so this is a prefix
    // check. The path is then requested as it stands, which shows that the header leads to the
    // stored squad.
    ASSERT_EQ(location.rfind("/squad/", 0), 0u) << location;
    const auto fetched = call(Method::GET, location);
    ASSERT_EQ(fetched.status, 200);
    const json squad = json::parse(fetched.body);
    // The list comes back as the text that was sent, not as parsed and rewritten JSON.
    EXPECT_EQ(squad["chars_json_text"], ok);
    EXPECT_EQ(squad["player_name"], "Ann");
    EXPECT_EQ(squad["external_id"], "76561");
    EXPECT_EQ(squad["game_round"], 2);
}

// For this provider the external id acts as a secret, unlike the Steam id in the test before,
// which a squad is expected to carry. A new route that returns player data belongs in the list of
// paths below.
TEST_F(GameServerTest, ThePortalTokenIsNeverHandedOut) {
    const int64_t id = make_player("crazygames", "secret-token-123", "Web");
    ASSERT_GE(id, 0);
    // The owner finds itself by the token, yet the answer does not carry it.
    const auto self = call(Method::GET, "/player/crazygames/secret-token-123");
    ASSERT_EQ(self.status, 200);
    // Only the front part of the token is searched for, so an answer that carried it cut short
    // before its number would be caught too.
    EXPECT_EQ(self.body.find("secret-token"), std::string::npos);
    const auto made = call(Method::POST, "/squad", squad_body(id, "[]").dump());
    ASSERT_EQ(made.status, 201);
    // The token could leak through three kinds of answer: a squad joined with its owner, the list
    // of players, and one player asked for by number. The status is checked as well, since an
    // error page without the token would prove nothing.
    for (const std::string& path :
         {made.header("location"), std::string("/players"), "/player/" + std::to_string(id)}) {
        const auto r = call(Method::GET, path);
        EXPECT_EQ(r.status, 200) << path;
        EXPECT_EQ(r.body.find("secret-token"), std::string::npos) << path;
    }
}

TEST_F(GameServerTest, OutsideTextNeverChangesAStatement) {
    const int64_t host = make_player("steam", "1", "Host");
    // The quote and bracket would end a value pasted into an INSERT, and the rest would run as a
    // statement of its own. Bound as a parameter, it is just an odd name.
    const std::string name = "x'); DROP TABLE lobbies; --";
    const auto made = call(Method::POST, "/lobbies",
                           json{{"lobby_name", name},
                                {"host_player_id", host},
                                {"password", ""},
                                {"max_players", 4},
                                {"show_in_list", true}}
                               .dump());
    ASSERT_EQ(made.status, 201) << made.body;
    // This is the same name percent-encoded for the query: %27 is the quote, %29 the bracket, %3B
    // the semicolon and %20 a space. The lookup must decode it and still treat it as a value.
    const auto found = call(Method::GET, "/lobbies/lookup?lobby_name=x%27%29%3B%20DROP%20TABLE%20lobbies%3B%20--");
    ASSERT_EQ(found.status, 200);
    EXPECT_EQ(json::parse(found.body)["lobby_name"], name);
    // One entry in the list shows that the table still exists and that the insert made exactly one
    // row.
    EXPECT_EQ(json::parse(call(Method::GET, "/lobbies").body).size(), 1u);
    // The same for a player looked up by a crafted id.
    EXPECT_EQ(call(Method::GET, "/player/steam/1'%20OR%20'1'='1").status, 404);
    // Taken names and bad sizes are refused.
    EXPECT_EQ(call(Method::POST, "/lobbies",
                   json{{"lobby_name", name},
                        {"host_player_id", host},
                        {"password", ""},
                        {"max_players", 4},
                        {"show_in_list", true}}
                       .dump())
                  .status,
              409);
    // The name is a new one, so the refusal can come only from the size of 99 and not from the
    // name being taken.
    EXPECT_EQ(call(Method::POST, "/lobbies",
                   json{{"lobby_name", "big"},
                        {"host_player_id", host},
                        {"password", ""},
                        {"max_players", 99},
                        {"show_in_list", true}}
                       .dump())
                  .status,
              400);
}

// The HTTP answers cannot show how a password is kept, so this test reads the database file
// itself.
TEST_F(GameServerTest, LobbyPasswordsAreStoredHashed) {
    const int64_t host = make_player("steam", "1", "Host");
    ASSERT_EQ(call(Method::POST, "/lobbies",
                   json{{"lobby_name", "locked"},
                        {"host_player_id", host},
                        {"password", "hunter2-secret"},
                        {"max_players", 4},
                        {"show_in_list", false}}
                       .dump())
                  .status,
              201);
    // The server is stopped first, so the file is read when no other process is writing to it.
    server.stop();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "records.db").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    // No filter is needed, because the lobby made above is the only row.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT password_hash FROM lobbies", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    // The text belongs to the statement and is gone after finalize, so it is copied into a string
    // first.
    const std::string stored(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
    sqlite3_finalize(s);
    sqlite3_close(db);
    EXPECT_EQ(stored.find("hunter2"), std::string::npos);
    // An encoded Argon2 hash starts with this mark. Together with the search before it, this rules
    // out both the plain password and some other transformation of it.
    EXPECT_EQ(stored.rfind("$argon2", 0), 0u) << stored;
}

// SIGKILL cannot be caught, so the server gets no chance to write anything on its way out.
// Whatever is found after the restart must have been handed to the operating system before the
// request was answered. This covers the death of the process, not a loss of power.
TEST_F(GameServerTest, NothingAcknowledgedIsLostWhenTheServerIsKilled) {
    const int64_t id = make_player("steam", "42", "Kept");
    ASSERT_GE(id, 0);
    ASSERT_EQ(call(Method::PUT, "/player/" + std::to_string(id) + "/elo", R"({"elo":25})").status, 200);
    const auto squad = call(Method::POST, "/squad", squad_body(id, "[]").dump());
    ASSERT_EQ(squad.status, 201);
    ASSERT_EQ(call(Method::POST, "/weekly",
                   json{{"week", 3}, {"deck", R"({"type":1,"title":"W","characters":[]})"}}.dump(), DEV_AUTH)
                  .status,
              201);
    const auto lobby = call(Method::POST, "/lobbies",
                            json{{"lobby_name", "Kept"},
                                 {"host_player_id", id},
                                 {"password", "pw"},
                                 {"max_players", 4},
                                 {"show_in_list", true}}
                                .dump());
    ASSERT_TRUE(lobby.is_success());
    // A missing id becomes -1, and the lookup after the restart then fails with a clear status
    // instead of an exception here.
    const int64_t lobby_id = json::parse(lobby.body).value("id", int64_t{-1});
    server.stop(SIGKILL);
    // The restart uses the same database file. call() asks for the server's address on each
    // request, so the test does not depend on the address staying the same.
    ASSERT_TRUE(server.start());

    const auto kept_lobby = call(Method::GET, "/lobbies/" + std::to_string(lobby_id));
    ASSERT_EQ(kept_lobby.status, 200);
    EXPECT_EQ(json::parse(kept_lobby.body).value("lobby_name", ""), "Kept");
    EXPECT_EQ(json::parse(kept_lobby.body).value("host_player_id", int64_t{-1}), id);
    const auto player = call(Method::GET, "/player/steam/42");
    ASSERT_EQ(player.status, 200);
    EXPECT_EQ(json::parse(player.body)["elo"], 25);
    // Only the rating was sent, so the highest one must have been raised along with it and been
    // kept too.
    EXPECT_EQ(json::parse(player.body)["highest_elo"], 25);
    // The path handed out before the kill has to stay valid, as clients may have kept it.
    EXPECT_EQ(call(Method::GET, squad.header("location")).status, 200);
    const json weeks = json::parse(call(Method::GET, "/weekly/all").body);
    // The size is asserted before the first element is read, since indexing an empty array here
    // would not be valid.
    ASSERT_EQ(weeks.size(), 1u);
    EXPECT_EQ(weeks[0]["week"], 3);
}

// This stands outside the fixture because the fixture would start its server before the file could
// be prepared.
TEST(GameServerSchema, ADatabaseOfANewerServerIsRefused) {
    test_support::TempDir dir;
    const auto path = dir.path() / "newer.db";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // SQLite keeps this number in the file for the application's own use, and a server can compare
    // it with the schema it knows. 99 stands for a schema from the future.
    ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version=99", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    test_support::GameServerProcess server(path);
    // The process must give up at startup rather than work on tables it may not understand.
    EXPECT_FALSE(server.running());
}

}  // namespace
