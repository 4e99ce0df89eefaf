#pragma once
// What the player's level and rating unlocked since the last run started:
// frames, arenas, game modes, keys and avatars, in the order the level-up
// screen lists them. Setting the collection achievements is part of the check.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/menu_logic/level_unlock_item.h"

namespace game {

class GameManager;
class PlatformManager;
class PlayerProfile;

class LevelUpUnlocks {
public:
    static constexpr std::string_view KEY_ICON = "sprites/icons/counters/keys.png";

    using Translate = std::function<std::string(std::string_view)>;
    using TranslatePlural = std::function<std::string(std::string_view, std::string_view, uint64_t)>;

    // Compares the profile now with its markers from before the last run. Nothing in demo builds.
    // `platform` (may be null) receives the achievements the unlocks earn. Without translations the
    // texts stay English.
    static std::vector<LevelUnlockItem> check(const GameManager& game, const PlayerProfile& profile,
                                              PlatformManager* platform, const Translate& translate,
                                              const TranslatePlural& translate_plural = {});
};

}  // namespace game
