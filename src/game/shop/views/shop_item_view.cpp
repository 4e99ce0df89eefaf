/*
 * Draws one item tile of the shop counter and turns an accept press on it into a signal. The
 * constructor reads the item's look once, so the pictures and the amount and attack numbers keep
 * the values they had then. refresh rewrites the price and its colour, while draw reads the
 * rarity, the frozen state and the discount from the shared item as it paints. Dragging, selection
 * and preview mode set state that later drawing and input follow, and process advances the clock
 * of the discount's pulse.
 */
#include "game/shop/views/shop_item_view.h"

#include <cmath>
#include <string>
#include <utility>

#include "engine/media/draw_context.h"
#include "game/data/rarity.h"
#include "game/shop/shop_item_look.h"
#include "game/shop/views/accept_input.h"
#include "game/shop/views/discount_sparkle.h"
#include "game/ui/views/screen_kit.h"

namespace game {

namespace {
constexpr engine::Color FROZEN_TINT{0.55f, 0.8f, 1.0f};
constexpr engine::Color SHORT_COLOR{0.831f, 0.118f, 0.235f};
constexpr float BORDER = 5;

// Makes an outlined, centred number that ignores the mouse, so that hovering or pressing it counts
// for the tile. The rect given here is a start value: the constructor or refresh sets the final
// one.
engine::Label* label(engine::Control& parent, engine::Vector2 at, int size, engine::Color color) {
    auto* l = parent.emplace_child<engine::Label>("", "label");
    l->set_font_size(size);
    l->set_display(true);
    l->set_font_color(color);
    l->set_outline(4, engine::Color::black());
    l->set_align(engine::TextLayout::Align::CENTER);
    l->set_mouse_filter(engine::Control::MouseFilter::IGNORE);
    l->set_rect(at, {60, 40});
    return l;
}
}  // namespace

ShopItemView::ShopItemView(ScreenKit* kit, std::shared_ptr<ShopItem> item, PriceText price_text)
    : engine::Control("item"), _price_text(std::move(price_text)), _kit(kit), _item(std::move(item)) {
    set_focus_mode(FocusMode::ALL);
    set_mouse_filter(MouseFilter::PASS);
    set_size(SIZE);
    center_pivot();
    const ShopItemLook look = ShopItemLook::of(*_item);
    // Without a kit no texture is loaded. draw tests each picture before it paints it, so the tile
    // then shows its frame and numbers alone.
    if (_kit) {
        _icon = _kit->texture(look.icon);
        if (!look.effect_icon.empty()) _effect_icon = _kit->texture(look.effect_icon);
        if (look.shows_attack) _attack_icon = _kit->texture("sprites/icons/counters/attack.png");
        _sparkle = _kit->texture(std::string(DISCOUNT_SPARKLE));
    }
    _amount_value = look.amount;
    // Each number right of its stat's icon: attack at the left, the amount at the right.
    _amount = label(*this, {SIZE.x - 52, SIZE.y - 58}, 32, engine::Color(1.0f, 0.35f, 0.35f));
    _amount->set_rect({SIZE.x - 52, SIZE.y - 58}, {50, 40});
    _amount->set_text(std::to_string(look.amount));
    _attack = label(*this, {30, SIZE.y - 58}, 32, engine::Color(1.0f, 0.78f, 0.25f));
    _attack->set_rect({30, SIZE.y - 58}, {44, 40});
    _attack->set_text(std::to_string(look.attack));
    _attack->set_visible(look.shows_attack);
    if (look.picture != ShopItemLook::Picture::HEALTH && look.picture != ShopItemLook::Picture::HEALTH_ATTACK)
        _amount->set_font_color(engine::Color::white());
    _price = label(*this, {SIZE.x / 2 - 30, SIZE.y + 2}, 28, engine::Color::white());
    // Starts with a white price. The owner has to call refresh again with the real comparison of
    // coins and price.
    refresh(true);
}

void ShopItemView::refresh(bool coins_cover_price) {
    const int price = _item->get_prize();
    _price->set_text(_price_text ? _price_text(price) : std::to_string(price));
    _price->set_font_color(coins_cover_price ? engine::Color::white() : SHORT_COLOR);
    // Puts the price above the tile and centred on it: with a width of 150 it starts at 75 - 70 =
    // 5 and ends at 145.
    _price->set_rect({SIZE.x / 2 - 70, -40}, {140, 40});
}

bool ShopItemView::gui_input(const engine::InputEvent& event, engine::Vector2 local) {
    (void)local;
    return take_accept(event, accepted);
}

void ShopItemView::set_dragged(bool dragged) {
    _dragged = dragged;
    // Picking the tile up drops its selection frame, and putting it down does not bring the frame
    // back.
    if (dragged) _selection = false;
}

void ShopItemView::set_selection(bool visible, engine::Color color) {
    _selection = visible;
    _selection_color = color;
}

void ShopItemView::set_preview_mode(bool preview) {
    _price->set_visible(!preview);
    // A preview moves under the pointer, so it must not take the hover, the press or the focus
    // from the places below it.
    set_mouse_filter(preview ? MouseFilter::IGNORE : MouseFilter::PASS);
    set_focus_mode(preview ? FocusMode::NONE : FocusMode::ALL);
}

void ShopItemView::process(double delta) {
    _time += delta;
}

void ShopItemView::draw(engine::DrawContext& context) {
    const Rarity::Color rarity = Rarity::COLORS[static_cast<size_t>(_item->rarity)];
    engine::Color tint{rarity.r, rarity.g, rarity.b, rarity.a};
    // The order matters: freezing multiplies the rarity colour, and dragging then replaces the
    // result with translucent black, so a dragged tile shows neither.
    if (_item->is_frozen) tint = tint * FROZEN_TINT;
    if (_dragged) tint = engine::Color(0, 0, 0, 0.8f);
    if (_selection) context.draw_rect({-6, -6}, {SIZE.x + 12, SIZE.y + 12}, _selection_color.with_alpha(0.8f));
    // The rarity colours the tile's border, so that the picture keeps its own colours.
    const engine::Color border = _dragged ? tint : tint.with_alpha(0.9f);
    context.draw_rect({0, 0}, SIZE, border);
    // The dark inner rect covers all but a frame of the full rect below it: 150 - 2 * 5 leaves 140
    // by 140.
    context.draw_rect({BORDER, BORDER}, SIZE - engine::Vector2{2 * BORDER, 2 * BORDER},
                      engine::Color(0.12f, 0.09f, 0.08f, 0.92f));
    const engine::Color shade = _dragged ? tint : _item->is_frozen ? FROZEN_TINT : engine::Color::white();
    if (_icon) {
        const float scale = 8.0f;
        // Eight screen pixels for each texture pixel: an icon 16 wide becomes 128 wide and starts
        // at (150 - 128) / 2 = 11.
        const engine::Vector2 size{static_cast<float>(_icon->width()) * scale,
                                   static_cast<float>(_icon->height()) * scale};
        context.draw_texture(*_icon, {}, (SIZE - size) / 2, size, false, false, engine::Renderer::Blend::NORMAL, shade);
    }
    // The stat or stack that the amount counts, beside the amount.
    if (_effect_icon && _effect_icon != _icon)
        context.draw_texture(*_effect_icon, {}, {SIZE.x - 82, SIZE.y - 50}, {30, 30}, false, false,
                             engine::Renderer::Blend::NORMAL, shade);
    if (_attack_icon)
        context.draw_texture(*_attack_icon, {}, {4, SIZE.y - 50}, {30, 30}, false, false,
                             engine::Renderer::Blend::NORMAL, shade);
    // Read from the item at each draw, so the sparkle goes as soon as the discount does. Its alpha
    // follows the pulse of _time.
    if (_item->discount > 0 && _sparkle && !_dragged) {
        context.draw_texture(*_sparkle, {}, {SIZE.x - 40, -6}, {36, 36}, false, false,
                             engine::Renderer::Blend::ADDITIVE, engine::Color(1, 1, 0.6f, discount_pulse(_time)));
    }
    draw_focus(context);
}

}  // namespace game
