/*
 * Answers what the screen asks during a drag or a refused press, reading the shop and the run
 * afresh on each call and keeping no state between calls. A place reference is first resolved to
 * its slot, and one that resolves to nothing gives a refusal, hidden highlights or an empty area.
 * The highlights build on the effect area, which is worked out from the held hero's data and the
 * board as it stands. The shop and the run are only read; the one outward effect is the coin
 * message sent to the presenter.
 */
#include "game/shop/shop_screen_rules.h"

#include "game/data/character_effect.h"
#include "game/data/character_filter.h"
#include "game/run/game_manager.h"
#include "game/shop/shop_presenter.h"

namespace game {

namespace {
// Null for an index out of range or another slot type, so callers test the result before use.
// Squad places have a fixed bound, while offers are bounded by the shop's current tile count.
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
    // Keeps this pop-up's timing independent of the animation-speed setting.
    popup.scaled = false;
    _presenter.show_popup(popup);
}

// The silent refusals come first, so the coin message appears only when coins are the sole
// obstacle. With 2 coins, an offer costing 3 gives the message; the same offer after the battle
// has started gives nothing.
bool ShopScreenRules::try_start_drag(Shop::SlotRef source) const {
    const ShopCharacterSlot* slot = slot_of(_shop, source);
    if (!slot || !slot->character || !slot->is_interactable) return false;
    if (!_game.run().is_interaction_enabled() || _shop.has_battle_started()) return false;
    if (source.type == ShopCharacterSlot::SHOP_CHARACTER &&
        _game.run().counters().coins.get() < slot->character->get_cost()) {
        _coin_message();
        return false;
    }
    return true;
}

// A button refused for another reason while the coins suffice stays silent.
void ShopScreenRules::refuse_press(Button button) const {
    const int coins = _game.run().counters().coins.get();
    if ((button == Button::ROLL_SHOP && coins < Shop::ROLL_COST) ||
        (button == Button::BUY_SLOT && coins < Shop::SLOT_COST))
        _coin_message();
}

// Colours are laid in layers, later ones winning: first each place's own state, then the effect
// area, then the hovered place.
ShopScreenRules::GridHighlights ShopScreenRules::drag_highlights(std::optional<Shop::SlotRef> dragged,
                                                                 int hovered) const {
    GridHighlights out;
    out.fill(Highlight::HIDDEN);
    const ShopCharacterSlot* source = dragged ? slot_of(_shop, *dragged) : nullptr;
    if (!source || !source->character) return out;
    const Character& moving = *source->character;
    const bool from_offer = dragged->type == ShopCharacterSlot::SHOP_CHARACTER;
    const bool slots_full = _game.run().counters().slots_used.get() >= _game.run().counters().slots_total.get();
    for (int i = 0; i < Shop::SQUAD_SLOTS; ++i) {
        const ShopCharacterSlot& slot = _shop.squad_slots()[static_cast<size_t>(i)];
        const Character* there = slot.character.get();
        const bool same = &slot == source;
        // Tested before the error case, so an offer can still level a matching hero when the slots
        // are full. With 3 of 3 slots used, an empty place is ERROR but a hero of the same type is
        // LEVEL, provided both are below their maximum level. The source is excluded, or a squad
        // hero would match itself.
        if (there && !same && there->data->type == moving.data->type && there->get_level() < there->data->max_level &&
            moving.get_level() < moving.data->max_level) {
            out[static_cast<size_t>(i)] = Highlight::LEVEL;
        } else if (from_offer && (there || slots_full)) {
            out[static_cast<size_t>(i)] = Highlight::ERROR;
        } else {
            out[static_cast<size_t>(i)] = Highlight::VALID;
        }
    }
    if (hovered >= 0 && hovered < Shop::SQUAD_SLOTS) {
        // A place that cannot take the hero shows no effect area, though it still gets the hover
        // colour below. Dereferencing `dragged` is sound here because a null source has already
        // returned.
        if (out[static_cast<size_t>(hovered)] != Highlight::ERROR) {
            const auto area = effect_area(*dragged, hovered);
            for (int i = 0; i < Shop::SQUAD_SLOTS; ++i)
                if (area[static_cast<size_t>(i)]) out[static_cast<size_t>(i)] = Highlight::EFFECT;
        }
        out[static_cast<size_t>(hovered)] = Highlight::HOVER;
    }
    return out;
}

// Collects position bits from the filters of the hero's first effect, then tests every squad place
// against them as seen from `origin`. Only the base level and its first action are read, so the
// hero's current level does not alter the area.
std::array<bool, Shop::SQUAD_SLOTS> ShopScreenRules::effect_area(Shop::SlotRef dragged, int origin) const {
    std::array<bool, Shop::SQUAD_SLOTS> area{};
    const ShopCharacterSlot* source = slot_of(_shop, dragged);
    if (!source || !source->character || !source->character->data || origin < 0 || origin >= Shop::SQUAD_SLOTS)
        return area;
    const CharacterData& data = *source->character->data;
    if (data.effects.empty() || !data.effects.front().base) return area;
    const CharacterEffect& effect = data.effects.front();
    const CharacterEffectLevel& level = *effect.base;
    if (level.actions.empty()) return area;
    // Filters on the hero's own side, measured from the hero itself.
    int mask = 0;
    // A filter counts only if it includes allies and is measured from the hero itself; the bits of
    // all counted filters are united.
    auto add = [&mask](const CharacterFilter* filter) {
        if (filter && (filter->teams & CharacterFilter::ALLIES) &&
            filter->filter_base == CharacterFilter::FilterBase::SELF)
            mask |= filter->positions;
    };
    if (effect.effect_trigger) {
        add(effect.effect_trigger->subject_filter.get());
        add(effect.effect_trigger->target_filter.get());
        // This trigger adds the place in front whatever its filters say.
        if (effect.effect_trigger->trigger == EffectTrigger::ON_EMPTY_SLOT_AHEAD) mask |= CharacterFilter::FRONT;
    }
    const CharacterEffectAction* first = level.actions.front().get();
    if (first) {
        add(first->filter.get());
        add(first->count_filter.get());
    }
    // These two bits are dropped from the area. If nothing else was collected, no place is marked.
    mask &= ~(CharacterFilter::SELF | CharacterFilter::ALL_BUT_SELF);
    if (mask == 0) return area;
    const Shop::CharacterList heroes = _shop.get_current_characters();
    const GridPos base = _shop.squad_slots()[static_cast<size_t>(origin)].grid_pos;
    for (int i = 0; i < Shop::SQUAD_SLOTS; ++i) {
        const ShopCharacterSlot& slot = _shop.squad_slots()[static_cast<size_t>(i)];
        // Occupancy is that of the board before the drop: a dragged squad hero still fills its old
        // place here, even when `origin` is elsewhere.
        area[static_cast<size_t>(i)] =
            CharacterFilter::is_position_affected(mask, base, slot.grid_pos, heroes, true, slot.character != nullptr);
    }
    return area;
}

// The type test must come first, since an offer's index would otherwise be taken for a squad
// place.
bool ShopScreenRules::sells_on_release(Shop::SlotRef dragged) const {
    return dragged.type == ShopCharacterSlot::GAME_CHARACTER &&
           _shop.why_not_sell(dragged.index) == Shop::Refusal::NONE;
}

}  // namespace game
