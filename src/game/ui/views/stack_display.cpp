/*
 * Creates the icon, the amount and the tooltip once, then lets set_stack update them in place as
 * the stack changes. The control starts hidden and shows itself when it gets a stack. The tooltip
 * reads the current stack each time it is asked for, so it never has to be attached again.
 */
#include "game/ui/views/stack_display.h"

#include "engine/media/ui/label.h"
#include "engine/media/ui/texture_rect.h"
#include "game/ui/simple_tooltip.h"
#include "game/ui/tooltip_markup.h"
#include "game/ui/views/tooltip_assets.h"
#include "game/ui/views/tooltip_attach.h"

namespace game {

StackDisplay::StackDisplay(TooltipManager* manager, TooltipAssets* assets)
    : engine::Control("stack_display"), _manager(manager), _assets(assets) {
    set_mouse_filter(MouseFilter::PASS);
    hide();
    // 12 pixels at 3 times make an icon of 36 by 36.
    const engine::Vector2 size = ICON_PIXELS * ICON_SCALE;
    _icon = emplace_child<engine::TextureRect>(nullptr);
    _icon->set_stretch(engine::TextureRect::Stretch::SCALE);
    _icon->set_mouse_filter(MouseFilter::IGNORE);
    _icon->set_rect({0, 0}, size);
    set_custom_minimum_size(size);
    set_size(size);
    set_pivot(size / 2);
    // The amount stands beside the icon, apart from it, level with its middle.
    _amount = emplace_child<engine::Label>("", "amount");
    _amount->set_font_size(AMOUNT_FONT);
    _amount->set_display(true);
    _amount->set_outline(4, engine::Color::black());
    _amount->set_vertical_center(true);
    _amount->set_mouse_filter(MouseFilter::IGNORE);
    // Starts at x 42 (36 and a gap of 6) and ends at 78, outside the control's own 36. Whoever
    // places the display has to leave that room.
    _amount->set_rect({size.x + AMOUNT_GAP, 0}, {AMOUNT_WIDTH, size.y});
    _amount->set_visible(false);
    if (!_manager) return;
    attach_tooltip(*this, *manager, [this]() -> std::unique_ptr<TooltipContent> {
        // A null result means there is nothing to explain: tooltips are switched off, there is no
        // stack, or its kind has no link target under its lower-case title.
        if (!can_show_tooltip || !_stack) return nullptr;
        const auto* target = _manager->find_link_target(TooltipMarkup::lower(BuffStack::get_title(_stack->type)));
        if (!target) return nullptr;
        return std::make_unique<SimpleTooltip>(*_manager, *target);
    });
}

bool StackDisplay::gui_input(const engine::InputEvent& event, engine::Vector2 local) {
    (void)local;
    // Only movement counts as handled; for a press the result is false.
    return std::holds_alternative<engine::MouseMotionEvent>(event);
}

std::string StackDisplay::amount_text() const {
    return _amount->visible() ? _amount->text() : std::string();
}

void StackDisplay::set_stack(std::optional<BuffStack> stack) {
    if (stack == _stack) return;
    // Needs a stack before and after, so the first stack after an empty one loads its picture
    // again. Going from 2 to 3 of one kind leaves the picture and changes only the amount.
    const bool same_kind = stack && _stack && stack->type == _stack->type;
    _stack = stack;
    if (!_stack) {
        hide();
        return;
    }
    if (_assets && !same_kind)
        _icon->set_texture(_assets->whole(std::string(BuffStack::get_icon(_stack->type))).texture);
    // At an amount of 1 the label still gets the text "1" but stays hidden, which is why
    // amount_text() checks the visibility first.
    _amount->set_visible(_stack->amount > 1);
    _amount->set_text(std::to_string(_stack->amount));
    _amount->set_font_color(BuffStack::is_good(_stack->type) ? POPUP_GREEN : POPUP_RED);
    show();
}

}  // namespace game
