#pragma once
// Where each glyph and inline image of a RichText goes: lines broken to fit a
// width, measured with the fonts' metrics. Needs no renderer, so wrapping and
// measuring are tested on their own; TextDrawer draws the result.
//
// Lines break after spaces, between CJK characters, around inline images and
// at "\n"; never next to a word joiner (U+2060). A word longer than the width
// breaks between characters. Spaces at the end of a line hang past the width
// and do not count to it. Images are centred on the middle of the text.

#include <vector>

#include "engine/core/vector2.h"
#include "engine/media/ui/rich_text.h"

namespace engine {

class Font;

struct TextRect {
    Vector2 position;
    Vector2 size;
    bool contains(Vector2 p) const {
        return p.x >= position.x && p.y >= position.y && p.x < position.x + size.x && p.y < position.y + size.y;
    }
};

class TextLayout {
public:
    enum class Align { LEFT, CENTER, RIGHT };

    struct Options {
        const Font* regular = nullptr;
        const Font* bold = nullptr;  // null: the regular font
        float wrap_width = 0;        // 0: no wrapping
        float align_width = 0;       // width lines align within; 0: the widest line
        Align align = Align::LEFT;
        float line_spacing = 0;  // extra pixels between lines
    };

    struct Glyph {
        char32_t codepoint = 0;  // 0 for an image
        const Font* font = nullptr;
        Vector2 pen;  // on the baseline
        float advance = 0;
        size_t item = 0;  // index into the RichText's items
        int index = 0;    // glyph number in the whole text
        int line = 0;
        TextRect box;  // its advance by the line's height; an image's drawn rectangle
    };
    struct Line {
        float top = 0;
        float baseline = 0;
        float height = 0;
        float width = 0;  // without hanging spaces
        float x = 0;      // left edge after alignment
    };
    struct Link {
        int link = 0;  // index into the RichText's links
        TextRect rect;
    };

    static TextLayout build(const RichText& text, const Options& options);

    // Glyphs and images in text order (images have codepoint 0). Spaces and line
    // breaks are kept, so indices match the text.
    const std::vector<Glyph>& glyphs() const { return _glyphs; }
    const std::vector<Line>& lines() const { return _lines; }
    // One rectangle per link and line it spans.
    const std::vector<Link>& links() const { return _links; }
    // The widest line and the total height.
    Vector2 size() const { return _size; }
    // The link under a point, -1 for none.
    int link_at(Vector2 point) const;

private:
    std::vector<Glyph> _glyphs;
    std::vector<Line> _lines;
    std::vector<Link> _links;
    Vector2 _size;
};

}  // namespace engine
