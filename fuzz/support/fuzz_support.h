#pragma once
// What the fuzz programs share: silent logs, the game's own content loaded
// once, and JSON read from raw bytes without exceptions.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/data/squad.h"

namespace game {
class GameManager;
}

namespace fuzz {

// Drops every log record; messages are still formatted, so their code runs.
void quiet_logs();

// The bytes as text.
inline std::string_view as_text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The parsed value, none when the bytes are not JSON.
std::optional<nlohmann::json> parse_json(std::string_view text);

// A game service holding the content folder of the repository, loaded on the first call.
game::GameManager& game_with_content();

// The game's own look-up of hero definitions by type number.
game::Squad::DefinitionLookup hero_lookup();

// Starts the deck service over a fresh data folder, as the game does at start-up. The
// folder holds a custom deck, the user data choosing it and the unlocks, and then the
// file at `path` (below the folder) holding `bytes` in place of its usual content.
void start_with_saved_file(std::string_view path, std::string_view bytes);

}  // namespace fuzz
