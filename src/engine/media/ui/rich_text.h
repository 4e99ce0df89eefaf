#pragma once
// Styled text as data: runs of text and inline images, each with the style
// that was open when it was added (bold, colour, outline, link, effects).
// Built with push/pop and add calls, or from mark-up (MarkupParser). Text
// added with add_text is never read as mark-up, so outside text (player
// names, server messages) is always shown as it is.

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/image.h"
#include "engine/core/vector2.h"
#include "engine/media/ui/glyph_effect.h"

namespace engine {

class Texture;

class RichText {
public:
    struct Style {
        bool bold = false;
        std::optional<Color> color;  // none: the label's colour
        int outline_size = 0;        // pixels; 0: none, unless the label has one
        std::optional<Color> outline_color;
        int link = -1;                                            // index into links(), -1 for none
        std::vector<std::shared_ptr<const GlyphEffect>> effects;  // outer first
    };
    struct Item {
        enum class Kind { TEXT, IMAGE };
        Kind kind = Kind::TEXT;
        std::u32string text;                     // TEXT ("\n" breaks the line)
        std::shared_ptr<const Texture> texture;  // IMAGE; may be null (a blank of that size)
        RectI region;                            // IMAGE: part of the texture, empty for all
        Vector2 size;                            // IMAGE: drawn size
        Style style;
    };

    // Appends text in the current style, never parsed. UTF-8.
    void add_text(std::string_view utf8);
    // Appends an image drawn `width` wide (0: its own width), height by its
    // aspect unless given, centred on the line. A missing texture leaves a gap
    // of `width` by `height`.
    void add_image(std::shared_ptr<const Texture> texture, float width = 0, float height = 0, RectI region = {});
    void add_newline() { add_text("\n"); }

    void push_bold();
    void push_color(Color color);
    // Outline `size` pixels wide behind the glyphs; colour none: the label's.
    void push_outline(int size, std::optional<Color> color = std::nullopt);
    void push_outline_color(Color color);
    // Starts a link region carrying `meta`; returns its index.
    int push_link(std::any meta);
    void push_effect(std::shared_ptr<const GlyphEffect> effect);
    void push_wave(float amplitude = 20, float frequency = 5);
    void push_rainbow(float frequency = 1, float saturation = 0.8f, float value = 0.8f);
    void push_pulse(Color color = Color(1, 1, 1, 0.25f), float frequency = 1, float ease = -2);
    // Closes the innermost open push; nothing when none is open.
    void pop();
    void pop_all();
    size_t depth() const { return _stack.size(); }

    void clear();
    bool empty() const { return _items.empty(); }
    const std::vector<Item>& items() const { return _items; }
    const std::vector<std::any>& links() const { return _links; }
    const Style& current_style() const { return _style; }
    // The text without styles or images (an image counts as nothing).
    std::string plain_text() const;

private:
    void push(Style style);

    std::vector<Item> _items;
    std::vector<std::any> _links;
    Style _style;
    std::vector<Style> _stack;  // styles to restore on pop
};

}  // namespace engine
