// server_load: measures game_server under load on loopback. It starts the
// server itself (over a fresh database it may seed first), drives it with
// client threads on keep-alive connections, and prints rates and latencies.
//
//   server_load lookup  SERVER DIR [--squads N] [--clients C] [--seconds S]
//   server_load mixed   SERVER DIR [--clients C] [--seconds S]
//   server_load hostile SERVER DIR [--clients C] [--seconds S]
//   server_load kill    SERVER DIR [--clients C] [--seconds S]
//
// Every address is 127.0.0.1 and every loop ends by count or time.

#include <signal.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/command_line.h"
#include "game/build_settings.h"
#include "storage.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

const std::string AUTH = "Basic " + std::string(game::build_settings::SERVER_AUTH);
constexpr int GAME_VERSION = 8;
constexpr int ROUND = 3;
const std::string DECK = "Default";
const std::string HEROES = R"([{"type":1,"grid_x":0,"grid_y":0,"exp":0,"health":3,"attack":2}])";

// The server as a child process on a free loopback port.
class Server {
public:
    Server(std::string program, std::filesystem::path db) : _program(std::move(program)), _db(std::move(db)) {}
    ~Server() { stop(SIGTERM); }
    bool start() {
        const auto port_file = _db.string() + ".port";
        std::filesystem::remove(port_file);
        _pid = ::fork();
        if (_pid == 0) {
            ::execl(_program.c_str(), _program.c_str(), "--port", "0", "--db", _db.c_str(), "--port-file",
                    port_file.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        const auto end = Clock::now() + std::chrono::seconds(60);
        while (Clock::now() < end) {
            std::ifstream in(port_file);
            if (in >> _port && _port > 0) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    void stop(int signal_number) {
        if (_pid <= 0) return;
        ::kill(_pid, signal_number);
        int status = 0;
        ::waitpid(_pid, &status, 0);
        _pid = -1;
    }
    int port() const { return _port; }
    pid_t pid() const { return _pid; }
    long rss_kb() const {
        std::ifstream in("/proc/" + std::to_string(_pid) + "/status");
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
        }
        return -1;
    }

private:
    std::string _program;
    std::filesystem::path _db;
    pid_t _pid = -1;
    int _port = 0;
};

// One keep-alive HTTP connection; reconnects after a failure.
class Client {
public:
    explicit Client(int port) : _port(port) {}
    // The status, or 0 when the transport failed.
    int call(http::verb method, const std::string& target, const std::string& body, std::string* answer = nullptr) {
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (!_socket && !_connect()) return 0;
            http::request<http::string_body> req{method, target, 11};
            req.set(http::field::host, "127.0.0.1");
            req.set(http::field::authorization, AUTH);
            if (!body.empty()) {
                req.set(http::field::content_type, "application/json");
                req.body() = body;
            }
            req.keep_alive(true);
            req.prepare_payload();
            beast::error_code ec;
            http::write(*_socket, req, ec);
            http::response<http::string_body> res;
            if (!ec) http::read(*_socket, _buffer, res, ec);
            if (ec) {
                _socket.reset();
                _buffer.clear();
                // A stale keep-alive connection is tried once more on a fresh one.
                if (attempt == 0 && !_fresh) continue;
                return 0;
            }
            _fresh = false;
            if (answer != nullptr) *answer = std::move(res.body());
            if (!res.keep_alive()) _socket.reset();
            return static_cast<int>(res.result_int());
        }
        return 0;
    }

private:
    bool _connect() {
        _socket = std::make_unique<tcp::socket>(_io);
        beast::error_code ec;
        _socket->connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(_port)), ec);
        if (ec) {
            _socket.reset();
            return false;
        }
        const timeval limit{10, 0};
        ::setsockopt(_socket->native_handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        _fresh = true;
        return true;
    }
    int _port;
    asio::io_context _io;
    std::unique_ptr<tcp::socket> _socket;
    beast::flat_buffer _buffer;
    bool _fresh = true;
};

// Latencies of many threads, and their errors.
struct Tally {
    std::mutex lock;
    std::vector<double> ms;
    std::map<std::string, long> errors;
    void add(const std::vector<double>& some) {
        std::lock_guard guard(lock);
        ms.insert(ms.end(), some.begin(), some.end());
    }
    void error(const std::string& what) {
        std::lock_guard guard(lock);
        ++errors[what];
    }
    double p99() const { return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, size_t(0.99 * ms.size()))]; }
    // Prints the figures; sorts the latencies first.
    void print(const char* name, double seconds) {
        std::sort(ms.begin(), ms.end());
        auto at = [&](double q) { return ms.empty() ? 0.0 : ms[std::min(ms.size() - 1, size_t(q * ms.size()))]; };
        long total_errors = 0;
        for (const auto& [what, n] : errors) total_errors += n;
        std::printf("%s: %zu requests in %.1f s = %.0f/s; p50 %.2f ms, p99 %.2f ms, max %.2f ms; errors %ld\n", name,
                    ms.size(), seconds, ms.size() / seconds, at(0.5), at(0.99), ms.empty() ? 0.0 : ms.back(),
                    total_errors);
        for (const auto& [what, n] : errors) std::printf("  error %s: %ld\n", what.c_str(), n);
    }
};

std::string lookup_target(std::mt19937_64& random) {
    const bool ranked = random() % 2 == 0;
    const int elo = static_cast<int>(random() % 3000);
    return "/squad/random/" + std::to_string(GAME_VERSION) + "?game_round=" + std::to_string(ROUND) +
           "&wins=" + std::to_string(random() % 10) + "&lives=" + std::to_string(1 + random() % 5) +
           "&use_elo=" + (ranked ? "true" : "false") + "&elo=" + std::to_string(elo) +
           "&player_id=" + std::to_string(1 + random() % 1000) + "&deck=" + DECK;
}

json squad_body(int64_t player, int64_t wins, int64_t lives, int64_t elo) {
    return json{{"game_version", GAME_VERSION},
                {"game_round", ROUND},
                {"wins", wins},
                {"lives", lives},
                {"player_id", player},
                {"elo", elo},
                {"deck", DECK},
                {"opponent_squad_id", -1},
                {"battle_result", 1},
                {"chars_json_text", HEROES}};
}

// Stores players and squads straight into the file, in one transaction.
bool seed(const std::filesystem::path& db, int players, int squads) {
    std::string error;
    auto storage = server::Storage::open(db.string(), error);
    if (!storage) {
        std::fprintf(stderr, "cannot open %s: %s\n", db.c_str(), error.c_str());
        return false;
    }
    std::mt19937_64 random(7);
    return storage->in_transaction([&] {
        for (int i = 0; i < players; ++i) {
            server::Storage::Player p;
            p.external_provider = "steam";
            p.external_id = std::to_string(76561000 + i);
            p.player_name = "Player " + std::to_string(i);
            p.elo = static_cast<int64_t>(random() % 3000);
            if (storage->create_player(p) < 0) return false;
        }
        for (int i = 0; i < squads; ++i) {
            server::Storage::SquadRecord s;
            s.game_version = GAME_VERSION;
            s.game_round = ROUND;
            s.wins = static_cast<int64_t>(random() % 10);
            s.lives = static_cast<int64_t>(1 + random() % 5);
            s.elo = random() % 4 == 0 ? -1 : static_cast<int64_t>(random() % 3000);
            s.player_id = static_cast<int64_t>(1 + random() % players);
            s.deck = DECK;
            s.chars_json_text = HEROES;
            if (storage->add_squad(s) < 0) return false;
        }
        return true;
    });
}

template <typename Work>
void run_clients(int clients, double seconds, Work work) {
    std::vector<std::thread> threads;
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    for (int c = 0; c < clients; ++c) threads.emplace_back([&, c] { work(c, end); });
    for (auto& t : threads) t.join();
}

// Times one call into `ms`; counts a wrong status as an error.
template <typename Call>
void timed(std::vector<double>& ms, Tally& tally, const char* name, std::initializer_list<int> ok, Call call) {
    const auto start = Clock::now();
    const int status = call();
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (std::find(ok.begin(), ok.end(), status) == ok.end())
        tally.error(std::string(name) + " " + std::to_string(status));
}

int lookup(Server& server, int clients, double seconds) {
    Tally tally;
    run_clients(clients, seconds, [&](int c, Clock::time_point end) {
        Client client(server.port());
        std::mt19937_64 random(c);
        std::vector<double> ms;
        while (Clock::now() < end) {
            timed(ms, tally, "lookup", {200}, [&] { return client.call(http::verb::get, lookup_target(random), ""); });
        }
        tally.add(ms);
    });
    tally.print("opponent lookups", seconds);
    const bool met = tally.ms.size() / seconds >= 3000 && tally.p99() < 20;
    std::printf("goal (3,000/s, p99 under 20 ms, no error): %s\n", met && tally.errors.empty() ? "met" : "MISSED");
    return met && tally.errors.empty() ? 0 : 1;
}

int mixed(Server& server, int clients, double seconds, int players) {
    Tally tally;
    run_clients(clients, seconds, [&](int c, Clock::time_point end) {
        Client client(server.port());
        std::mt19937_64 random(1000 + c);
        std::vector<double> ms;
        const int64_t me = 1 + c % players;
        const std::string player = "/player/" + std::to_string(me);
        while (Clock::now() < end) {
            const unsigned pick = random() % 100;
            if (pick < 45) {
                timed(ms, tally, "lookup", {200},
                      [&] { return client.call(http::verb::get, lookup_target(random), ""); });
            } else if (pick < 65) {
                const std::string body = squad_body(me, random() % 10, 1 + random() % 5, random() % 3000).dump();
                timed(ms, tally, "post squad", {201}, [&] { return client.call(http::verb::post, "/squad", body); });
            } else if (pick < 75) {
                const std::string id = std::to_string(1 + random() % 1000);
                timed(ms, tally, "get squad", {200}, [&] { return client.call(http::verb::get, "/squad/" + id, ""); });
            } else if (pick < 80) {
                timed(ms, tally, "players", {200}, [&] { return client.call(http::verb::get, "/players", ""); });
            } else if (pick < 90) {
                timed(ms, tally, "get player", {200}, [&] { return client.call(http::verb::get, player, ""); });
            } else if (pick < 95) {
                const std::string body = json{{"level", 1 + random() % 50}, {"frame", random() % 5}}.dump();
                timed(ms, tally, "put player", {200}, [&] { return client.call(http::verb::put, player, body); });
            } else {
                const std::string body = json{{"elo", static_cast<int>(random() % 41) - 20}}.dump();
                timed(ms, tally, "put elo", {200}, [&] { return client.call(http::verb::put, player + "/elo", body); });
            }
        }
        tally.add(ms);
    });
    tally.print("mixed work", seconds);
    std::printf("server memory at the end: %ld kB\n", server.rss_kb());
    std::printf("goal (no error): %s\n", tally.errors.empty() ? "met" : "MISSED");
    return tally.errors.empty() ? 0 : 1;
}

// Raw bytes on a fresh connection; what comes back within a second.
std::string raw(int port, const std::string& bytes) {
    asio::io_context io;
    tcp::socket socket(io);
    beast::error_code ec;
    socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)), ec);
    if (ec) return {};
    const timeval limit{1, 0};
    ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    asio::write(socket, asio::buffer(bytes), ec);
    char buffer[512];
    const size_t n = socket.read_some(asio::buffer(buffer), ec);
    return std::string(buffer, ec ? 0 : n);
}

std::unique_ptr<websocket::stream<tcp::socket>> lobby_socket(asio::io_context& io, int port, int rcvbuf = 0) {
    tcp::socket socket(io);
    socket.open(tcp::v4());
    if (rcvbuf > 0) ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVBUF, &rcvbuf, sizeof rcvbuf);
    beast::error_code ec;
    socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)), ec);
    if (ec) return nullptr;
    auto ws = std::make_unique<websocket::stream<tcp::socket>>(std::move(socket));
    ws->set_option(websocket::stream_base::decorator(
        [](websocket::request_type& req) { req.set(http::field::authorization, AUTH); }));
    ws->handshake("127.0.0.1", "/lobby", ec);
    if (ec) return nullptr;
    return ws;
}

int hostile(Server& server, int clients, double seconds, int players) {
    // A lobby with a password for the guessers.
    Client setup(server.port());
    std::string made;
    setup.call(http::verb::post, "/lobbies",
               json{{"lobby_name", "Locked"},
                    {"host_player_id", 1},
                    {"password", "right"},
                    {"max_players", 8},
                    {"show_in_list", true}}
                   .dump(),
               &made);
    const int64_t lobby = json::parse(made, nullptr, false).value("id", int64_t{-1});
    std::atomic<bool> stop{false};
    std::map<std::string, std::atomic<long>> done;
    for (const char* k : {"bad numbers", "bad bodies", "oversized", "password guesses", "seat grabs", "flood pings",
                          "idle connections"})
        done[k] = 0;
    std::vector<std::thread> attackers;
    // Numbers too large and fields out of range, as fast as answered.
    attackers.emplace_back([&] {
        Client c(server.port());
        const std::vector<std::pair<http::verb, std::string>> paths = {
            {http::verb::get, "/squad/9999999999999999999"},
            {http::verb::get, "/player/99999999999999999999"},
            {http::verb::get,
             "/squad/random/8?game_round=3&wins=0&lives=5&use_elo=true&elo=-9223372036854775808"
             "&player_id=-1&deck=Default"},
        };
        for (long i = 0; !stop && i < 10'000'000; ++i) {
            c.call(paths[i % paths.size()].first, paths[i % paths.size()].second, "");
            ++done["bad numbers"];
        }
    });
    attackers.emplace_back([&] {
        Client c(server.port());
        const std::vector<std::string> bodies = {
            squad_body(1, 0, 5, INT64_MIN).dump(),
            squad_body(1, INT64_MIN, 5, 100).dump(),
            squad_body(999'999'999, 0, 5, 100).dump(),
            R"({"game_version":8,"elo":1,"elo":-9223372036854775808})",
        };
        for (long i = 0; !stop && i < 10'000'000; ++i) {
            c.call(http::verb::post, "/squad", bodies[i % bodies.size()]);
            c.call(http::verb::put, "/player/1", R"({"level":-9223372036854775808})");
            ++done["bad bodies"];
        }
    });
    attackers.emplace_back([&] {
        const std::string head = "POST /squad HTTP/1.1\r\nHost: x\r\nAuthorization: " + AUTH + "\r\n";
        for (long i = 0; !stop && i < 1'000'000; ++i) {
            raw(server.port(), head + "Content-Length: 2000000\r\n\r\n{");
            raw(server.port(), head + "X-Pad: " + std::string(20000, 'a') + "\r\n\r\n");
            ++done["oversized"];
        }
    });
    // Forty sockets guessing the lobby's password.
    for (int g = 0; g < 40; ++g) {
        attackers.emplace_back([&, g] {
            for (long round = 0; !stop && round < 100'000; ++round) {
                asio::io_context io;
                auto ws = lobby_socket(io, server.port());
                if (!ws) continue;
                beast::error_code ec;
                ws->write(
                    asio::buffer(json{{"type", "connect"}, {"player_id", 2 + (g + 40 * round) % (players - 1)}}.dump()),
                    ec);
                for (int i = 0; !stop && !ec && i < 10; ++i) {
                    ws->write(
                        asio::buffer(json{{"type", "join_lobby"}, {"lobby_id", lobby}, {"password", "guess"}}.dump()),
                        ec);
                    beast::flat_buffer b;
                    ws->read(b, ec);
                    ++done["password guesses"];
                }
            }
        });
    }
    // A socket that claims a seat held by another, and one that never reads.
    attackers.emplace_back([&] {
        asio::io_context io;
        auto owner = lobby_socket(io, server.port());
        if (!owner) return;
        owner->write(asio::buffer(std::string(R"({"type":"connect","player_id":1})")));
        for (long i = 0; !stop && i < 100'000; ++i) {
            auto thief = lobby_socket(io, server.port());
            if (thief) {
                beast::error_code ec;
                thief->write(asio::buffer(std::string(R"({"type":"connect","player_id":1})")), ec);
                beast::flat_buffer b;
                thief->read(b, ec);
            }
            ++done["seat grabs"];
            if (i % 50 == 0) owner->write(asio::buffer(std::string(R"({"type":"ping","ping_id":1})")));
        }
    });
    attackers.emplace_back([&] {
        for (long round = 0; !stop && round < 1000; ++round) {
            asio::io_context io;
            auto mute = lobby_socket(io, server.port(), 4096);
            if (!mute) continue;
            beast::error_code ec;
            mute->write(asio::buffer(json{{"type", "connect"}, {"player_id", players}}.dump()), ec);
            for (long i = 1; !stop && !ec && i < 5'000'000; ++i) {
                mute->write(asio::buffer(R"({"type":"ping","ping_id":)" + std::to_string(i) + "}"), ec);
                ++done["flood pings"];
            }
        }
    });
    attackers.emplace_back([&] {
        asio::io_context io;
        std::vector<std::unique_ptr<tcp::socket>> idle;
        for (int i = 0; !stop && i < 300; ++i) {
            auto s = std::make_unique<tcp::socket>(io);
            beast::error_code ec;
            s->connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(server.port())),
                       ec);
            if (!ec) idle.push_back(std::move(s));
            ++done["idle connections"];
        }
        while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    });

    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long rss_before = server.rss_kb();
    Tally tally;
    run_clients(clients, seconds, [&](int c, Clock::time_point end) {
        Client client(server.port());
        std::mt19937_64 random(c);
        std::vector<double> ms;
        while (Clock::now() < end) {
            if (random() % 4 == 0) {
                timed(ms, tally, "status", {200}, [&] { return client.call(http::verb::get, "/", ""); });
            } else {
                timed(ms, tally, "lookup", {200},
                      [&] { return client.call(http::verb::get, lookup_target(random), ""); });
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        tally.add(ms);
    });
    const long rss_after = server.rss_kb();
    stop = true;
    for (auto& t : attackers) t.join();
    tally.print("bystanders under attack", seconds);
    for (const auto& [what, n] : done) std::printf("  attack %s: %ld\n", what.c_str(), n.load());
    std::printf("server memory: %ld kB when the attacks had begun, %ld kB at the end\n", rss_before, rss_after);
    const bool met = tally.errors.empty() && tally.p99() < 50;
    std::printf("goal (bystanders' p99 under 50 ms, no error): %s\n", met ? "met" : "MISSED");
    return met ? 0 : 1;
}

int kill_test(Server& server, const std::filesystem::path& db, int clients, double seconds) {
    std::mutex lock;
    std::map<int64_t, std::pair<int, int>> acknowledged;  // id -> (client, n)
    std::atomic<long> elo_acknowledged{0};
    std::atomic<long> attempts{0};
    // The writers' ratings before; what they add must all be there after.
    auto elo_sum = [&](Client& c) {
        long sum = 0;
        for (int i = 0; i < clients; ++i) {
            std::string body;
            c.call(http::verb::get, "/player/" + std::to_string(1 + i), "", &body);
            sum += json::parse(body, nullptr, false).value("elo", int64_t{0});
        }
        return sum;
    };
    long elo_before = 0;
    {
        Client c(server.port());
        elo_before = elo_sum(c);
    }
    std::thread killer([&] {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        server.stop(SIGKILL);
    });
    run_clients(clients, seconds + 2, [&](int c, Clock::time_point end) {
        Client client(server.port());
        for (int n = 0; Clock::now() < end && n < 1'000'000; ++n) {
            std::string answer;
            ++attempts;
            const int status =
                client.call(http::verb::post, "/squad", squad_body(1 + c, n % 1000, c % 6, n).dump(), &answer);
            if (status == 0) break;
            if (status == 201) {
                const int64_t id = json::parse(answer, nullptr, false).value("id", int64_t{-1});
                std::lock_guard guard(lock);
                if (!acknowledged.emplace(id, std::pair{c, n}).second)
                    std::printf("duplicate id %lld\n", (long long)id);
            }
            if (n % 5 == 0 &&
                client.call(http::verb::put, "/player/" + std::to_string(1 + c) + "/elo", R"({"elo":1})") == 200) {
                ++elo_acknowledged;
            }
        }
    });
    killer.join();
    if (!server.start()) {
        std::printf("the server did not start again\n");
        return 1;
    }
    Client check(server.port());
    long lost = 0, wrong = 0;
    for (const auto& [id, who] : acknowledged) {
        std::string body;
        if (check.call(http::verb::get, "/squad/" + std::to_string(id), "", &body) != 200) {
            ++lost;
            continue;
        }
        const json s = json::parse(body, nullptr, false);
        if (s.value("player_id", -1) != 1 + who.first || s.value("wins", -1) != who.second % 1000 ||
            s.value("elo", -2) != who.second) {
            ++wrong;
        }
    }
    const long elo_kept = elo_sum(check) - elo_before;
    server.stop(SIGTERM);
    sqlite3* handle = nullptr;
    std::string integrity = "?";
    long rows = -1;
    if (sqlite3_open(db.c_str(), &handle) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(handle, "PRAGMA integrity_check", -1, &s, nullptr);
        if (sqlite3_step(s) == SQLITE_ROW) integrity = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        sqlite3_prepare_v2(handle, "SELECT COUNT(*) FROM squads", -1, &s, nullptr);
        if (sqlite3_step(s) == SQLITE_ROW) rows = sqlite3_column_int64(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close(handle);
    std::printf(
        "kill -9 under load: %zu squad writes acknowledged (of %ld sent), %ld lost, %ld changed; %ld rows stored "
        "(at most %d more than acknowledged may be in flight); rating changes acknowledged %ld, kept %ld; "
        "integrity %s\n",
        acknowledged.size(), attempts.load(), lost, wrong, rows, clients, elo_acknowledged.load(), elo_kept,
        integrity.c_str());
    const bool ok = lost == 0 && wrong == 0 && integrity == "ok" && rows >= static_cast<long>(acknowledged.size()) &&
                    rows <= static_cast<long>(acknowledged.size()) + clients && elo_kept >= elo_acknowledged &&
                    elo_kept <= elo_acknowledged + clients;
    std::printf("goal (every acknowledged write kept, nothing doubled, integrity ok): %s\n", ok ? "met" : "MISSED");
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    uint64_t squads = 100'000, clients = 50;
    double seconds = 20;
    const int players = 1000;
    engine::CommandLine cl(
        "server_load", {"server_load lookup|mixed|hostile|kill SERVER DIR [--squads N] [--clients C] [--seconds S]"},
        game::build_settings::version_line("server_load"));
    cl.describe(
        "Starts the game server SERVER on loopback over a fresh database in DIR (seeded first), drives it\n"
        "with client threads on keep-alive connections and prints rates and latencies. lookup: squad\n"
        "look-ups; mixed: the game's requests; hostile: malformed and abusive clients; kill: the server\n"
        "killed while writing, then every acknowledged write checked.");
    cl.number("--squads", "N", "squads seeded for lookup, mixed and hostile (default 100000)", squads, 0, 100'000'000);
    cl.number("--clients", "C", "client threads (default 50)", clients, 1, 10'000);
    cl.value(
        "--seconds", "S", "how long each run drives the server (default 20)",
        [&seconds](std::string_view v) {
            const std::string text(v);
            char* end = nullptr;
            const double parsed = std::strtod(text.c_str(), &end);
            if (text.empty() || *end != '\0' || !(parsed > 0 && parsed <= 86'400)) return false;
            seconds = parsed;
            return true;
        },
        "a number of seconds above 0");
    cl.positional({"MODE", "SERVER", "DIR"}, args, 3);
    if (auto status = cl.parse(argc, argv)) return *status;
    const std::string& mode = args[0];
    const std::string& program = args[1];
    const std::filesystem::path dir = args[2];
    if (mode != "lookup" && mode != "mixed" && mode != "hostile" && mode != "kill")
        return cl.fail("unknown mode " + mode);
    if (auto status = cl.require_file(program, "server program")) return *status;
    std::signal(SIGPIPE, SIG_IGN);
    std::filesystem::create_directories(dir);
    const auto db = dir / (mode + ".db");
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db.string() + suffix);
    const int seeded_players = std::max(players, static_cast<int>(clients) + 1);
    if (!seed(db, seeded_players, mode == "kill" ? 0 : static_cast<int>(squads))) return 1;
    Server server(program, db);
    if (!server.start()) {
        std::fprintf(stderr, "the server did not start\n");
        return 1;
    }
    const int client_count = static_cast<int>(clients);
    std::printf("%s: %d squads of one round and deck, %d players, %d clients, %.0f s\n", mode.c_str(),
                mode == "kill" ? 0 : static_cast<int>(squads), seeded_players, client_count, seconds);
    if (mode == "lookup") return lookup(server, client_count, seconds);
    if (mode == "mixed") return mixed(server, client_count, seconds, seeded_players);
    if (mode == "hostile") return hostile(server, client_count, seconds, seeded_players);
    return kill_test(server, db, client_count, seconds);
}
