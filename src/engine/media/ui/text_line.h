#pragma once
// One line of plain text in one font, laid out once and drawn (captions of
// buttons, tabs and fields). The text is never read as mark-up.

#include <string_view>

#include "engine/media/ui/rich_text.h"
#include "engine/media/ui/text_drawer.h"
#include "engine/media/ui/text_layout.h"

namespace engine {

class TextLine {
public:
    TextLine(const Font& font, std::string_view text);

    Vector2 size() const { return _layout.size(); }
    void draw(DrawContext& context, GlyphAtlas& atlas, Vector2 origin, const TextDrawer::Options& options) const {
        TextDrawer::draw(context, atlas, _text, _layout, origin, options);
    }

private:
    static TextLayout lay_out(const Font& font, const RichText& text);

    RichText _text;
    TextLayout _layout;
};

}  // namespace engine
