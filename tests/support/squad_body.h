#pragma once
// The body of a squad upload as the game sends it: round 2 with one win and
// four lives on the Default deck, against no stored opponent.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace test_support {

inline nlohmann::json squad_body(int64_t player_id, const std::string& heroes) {
    return nlohmann::json{{"game_version", 8},
                          {"game_round", 2},
                          {"wins", 1},
                          {"lives", 4},
                          {"player_id", player_id},
                          {"elo", -1},
                          {"deck", "Default"},
                          {"opponent_squad_id", -1},
                          {"battle_result", 1},
                          {"chars_json_text", heroes}};
}

}  // namespace test_support
