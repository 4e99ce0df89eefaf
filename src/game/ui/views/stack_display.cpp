#include "game/ui/views/stack_display.h"

#include "engine/media/ui/box_container.h"
#include "engine/media/ui/rich_text_label.h"
#include "engine/media/ui/texture_rect.h"
#include "game/ui/simple_tooltip.h"
#include "game/ui/tooltip_markup.h"
#include "game/ui/views/tooltip_assets.h"
#include "game/ui/views/tooltip_attach.h"

namespace game {

StackDisplay::StackDisplay(TooltipManager& manager, TooltipAssets& assets) : _manager(manager), _assets(assets) {
    // Pointer movement over it stops here.
    set_mouse_filter(MouseFilter::STOP);
    hide();
    attach_tooltip(*this, manager, [this]() -> std::unique_ptr<TooltipContent> {
        if (!can_show_tooltip || !_stack) return nullptr;
        const auto* target = _manager.find_link_target(TooltipMarkup::lower(BuffStack::get_title(_stack->type)));
        if (!target) return nullptr;
        return std::make_unique<SimpleTooltip>(_manager, *target);
    });
}

void StackDisplay::set_stack(std::optional<BuffStack> stack) {
    if (stack == _stack) return;
    _stack = stack;
    if (auto* old = find_child("stack_row")) remove_child(old);
    if (!_stack) {
        hide();
        return;
    }
    auto* row = emplace_child<engine::BoxContainer>(false, "stack_row");
    row->set_separation(2);
    row->set_mouse_filter(MouseFilter::IGNORE);
    auto picture = _assets.whole(std::string(BuffStack::get_icon(_stack->type)));
    auto* icon = row->emplace_child<engine::TextureRect>(picture.texture);
    icon->set_stretch(engine::TextureRect::Stretch::SCALE);
    icon->set_custom_minimum_size(picture.size * 3);
    icon->set_mouse_filter(MouseFilter::IGNORE);
    if (_stack->amount > 1) {
        auto* amount = row->emplace_child<engine::RichTextLabel>();
        amount->set_mouse_filter(MouseFilter::IGNORE);
        amount->set_outline(3, engine::Color::black());
        amount->set_v_size_flags(SIZE_SHRINK_CENTER);
        amount->modify([&](engine::RichText& text) {
            text.push_color(BuffStack::is_good(_stack->type) ? POPUP_GREEN : POPUP_RED);
            text.add_text(std::to_string(_stack->amount));
        });
    }
    set_custom_minimum_size(row->minimum_size());
    row->set_size(row->minimum_size());
    show();
}

}  // namespace game
