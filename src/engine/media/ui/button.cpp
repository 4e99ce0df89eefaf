/*
 * Measures and draws a button's icon and caption as one centred group on a style chosen by state.
 * Setters that affect the size report a changed minimum size, so the layout can follow. Measuring
 * and drawing use the same caption font and the same icon gap, which keeps the group within the
 * size asked for.
 */
#include "engine/media/ui/button.h"

#include <algorithm>
#include <cmath>

#include "engine/media/draw_context.h"
#include "engine/media/ui/font.h"
#include "engine/media/ui/glyph_atlas.h"
#include "engine/media/ui/text_line.h"
#include "engine/media/ui/utf8.h"

namespace engine {

namespace {
constexpr float ICON_GAP = 6;
}

Button::Button(std::string text, std::string name) : BaseButton(std::move(name)), _text(std::move(text)) {}

void Button::set_text(std::string text) {
    _text = std::move(text);
    minimum_size_changed();
}

void Button::set_icon(std::shared_ptr<const Texture> icon) {
    _icon = std::move(icon);
    minimum_size_changed();
}

void Button::set_font_size(int size) {
    _font_size = size;
    minimum_size_changed();
}

void Button::set_display(bool display) {
    _display = display;
    minimum_size_changed();
}

const Font& Button::caption_font() const {
    // The display font is chosen from the code points of the whole caption, so a new text can
    // bring another font.
    return _display ? display_font(utf8::decode(_text), _font_size) : theme_font(false, _font_size);
}

void Button::set_style(DrawMode mode, StyleBox style) {
    _styles[static_cast<size_t>(mode)] = std::move(style);
    minimum_size_changed();
}

const StyleBox& Button::style_for(DrawMode mode) const {
    // A style set for one state covers that state alone: one for PRESSED does not serve
    // HOVER_PRESSED, which falls back to the theme.
    if (const auto& own = _styles[static_cast<size_t>(mode)]) return *own;
    const Theme& t = theme();
    switch (mode) {
        case DrawMode::HOVER: return t.button_hover;
        case DrawMode::PRESSED:
        case DrawMode::HOVER_PRESSED: return t.button_pressed;
        case DrawMode::DISABLED: return t.button_disabled;
        default: return t.button_normal;
    }
}

Vector2 Button::content_minimum_size() const {
    // Measured with the normal style whatever the state, so hovering or pressing does not change
    // the layout.
    const StyleBox& style = style_for(DrawMode::NORMAL);
    Vector2 inner;
    if (!_text.empty() && theme().fonts) {
        const Font& font = caption_font();
        inner = {std::ceil(font.measure(_text)), font.line_height()};
    }
    if (_icon) {
        // The gap counts only between icon and caption: a 16 pixel icon takes 22 with text, 16
        // without.
        inner.x += float(_icon->width()) + (_text.empty() ? 0 : ICON_GAP);
        inner.y = std::max(inner.y, float(_icon->height()));
    }
    Vector2 total = inner + style.content_margins().size();
    Vector2 borders = style.minimum_size();
    // The style's own minimum holds even when the content and its margins are smaller.
    return {std::max(total.x, borders.x), std::max(total.y, borders.y)};
}

void Button::draw(DrawContext& context) {
    const Theme& t = theme();
    DrawMode mode = draw_mode();
    style_for(mode).draw(context, {}, size());
    float icon_width = _icon ? float(_icon->width()) + (_text.empty() ? 0 : ICON_GAP) : 0;
    float text_width = 0;
    std::optional<TextLine> caption;
    if (!_text.empty() && t.fonts && t.atlas) {
        caption.emplace(caption_font(), _text);
        text_width = caption->size().x;
    }
    // In a button 100 wide, an icon of 16 plus its gap and a text of 40 start at (100 - 22 - 40) /
    // 2 = 19, with the text at 41.
    float x = std::floor((size().x - icon_width - text_width) / 2);
    if (_icon) {
        float y = std::floor((size().y - float(_icon->height())) / 2);
        context.draw_texture(*_icon, {}, {x, y}, {float(_icon->width()), float(_icon->height())});
        x += icon_width;
    }
    if (caption) {
        TextDrawer::Options options;
        options.color = mode == DrawMode::DISABLED ? t.font_disabled_color : t.font_color;
        options.outline_size = t.outline_size;
        options.outline_color = t.outline_color;
        caption->draw(context, *t.atlas, {x, std::floor((size().y - caption->size().y) / 2)}, options);
    }
    // Drawn last so that the frame lies over the style, icon and caption.
    draw_focus(context);
}

}  // namespace engine
