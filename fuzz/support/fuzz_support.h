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
const game::GameManager& game_with_content();

// The game's own look-up of hero definitions by type number.
game::Squad::DefinitionLookup hero_lookup();

}  // namespace fuzz
