/*
 * Places a two-tone line beneath a label's number, measured from the label when update() runs, so
 * a later change of text or layout shows only after another update().
 */
#include "game/battle/views/visuals_label_underline.h"

#include <algorithm>

#include "engine/media/draw_context.h"

namespace game {

namespace {
constexpr float THICKNESS = 6;
constexpr float INNER_THICKNESS = 2;
}  // namespace

// Holds the label by reference, so the label must outlive the calls to update().
VisualsLabelUnderline::VisualsLabelUnderline(engine::Label& label) : engine::Control("underline"), _label(label) {
    set_mouse_filter(MouseFilter::IGNORE);
    set_visible(false);
}

void VisualsLabelUnderline::update(bool in_shop, int battle_value, int lasting_value) {
    if (!in_shop) return;
    set_visible(battle_value != lasting_value);
    if (!visible()) return;
    // As wide as the number, under it wherever the label's alignment puts it.
    const float text = std::min(_label.minimum_size().x, _label.size().x);
    const float width = text + 1.5f;
    _inner_width = text + 0.25f;
    float left = _label.position().x;
    // For a label at x 10, 60 wide with text 20, width is 21.5: right alignment starts at 48.5,
    // centred at 29.25.
    if (_label.align() == engine::TextLayout::Align::RIGHT) left += _label.size().x - width;
    if (_label.align() == engine::TextLayout::Align::CENTER) left += (_label.size().x - width) / 2;
    set_rect({left, _label.position().y + _label.size().y - 4}, {width, THICKNESS});
}

void VisualsLabelUnderline::draw(engine::DrawContext& context) {
    context.draw_rect({0, 0}, size(), LINE);
    // With text 20 this runs from 0.75 to 20.5 inside the 21.5 outer line.
    context.draw_rect({0.75f, (THICKNESS - INNER_THICKNESS) / 2}, {_inner_width - 0.5f, INNER_THICKNESS}, INNER);
}

}  // namespace game
