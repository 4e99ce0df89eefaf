/*
 * Keeps the button's state in a few flags and derives its look and its reaction to a press from
 * them. can_interact() joins the screen's own flag with the game-wide callback; on_pressed, the
 * outline, the tint and the hover growth all build on it. A drag changes the rule for the outline
 * and the tint, which then look at the button's own flags and not at the callback. The caption and
 * the price are child labels, placed from the button's size.
 */
#include "game/ui/views/shop_button.h"

#include <utility>

#include "engine/media/draw_context.h"

namespace game {

namespace {
constexpr engine::Color SHORT_COLOR{0.831f, 0.118f, 0.235f};
}

ShopButton::ShopButton(std::string name, std::shared_ptr<const engine::Texture> picture,
                       std::function<bool()> interaction_enabled)
    : engine::BaseButton(std::move(name)),
      _picture(std::move(picture)),
      _interaction_enabled(std::move(interaction_enabled)) {
    set_focus_mode(FocusMode::ALL);
    _caption = emplace_child<engine::Label>("", "caption");
    _caption->set_font_size(26);
    _caption->set_display(true);
    _caption->set_outline(3, engine::Color::black());
    _caption->set_align(engine::TextLayout::Align::CENTER);
    // Both labels ignore the pointer, so that hovering and pressing them is left to the button.
    _caption->set_mouse_filter(MouseFilter::IGNORE);
    _price_label = emplace_child<engine::Label>("", "price");
    _price_label->set_font_size(28);
    _price_label->set_display(true);
    _price_label->set_outline(3, engine::Color::black());
    _price_label->set_align(engine::TextLayout::Align::CENTER);
    _price_label->set_mouse_filter(MouseFilter::IGNORE);
    // Matches the initial price of -1: hidden until set_price gets 0 or more.
    _price_label->set_visible(false);
}

// The caption lies inside the lower edge, the price just below the button's own area. At a height
// of 100 the caption covers y 50 to 84 and the price y 104 to 138, so the screen has to leave room
// underneath.
void ShopButton::layout_children() {
    center_pivot();
    const engine::Vector2 s = size();
    _caption->set_rect({0, s.y - 50}, {s.x, 34});
    _price_label->set_rect({0, s.y + 4}, {s.x, 34});
}

void ShopButton::set_icon(std::shared_ptr<const engine::Texture> icon) {
    _icon = std::move(icon);
}

void ShopButton::set_caption(const std::string& text) {
    _caption->set_text(text);
}

const std::string& ShopButton::caption() const {
    return _caption->text();
}

// 0 is a real price and is shown. A negative one hides the label but leaves its old text in place,
// and price() returns the negative number.
void ShopButton::set_price(int coins, const std::string& text) {
    _price = coins;
    _price_label->set_visible(coins >= 0);
    if (coins >= 0) _price_label->set_text(text);
}

void ShopButton::set_shortfall(bool short_of_coins) {
    _price_label->set_font_color(short_of_coins ? std::optional<engine::Color>(SHORT_COLOR) : std::nullopt);
}

bool ShopButton::has_outline() const {
    if (!_outline_shown) return false;
    if (_dragged) return _focusable_when_dragged && _interactable;
    return can_interact();
}

void ShopButton::on_pressed() {
    if (can_interact())
        press.emit();
    else
        refused.emit();
}

// The factor is relative to the normal size: 6.5 / 6 is about 1.083, so a button 120 wide grows to
// 130, around its middle thanks to the centred pivot. During a drag it must take drops as well.
void ShopButton::hover_changed() {
    const bool grow = is_hovered() && can_interact() && (!_dragged || _focusable_when_dragged);
    const float scale = (grow ? HOVER_SCALE : NORMAL_SCALE) / NORMAL_SCALE;
    set_scale({scale, scale});
}

void ShopButton::draw(engine::DrawContext& context) {
    const engine::Vector2 s = size();
    // The frames are filled rectangles, so they have to come before the picture, which covers all
    // but their rims. With both shown, the lit frame reaches 4 pixels out and leaves 2 of the
    // outline's 6 visible.
    if (has_outline()) context.draw_rect({-6, -6}, {s.x + 12, s.y + 12}, OUTLINE_COLOR);
    if (_toggled) context.draw_rect({-4, -4}, {s.x + 8, s.y + 8}, engine::Color(0.45f, 0.85f, 1.0f));
    // Same rule as has_outline() but without _outline_shown, so a button that never shows an
    // outline is still dimmed when it cannot be used.
    const bool usable = _dragged ? _focusable_when_dragged && _interactable : can_interact();
    const engine::Color tint = usable ? engine::Color::white() : engine::Color(0.55f, 0.55f, 0.6f);
    if (_picture)
        context.draw_texture(*_picture, {}, {0, 0}, s, false, false, engine::Renderer::Blend::NORMAL, tint);
    else
        context.draw_rect({0, 0}, s, engine::Color(0.3f, 0.25f, 0.2f));
    if (_icon) {
        const engine::Vector2 icon{static_cast<float>(_icon->width()) * 5, static_cast<float>(_icon->height()) * 5};
        context.draw_texture(*_icon, {}, {(s.x - icon.x) / 2, 14}, icon, false, false, engine::Renderer::Blend::NORMAL,
                             tint);
    }
    draw_focus(context);
}

}  // namespace game
