// character_data_upload: tells the game server which heroes a game version
// has, by posting every hero definition's type and name to "/character".
//   character_data_upload [--content DIR] [--server URL] [--dev-server] [--demo]
// --dev-server takes the development address instead of the production one;
// --server URL takes URL instead of either (a local server); --demo uploads for
// the demo game version. The developer credential comes from "dev_auth.txt"
// in the content folder; without it the requests go without one.

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/command_line.h"
#include "engine/platform/http_client.h"
#include "game/build_settings.h"
#include "game/data/content/content_loader.h"
#include "game/install_paths.h"
#include "game/online/credential_file.h"
#include "game/run/game_manager.h"

namespace {

// Polls until the request has finished; the request's own time-out bounds the wait.
engine::HttpResponse wait_for(engine::HttpClient& client, engine::HttpRequest& request) {
    // Call this only after send() has returned true; a request that was never sent may never
    // complete, and the loop has no limit of its own. The handler is connected after the send, so
    // it counts on completion being reported from a later poll(). It writes to the local out,
    // which the loop tests.
    std::optional<engine::HttpResponse> out;
    engine::Connection c = request.completed.connect([&](engine::HttpResponse r) { out = std::move(r); });
    while (!out) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return *out;
}

// An empty string means no credential, whatever the cause. Only text that is not Base64 prints a
// notice; other cases return empty silently.
std::string dev_auth(const std::string& content_dir) {
    const game::CredentialFile file = game::CredentialFile::read(content_dir + "/dev_auth.txt");
    if (file.problem == game::CredentialFile::Problem::NOT_BASE64) {
        std::printf("dev_auth.txt is not Base64 text; sending without a credential\n");
    }
    return file.value.value_or("");
}

}  // namespace

// Once the arguments and the content folder are accepted, the exit status is 0 whether or not the
// server answers. The printed lines are the only record of which heroes were posted.
int main(int argc, char** argv) {
    std::string content;
    std::string server;
    bool dev_server = false;
    bool demo = false;
    engine::CommandLine cl("character_data_upload",
                           {"character_data_upload [--content DIR] [--server URL] [--dev-server] [--demo]"},
                           game::build_settings::version_line("character_data_upload"));
    cl.describe(
        "Posts every hero definition's type and name to the game server's \"/character\". The developer\n"
        "credential comes from dev_auth.txt in the content folder; without it the requests go without one.");
    cl.text("--content", "DIR", "the content folder (default the game's own)", content);
    cl.text("--server", "URL", "the server's address instead of the build's", server);
    cl.flag("--dev-server", "take the build's development address", dev_server);
    cl.flag("--demo", "upload for the demo game version", demo);
    if (auto status = cl.parse(argc, argv)) return *status;
    // An explicit --content wins. The empty result is tested before require_folder() so that the
    // message can point to the option.
    if (content.empty()) content = game::InstallPaths::find("content").string();
    if (content.empty()) return cl.fail("no content folder found; give --content DIR");
    if (auto status = cl.require_folder(content, "content folder")) return *status;

    std::printf("%s - %s\n", std::string(game::build_settings::APP_NAME).c_str(),
                std::string(game::build_settings::VERSION_TEXT).c_str());
    std::printf("Is running in headless\n");
    std::string listed;
    // A flag that is not set contributes an empty string, which *a skips. With both set the text
    // is "--dev-server, --demo"; with neither, the brackets stay empty.
    for (const char* a : {dev_server ? "--dev-server" : "", demo ? "--demo" : ""})
        if (*a) listed += (listed.empty() ? "" : ", ") + std::string(a);
    std::printf("Running character data upload... [%s]\n", listed.c_str());
    // An address from --server takes precedence even when --dev-server is given too, though the
    // line printed above still lists the flag.
    if (server.empty()) {
        server = std::string(dev_server ? game::build_settings::DEV_SERVER_HTTP : game::build_settings::SERVER_HTTP);
    }
    const int game_version = demo ? game::GameManager::GAME_VERSION_DEMO : game::GameManager::GAME_VERSION;

    const game::ContentClasses classes = game::ContentClasses::standard();
    const game::ContentLoader loader(classes);
    game::ContentIssues issues;
    const game::ContentSet set = loader.load(content, issues);

    std::vector<std::string> headers{"Content-Type: application/json"};
    // The header is left out altogether when there is no credential. The text from the file goes
    // in as it stands, already in the Base64 form that Basic authentication uses.
    if (const std::string auth = dev_auth(content); !auth.empty()) headers.push_back("Authorization: Basic " + auth);

    engine::HttpClient client;
    std::printf("Connect to '%s'\n", server.c_str());
    // A single GET to the root finds out whether the server can be reached before any hero is
    // posted. It gets a shorter time-out than the posts, 5.0 against 20.0.
    engine::HttpRequest probe(client, 5.0);
    const bool sent = probe.send(engine::HttpRequest::Method::GET, server + "/", {});
    // If the send fails there is nothing to wait for, so a default response stands in for the
    // answer.
    const engine::HttpResponse answer = sent ? wait_for(client, probe) : engine::HttpResponse{};
    std::printf("Connection finished with %d\n", static_cast<int>(answer.result));
    // Only the transport is tested; the status code of the root page plays no part in whether the
    // upload goes ahead.
    if (answer.transport_ok()) {
        std::printf("Connected to '%s'\n", server.c_str());
        std::printf("GameVersion: %d\n", game_version);
        // One request object serves all heroes in turn. That works because each post is waited for
        // before the next send().
        engine::HttpRequest request(client, 20.0);
        for (const auto& hero : set.characters) {
            const int type = static_cast<int>(hero->type);
            std::printf("[%d] %s\n", type, hero->name.c_str());
            // The ordered type keeps the keys in the order they are assigned here, in both the
            // posted body and the printed text.
            nlohmann::ordered_json body;
            body["game_version"] = game_version;
            body["type"] = type;
            body["name"] = hero->name;
            const std::string text = body.dump();
            std::printf("%s\n", text.c_str());
            // A post that cannot be sent is skipped and the next hero is tried. Going on to
            // wait_for() here could wait for a completion that never comes.
            if (!request.send(engine::HttpRequest::Method::POST, server + "/character", headers, text)) continue;
            const engine::HttpResponse r = wait_for(client, request);
            // A refusal by the server shows only as the status printed here; the loop carries on
            // with the remaining heroes.
            if (r.transport_ok()) std::printf("[%d] %s response_code: %d\n", type, hero->name.c_str(), r.status);
        }
    }
    std::printf("Http connection closed\n");
    return 0;
}
