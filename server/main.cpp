// game_server: the local game server for play and tests. One process, one
// thread: the HTTP API and the lobby websocket on one port, records in SQLite.
// It binds to loopback unless told otherwise.

#include <sodium.h>

#include <boost/asio/signal_set.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "api.h"
#include "game/build_settings.h"
#include "game/online/credential_file.h"
#include "lobby_hub.h"
#include "net_server.h"
#include "password_work.h"
#include "storage.h"

namespace {

void usage() {
    std::printf(
        "Usage: game_server [options]\n"
        "  --port N          port to listen on (0 picks a free one; default 8080)\n"
        "  --db FILE         SQLite file of the records (default game_server.db)\n"
        "  --bind ADDRESS    address to listen on (default 127.0.0.1)\n"
        "  --port-file FILE  write the port listened on into FILE\n"
        "  --week-epoch DAY  first day of week 1, as YYYY-MM-DD (default 2026-01-05)\n"
        "  --tls-cert FILE   serve HTTPS and wss:// with this PEM certificate chain\n"
        "  --tls-key FILE    the PEM private key of --tls-cert\n"
        "  --dev-auth-file FILE  the developer credential, Base64 as in dev_auth.txt; without it\n"
        "                    every developer request is refused\n"
        "  --test-knobs      accept POST /_test/fault (tests only)\n");
}

bool parse_day(const std::string& text, int64_t& out) {
    int y = 0;
    unsigned m = 0, d = 0;
    if (std::sscanf(text.c_str(), "%d-%u-%u", &y, &m, &d) != 3) return false;
    const std::chrono::year_month_day ymd{std::chrono::year(y), std::chrono::month(m), std::chrono::day(d)};
    if (!ymd.ok()) return false;
    out = std::chrono::sys_days(ymd).time_since_epoch().count();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 8080;
    std::string db = "game_server.db";
    std::string bind = "127.0.0.1";
    std::string port_file;
    std::string epoch = "2026-01-05";
    bool knobs = false;
    std::string tls_cert;
    std::string tls_key;
    std::string dev_auth_file;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", arg.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--port") {
            const std::string v = value();
            char* end = nullptr;
            const long p = std::strtol(v.c_str(), &end, 10);
            if (end == v.c_str() || *end != '\0' || p < 0 || p > 65535) {
                std::fprintf(stderr, "--port needs a number from 0 to 65535\n");
                return 2;
            }
            port = static_cast<int>(p);
        } else if (arg == "--db") {
            db = value();
        } else if (arg == "--bind") {
            bind = value();
        } else if (arg == "--port-file") {
            port_file = value();
        } else if (arg == "--week-epoch") {
            epoch = value();
        } else if (arg == "--tls-cert") {
            tls_cert = value();
        } else if (arg == "--tls-key") {
            tls_key = value();
        } else if (arg == "--dev-auth-file") {
            dev_auth_file = value();
        } else if (arg == "--test-knobs") {
            knobs = true;
        } else if (arg == "--help") {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "unknown option %s\n", arg.c_str());
            usage();
            return 2;
        }
    }
    if (sodium_init() < 0) {
        std::fprintf(stderr, "libsodium cannot start\n");
        return 1;
    }
    int64_t epoch_day = 0;
    if (!parse_day(epoch, epoch_day)) {
        std::fprintf(stderr, "--week-epoch needs a date as YYYY-MM-DD\n");
        return 2;
    }
    std::string dev_auth;
    if (!dev_auth_file.empty()) {
        const game::CredentialFile file = game::CredentialFile::read(dev_auth_file);
        if (!file.value) {
            std::fprintf(stderr, "%s %s\n", dev_auth_file.c_str(),
                         file.problem == game::CredentialFile::Problem::MISSING ? "cannot be read"
                                                                                : "is not one line of Base64 text");
            return 2;
        }
        dev_auth = *file.value;
    }
    std::string error;
    auto storage = server::Storage::open(db, error);
    if (!storage) {
        std::fprintf(stderr, "cannot open %s: %s\n", db.c_str(), error.c_str());
        return 1;
    }
    boost::asio::io_context io;
    server::PasswordWork passwords(io, {});
    server::Api api(*storage, {std::string(game::build_settings::SERVER_AUTH), dev_auth, epoch_day}, passwords);
    server::LobbyHub hub(*storage, io, passwords);
    api.set_lobby_hub(&hub);
    server::NetServer net(io, api, hub, knobs);
    if (tls_cert.empty() != tls_key.empty()) {
        std::fprintf(stderr, "--tls-cert and --tls-key go together\n");
        return 2;
    }
    if (!tls_cert.empty() && !net.use_tls(tls_cert, tls_key, error)) {
        std::fprintf(stderr, "cannot use the certificate %s: %s\n", tls_cert.c_str(), error.c_str());
        return 1;
    }
    if (!net.listen(bind, static_cast<uint16_t>(port), error)) {
        std::fprintf(stderr, "cannot listen on %s:%d: %s\n", bind.c_str(), port, error.c_str());
        return 1;
    }
    if (!port_file.empty()) {
        const std::string temp = port_file + ".tmp";
        {
            std::ofstream out(temp);
            out << net.port() << "\n";
        }
        std::filesystem::rename(temp, port_file);
    }
    std::printf("game_server listening on %s:%u\n", bind.c_str(), static_cast<unsigned>(net.port()));
    std::fflush(stdout);
    boost::asio::signal_set signals(io, SIGINT, SIGTERM);
    signals.async_wait([&](const boost::system::error_code&, int) { io.stop(); });
    io.run();
    return 0;
}
