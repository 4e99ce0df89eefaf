#pragma once
// Shows a RichText: wraps it within its width (or not), sizes itself to fit
// the text, draws per-glyph effects as time passes, and reports the pointer
// entering, leaving and clicking its link regions.

#include <any>
#include <functional>
#include <optional>
#include <string>

#include "engine/media/ui/control.h"
#include "engine/media/ui/markup_parser.h"
#include "engine/media/ui/rich_text.h"
#include "engine/media/ui/text_drawer.h"
#include "engine/media/ui/text_layout.h"

namespace engine {

class RichTextLabel : public Control {
public:
    explicit RichTextLabel(std::string name = {});

    // Replaces the text with mark-up. Outside text must be escaped or added as a plain run.
    void set_markup(std::string_view markup);
    void append_markup(std::string_view markup);
    // Appends text that is never read as mark-up.
    void add_text(std::string_view text);
    // Changes the text through the RichText calls (push, add, pop) and lays it out again.
    void modify(const std::function<void(RichText&)>& edit);
    void clear();
    const RichText& rich_text() const { return _text; }
    void set_image_loader(MarkupParser::ImageLoader loader) { _images = std::move(loader); }

    // Breaks lines to the width; off: one line per "\n", as wide as it needs.
    void set_wrap(bool wrap);
    // The minimum height is the text's height (at the current width when wrapping).
    void set_fit_content(bool fit);
    void set_align(TextLayout::Align align);
    TextLayout::Align align() const { return _align; }
    void set_vertical_center(bool center);
    void set_font_size(int size);  // 0: the theme's
    // Numbers and titles: the text in the theme's pixel font where it draws all of it.
    void set_display(bool display);
    bool display() const { return _display; }
    void set_font_color(std::optional<Color> color) { _color = color; }
    void set_outline(int size, std::optional<Color> color = std::nullopt);
    // Seconds the effects have run; advanced by process.
    double effect_time() const { return _time; }
    void set_effect_time(double time) { _time = time; }
    // Called with every glyph as it is drawn (after its effects).
    void set_glyph_observer(std::function<void(const GlyphFx&)> observer) { _observer = std::move(observer); }

    // The layout for the current size (recomputed when the text or width changed).
    const TextLayout& layout() const;
    // The text's size at a wrap width (0: unwrapped); for measuring.
    Vector2 measure(float width) const;
    // The link under a local point, -1 for none.
    int link_at(Vector2 local) const;
    // Where the text starts inside the control (vertical centring).
    Vector2 text_origin() const;

    Signal<const std::any&> meta_hover_started;
    Signal<const std::any&> meta_hover_ended;
    Signal<const std::any&> meta_clicked;

protected:
    Vector2 content_minimum_size() const override;
    bool minimum_size_follows_size() const override { return _wrap && _fit_content; }
    void layout_children() override;
    bool gui_input(const InputEvent& event, Vector2 local) override;
    void hover_changed() override;
    void on_theme_changed() override;
    void draw(DrawContext& context) override;
    void process(double delta) override;
    void text_changed();
    TextLayout build(float wrap, float align_width) const;

private:
    void set_hovered_link(int link);

    RichText _text;
    MarkupParser::ImageLoader _images;
    bool _wrap = false;
    bool _fit_content = false;
    bool _vertical_center = false;
    TextLayout::Align _align = TextLayout::Align::LEFT;
    int _font_size = 0;
    bool _display = false;
    std::optional<Color> _color;
    int _outline_size = -1;  // -1: the theme's
    std::optional<Color> _outline_color;
    double _time = 0;
    int _hovered_link = -1;
    std::function<void(const GlyphFx&)> _observer;
    mutable std::optional<TextLayout> _layout;
    mutable float _layout_width = -1;
    mutable std::optional<Vector2> _natural;  // unwrapped size
};

}  // namespace engine
