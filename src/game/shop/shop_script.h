#pragma once
// A scripted list of shop actions, as the shop simulator reads it from JSON:
//   {"seed": 7, "round": 1, "steps": [
//     {"do": "buy", "offer": 0, "cell": [0, 0]},
//     {"do": "merge", "offer": 1, "cell": [0, 0]},   or "from"/"to" cells of the squad
//     {"do": "move", "from": [0, 0], "to": [1, 2]},
//     {"do": "sell", "cell": [1, 2]}, {"do": "roll"}, {"do": "freeze", "offer": 2},
//     {"do": "buy_slot"}, {"do": "end_turn"},
//     {"do": "item", "place": 0, "cell": [0, 0]}, {"do": "freeze_item", "place": 1},
//     {"do": "reward", "card": 1}, {"do": "reward_target", "cell": [0, 0]}, {"do": "reward_reroll"},
//     {"do": "relic", "card": 0}, {"do": "skip_relic"}]}
// The script is outside input: every key is checked, and a bad one is refused
// with a message naming the step.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/grid_pos.h"

namespace game {

class ShopScript {
public:
    enum class Kind {
        BUY,
        SELL,
        MOVE,
        MERGE,
        ROLL,
        FREEZE,
        BUY_SLOT,
        END_TURN,
        // An item used on a squad hero, and an item place's freeze button.
        ITEM,
        FREEZE_ITEM,
        // The level-up reward panel: a card, the target of a waiting reward, the reroll button.
        REWARD,
        REWARD_TARGET,
        REWARD_REROLL,
        // The relic choice: a card, or the skip button.
        RELIC,
        SKIP_RELIC,
    };
    static constexpr int MAX_STEPS = 10000;
    static constexpr int MAX_ROUND = 100;

    struct Step {
        Kind kind = Kind::ROLL;
        // An offer index, -1 when the step takes a squad hero.
        int offer = -1;
        // The squad cell a hero comes from (move, merge of squad heroes, sell) and goes to.
        GridPos from{-1, -1};
        GridPos to{-1, -1};
        // An item place (item steps), -1 otherwise.
        int place = -1;
        // A card of the reward panel or the relic choice, -1 otherwise.
        int card = -1;
    };

    std::optional<uint64_t> seed;
    int round = 1;
    std::vector<Step> steps;

    // None, with the reason in error ("step 3: ..."), for a script that cannot be played.
    static std::optional<ShopScript> read(const nlohmann::json& document, std::string& error);
    static std::string_view kind_name(Kind kind);
};

}  // namespace game
