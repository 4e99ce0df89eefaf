#pragma once
// One icon or linked text inside a tooltip text: what it links to, whether the
// pointer is on it, and its hover box on screen. It is the source of the child
// tooltip it opens, so its address must stay put while the text lives.

#include <variant>

#include "game/data/character_data.h"
#include "game/data/rarity.h"
#include "game/data/tooltip_link_target.h"
#include "game/ui/screen_rect.h"

namespace game {

class RichTextIcon {
public:
    using LinkData = std::variant<const TooltipLinkTarget*, const CharacterData*, Rarity::Value>;
    // The box before any glyph was drawn.
    static constexpr ScreenRect UNSET_RECT{{-1, -1}, {36, 36}};
    static constexpr float BOX_SIZE = 36;

    RichTextIcon(LinkData data, bool is_text) : tooltip_link_data(data), is_text(is_text) {}

    LinkData tooltip_link_data;
    // Linked text (its box grows along the glyphs) rather than an icon.
    bool is_text = false;
    bool hovered = false;
    ScreenRect rect = UNSET_RECT;
    // The label it lives in (a view object); null headless.
    const void* parent = nullptr;

    ScreenRect get_rect() const { return rect; }
    bool is_rect_set() const { return !(rect == UNSET_RECT); }

    // Called for every glyph of the link region each time it is drawn: `glyph_origin` is the
    // label's screen position plus the glyph's pen position on the baseline, and `index` the
    // glyph's number within the region. A glyph's box is 36 px square, 26 px above the baseline.
    // The first glyph (and an inline image) sets the box, so it follows a moving label; each
    // later glyph of linked text that reaches past it widens it to cover that glyph.
    void observe_glyph(engine::Vector2 glyph_origin, int index, bool inline_image);
};

}  // namespace game
