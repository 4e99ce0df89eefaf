#pragma once
// The level-up screen: the unlocks of the last run, one after another. It
// resets the profile's before-run markers when it opens, so that the same
// unlocks are never announced twice.

#include <utility>
#include <vector>

#include "engine/core/signal.h"
#include "game/menu_logic/level_unlock_item.h"
#include "game/menu_logic/menu_context.h"

namespace game {

class PlayerProfile;

class LevelUpMenu {
public:
    static constexpr float MAX_SCROLL_CONTAINER_HEIGHT = 700.0f;

    // Opens: the markers are reset and the profile (may be null) saved.
    LevelUpMenu(PlayerProfile* profile, std::vector<LevelUnlockItem> unlock_items);
    LevelUpMenu(const MenuContext& context, std::vector<LevelUnlockItem> unlock_items)
        : LevelUpMenu(context.profile, std::move(unlock_items)) {}

    const std::vector<LevelUnlockItem>& unlock_items() const { return _items; }
    // The scroll area's height for content of this height: all of it up to the limit.
    static float scroll_height(float content_height);

    void okay();
    bool is_open() const { return _open; }
    engine::Signal<> closed;

private:
    std::vector<LevelUnlockItem> _items;
    bool _open = true;
};

}  // namespace game
