#pragma once
// Replay actions as JSON: the type by name, subject, target and the payload
// unpacked into its fields.

#include <vector>

#include <nlohmann/json.hpp>

#include "game/resolver/action.h"

namespace battle_sim {

class ActionPrinter {
public:
    static nlohmann::ordered_json to_json(const game::Action& action);
    // The payload's fields by the action's type; plain numbers as "value".
    static nlohmann::ordered_json unpack(const game::Action& action);
};

}  // namespace battle_sim
