#pragma once
// The content record of one relic.

#include <memory>
#include <string>
#include <string_view>

#include "game/data/rarity.h"
#include "game/data/relics/relics.h"

namespace game {

class RelicEffectAction;

class RelicData {
public:
    // Shown for a relic authored without a picture of its own.
    static constexpr std::string_view FALLBACK_ICON = "sprites/icons/interface/crown.png";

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

    // The asset path of the picture every view of the relic shows.
    std::string get_icon() const { return icon.empty() ? std::string(FALLBACK_ICON) : icon; }
};

}  // namespace game
