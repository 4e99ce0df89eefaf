#pragma once
// One place of the shop that holds at most one hero: a squad place, an offer
// place, or one of the drop targets of the screen. The shop's rules work on
// these; the screen shows the hero's figure at the slot.

#include <memory>

#include "game/data/character.h"
#include "game/data/grid_pos.h"

namespace game {

class ShopCharacterSlot {
public:
    enum SlotType { SHOP_CHARACTER = 0, GAME_CHARACTER = 1, TRASHCAN = 2, FREEZE = 3, DROPZONE = 4 };

    ShopCharacterSlot() = default;
    ShopCharacterSlot(SlotType type, GridPos grid_pos) : slot_type(type), grid_pos(grid_pos) {}

    SlotType slot_type = GAME_CHARACTER;
    // A squad place's grid position; (index in the row, -1) for an offer.
    GridPos grid_pos{-1, -1};
    std::shared_ptr<Character> character;
    // An offer benched by its freeze button (the figure's frozen flag on screen).
    bool is_frozen = false;
    bool is_interactable = true;

    bool is_empty() const { return character == nullptr; }
    // Puts a hero into the slot and moves it to the slot's place.
    void set_new_data(std::shared_ptr<Character> hero) {
        character = std::move(hero);
        refresh_character();
    }
    // The hero's position follows the slot: squad and offer places only.
    void refresh_character() {
        if (!character) return;
        const bool placed = slot_type == GAME_CHARACTER || slot_type == SHOP_CHARACTER;
        character->set_grid_pos(placed ? grid_pos : GridPos{-1, -1});
    }
    void delete_data() {
        character = nullptr;
        is_frozen = false;
    }
    // Exchanges the heroes of two slots.
    static void swap_slots(ShopCharacterSlot& a, ShopCharacterSlot& b) {
        std::swap(a.character, b.character);
        a.refresh_character();
        b.refresh_character();
    }
    // The hero of higher level; the first on a tie.
    static const Character& higher_level(const Character& a, const Character& b) {
        return b.get_level() > a.get_level() ? b : a;
    }
};

}  // namespace game
