#include "game/shop/views/shop_slot_view.h"

#include <utility>

#include "engine/media/draw_context.h"
#include "game/shop/views/accept_input.h"

namespace game {

ShopSlotView::ShopSlotView(Shop::SlotRef ref, std::shared_ptr<const engine::Texture> highlight)
    : engine::Control("slot"), _ref(ref), _highlight(std::move(highlight)) {
    set_focus_mode(FocusMode::ALL);
    // The screen's input tap sees every pointer event first; the place only takes hover and focus.
    set_mouse_filter(MouseFilter::PASS);
}

bool ShopSlotView::gui_input(const engine::InputEvent& event, engine::Vector2 local) {
    (void)local;
    return take_accept(event, accepted);
}

void ShopSlotView::set_selection(bool visible, engine::Color color) {
    _selection_visible = visible;
    _selection_color = color;
}

void ShopSlotView::draw(engine::DrawContext& context) {
    if (_selection_visible) {
        const engine::Color color = _selection_color.with_alpha(0.85f);
        // A merge target is lit across as well: its outline alone looks like any place to move to.
        if (_selection_color == LEVEL_SELECTION_COLOR) context.draw_rect({0, 0}, size(), color.with_alpha(0.3f));
        if (_highlight) {
            context.draw_texture(*_highlight, {}, {0, 0}, size(), false, false, engine::Renderer::Blend::NORMAL, color);
        } else {
            context.draw_rect({0, 0}, size(), color.with_alpha(0.35f));
        }
    }
    draw_focus(context);
}

}  // namespace game
