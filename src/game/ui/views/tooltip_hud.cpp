/*
 * Builds an icon with a label beside it that opens a tooltip when hovered, and animates the label
 * when its counter changes. The constructor makes both children and registers a callback with
 * attach_tooltip; the callback asks the virtual get_tooltip_content for new content, so a subclass
 * can change what is explained without attaching again. The children ignore the mouse, which
 * leaves the whole row as one hover area.
 */
#include "game/ui/views/tooltip_hud.h"

#include "engine/core/tween.h"
#include "game/ui/rarity_tooltip.h"
#include "game/ui/simple_tooltip.h"
#include "game/ui/views/tooltip_assets.h"
#include "game/ui/views/tooltip_attach.h"

namespace game {

TooltipHud::TooltipHud(TooltipManager& manager, TooltipAssets& assets, std::shared_ptr<const TooltipLinkTarget> target,
                       DisplayType display_type)
    : engine::BoxContainer(false), _manager(manager), _assets(assets), _target(std::move(target)) {
    set_mouse_filter(MouseFilter::STOP);
    set_separation(4);
    _icon = emplace_child<engine::TextureRect>();
    _icon->set_stretch(engine::TextureRect::Stretch::SCALE);
    _icon->set_mouse_filter(MouseFilter::IGNORE);
    _icon->set_v_size_flags(SIZE_SHRINK_CENTER);
    // set_icon writes to _icon, so the child must exist first. Without a target the picture stays
    // unset until set_icon is called.
    if (_target) set_icon(_target->icon);
    _label = emplace_child<engine::RichTextLabel>();
    _label->set_mouse_filter(MouseFilter::IGNORE);
    _label->set_v_size_flags(SIZE_SHRINK_CENTER);
    _label->set_outline(4, engine::Color::black());
    _label->set_display(true);
    _label->set_visible(display_type != DisplayType::ICON);
    TooltipAttachOptions options;
    options.open = TooltipOpen::NESTED;
    // The virtual call sits inside the lambda, so it is resolved when the lambda runs: after
    // construction it reaches an override such as TooltipHudRarity's, which a direct call here
    // could not.
    attach_tooltip(
        *this, manager, [this] { return get_tooltip_content(); }, options);
}

std::unique_ptr<TooltipContent> TooltipHud::get_tooltip_content() {
    if (!_target) return nullptr;
    return std::make_unique<SimpleTooltip>(_manager, *_target);
}

std::unique_ptr<TooltipContent> TooltipHudRarity::get_tooltip_content() {
    auto odds = std::make_unique<RarityTooltip>();
    odds->fill_chances_list(_manager);
    return odds;
}

void TooltipHud::set_title(std::string title) {
    _title = std::move(title);
    _label->modify([&](engine::RichText& text) {
        text.clear();
        text.add_text(_title);
    });
}

void TooltipHud::set_icon(const std::string& path) {
    auto picture = _assets.whole(path);
    _icon->set_texture(picture.texture);
    _icon->set_custom_minimum_size(picture.size * 3);
}

void TooltipHud::_play(bool gain) {
    if (!is_inside_tree()) return;
    engine::RichTextLabel* label = _label;
    label->center_pivot();
    // Modulation multiplies the font colour, so the text turns white first and then shows the
    // popup colour unaltered; the last callback undoes both.
    label->set_font_color(engine::Color::white());
    auto tween = label->create_tween();
    tween->callback([label, gain] { label->set_modulate(gain ? POPUP_GREEN : POPUP_RED); });
    tween->method<engine::Vector2>([label](const engine::Vector2& s) { label->set_scale(s); }, {1, 1},
                                   gain ? engine::Vector2(1.3f, 1.3f) : engine::Vector2(0.7f, 0.7f), 0.3);
    tween->method<engine::Vector2>([label](const engine::Vector2& s) { label->set_scale(s); },
                                   gain ? engine::Vector2(1.3f, 1.3f) : engine::Vector2(0.7f, 0.7f), {1, 1}, 0.2);
    tween->callback([label] {
        label->set_modulate(engine::Color::white());
        label->set_font_color(std::nullopt);
    });
}

}  // namespace game
