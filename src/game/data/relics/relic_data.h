#pragma once
// The content record of one relic.

#include <memory>
#include <string>

#include "game/data/rarity.h"
#include "game/data/relics/relics.h"

namespace game {

class RelicEffectAction;

class RelicData {
public:
    Relics::Type type = Relics::INVALID;
    std::string icon;  // asset path; all relic icons share one size
    Rarity::Value rarity = Rarity::COMMON;
    std::string name;  // title, save key and statistics key
    std::string description;
    std::shared_ptr<const RelicEffectAction> effect;  // fired at each turn start; optional
    bool unique = false;
    int cost = 0;
    bool requires_losing_streak = false;
    int available_in_round = 0;
};

}  // namespace game
