#pragma once
// One entry of the level-up screen: what the last run unlocked.

#include <string>

namespace game {

struct LevelUnlockItem {
    std::string icon;  // asset path; empty for none
    std::string description;

    bool operator==(const LevelUnlockItem&) const = default;
};

}  // namespace game
