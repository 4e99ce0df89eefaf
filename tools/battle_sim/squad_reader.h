#pragma once
// Reads the two squads of a battle from JSON and builds fresh heroes from
// them for every battle fought (the format is SquadReader::FORMAT, which
// --help prints). Keys are read in the file's order, since the order of
// given stacks matters; a key the format does not know is refused.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/battle/battle.h"
#include "game/data/buff_stack.h"
#include "game/data/character_data.h"
#include "game/data/grid_pos.h"
#include "game/data/squad.h"
#include "sim_environment.h"

namespace battle_sim {

class SquadReader {
public:
    static constexpr const char* FORMAT = R"(The squads file holds one object:
  {"left": [HERO, ...], "right": [HERO, ...], "seed": 7, "round": 1}
  "left", "right"  up to 9 heroes each, on distinct cells
  "seed"           optional; the seed of the (first) battle, 1 when neither this nor --seed is given
  "round"          optional, 1 to 1000 (default 1): the run's round, which decides whether a copied effect is fresh
HERO:
  {"type": "KNIGHT", "level": 2, "cell": [0, 1], "stacks": {"ARMOR": 2}, "health": 9, "attack": 4}
  "type"           a hero type name of the content, required
  "level"          1 to 3, or "experience" 0 to 5 (not both; default level 1)
  "cell"           [column, row], each 0 to 2, required; column 0 is the front
  "stacks"         optional, stack names to amounts (1 to 999), applied in the file's order; they are
                   added to the stack the hero starts with, as stacks gained in the shop would be
  "health","attack" optional, 1 to 999; by default the definition's value plus the experience
Any other key is refused.)";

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
    static std::optional<Input> read(const nlohmann::ordered_json& document, const SimEnvironment& heroes,
                                     std::string& error);
    // Reads the file at `path` and then as read() does; a file that cannot be read or is not JSON
    // is refused the same way, with the path in the error.
    static std::optional<Input> load(const std::string& path, const SimEnvironment& heroes, std::string& error);
    // New heroes for one battle, on the side's cells.
    static game::Squad build(const std::vector<Hero>& heroes, const SimEnvironment& definitions);
    // Fights the two squads with fresh heroes and the seed.
    static game::Battle::Data fight(const Input& input, SimEnvironment& environment, uint64_t seed);
};

}  // namespace battle_sim
