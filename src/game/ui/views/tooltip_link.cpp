/*
 * Shows a link target as icon, title or both and opens its explanation on hover. The setters only
 * store a value and call _update, which rewrites both children from the stored state, so the order
 * in which they are called does not matter.
 */
#include "game/ui/views/tooltip_link.h"

#include "game/ui/simple_tooltip.h"
#include "game/ui/views/tooltip_assets.h"
#include "game/ui/views/tooltip_attach.h"

namespace game {

TooltipLink::TooltipLink(TooltipManager& manager, TooltipAssets& assets)
    : engine::BoxContainer(false), _manager(manager), _assets(assets) {
    set_mouse_filter(MouseFilter::STOP);
    set_separation(4);
    _icon = emplace_child<engine::TextureRect>();
    _icon->set_stretch(engine::TextureRect::Stretch::SCALE);
    _icon->set_mouse_filter(MouseFilter::IGNORE);
    _icon->set_v_size_flags(SIZE_SHRINK_CENTER);
    _label = emplace_child<engine::RichTextLabel>();
    _label->set_mouse_filter(MouseFilter::IGNORE);
    _label->set_v_size_flags(SIZE_SHRINK_CENTER);
    TooltipAttachOptions options;
    options.open = TooltipOpen::NESTED;
    // The lambda reads _target when it runs, so a target set later is explained without attaching
    // again; while there is none it returns null.
    attach_tooltip(
        *this, manager,
        [this]() -> std::unique_ptr<TooltipContent> {
            if (!_target) return nullptr;
            return std::make_unique<SimpleTooltip>(_manager, *_target);
        },
        options);
    _update();
}

void TooltipLink::set_title(std::string title) {
    _title = std::move(title);
    _update();
}

void TooltipLink::set_tooltip_target(std::shared_ptr<const TooltipLinkTarget> target) {
    _target = std::move(target);
    _update();
}

void TooltipLink::set_display_type(DisplayType type) {
    _display_type = type;
    _update();
}

void TooltipLink::_update() {
    auto picture = _assets.whole(_target ? _target->icon : std::string());
    _icon->set_texture(picture.texture);
    _icon->set_custom_minimum_size(picture.size * 3);
    // Both children stay in place and are only shown or hidden: TEXT hides the icon, ICON the
    // label, ICON_TEXT neither.
    _icon->set_visible(_display_type != DisplayType::TEXT);
    _label->modify([&](engine::RichText& text) {
        text.clear();
        text.add_text(_title);
    });
    _label->set_visible(_display_type != DisplayType::ICON);
}

}  // namespace game
