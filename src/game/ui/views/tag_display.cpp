/*
 * Builds a badge once, in the constructor: a flat box in the tag's colour around a label with the
 * tag's translated name.
 */
#include "game/ui/views/tag_display.h"

#include "engine/media/ui/rich_text_label.h"
#include "game/ui/tooltip_manager.h"

namespace game {

TagDisplay::TagDisplay(const TooltipManager& manager, CharacterData::Tag tag) : _tag(tag) {
    const engine::Color8 c = CharacterData::get_tag_color(tag);
    // Each badge has its own copy of the style.
    set_style(
        engine::StyleBox::flat(engine::Color::from_rgba8(c.r, c.g, c.b, c.a), 0, engine::Color::black(), {8, 2, 8, 2}));
    // Box and label both ignore the pointer, so a badge does not get in the way of hovering what
    // holds it.
    set_mouse_filter(MouseFilter::IGNORE);
    auto* label = emplace_child<engine::RichTextLabel>();
    label->set_mouse_filter(MouseFilter::IGNORE);
    label->set_font_size(18);
    label->set_outline(3, engine::Color::black());
    label->modify([&](engine::RichText& text) { text.add_text(manager.translate(CharacterData::get_tag_name(tag))); });
}

}  // namespace game
