/*
 * Stacks a hero's head, a number and a bar in one column and attaches a tooltip to the whole. The
 * constructor does all the building; afterwards only the bar can be reached, through bar(). The
 * level is not passed in but worked out from the experience, both for the head and for the hover
 * text.
 */
#include "game/ui/views/shop_char_stat_display.h"

#include "engine/media/texture.h"
#include "game/ui/tooltip_manager.h"
#include "game/ui/views/tooltip_assets.h"
#include "game/ui/views/tooltip_attach.h"

namespace game {

TooltipText ShopCharStatDisplay::hover_text(const TooltipManager& manager, const CharacterData& data, int experience) {
    // At level 2 the markup reads "{level 2} {name}". The translated name is passed as a value for
    // the placeholder, not joined into the markup string.
    const std::string markup = "{level " + std::to_string(CharacterData::get_level(experience)) + "} {name}";
    return manager.parse_tooltip(markup, {}, 0, {{"name", TooltipValue::outside(manager.translate(data.name))}});
}

ShopCharStatDisplay::ShopCharStatDisplay(TooltipManager& manager, TooltipAssets& assets,
                                         std::shared_ptr<const CharacterData> char_data, int experience, int value,
                                         double progress_value, engine::Color progress_color)
    : engine::BoxContainer(true) {
    // The column itself takes the pointer and its children ignore it, so the tooltip belongs to
    // the whole display and not to one part.
    set_mouse_filter(MouseFilter::STOP);
    set_separation(2);
    // Without a hero the display stays empty: no children, no tooltip, and bar() returns null.
    if (!char_data) return;
    const int level = CharacterData::get_level(experience);
    auto head = emplace_child<engine::TextureRect>();
    head->set_stretch(engine::TextureRect::Stretch::SCALE);
    head->set_mouse_filter(MouseFilter::IGNORE);
    head->set_h_size_flags(SIZE_SHRINK_CENTER);
    auto icon = assets.head_icon(*char_data, level);
    head->set_texture(icon.texture);
    head->set_custom_minimum_size(icon.size * 3);
    head->center_pivot();
    auto* number = emplace_child<engine::RichTextLabel>();
    number->set_mouse_filter(MouseFilter::IGNORE);
    number->set_h_size_flags(SIZE_SHRINK_CENTER);
    number->set_display(true);
    number->modify([&](engine::RichText& text) { text.add_text(std::to_string(value)); });
    _bar = emplace_child<engine::ProgressBar>();
    // The progress is a share from 0 to 1, not a percentage: 0.25 fills a quarter of the bar.
    _bar->set_range(0, 1);
    _bar->set_value(progress_value);
    _bar->set_custom_minimum_size({60, 12});
    _bar->set_mouse_filter(MouseFilter::IGNORE);
    _bar->set_fill_style(engine::StyleBox::flat(progress_color, 0, engine::Color::black(), {9, 9, 9, 9}));
    TooltipAttachOptions options;
    // The callback holds its own shared pointer to the hero's data, which keeps it alive for later
    // hovers. The manager is captured by reference and has to outlive the callback.
    attach_tooltip(
        *this, manager,
        [&manager, char_data, experience] {
            return std::make_unique<TextTooltip>(hover_text(manager, *char_data, experience));
        },
        options);
}

}  // namespace game
