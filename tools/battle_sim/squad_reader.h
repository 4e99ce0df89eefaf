#pragma once
// Reads the two squads of a battle from JSON and builds fresh heroes from
// them for every battle fought:
//   {"left": [HERO, ...], "right": [HERO, ...], "seed": 7, "round": 1}
//   HERO = {"type": "KNIGHT", "level": 2 | "experience": 3, "cell": [x, y],
//           "stacks": {"ARMOR": 2}, "health": 9, "attack": 4}
// A hero at experience e has its definition's health and attack plus e, as
// levelling up grants; "health" and "attack" override that.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/buff_stack.h"
#include "game/data/character_data.h"
#include "game/data/grid_pos.h"
#include "game/data/squad.h"
#include "sim_environment.h"

namespace battle_sim {

class SquadReader {
public:
    struct Hero {
        game::CharacterData::Type type = game::CharacterData::INVALID;
        int experience = 0;
        game::GridPos cell{0, 0};
        std::vector<std::pair<game::BuffStack::Type, int>> stacks;
        std::optional<int> health;
        std::optional<int> attack;
    };
    struct Input {
        std::vector<Hero> left;
        std::vector<Hero> right;
        std::optional<uint64_t> seed;
        int round = 1;
    };

    // None, with error naming the first problem, for a document that does not make two squads
    // of known heroes on distinct cells.
    static std::optional<Input> read(const nlohmann::json& document, const SimEnvironment& heroes, std::string& error);
    // New heroes for one battle, on the side's cells.
    static game::Squad build(const std::vector<Hero>& heroes, const SimEnvironment& definitions);
};

}  // namespace battle_sim
