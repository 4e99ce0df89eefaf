#pragma once
// Where the weekly deck comes from: the game server's client answers it. Kept
// apart so that decks can be built and tested without a network.

#include <nlohmann/json.hpp>

#include "engine/core/task.h"

namespace game {

class WeeklyDeckSource {
public:
    virtual ~WeeklyDeckSource() = default;

    // Suspends until the server has been reached, then gives its answer:
    // {"deck": JSON text of a deck dictionary, "week": number}, or an empty
    // dictionary when the request failed.
    virtual engine::Task<nlohmann::json> get_current_weekly_deck() = 0;
};

}  // namespace game
