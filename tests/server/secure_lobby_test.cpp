// The lobby over secure websockets: the server serves TLS with a certificate
// this test makes itself, a client that trusts it speaks the protocol over
// wss://, and a client that does not trust it, or a certificate for another
// host, never opens.

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/platform/websocket_client.h"
#include "game/build_settings.h"
#include "game/online/lobby.h"
#include "game/online/online_manager.h"
#include "support/game_server_process.h"
#include "support/http_pump.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// A self-signed certificate for the names in `alt_names` ("DNS:localhost,IP:127.0.0.1"),
// written as PEM files; true when both were written.
bool make_certificate(const fs::path& cert_file, const fs::path& key_file, const std::string& alt_names) {
    // The smart pointers carry OpenSSL's own free functions, so each early return below releases
    // what was already made.
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    if (!key || !cert) return false;
    // The X.509 version field counts from zero, so 2 means version 3, the first version that may
    // carry the extensions added below.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Both offsets are seconds from now: the certificate is valid from one minute ago until one
    // hour ahead, so a clock read slightly earlier still falls inside the period.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("ninefold test"), -1,
                               -1, 0);
    // Issuer and subject are the same name, which makes the certificate its own authority. That is
    // why the tests can hand the very file the server presents to set_extra_ca_file.
    X509_set_issuer_name(cert.get(), name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
    // Clients match the host they dialled against the alternative names, not against the CN above.
    // CA:TRUE marks the certificate as one that may act as an authority.
    for (auto [nid, value] :
         {std::pair{NID_subject_alt_name, alt_names.c_str()}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        if (ext == nullptr) return false;
        // X509_add_ext stores a copy, so the extension made here still has to be freed by this
        // function.
        X509_add_ext(cert.get(), ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signing comes after the fields and extensions are set, because the signature covers them; a
    // later change would make it invalid. A result of 0 means failure.
    if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) return false;
    // A unique_ptr does not call its deleter on null, so a failed fopen needs no special care.
    // Both files are closed, and so flushed, when the function returns, before a server is started
    // on them.
    std::unique_ptr<FILE, decltype(&std::fclose)> c(std::fopen(cert_file.c_str(), "w"), std::fclose);
    std::unique_ptr<FILE, decltype(&std::fclose)> k(std::fopen(key_file.c_str(), "w"), std::fclose);
    return c && k && PEM_write_X509(c.get(), cert.get()) == 1 &&
           PEM_write_PrivateKey(k.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
}

using State = engine::WebSocketClient::State;

// Polls until the socket leaves CONNECTING (at most five seconds).
State settle(engine::WebSocketClient& ws) {
    // The deadline keeps a stalled handshake from hanging the test. On a timeout the result is
    // still CONNECTING, so callers compare it with the exact state they expect.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ws.state() == State::CONNECTING && std::chrono::steady_clock::now() < end) {
        ws.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ws.state();
}

// The next text message (at most five seconds), parsed; null when none came.
json next_message(engine::WebSocketClient& ws) {
    // Waiting packets are looked at before the CLOSED check, so a message that arrived just ahead
    // of the close is still returned. Malformed text does not throw here; it gives a discarded
    // value, for which is_object() is false.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        ws.poll();
        if (ws.available_packet_count() > 0) return json::parse(ws.get_packet().data, nullptr, false);
        if (ws.state() == State::CLOSED) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return nullptr;
}

// The paths are built from dir, so dir must stay declared before them. Each test gets a fresh
// folder, certificate, database and player from SetUp, then starts its own server with secure().
struct SecureLobbyTest : ::testing::Test {
    test_support::TempDir dir;
    fs::path db = dir.path() / "secure.db";
    fs::path cert = dir.path() / "cert.pem";
    fs::path key = dir.path() / "key.pem";
    int64_t player = -1;

    // The plain server is a local, so it is gone before a test body opens the same database with
    // secure(). A reply without an id leaves player at -1, which the last check turns into a
    // failed setup.
    void SetUp() override {
        ASSERT_TRUE(make_certificate(cert, key, "DNS:localhost,IP:127.0.0.1"));
        // The player is made over plain HTTP first; the secure server then opens the same records.
        test_support::GameServerProcess plain(db);
        ASSERT_TRUE(plain.running());
        engine::HttpClient http;
        const auto made = test_support::http_call(
            http, engine::HttpRequest::Method::POST, plain.http() + "/player",
            {"Content-Type: application/json",
             "Authorization: Basic " + std::string(game::build_settings::SERVER_AUTH)},
            json{{"external_provider", "steam"}, {"external_id", "7"}, {"player_name", "Sec"}}.dump());
        player = json::parse(made.body, nullptr, false).value("id", int64_t{-1});
        ASSERT_GE(player, 0);
    }
    // Starts a TLS server on the fixture's database. A server that is not running is recorded as a
    // failure but still returned; the caller owns it and decides how long it lives.
    std::unique_ptr<test_support::GameServerProcess> secure(const fs::path& c, const fs::path& k) {
        auto server = std::make_unique<test_support::GameServerProcess>(
            db, std::vector<std::string>{"--tls-cert", c.string(), "--tls-key", k.string()});
        EXPECT_TRUE(server->running());
        return server;
    }
    static std::string wss(const std::string& host, int port) {
        return "wss://" + host + ":" + std::to_string(port) + "/lobby";
    }
};

TEST_F(SecureLobbyTest, AClientThatTrustsTheCertificateSpeaksTheLobbyProtocol) {
    auto server = secure(cert, key);
    // The certificate lists the address as an IP entry and the name as a DNS entry, and the two
    // are matched by different rules, so both ways of dialling are tried.
    for (const std::string host : {"127.0.0.1", "localhost"}) {
        engine::WebSocketClient ws;
        ws.set_extra_ca_file(cert.string());
        ws.set_headers({"Authorization: Basic " + std::string(game::build_settings::SERVER_AUTH)});
        ASSERT_TRUE(ws.connect_to_url(wss(host, server->port()))) << host;
        ASSERT_EQ(settle(ws), State::OPEN) << host;
        ASSERT_TRUE(ws.send_text(json{{"type", "connect"}, {"player_id", player}}.dump()));
        const json answer = next_message(ws);
        ASSERT_TRUE(answer.is_object()) << host;
        EXPECT_EQ(answer.value("type", ""), "connected") << host;
        // The server must send the ping_id back. A reply without one reads as 0 and fails the
        // comparison with 1.
        ws.send_text(json{{"type", "ping"}, {"ping_id", 1}}.dump());
        EXPECT_EQ(next_message(ws).value("ping_id", 0), 1) << host;
        ws.close();
        // Closing is a handshake with the server, so the socket has to be polled until it reaches
        // CLOSED. Close code 1000 is the protocol's normal closure.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (ws.state() != State::CLOSED && std::chrono::steady_clock::now() < end) ws.poll();
        EXPECT_EQ(ws.state(), State::CLOSED);
        EXPECT_EQ(ws.close_code(), 1000) << host;
    }
}

TEST_F(SecureLobbyTest, AnUntrustedOrMisnamedCertificateNeverOpens) {
    auto server = secure(cert, key);
    struct Case {
        const char* name;
        std::string url;
        // Whether the client is given the server's certificate as an extra authority. The second
        // case sets it, so that missing trust cannot be the reason for its failure.
        bool trust;
    };
    const std::vector<Case> cases = {
        {"no authority vouches for it", wss("127.0.0.1", server->port()), false},
        {"plain websocket to a secure server", "ws://127.0.0.1:" + std::to_string(server->port()) + "/lobby", true},
    };
    for (const Case& c : cases) {
        engine::WebSocketClient ws;
        if (c.trust) ws.set_extra_ca_file(cert.string());
        // A true result means only that the attempt began; the refusal shows up later, while
        // settle() polls.
        ASSERT_TRUE(ws.connect_to_url(c.url)) << c.name;
        EXPECT_EQ(settle(ws), State::CLOSED) << c.name;
    }

    // A trusted certificate that names another host.
    const fs::path other_cert = dir.path() / "other.pem";
    const fs::path other_key = dir.path() / "other_key.pem";
    ASSERT_TRUE(make_certificate(other_cert, other_key, "DNS:elsewhere.invalid"));
    // The first server is destroyed before the second opens the same database file.
    server.reset();
    auto misnamed = secure(other_cert, other_key);
    for (const std::string host : {"127.0.0.1", "localhost"}) {
        engine::WebSocketClient ws;
        ws.set_extra_ca_file(other_cert.string());
        ASSERT_TRUE(ws.connect_to_url(wss(host, misnamed->port())));
        EXPECT_EQ(settle(ws), State::CLOSED) << host;
    }

    // An authority file that cannot be read refuses to start at all.
    engine::WebSocketClient ws;
    // Unlike the cases above, this failure is reported by connect_to_url itself, without any
    // polling.
    ws.set_extra_ca_file((dir.path() / "missing.pem").string());
    EXPECT_FALSE(ws.connect_to_url(wss("127.0.0.1", misnamed->port())));
}

TEST_F(SecureLobbyTest, TheGamesLobbyConnectsOverWss) {
    auto server = secure(cert, key);
    engine::SceneTree tree;
    game::OnlineManager::Options o;
    o.has_display = false;
    // Just scheme, host and port are given here, without the "/lobby" path that wss() appends.
    o.production_ws = "wss://localhost:" + std::to_string(server->port());
    o.extra_ca_file = cert.string();
    // The lobby's upgrade carries the game's credential, as every request does.
    o.auth = std::string(game::build_settings::SERVER_AUTH);
    game::OnlineManager online(tree, o);
    engine::Random random(1);
    // The tree owns the lobby, and the pointer kept here is a plain one that must not be used
    // after the lobby is freed.
    auto* lobby = tree.root().emplace_child<game::Lobby>(game::Lobby::Context{&online, {}, &random}, 1, player, "");
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!lobby->is_connected_to_ws() && std::chrono::steady_clock::now() < end) {
        // The tree's clock advances 10 ms for each pass, while the pass itself sleeps about 1 ms;
        // the five-second limit is measured in real time.
        tree.step(0.01);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(lobby->is_connected_to_ws());
    // The lobby holds pointers to online and random, which are destroyed before the tree because
    // they were declared after it. It is therefore released here, while both still exist.
    lobby->queue_free();
    tree.step(0.01);
}

TEST(SecureServer, ACertificateWithoutItsKeyIsRefused) {
    test_support::TempDir dir;
    // Both options name a file that was never created, so the server has nothing to load and must
    // not come up.
    test_support::GameServerProcess server(dir.path() / "s.db", {"--tls-cert", (dir.path() / "none.pem").string(),
                                                                 "--tls-key", (dir.path() / "none.pem").string()});
    EXPECT_FALSE(server.running());
}

}  // namespace
