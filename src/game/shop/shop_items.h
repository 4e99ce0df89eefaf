#pragma once
// The shop's item places: one, two from round 5, none in the demo build. Their
// draw, restoring and re-drawing, freezing, and the use of an item on a squad
// hero with its price, refusals and repetitions. The Shop owns one.

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "game/data/character.h"
#include "game/data/shop_items/shop_item.h"

namespace game {

class Shop;

class ShopItems {
public:
    static constexpr int MAX_PLACES = 2;

    // How a squad slot lights while an item is dragged over it.
    enum class Highlight { NONE, VALID, USEFUL, INVALID };

    explicit ShopItems(Shop& shop);

    // The places of this round (set-up).
    void init_shop_items();
    // The run's saved items fill the places from the first on, in saved order.
    void load_shop_items();
    // Every item not frozen is replaced by a new draw; frozen ones stay.
    void populate_shop_items();

    int place_count() const { return _count; }
    // The item at a place, or null (no place, empty, or used).
    std::shared_ptr<ShopItem> item(int place) const;
    // The items of all places that hold one, in place order; an item paid for is gone.
    std::vector<std::shared_ptr<ShopItem>> get_current_shop_items() const;

    // The drag of a place's item starts (it must hold one); false when it cannot be taken. Too
    // few coins for it are told ("Need more coins"), but the drag goes on.
    bool shop_item_pressed(int place);
    // The item being dragged, -1 when none.
    int chosen_item() const { return _chosen; }
    bool choosing_character() const { return _chosen >= 0; }
    // The drag ends without a purchase.
    void abort_drag();
    // The chosen item is released on the squad slot: used on its hero, refused, or (too few
    // coins, no hero) nothing. True when the item was paid and is being used.
    bool character_chosen(int squad_index);
    // How the squad slot lights for the dragged item.
    Highlight highlight(int squad_index) const;
    // The freeze button of a place; false when the place is empty.
    bool freeze_item(int place);
    // The discount relic's gain: each item gets its discount by chance.
    void apply_discount_relic();
    // An item is still being used (its repetitions resolve).
    bool is_using() const { return _using > 0; }

private:
    struct Place {
        std::shared_ptr<ShopItem> item;
        // Paid for: left out of the saved items while its repetitions resolve.
        bool used = false;
    };
    void _show(int place, bool frozen);
    void _gain_item(int place, std::shared_ptr<Character> target, int price);
    void _repeat(int place, std::shared_ptr<Character> target, int remaining);
    void _finish(int place);
    bool _in_squad(const std::shared_ptr<Character>& hero) const;

    Shop& _shop;
    std::array<Place, MAX_PLACES> _places{};
    int _count = 0;
    int _chosen = -1;
    int _using = 0;
};

}  // namespace game
