/*
 * Sends real HTTP requests to a loopback server and checks the answers, failures and turn-taking
 * of HttpRequest channels. Coroutines in a TaskList wait on a channel, and nothing arrives until
 * the test polls the client, which pump() does until a condition holds. Results come back through
 * variables the coroutines refer to, so those must outlive the tasks.
 */
#include "engine/platform/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "engine/core/task_list.h"
#include "support/loopback_http.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using engine::HttpResponse;

// Polls, as frames would, until `done` holds or a few seconds have passed.
bool pump(HttpClient& client, const std::function<bool()>& done, double seconds = 5.0) {
    // The steady clock keeps the limit right even if the system time is changed meanwhile.
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The url and body are taken by value because the coroutine outlives the call that starts it. The
// channel and out are references, and the caller has to keep them alive.
engine::Task<> fetch(HttpRequest& channel, HttpRequest::Method method, std::string url, std::string body,
                     std::optional<HttpResponse>& out) {
    std::vector<std::string> headers{"Content-Type: application/json", "X-Test: yes"};
    out = co_await channel.request(method, url, headers, body);
}

// Members are destroyed in reverse order: tasks still waiting go first, then the client, then the
// server they talk to.
struct HttpClientTest : ::testing::Test {
    test_support::LoopbackServer server;
    HttpClient client;
    engine::TaskList tasks;

    HttpResponse run(HttpRequest& channel, HttpRequest::Method method, const std::string& path,
                     const std::string& body = {}) {
        std::optional<HttpResponse> out;
        tasks.start(fetch(channel, method, server.http(path), body, out));
        EXPECT_TRUE(pump(client, [&] { return out.has_value(); }));
        // After a timeout the default response is returned, so the caller's checks fail instead of
        // reading an empty optional.
        return out.value_or(HttpResponse{});
    }
};

TEST_F(HttpClientTest, SendsMethodHeadersAndBodyAndReadsTheAnswer) {
    HttpRequest channel(client);
    const HttpResponse r = run(channel, HttpRequest::Method::POST, "/echo?a=1", R"({"x":1})");
    ASSERT_TRUE(r.is_success());
    EXPECT_EQ(r.status, 200);
    // The server echoes the request as text: the request line, the headers, a blank line, then the
    // body.
    EXPECT_NE(r.body.find("POST /echo?a=1\n"), std::string::npos) << r.body;
    EXPECT_NE(r.body.find("X-Test: yes"), std::string::npos);
    EXPECT_NE(r.body.find("Content-Type: application/json"), std::string::npos);
    EXPECT_NE(r.body.find("\n\n{\"x\":1}"), std::string::npos);
    // Headers are found by any-case name.
    EXPECT_EQ(r.header("location"), "/made/42");
    EXPECT_EQ(r.header("LOCATION"), "/made/42");
    EXPECT_FALSE(channel.busy());
}

TEST_F(HttpClientTest, MethodsAndStatusesComeBackAsSent) {
    HttpRequest channel(client);
    struct Case {
        HttpRequest::Method method;
        const char* path;
        int status;
        bool success;
        bool error_status;
    };
    // A result of SUCCESS means only that an answer arrived, even a 500. The 302 is handed back
    // and not followed, and it counts as neither success nor error.
    for (const Case& c : {Case{HttpRequest::Method::PUT, "/status/201", 201, true, false},
                          Case{HttpRequest::Method::DELETE, "/status/204", 204, true, false},
                          Case{HttpRequest::Method::GET, "/status/404", 404, false, true},
                          Case{HttpRequest::Method::GET, "/status/302", 302, false, false},
                          Case{HttpRequest::Method::GET, "/status/500", 500, false, true}}) {
        const HttpResponse r = run(channel, c.method, c.path);
        EXPECT_EQ(r.result, HttpResponse::Result::SUCCESS) << c.path;
        EXPECT_EQ(r.status, c.status) << c.path;
        EXPECT_EQ(r.is_success(), c.success) << c.path;
        EXPECT_EQ(r.is_error_status(), c.error_status) << c.path;
    }
}

TEST_F(HttpClientTest, TimeOutAndDroppedConnectionAreFailuresWithoutStatus) {
    HttpRequest slow(client, 0.3);
    const HttpResponse timed_out = run(slow, HttpRequest::Method::GET, "/delay/1500");
    EXPECT_EQ(timed_out.result, HttpResponse::Result::TIMEOUT);
    // A status of 0 means that no answer came, so the result has to be looked at first.
    EXPECT_EQ(timed_out.status, 0);
    EXPECT_FALSE(timed_out.is_success());

    HttpRequest channel(client, 3.0);
    const HttpResponse dropped = run(channel, HttpRequest::Method::GET, "/drop");
    EXPECT_FALSE(dropped.transport_ok());
    EXPECT_EQ(dropped.status, 0);
}

TEST_F(HttpClientTest, NobodyListeningIsCantConnect) {
    HttpRequest channel(client, 3.0);
    std::optional<HttpResponse> out;
    // Port 1 on loopback: nothing listens there.
    tasks.start(fetch(channel, HttpRequest::Method::GET, "http://127.0.0.1:1/", {}, out));
    ASSERT_TRUE(pump(client, [&] { return out.has_value(); }));
    EXPECT_EQ(out->result, HttpResponse::Result::CANT_CONNECT);
}

TEST_F(HttpClientTest, ABusyChannelRefusesASecondRequestAndOnlyHttpIsSent) {
    HttpRequest channel(client);
    EXPECT_TRUE(channel.send(HttpRequest::Method::GET, server.http("/delay/100"), {}));
    EXPECT_TRUE(channel.busy());
    // The refusal is immediate and leaves the first request running; it still finishes below.
    EXPECT_FALSE(channel.send(HttpRequest::Method::GET, server.http("/echo"), {}));
    ASSERT_TRUE(pump(client, [&] { return !channel.busy(); }));

    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://x"}) {
        EXPECT_FALSE(channel.send(HttpRequest::Method::GET, url, {})) << url;
        EXPECT_FALSE(channel.busy());
    }
}

engine::Task<> wait_then_fetch(HttpRequest& channel, std::string url, std::vector<int>& order, int id) {
    co_await channel.wait_until_free();
    std::vector<std::string> none;
    const HttpResponse r = co_await channel.request(HttpRequest::Method::GET, url, none);
    // Packs who finished and what it got into one number: task 2 with status 202 gives 2202.
    order.push_back(id * 1000 + r.status);
}

TEST_F(HttpClientTest, WaitersForAChannelTakeTurns) {
    HttpRequest channel(client);
    std::vector<int> order;
    // The first task finds the channel free and starts its request; the other two wait and must
    // get it in the order they asked.
    tasks.start(wait_then_fetch(channel, server.http("/status/201"), order, 1));
    tasks.start(wait_then_fetch(channel, server.http("/status/202"), order, 2));
    tasks.start(wait_then_fetch(channel, server.http("/status/203"), order, 3));
    ASSERT_TRUE(pump(client, [&] { return order.size() == 3; }));
    EXPECT_EQ(order, (std::vector<int>{1201, 2202, 3203}));
}

TEST_F(HttpClientTest, CancelAndChannelGoingAwayEndTheWait) {
    HttpRequest channel(client);
    std::optional<HttpResponse> out;
    tasks.start(fetch(channel, HttpRequest::Method::GET, server.http("/delay/2000"), {}, out));
    channel.cancel();
    // No poll comes between: cancel() itself resumes the waiting task, which stores its result
    // before the call returns.
    ASSERT_TRUE(out.has_value());
    EXPECT_EQ(out->result, HttpResponse::Result::CANCELLED);

    // Declared outside the block so that it outlives the channel and can show afterwards that
    // nothing was written.
    std::optional<HttpResponse> never;
    {
        HttpRequest short_lived(client);
        tasks.start(fetch(short_lived, HttpRequest::Method::GET, server.http("/delay/2000"), {}, never));
        // Only the new task is left; the cancelled one ran to its end and has been removed.
        EXPECT_EQ(tasks.size(), 1u);
    }
    // The waiting task was cancelled with the channel, and polling goes on safely.
    EXPECT_EQ(tasks.size(), 0u);
    client.poll();
    EXPECT_FALSE(never.has_value());
}

TEST(HttpClientEncode, PercentEncodesAllButUnreserved) {
    EXPECT_EQ(HttpClient::percent_encode("Weekly #3"), "Weekly%20%233");
    EXPECT_EQ(HttpClient::percent_encode("a-b.c_d~e"), "a-b.c_d~e");
    EXPECT_EQ(HttpClient::percent_encode("x/y?z&w=1"), "x%2Fy%3Fz%26w%3D1");
    // Encoding works on bytes, so one accented letter of two UTF-8 bytes becomes two escapes, in
    // upper-case hex.
    EXPECT_EQ(HttpClient::percent_encode("\xC3\xA9"), "%C3%A9");
    EXPECT_EQ(HttpClient::percent_encode(""), "");
}

}  // namespace
