#pragma once
// The rules the shop screen asks while the player points and drags: whether a
// hero may be picked up, the answer to a refused button press, and the
// colours of the squad grid's highlights during a drag. The screen shows
// what these say; the shop's own rules (Shop) carry the drops out.

#include <array>
#include <optional>

#include "game/shop/shop.h"

namespace game {

class GameManager;
class ShopPresenter;

class ShopScreenRules {
public:
    enum class Highlight { HIDDEN, HOVER, VALID, LEVEL, ERROR, EFFECT };
    using GridHighlights = std::array<Highlight, Shop::SQUAD_SLOTS>;
    // The buttons whose refused press says what is short.
    enum class Button { OTHER, ROLL_SHOP, BUY_SLOT };

    ShopScreenRules(const Shop& shop, const GameManager& game, ShopPresenter& presenter)
        : _shop(shop), _game(game), _presenter(presenter) {}

    // Whether the hero of the place may be dragged now. An offer the coins do not cover is
    // refused with the coin message (also when the next purchase would be free).
    bool try_start_drag(Shop::SlotRef source) const;
    // A press on a button that cannot be used now: the reroll and slot buttons say when coins
    // are short; any other refused press says nothing.
    void refuse_press(Button button) const;
    // The squad grid's highlights while `dragged` is held and the pointer is over the squad place
    // `hovered` (-1: none); all hidden with no drag. Around a hovered place that could take the
    // hero, the places its effect would reach show the effect colour.
    GridHighlights drag_highlights(std::optional<Shop::SlotRef> dragged, int hovered) const;
    // The squad places the held hero's effect would reach if it stood on the place `origin`.
    std::array<bool, Shop::SQUAD_SLOTS> effect_area(Shop::SlotRef dragged, int origin) const;
    // A release over the sell area sells the dragged squad hero only while the shop takes input.
    bool sells_on_release(Shop::SlotRef dragged) const;

private:
    void _coin_message() const;

    const Shop& _shop;
    const GameManager& _game;
    ShopPresenter& _presenter;
};

}  // namespace game
