// game_server: the local game server for play and tests. One process, one
// thread: the HTTP API and the lobby websocket on one port, records in SQLite.
// It binds to loopback unless told otherwise.

#include <sodium.h>

#include <boost/asio/signal_set.hpp>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "api.h"
#include "engine/core/command_line.h"
#include "game/build_settings.h"
#include "game/online/credential_file.h"
#include "lobby_hub.h"
#include "net_server.h"
#include "password_work.h"
#include "storage.h"

namespace {

// Turns a day such as 2026-01-05 into the number of days since 1970-01-01, here 20458. On failure
// it returns false and leaves out as it was.
bool parse_day(const std::string& text, int64_t& out) {
    int y = 0;
    unsigned m = 0, d = 0;
    if (std::sscanf(text.c_str(), "%d-%u-%u", &y, &m, &d) != 3) return false;
    const std::chrono::year_month_day ymd{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
    // The scan checks only the shape of the text, so 2026-02-30 gets this far and is turned down
    // here because no such day exists.
    if (!ymd.ok()) return false;
    out = std::chrono::sys_days(ymd).time_since_epoch().count();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    uint64_t port = 8080;
    std::string db = "game_server.db";
    std::string bind = "127.0.0.1";
    std::string port_file;
    std::string epoch = "2026-01-05";
    std::string today;
    bool knobs = false;
    std::string tls_cert;
    std::string tls_key;
    std::string dev_auth_file;
    engine::CommandLine cl("game_server", {"game_server [options]"}, game::build_settings::version_line("game_server"));
    cl.describe(
        "The local game server: the HTTP API and the lobby websocket on one port, the records in an\n"
        "SQLite file. Stops on SIGINT or SIGTERM.");
    cl.number("--port", "N", "port to listen on (0 picks a free one; default 8080)", port, 0, 65535);
    cl.text("--db", "FILE", "SQLite file of the records (default game_server.db)", db);
    cl.text("--bind", "ADDRESS", "address to listen on (default 127.0.0.1)", bind);
    cl.text("--port-file", "FILE", "write the port listened on into FILE", port_file);
    cl.text("--week-epoch", "DAY", "first day of week 1, as YYYY-MM-DD (default 2026-01-05)", epoch);
    cl.text("--tls-cert", "FILE", "serve HTTPS and wss:// with this PEM certificate chain", tls_cert);
    cl.text("--tls-key", "FILE", "the PEM private key of --tls-cert", tls_key);
    cl.text("--dev-auth-file", "FILE",
            "the developer credential, Base64 as in dev_auth.txt; without it every developer request is refused",
            dev_auth_file);
    cl.flag("--test-knobs", "accept POST /_test/fault (tests only)", knobs);
    cl.text("--today", "DAY", "take DAY (YYYY-MM-DD) as today's date (tests only; needs --test-knobs)", today);
    // A status means that the process ends here with that exit code. Otherwise the options hold
    // either their defaults or what the command line gave, and the checks below can rely on them.
    if (auto status = cl.parse(argc, argv)) return *status;
    // Both empty means plain HTTP and both set means TLS. The comparison is true only when exactly
    // one of them is given.
    if (tls_cert.empty() != tls_key.empty()) return cl.fail("--tls-cert and --tls-key go together");
    if (!tls_cert.empty()) {
        if (auto status = cl.require_file(tls_cert, "certificate")) return *status;
        if (auto status = cl.require_file(tls_key, "key")) return *status;
    }
    std::string dev_auth;
    if (!dev_auth_file.empty()) {
        const game::CredentialFile file = game::CredentialFile::read(dev_auth_file);
        if (file.problem == game::CredentialFile::Problem::MISSING) return cl.fail(dev_auth_file + " cannot be read");
        if (!file.value) return cl.fail(dev_auth_file + " is not one line of Base64 text");
        dev_auth = *file.value;
    }
    // sodium_init returns 1 when the library is already set up, so only a negative result is a
    // failure.
    if (sodium_init() < 0) {
        std::fprintf(stderr, "libsodium cannot start\n");
        return 1;
    }
    int64_t epoch_day = 0;
    if (!parse_day(epoch, epoch_day)) return cl.fail("--week-epoch needs a date as YYYY-MM-DD");
    // Stays empty unless --today is given, which lets the Api tell a fixed day from none at all;
    // day 0 would be a valid date.
    std::optional<int64_t> today_day;
    if (!today.empty()) {
        if (!knobs) return cl.fail("--today is for tests and needs --test-knobs");
        int64_t day = 0;
        if (!parse_day(today, day)) return cl.fail("--today needs a date as YYYY-MM-DD");
        today_day = day;
    }
    std::string error;
    auto storage = server::Storage::open(db, error);
    if (!storage) {
        std::fprintf(stderr, "cannot open %s: %s\n", db.c_str(), error.c_str());
        return 1;
    }
    // Locals are destroyed in reverse order, so the io_context and the storage come before the
    // objects that keep references to them, and the network server, which refers to both the Api
    // and the hub, comes last.
    boost::asio::io_context io;
    server::PasswordWork passwords(io, {});
    server::Api api(*storage, {std::string(game::build_settings::SERVER_AUTH), dev_auth, epoch_day, today_day},
                    passwords);
    server::LobbyHub hub(*storage, io, passwords);
    // The Api is built before the hub exists, so it gets the pointer afterwards, still before any
    // request can be handled.
    api.set_lobby_hub(&hub);
    server::NetServer net(io, api, hub, knobs);
    // The certificate and key are loaded before the port is opened, so a bad file ends the start
    // without a client ever having connected.
    if (!tls_cert.empty() && !net.use_tls(tls_cert, tls_key, error)) {
        std::fprintf(stderr, "cannot use the certificate %s: %s\n", tls_cert.c_str(), error.c_str());
        return 1;
    }
    // This opens the port and queues the first accept, but no connection is handled until io.run()
    // below.
    if (!net.listen(bind, static_cast<uint16_t>(port), error)) {
        std::fprintf(stderr, "cannot listen on %s:%u: %s\n", bind.c_str(), static_cast<unsigned>(port), error.c_str());
        return 1;
    }
    if (!port_file.empty()) {
        // The port is written to a temporary file that is then renamed, so a program waiting for
        // the file never reads it half written. The inner block closes the stream, and so flushes
        // it, before the rename. With --port 0 this is how a caller learns the port chosen.
        const std::string temp = port_file + ".tmp";
        {
            std::ofstream out(temp);
            out << net.port() << "\n";
        }
        std::filesystem::rename(temp, port_file);
    }
    std::printf("game_server listening on %s:%u\n", bind.c_str(), static_cast<unsigned>(net.port()));
    // Output to a pipe is buffered in full, and io.run() blocks from here on, so without the flush
    // a parent process would not see the line.
    std::fflush(stdout);
    boost::asio::signal_set signals(io, SIGINT, SIGTERM);
    // The handler runs inside io.run() like the others, not in signal context. Stopping makes
    // run() return without waiting for open connections or pending work.
    signals.async_wait([&](const boost::system::error_code&, int) { io.stop(); });
    io.run();
    return 0;
}
