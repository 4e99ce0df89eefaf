#pragma once
// The demo's list of what the full game holds: its wishlist and its way out of the game.

#include "game/menu_logic/menu_context.h"

namespace game {

class FullGameFeatures {
public:
    explicit FullGameFeatures(const MenuContext& context) : _context(context) {}

    void wishlist() const;
    void quit() const;

private:
    MenuContext _context;
};

}  // namespace game
