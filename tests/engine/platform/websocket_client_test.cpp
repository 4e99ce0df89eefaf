/*
 * Exercises WebSocketClient against a loopback server in the test process. The client moves on
 * when poll is called, so the tests start an action, then pump until the state or packet count
 * they wait for is reached. The server sends texts back as they came, except that the text "close"
 * makes it close the connection. Packets wait in a queue inside the client until get_packet takes
 * them.
 */
#include "engine/platform/websocket_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "support/loopback_http.h"

namespace {

using engine::WebSocketClient;

// Polls about once a millisecond until done holds, and returns false once the time is over. The
// condition is tested before the clock, so one that already holds succeeds without a poll. The
// steady clock keeps the limit independent of changes to the system time.
bool pump(WebSocketClient& ws, const std::function<bool()>& done, double seconds = 5.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        ws.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(WebSocketClient, OpensSendsReceivesInOrderAndClosesCleanly) {
    test_support::LoopbackServer server;
    WebSocketClient ws;
    ASSERT_TRUE(ws.connect_to_url(server.ws("/ws")));
    // connect_to_url returns before the handshake is done, so a text sent now is refused rather
    // than kept for later.
    EXPECT_EQ(ws.state(), WebSocketClient::State::CONNECTING);
    EXPECT_FALSE(ws.send_text("too early"));
    ASSERT_TRUE(pump(ws, [&] { return ws.state() == WebSocketClient::State::OPEN; }));
    EXPECT_TRUE(ws.send_text("one"));
    // More than 65535 bytes needs the longest length form of a WebSocket frame, and the small
    // texts around it show that order is kept.
    EXPECT_TRUE(ws.send_text(std::string(70000, 'x')));
    EXPECT_TRUE(ws.send_text("three"));
    ASSERT_TRUE(pump(ws, [&] { return ws.available_packet_count() == 3; }));
    EXPECT_EQ(ws.get_packet().data, "one");
    const WebSocketClient::Packet big = ws.get_packet();
    EXPECT_EQ(big.data.size(), 70000u);
    EXPECT_TRUE(big.is_text);
    EXPECT_EQ(ws.get_packet().data, "three");

    ws.close(1000, "bye");
    // Closing needs further polls as well; the state does not have to be CLOSED right after the
    // call.
    ASSERT_TRUE(pump(ws, [&] { return ws.state() == WebSocketClient::State::CLOSED; }));
    EXPECT_EQ(ws.close_code(), 1000);
    EXPECT_FALSE(ws.send_text("after"));
}

TEST(WebSocketClient, ThePeerClosingGivesItsCode) {
    test_support::LoopbackServer server;
    WebSocketClient ws;
    ASSERT_TRUE(ws.connect_to_url(server.ws("/ws")));
    ASSERT_TRUE(pump(ws, [&] { return ws.state() == WebSocketClient::State::OPEN; }));
    ws.send_text("close");
    ASSERT_TRUE(pump(ws, [&] { return ws.state() == WebSocketClient::State::CLOSED; }));
    // Code and reason come from the server here, since the client did not call close.
    EXPECT_EQ(ws.close_code(), 4000);
    EXPECT_EQ(ws.close_reason(), "asked");
}

TEST(WebSocketClient, BadAddressesAndNobodyListeningEndClosed) {
    WebSocketClient ws;
    // A wrong scheme, a missing host, a single slash and an unclosed IPv6 bracket are refused
    // within the call, with no polling needed.
    for (const char* url : {"http://127.0.0.1/", "ws://", "wss://", "wss:/127.0.0.1/", "ws://[::1/x"}) {
        EXPECT_FALSE(ws.connect_to_url(url)) << url;
        EXPECT_EQ(ws.state(), WebSocketClient::State::CLOSED);
    }
    // These addresses are well formed, so the call succeeds and the failure appears while polling.
    // With no close frame received, the code is -1.
    for (const char* url : {"ws://127.0.0.1:1/lobby", "wss://127.0.0.1:1/lobby"}) {
        ASSERT_TRUE(ws.connect_to_url(url)) << url;
        ASSERT_TRUE(pump(ws, [&] { return ws.state() == WebSocketClient::State::CLOSED; })) << url;
        EXPECT_EQ(ws.close_code(), -1) << url;
    }
}

TEST(WebSocketClient, AMessageOverTheLimitEndsTheConnection) {
    test_support::LoopbackServer server;
    WebSocketClient ws;
    ASSERT_TRUE(ws.connect_to_url(server.ws("/ws")));
    // The limit may still be set while connecting; it applies to the messages that follow.
    ws.set_max_message_size(1000);
    ASSERT_TRUE(pump(ws, [&] { return ws.state() == WebSocketClient::State::OPEN; }));
    ws.send_text(std::string(999, 'a'));
    ws.send_text(std::string(1001, 'b'));
    ASSERT_TRUE(pump(ws, [&] { return ws.state() == WebSocketClient::State::CLOSED; }));
    // The 999 bytes that came back under the limit of 1000 stay readable after the connection has
    // closed; the 1001 bytes are not delivered.
    ASSERT_EQ(ws.available_packet_count(), 1u);
    EXPECT_EQ(ws.get_packet().data.size(), 999u);
}

TEST(WebSocketClient, DroppingMidConnectAndDestroyingOpenSocketsIsSafe) {
    test_support::LoopbackServer server;
    {
        WebSocketClient ws;
        ws.connect_to_url(server.ws("/ws"));
        // No poll has run yet, so the attempt is dropped at its very beginning, and the state is
        // CLOSED at once.
        ws.drop();
        EXPECT_EQ(ws.state(), WebSocketClient::State::CLOSED);
    }
    {
        WebSocketClient ws;
        ws.connect_to_url(server.ws("/ws"));
        ASSERT_TRUE(pump(ws, [&] { return ws.state() == WebSocketClient::State::OPEN; }));
        // The client is destroyed right after this with its socket open and an answer possibly on
        // the way. The test passes if that neither crashes nor hangs.
        ws.send_text("left unread");
    }
    SUCCEED();
}

}  // namespace
