#include "game/shop/shop_screen_rules.h"

#include "game/run/game_manager.h"
#include "game/shop/shop_presenter.h"

namespace game {

namespace {
const ShopCharacterSlot* slot_of(const Shop& shop, Shop::SlotRef ref) {
    if (ref.type == ShopCharacterSlot::GAME_CHARACTER && ref.index >= 0 && ref.index < Shop::SQUAD_SLOTS)
        return &shop.squad_slots()[static_cast<size_t>(ref.index)];
    if (ref.type == ShopCharacterSlot::SHOP_CHARACTER && ref.index >= 0 && ref.index < shop.shop_tile_count())
        return &shop.offer_slots()[static_cast<size_t>(ref.index)];
    return nullptr;
}
}  // namespace

void ShopScreenRules::_coin_message() const {
    _presenter.play_lose_animation(ShopPresenter::Counter::COINS);
    _presenter.play_sound("INPUT_ERROR");
    ShopPresenter::Popup popup =
        ShopPresenter::Popup::rising(std::string(Shop::NEED_MORE_COINS), ShopPresenter::Place::POINTER,
                                     ShopPresenter::Color::RED, ShopPresenter::Icon::COIN, 40);
    popup.scaled = false;
    _presenter.show_popup(popup);
}

bool ShopScreenRules::try_start_drag(Shop::SlotRef source) const {
    const ShopCharacterSlot* slot = slot_of(_shop, source);
    if (!slot || !slot->character || !slot->is_interactable) return false;
    if (!_game.is_interaction_enabled() || _shop.has_battle_started()) return false;
    if (source.type == ShopCharacterSlot::SHOP_CHARACTER && _game.counters.coins.get() < slot->character->get_cost()) {
        _coin_message();
        return false;
    }
    return true;
}

void ShopScreenRules::refuse_press(Button button) const {
    const int coins = _game.counters.coins.get();
    if ((button == Button::ROLL_SHOP && coins < Shop::ROLL_COST) ||
        (button == Button::BUY_SLOT && coins < Shop::SLOT_COST))
        _coin_message();
}

ShopScreenRules::GridHighlights ShopScreenRules::drag_highlights(std::optional<Shop::SlotRef> dragged,
                                                                 int hovered) const {
    GridHighlights out;
    out.fill(Highlight::HIDDEN);
    const ShopCharacterSlot* source = dragged ? slot_of(_shop, *dragged) : nullptr;
    if (!source || !source->character) return out;
    const Character& moving = *source->character;
    const bool from_offer = dragged->type == ShopCharacterSlot::SHOP_CHARACTER;
    const bool slots_full = _game.counters.slots_used.get() >= _game.counters.slots_total.get();
    for (int i = 0; i < Shop::SQUAD_SLOTS; ++i) {
        const ShopCharacterSlot& slot = _shop.squad_slots()[static_cast<size_t>(i)];
        if (i == hovered) {
            out[static_cast<size_t>(i)] = Highlight::HOVER;
            continue;
        }
        const Character* there = slot.character.get();
        const bool same = &slot == source;
        if (there && !same && there->data->type == moving.data->type && there->get_level() < there->data->max_level &&
            moving.get_level() < moving.data->max_level) {
            out[static_cast<size_t>(i)] = Highlight::LEVEL;
        } else if (from_offer && (there || slots_full)) {
            out[static_cast<size_t>(i)] = Highlight::ERROR;
        } else {
            out[static_cast<size_t>(i)] = Highlight::VALID;
        }
    }
    return out;
}

void ShopScreenRules::item_pressed(const ShopItem& item) const {
    if (_game.counters.coins.get() < item.get_prize()) _coin_message();
}

bool ShopScreenRules::sells_on_release(Shop::SlotRef dragged) const {
    return dragged.type == ShopCharacterSlot::GAME_CHARACTER &&
           _shop.why_not_sell(dragged.index) == Shop::Refusal::NONE;
}

}  // namespace game
