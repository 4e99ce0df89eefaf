/*
 * Holds a RichText, lays it out on demand and turns pointer events into link signals. Edits end in
 * text_changed(), which drops the cached layout and natural size and asks for a new minimum size;
 * layout() then rebuilds when drawing, hit testing or sizing next needs it. Drawing and link
 * lookup share layout() and text_origin(), so links are found where they are drawn.
 */
#include "engine/media/ui/rich_text_label.h"

#include <cmath>

#include "engine/media/draw_context.h"
#include "engine/media/ui/font.h"

namespace engine {

RichTextLabel::RichTextLabel(std::string name) : Control(std::move(name)) {
    // Text lets the pointer through, except over links (see gui_input).
    set_mouse_filter(MouseFilter::PASS);
}

void RichTextLabel::set_markup(std::string_view markup) {
    _text.clear();
    MarkupParser::append(_text, markup, _images);
    text_changed();
}

void RichTextLabel::append_markup(std::string_view markup) {
    MarkupParser::append(_text, markup, _images);
    text_changed();
}

void RichTextLabel::add_text(std::string_view text) {
    _text.add_text(text);
    text_changed();
}

void RichTextLabel::modify(const std::function<void(RichText&)>& edit) {
    edit(_text);
    text_changed();
}

void RichTextLabel::clear() {
    _text.clear();
    text_changed();
}

void RichTextLabel::set_wrap(bool wrap) {
    _wrap = wrap;
    text_changed();
}

void RichTextLabel::set_fit_content(bool fit) {
    _fit_content = fit;
    text_changed();
}

void RichTextLabel::set_align(TextLayout::Align align) {
    _align = align;
    // Alignment moves lines but not the text's natural size, so that cache stays and no new
    // minimum size is asked for.
    _layout.reset();
}

void RichTextLabel::set_vertical_center(bool center) {
    _vertical_center = center;
}

void RichTextLabel::set_font_size(int size) {
    _font_size = size;
    text_changed();
}

void RichTextLabel::set_display(bool display) {
    _display = display;
    text_changed();
}

void RichTextLabel::set_outline(int size, std::optional<Color> color) {
    // Read at draw time only, so the layout stays valid.
    _outline_size = size;
    _outline_color = color;
}

void RichTextLabel::text_changed() {
    _layout.reset();
    _natural.reset();
    // The hovered index may lie past the end of the new links. It is dropped without
    // meta_hover_ended, as its meta no longer exists.
    if (_hovered_link >= static_cast<int>(_text.links().size())) _hovered_link = -1;
    minimum_size_changed();
}

TextLayout RichTextLabel::build(float wrap, float align_width) const {
    TextLayout::Options options;
    if (_display) {
        std::u32string all;
        for (const RichText::Item& item : _text.items()) all += item.text;
        // The font is picked for the whole text at once, and bold runs use the same one.
        options.regular = options.bold = &display_font(all, _font_size);
    } else {
        options.regular = &theme_font(false, _font_size);
        options.bold = &theme_font(true, _font_size);
    }
    options.wrap_width = wrap;
    options.align_width = align_width;
    options.align = _align;
    return TextLayout::build(_text, options);
}

Vector2 RichTextLabel::measure(float width) const {
    // Builds a fresh layout on each call and leaves the cached one alone.
    return build(width, 0).size();
}

const TextLayout& RichTextLabel::layout() const {
    float width = size().x;
    if (!_layout || _layout_width != width) {
        // Unwrapped text passes 0 as the wrap width but still aligns within the control's width.
        _layout = build(_wrap ? width : 0, width);
        _layout_width = width;
    }
    return *_layout;
}

Vector2 RichTextLabel::content_minimum_size() const {
    if (!theme().fonts) return {};
    if (!_wrap) {
        // Containers ask often: measure once per change of the text.
        if (!_natural) _natural = build(0, 0).size();
        // Rounded up so that a fraction isn't cut off: a width of 40.2 asks for 41.
        return {std::ceil(_natural->x), std::ceil(_natural->y)};
    }
    // Wrapped: no width of its own; as tall as the text at the current width.
    if (!_fit_content || size().x <= 0) return {};
    return {0, std::ceil(layout().size().y)};
}

void RichTextLabel::layout_children() {
    Control::layout_children();
    if (_wrap && _fit_content) {
        // The height follows the width: ask again once the width is known.
        float needed = std::ceil(layout().size().y);
        // The half pixel of tolerance stops rounding from asking for layout again and again: 48
        // needed in 48.3 is accepted, 48 in 30 is not.
        if (std::fabs(needed - size().y) > 0.5f) minimum_size_changed();
    }
}

Vector2 RichTextLabel::text_origin() const {
    if (!_vertical_center) return {};
    // Whole pixels: text 20 high in a control of 41 starts at 10, not 10.5. Text taller than the
    // control starts above its top.
    return {0, std::floor((size().y - layout().size().y) / 2)};
}

int RichTextLabel::link_at(Vector2 local) const {
    // Laying out text needs the theme's fonts, so this test comes before layout().
    if (_text.links().empty() || !theme().fonts) return -1;
    return layout().link_at(local - text_origin());
}

void RichTextLabel::set_hovered_link(int link) {
    if (link == _hovered_link) return;
    int old = _hovered_link;
    // Stored before the signals go out, so a handler that causes a call with the same link returns
    // at once. The old link's end is sent before the new link's start.
    _hovered_link = link;
    if (old >= 0) meta_hover_ended.emit(_text.links()[static_cast<size_t>(old)]);
    if (link >= 0) meta_hover_started.emit(_text.links()[static_cast<size_t>(link)]);
}

bool RichTextLabel::gui_input(const InputEvent& event, Vector2 local) {
    int link = link_at(local);
    if (std::holds_alternative<MouseMotionEvent>(event)) {
        set_hovered_link(link);
        return link >= 0;
    }
    if (const auto* button = std::get_if<MouseButtonEvent>(&event)) {
        // Other buttons, and presses beside a link, are left unhandled.
        if (link < 0 || button->button != 1) return false;
        if (button->pressed) {
            // A press can come without a motion before it, so the hover starts before the click is
            // reported.
            set_hovered_link(link);
            meta_clicked.emit(_text.links()[static_cast<size_t>(link)]);
        }
        return true;
    }
    return false;
}

void RichTextLabel::hover_changed() {
    if (!is_hovered()) set_hovered_link(-1);
}

void RichTextLabel::process(double delta) {
    _time += delta;
}

void RichTextLabel::on_theme_changed() {
    // New fonts change every measurement, so both caches go.
    _layout.reset();
    _natural.reset();
}

void RichTextLabel::draw(DrawContext& context) {
    const Theme& t = theme();
    if (!t.fonts || !t.atlas) return;
    TextDrawer::Options options;
    options.color = _color.value_or(t.font_color);
    // Zero counts as set and overrides the theme's outline; only a negative size falls back to it.
    options.outline_size = _outline_size >= 0 ? _outline_size : t.outline_size;
    options.outline_color = _outline_color.value_or(t.outline_color);
    options.time = _time;
    options.on_glyph = _observer;
    TextDrawer::draw(context, *t.atlas, _text, layout(), text_origin(), options);
}

}  // namespace engine
