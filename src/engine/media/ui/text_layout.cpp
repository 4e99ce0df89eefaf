/*
 * Turns rich text into positioned glyphs, lines and link rectangles. The text is first flattened
 * to atoms, one per character or image, and all later steps share their indices. One pass assigns
 * x positions and line numbers, going back to the last allowed break when a line overflows. A
 * second pass derives heights, baselines and alignment, which need complete lines. Glyphs and then
 * links are built from those results.
 */
#include "engine/media/ui/text_layout.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/media/ui/font.h"

namespace engine {

namespace {

// Takes no width and forbids a break on either side of it.
constexpr char32_t WORD_JOINER = U'\u2060';

bool is_space(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

// Scripts written without spaces: a line may break between any two of their characters.
bool is_cjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||  // radicals, kana, CJK symbols, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||  // hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFF00 && c <= 0xFFEF) ||  // full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);
}

// Closing punctuation that must not start a line.
bool no_break_before(char32_t c) {
    // Covers full-width and ASCII marks. Opening brackets are absent, so they may start a line.
    switch (c) {
        case U'、':
        case U'。':
        case U'，':
        case U'．':
        case U'！':
        case U'？':
        case U'：':
        case U'；':
        case U'）':
        case U'」':
        case U'』':
        case U'】':
        case U'〉':
        case U'》':
        case U'ー':
        case U',':
        case U'.':
        case U'!':
        case U'?':
        case U':':
        case U';':
        case U')': return true;
        default: return false;
    }
}

// The smallest unit that is placed on a line; item is the index of its source in the text. Images
// have no font, so code that reads the font checks for c == 0 or null first.
struct Atom {
    char32_t c = 0;  // 0: image
    const Font* font = nullptr;
    float width = 0;
    Vector2 image_size;
    size_t item = 0;
};

}  // namespace

TextLayout TextLayout::build(const RichText& text, const Options& options) {
    ENGINE_ASSERT(options.regular != nullptr, "text layout needs a font");
    // Without a bold font, bold text is measured with the regular one.
    const Font* bold = options.bold ? options.bold : options.regular;

    std::vector<Atom> atoms;
    for (size_t i = 0; i < text.items().size(); ++i) {
        const RichText::Item& item = text.items()[i];
        if (item.kind == RichText::Item::Kind::IMAGE) {
            atoms.push_back(Atom{0, nullptr, item.size.x, item.size, i});
            continue;
        }
        const Font* font = item.style.bold ? bold : options.regular;
        for (char32_t c : item.text) {
            float width = (c == U'\n' || c == WORD_JOINER) ? 0 : font->advance(c);
            atoms.push_back(Atom{c, font, width, {}, i});
        }
    }

    auto break_allowed = [&](size_t i) {  // between atoms i-1 and i
        const Atom& prev = atoms[i - 1];
        const Atom& cur = atoms[i];
        // Checked first, so a word joiner wins even next to a space. After a line end a new line
        // has begun anyway.
        if (prev.c == WORD_JOINER || cur.c == WORD_JOINER || prev.c == U'\n') return false;
        // Spaces stay with the word before them: in "a b" the only break is before b.
        if (is_space(cur.c)) return false;
        if (no_break_before(cur.c)) return false;
        if (is_space(prev.c)) return true;
        // Latin letters in a row do not break, while images and CJK characters allow a break on
        // both sides, subject to the tests above.
        return prev.c == 0 || cur.c == 0 || is_cjk(prev.c) || is_cjk(cur.c);
    };

    TextLayout layout;
    layout._glyphs.reserve(atoms.size());
    // First pass: x positions and line numbers.
    struct Placed {
        // Relative to the start of the line; the alignment offset is added once line widths are
        // known.
        float x;
        int line;
    };
    std::vector<Placed> placed(atoms.size());
    std::vector<std::pair<size_t, size_t>> line_ranges;  // [first, end)
    size_t line_start = 0;
    float x = 0;
    size_t last_break = 0;  // atom index a break may go before; 0: none on this line
    auto kern = [&](size_t i) {
        // The first test also guards atoms[i - 1] at index 0. Kerning applies only between two
        // characters of the same font on the same line.
        if (i == line_start || atoms[i].c == 0 || atoms[i - 1].c == 0 || atoms[i].font != atoms[i - 1].font)
            return 0.0f;
        return atoms[i].font->kerning(atoms[i - 1].c, atoms[i].c);
    };
    auto relayout_from = [&](size_t from) {
        // Places atoms from `from` on a fresh line up to (not including) the current one.
        line_ranges.push_back({line_start, from});
        line_start = from;
        x = 0;
        last_break = 0;
    };
    for (size_t i = 0; i < atoms.size(); ++i) {
        if (i > line_start && break_allowed(i)) last_break = i;
        const float step = kern(i) + atoms[i].width;
        // Spaces and line ends never overflow, they hang past the edge. The first atom of a line
        // is never moved either, so one wider than the wrap width stays on its line. The 0.01
        // absorbs rounding.
        bool overflow = options.wrap_width > 0 && i > line_start && !is_space(atoms[i].c) && atoms[i].c != U'\n' &&
                        x + step > options.wrap_width + 0.01f;
        if (overflow) {
            // With atoms 10 wide and a wrap width of 50, "aaa bbb" overflows at the second b; the
            // cut falls before the first b, which moves to x = 0 and the second to 10. A word with
            // no break in it is split at the current atom.
            size_t cut = last_break > line_start ? last_break : i;
            // A line that would start with spaces skips them (they hang on the line before).
            relayout_from(cut);
            // Kerning is worked out again, because the atom at the cut now starts a line and has
            // none.
            for (size_t k = cut; k < i; ++k) {
                float kerned = kern(k);
                // The number of closed lines is the index of the open one.
                placed[k] = {x + kerned, static_cast<int>(line_ranges.size())};
                x += kerned + atoms[k].width;
                if (k > line_start && break_allowed(k)) last_break = k;
            }
            // The reset cleared the break found for this atom before the overflow, so it is
            // recorded again for the new line.
            if (i > line_start && break_allowed(i)) last_break = i;
        }
        float kerned = kern(i);
        placed[i] = {x + kerned, static_cast<int>(line_ranges.size())};
        x += kerned + atoms[i].width;
        // A line end belongs to the line it closes, so text ending in one gets an empty last line.
        if (atoms[i].c == U'\n') relayout_from(i + 1);
    }
    // Closes the open line even when it is empty, so empty text still has one line.
    line_ranges.push_back({line_start, atoms.size()});

    // Second pass: line heights, baselines and alignment.
    float top = 0;
    float widest = 0;
    std::vector<float> line_bands;  // per line: the middle of its text above the baseline
    for (size_t l = 0; l < line_ranges.size(); ++l) {
        auto [first, end] = line_ranges[l];
        // Starting from the regular font gives lines without characters a normal height.
        float ascent = options.regular->ascent(), descent = options.regular->descent();
        float skip = options.regular->line_height();
        for (size_t i = first; i < end; ++i) {
            if (atoms[i].c != 0 && atoms[i].font) {
                ascent = std::max(ascent, atoms[i].font->ascent());
                descent = std::max(descent, atoms[i].font->descent());
                skip = std::max(skip, atoms[i].font->line_height());
            }
        }
        float half_band = (ascent - descent) / 2;  // middle of the text above the baseline
        line_bands.push_back(half_band);
        float above = ascent, below = descent;
        for (size_t i = first; i < end; ++i) {
            if (atoms[i].c == 0) {
                // Images are centred on the middle of the text. With ascent 16 and descent 4 that
                // middle is 6 above the baseline, so an image 30 tall needs 21 above and 9 below.
                above = std::max(above, half_band + atoms[i].image_size.y / 2);
                below = std::max(below, atoms[i].image_size.y / 2 - half_band);
            }
        }
        Line line;
        line.top = top;
        line.height = std::max(above + below, skip);
        // Spare height from the font's line height is split evenly: 16 above, 4 below and a height
        // of 24 put the baseline 18 below the top.
        line.baseline = top + above + (line.height - above - below) / 2;
        float width = 0;
        for (size_t i = first; i < end; ++i) {
            // Ends at the last visible atom, so hanging spaces do not shift centred or
            // right-aligned text.
            if (!is_space(atoms[i].c) && atoms[i].c != U'\n') width = placed[i].x + atoms[i].width;
        }
        line.width = width;
        widest = std::max(widest, width);
        layout._lines.push_back(line);
        top += line.height + (l + 1 < line_ranges.size() ? options.line_spacing : 0);
    }
    // Without an alignment width, lines are aligned against the widest one.
    float box = options.align_width > 0 ? options.align_width : widest;
    for (Line& line : layout._lines) {
        // A line wider than the box has no spare room and starts at 0 in every alignment.
        float room = std::max(box - line.width, 0.0f);
        line.x = options.align == Align::LEFT ? 0 : options.align == Align::CENTER ? room / 2 : room;
    }
    layout._size = {widest, top};

    for (size_t i = 0; i < atoms.size(); ++i) {
        const Line& line = layout._lines[static_cast<size_t>(placed[i].line)];
        Glyph glyph;
        glyph.codepoint = atoms[i].c;
        glyph.font = atoms[i].font;
        glyph.advance = atoms[i].width;
        glyph.item = atoms[i].item;
        // Every atom yields a glyph, line ends included, so this index is also the position in the
        // glyph list.
        glyph.index = static_cast<int>(i);
        glyph.line = placed[i].line;
        glyph.pen = {line.x + placed[i].x, line.baseline};
        if (atoms[i].c == 0) {
            // Undoes the step from the middle to the baseline, so the image is centred where the
            // line made room for it.
            float middle = line.baseline - (line_bands[static_cast<size_t>(placed[i].line)]);
            glyph.box = {{glyph.pen.x, middle - atoms[i].image_size.y / 2}, atoms[i].image_size};
        } else {
            glyph.box = {{glyph.pen.x, line.top}, {atoms[i].width, line.height}};
        }
        layout._glyphs.push_back(glyph);
    }

    // Link rectangles: per line, from the first to the last glyph of the link.
    for (const Glyph& glyph : layout._glyphs) {
        int link = text.items()[glyph.item].style.link;
        if (link < 0 || glyph.codepoint == U'\n') continue;
        const Line& line = layout._lines[static_cast<size_t>(glyph.line)];
        float left = glyph.pen.x, right = glyph.pen.x + glyph.advance;
        // The exact comparison of floats works because the rectangle's y was copied from the same
        // line's top. A link that wraps gets one entry per line, all with the same number.
        auto found = std::find_if(layout._links.begin(), layout._links.end(),
                                  [&](const Link& l) { return l.link == link && l.rect.position.y == line.top; });
        if (found == layout._links.end()) {
            layout._links.push_back(Link{link, TextRect{{left, line.top}, {right - left, line.height}}});
        } else {
            // Widens the rectangle to cover this glyph, along with any gap between parts of the
            // link on the same line.
            float x0 = std::min(found->rect.position.x, left);
            float x1 = std::max(found->rect.position.x + found->rect.size.x, right);
            found->rect.position.x = x0;
            found->rect.size.x = x1 - x0;
        }
    }
    return layout;
}

// Takes a point in layout coordinates, without the origin used for drawing. Returns -1 when no
// link is hit.
int TextLayout::link_at(Vector2 point) const {
    for (const Link& link : _links) {
        if (link.rect.contains(point)) return link.link;
    }
    return -1;
}

}  // namespace engine
