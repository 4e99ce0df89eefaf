// The lobby hub in this process, with sockets that record what they are sent
// and a clock the test moves: who may take a player's seat, and lobby
// passwords checked off the network thread with a bound per socket.

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "lobby_hub.h"
#include "password_work.h"
#include "storage.h"

namespace {

using nlohmann::json;

// It stands in for a network connection. Closing only sets a flag and does not report back to the
// hub, so a test must call hub.closed() itself where a real connection would. That makes the order
// of the two events something a test can choose.
struct Socket : server::LobbySocket {
    std::vector<json> got;
    bool closed = false;
    // Parsing on arrival also checks the hub: text that is not JSON would throw here.
    void send(std::string text) override { got.push_back(json::parse(text)); }
    void close() override { closed = true; }
    int count(const std::string& type) const {
        int n = 0;
        for (const json& p : got) n += p.value("type", "") == type ? 1 : 0;
        return n;
    }
};

// The storage lives in memory, so each test has its own. The io_context is a member while the hub
// and the password work are locals of the tests, so it outlives both.
struct LobbyHubTest : ::testing::Test {
    std::string error;
    std::unique_ptr<server::Storage> storage = server::Storage::open(":memory:", error);
    boost::asio::io_context io;
    // The hub reads this through the lambda it is given, so time passes only when a test adds to
    // it and no test has to sleep for a time-out.
    int64_t now_ms = 1'000'000;

    int64_t make_player(const std::string& id) {
        server::Storage::Player p;
        p.external_provider = "steam";
        p.external_id = id;
        return storage->create_player(p);
    }
    int64_t make_lobby(int64_t host, server::PasswordWork& work, const std::string& password) {
        server::Storage::Lobby lobby;
        lobby.lobby_name = "L";
        lobby.host_player_id = host;
        if (!password.empty()) {
            // The hash arrives later through the io_context and is written into the local lobby by
            // reference, so this function must not return while the work is pending. The loop runs
            // the context until the hash is there.
            work.hash(password, [&](std::optional<std::string> hash) { lobby.password_hash = hash.value_or(""); });
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (lobby.password_hash.empty() && std::chrono::steady_clock::now() < end) {
                io.run_for(std::chrono::milliseconds(5));
                // A context that has run out of work is stopped, and further runs would return at
                // once without this.
                io.restart();
            }
        }
        return storage->create_lobby(lobby);
    }
    // Packets go in as text, so they pass through the hub's own parsing like those from a network.
    static void say(server::LobbyHub& hub, Socket& s, const json& packet) { hub.message(&s, packet.dump()); }
};

TEST_F(LobbyHubTest, ASeatHeldByALiveSocketCannotBeTaken) {
    // The cost of a hash is set very low to keep the tests quick; no password is used in this one.
    server::PasswordWork work(io, {.threads = 0, .ops_limit = 1, .mem_limit = 8192});
    server::LobbyHub hub(*storage, io, work, [this] { return now_ms; });
    const int64_t host = make_player("host");
    const int64_t lobby = make_lobby(host, work, "");
    Socket owner, thief, later;
    hub.opened(&owner);
    say(hub, owner, {{"type", "connect"}, {"player_id", host}});
    say(hub, owner, {{"type", "join_lobby"}, {"lobby_id", lobby}, {"password", ""}});
    ASSERT_EQ(owner.count("player_joined"), 1);

    // The owner pinged a moment ago: a second connect for the same id is refused and changes nothing.
    now_ms += server::LobbyHub::LIVE_MS - 1;
    say(hub, owner, {{"type", "ping"}, {"ping_id", 1}});
    // Almost two live periods have now passed since the connect, but less than one since the ping.
    // The refusal below thus shows that the ping renewed the seat, and not only that the connect
    // was recent.
    now_ms += server::LobbyHub::LIVE_MS - 1;
    hub.opened(&thief);
    say(hub, thief, {{"type", "connect"}, {"player_id", host}});
    EXPECT_TRUE(thief.closed);
    EXPECT_EQ(thief.count("connected"), 0);
    // The refused socket goes on talking as if it had the seat. The owner's count of settings must
    // stay at the one from joining.
    say(hub, thief, {{"type", "change_settings"}, {"start_lives", 5}});
    EXPECT_FALSE(owner.closed);
    EXPECT_EQ(owner.count("player_left"), 0);
    EXPECT_EQ(owner.count("settings_changed"), 1);  // the one of the join
    hub.closed(&thief);

    // Once the owner has missed its ping, the seat goes to whoever connects for it.
    now_ms += server::LobbyHub::LIVE_MS;
    // More than a full live period has passed since the owner's last ping, though its socket never
    // reported a close.
    hub.opened(&later);
    say(hub, later, {{"type", "connect"}, {"player_id", host}});
    EXPECT_EQ(later.count("connected"), 1);
    EXPECT_TRUE(owner.closed);
    // The old socket's close arrives after the seat has changed hands. It must not free the seat
    // of the new holder, which the answered ping confirms.
    hub.closed(&owner);
    say(hub, later, {{"type", "ping"}, {"ping_id", 2}});
    EXPECT_EQ(later.count("ping_ack"), 1);
}

// The clock stands still throughout, so the seat can have become free only through the close and
// not through a missed ping.
TEST_F(LobbyHubTest, ASeatIsFreeOnceItsSocketHasClosed) {
    server::PasswordWork work(io, {.threads = 0, .ops_limit = 1, .mem_limit = 8192});
    server::LobbyHub hub(*storage, io, work, [this] { return now_ms; });
    const int64_t player = make_player("p");
    Socket first, second;
    hub.opened(&first);
    say(hub, first, {{"type", "connect"}, {"player_id", player}});
    hub.closed(&first);
    hub.opened(&second);
    say(hub, second, {{"type", "connect"}, {"player_id", player}});
    EXPECT_EQ(second.count("connected"), 1);
    EXPECT_FALSE(second.closed);
}

TEST_F(LobbyHubTest, RefusedSeatsAreLoggedAtARateNoClientSets) {
    server::PasswordWork work(io, {.threads = 0, .ops_limit = 1, .mem_limit = 8192});
    server::LobbyHub hub(*storage, io, work, [this] { return now_ms; });
    const int64_t player = make_player("held");
    Socket owner;
    hub.opened(&owner);
    say(hub, owner, {{"type", "connect"}, {"player_id", player}});
    auto grab = [&](int times) {
        for (int i = 0; i < times; ++i) {
            // Each attempt uses a new socket, so a limit kept per socket would not help. The
            // socket dies at the end of the turn, so the hub is told of the close before its
            // pointer goes stale.
            Socket thief;
            hub.opened(&thief);
            say(hub, thief, {{"type", "connect"}, {"player_id", player}});
            EXPECT_TRUE(thief.closed);
            hub.closed(&thief);
        }
    };
    auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
    ::testing::internal::CaptureStderr();
    // The clock does not move during the 500 refusals, so all of them fall into one interval: one
    // is written and 499 are held back.
    grab(500);
    const std::string burst = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines(burst), 1) << burst;
    // An interval later the next refusal is written again, with the count of those left out.
    now_ms += server::QuietLog::INTERVAL_MS;
    // The owner pings after the jump in time, so its seat counts as live again and the next
    // attempt is refused rather than granted.
    say(hub, owner, {{"type", "ping"}, {"ping_id", 1}});
    ::testing::internal::CaptureStderr();
    grab(1);
    const std::string later = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(lines(later), 1) << later;
    // The count covers only what was left out: 500 refusals less the one written make 499.
    EXPECT_NE(later.find("499 more"), std::string::npos) << later;
    hub.closed(&owner);
}

TEST_F(LobbyHubTest, PasswordsAreCheckedOffTheNetworkThreadAndBoundedPerSocket) {
    // A worker thread does the hashing here, so the answers come back through the io_context and
    // only while a test runs it.
    server::PasswordWork work(io, {.threads = 1, .max_waiting = 8, .ops_limit = 1, .mem_limit = 8192});
    server::LobbyHub hub(*storage, io, work, [this] { return now_ms; });
    const int64_t host = make_player("host");
    const int64_t guesser = make_player("guesser");
    const int64_t lobby = make_lobby(host, work, "secret");
    Socket g;
    hub.opened(&g);
    say(hub, g, {{"type", "connect"}, {"player_id", guesser}});
    // Waits for a total number of packets, not for further ones, so callers count those already
    // there. The time bound turns a lost answer into a failed check instead of a hang.
    auto settle = [&](size_t answers) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (g.got.size() < answers && std::chrono::steady_clock::now() < end) {
            io.run_for(std::chrono::milliseconds(5));
            io.restart();
        }
    };
    // The answer comes later, from the worker; meanwhile a second attempt is turned away at once.
    const json wrong{{"type", "join_lobby"}, {"lobby_id", lobby}, {"password", "guess"}};
    say(hub, g, wrong);
    // The context has not been run since the attempt, so even a finished check cannot have been
    // delivered. This makes the step certain and not a matter of timing.
    EXPECT_EQ(g.got.size(), 1u);  // "connected" only
    // The first attempt is still open, so this one is answered within the call itself and takes no
    // place in the worker's queue.
    say(hub, g, wrong);
    ASSERT_EQ(g.got.size(), 2u);
    EXPECT_EQ(g.got[1]["reason"], "A password is being checked");
    settle(3);
    ASSERT_EQ(g.got.size(), 3u);
    EXPECT_EQ(g.got[2]["reason"], "Wrong password");

    // After the allowed wrong guesses the socket is closed, and even the right password no longer counts.
    for (int i = 1; i < server::LobbyHub::MAX_WRONG_PASSWORDS; ++i) {
        // The count starts at 1 because one wrong guess was already made above. Each turn waits
        // for its answer, since a guess sent during a check would be turned away and not count as
        // wrong.
        say(hub, g, wrong);
        settle(g.got.size() + 1);
    }
    // The extra one is the attempt refused during the check, which has the same packet type. With
    // a limit of 3 this would be 3 + 1 = 4, so that refusal did not use up a guess.
    EXPECT_EQ(g.count("join_lobby_failed"), server::LobbyHub::MAX_WRONG_PASSWORDS + 1);
    EXPECT_TRUE(g.closed);
    // The close was only recorded, so the hub can still receive a packet from this socket, as it
    // might from a real one with data on the way. The refusal comes at once, without a check of
    // the password.
    say(hub, g, {{"type", "join_lobby"}, {"lobby_id", lobby}, {"password", "secret"}});
    EXPECT_EQ(g.got.back()["reason"], "Too many wrong passwords");
    EXPECT_EQ(g.count("player_joined"), 0);

    // Another socket with the right password joins.
    Socket h;
    // The guesses were counted against the other socket, so the lobby itself is not locked and the
    // right password still works. The host, too, has to give it.
    hub.opened(&h);
    say(hub, h, {{"type", "connect"}, {"player_id", host}});
    say(hub, h, {{"type", "join_lobby"}, {"lobby_id", lobby}, {"password", "secret"}});
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (h.count("player_joined") == 0 && std::chrono::steady_clock::now() < end) {
        io.run_for(std::chrono::milliseconds(5));
        io.restart();
    }
    EXPECT_EQ(h.count("player_joined"), 1);
    hub.closed(&g);
    hub.closed(&h);
}

}  // namespace
