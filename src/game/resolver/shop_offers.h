#pragma once
// What the resolver's shop rerolls need of the shop on screen: its offers and
// the two ways of replacing them. Only a shop-phase resolution has one.

#include <memory>
#include <vector>

#include "game/data/character.h"

namespace game {

class ShopOffers {
public:
    virtual ~ShopOffers() = default;

    // One entry per offer slot: its hero when it stands unfrozen in the row, none otherwise.
    virtual std::vector<std::shared_ptr<Character>> get_current_unbenched_characters() const = 0;
    // Puts the new hero on the offer slot, walking the old one off.
    virtual void reroll_shop_character(int index, std::shared_ptr<Character> hero) = 0;
    // Draws every offer that is not frozen anew.
    virtual void populate_shop() = 0;
};

}  // namespace game
