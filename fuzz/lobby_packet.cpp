// Lobby packets as the client receives them, one whole message per input:
// handled by a lobby that has joined, with the game's hero definitions (a
// "process_round" fights its submissions, a "round_results" rebuilds a battle).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "game/online/lobby.h"
#include "game/online/online_manager.h"
#include "support/fuzz_support.h"

namespace {
engine::SceneTree* tree = nullptr;
game::OnlineManager* online = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quiet_logs();
    fuzz::game_with_content();
    tree = new engine::SceneTree();
    game::OnlineManager::Options options;
    // Inert: no request leaves the process.
    options.has_display = false;
    options.lookup = fuzz::hero_lookup();
    online = new game::OnlineManager(*tree, options);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Random random(size);
    game::Lobby lobby(game::Lobby::Context{online, fuzz::hero_lookup(), &random}, 1, 10);
    lobby.handle_message(R"({"type":"connected"})");
    lobby.handle_message(R"({"type":"player_joined","player_id":10})");
    lobby.lobby_players[10].player_id = 10;
    lobby.lobby_players[11].player_id = 11;
    lobby.handle_message(std::string(fuzz::as_text(data, size)));
    return 0;
}
