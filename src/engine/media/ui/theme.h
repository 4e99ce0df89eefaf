#pragma once
// The look shared by a tree of controls: fonts, colours and styles. A control
// uses the theme of the nearest control above it (itself included) that has one.

#include <memory>

#include "engine/core/color.h"
#include "engine/media/ui/style_box.h"

namespace engine {

class Font;
class GlyphAtlas;

// Where controls get their fonts (FontLibrary is one; tests bring their own).
class FontSource {
public:
    virtual ~FontSource() = default;
    virtual const Font& get(bool bold, int size) const = 0;
    // The pixel font of numbers and titles at a text size; null when there is none.
    virtual const Font* display(int size) const {
        (void)size;
        return nullptr;
    }
};

struct Theme {
    const FontSource* fonts = nullptr;
    GlyphAtlas* atlas = nullptr;  // glyph pages on the renderer that draws this tree
    int font_size = 24;
    // Every text size (the default and those controls ask for) is multiplied by this: the
    // language's sizes against the standard ones (smaller for the CJK and Cyrillic scripts).
    float font_scale = 1.0f;
    // Backdrops behind overlays (ModalLayer::set_backdrop) show a blurred copy of what lies below.
    bool blur_backdrops = false;
    Color font_color = Color::white();
    Color font_disabled_color = Color(1, 1, 1, 0.4f);
    int outline_size = 0;
    Color outline_color = Color::black();

    StyleBox panel = StyleBox::flat(Color(0.12f, 0.12f, 0.16f, 0.95f), 2, Color(0.3f, 0.3f, 0.38f), {8, 8, 8, 8});
    StyleBox button_normal = StyleBox::flat(Color(0.22f, 0.24f, 0.3f), 2, Color(0.1f, 0.1f, 0.12f), {12, 6, 12, 6});
    StyleBox button_hover = StyleBox::flat(Color(0.3f, 0.33f, 0.42f), 2, Color(0.1f, 0.1f, 0.12f), {12, 6, 12, 6});
    StyleBox button_pressed = StyleBox::flat(Color(0.16f, 0.17f, 0.22f), 2, Color(0.1f, 0.1f, 0.12f), {12, 6, 12, 6});
    StyleBox button_disabled = StyleBox::flat(Color(0.18f, 0.18f, 0.2f), 2, Color(0.12f, 0.12f, 0.14f), {12, 6, 12, 6});
    // Drawn over a focused control.
    StyleBox focus = StyleBox::flat(Color(1, 1, 1, 0), 3, Color(1.0f, 0.85f, 0.3f));
    StyleBox line_edit = StyleBox::flat(Color(0.08f, 0.08f, 0.1f), 2, Color(0.35f, 0.35f, 0.42f), {8, 6, 8, 6});
    StyleBox progress_background = StyleBox::flat(Color(0.1f, 0.1f, 0.12f), 1, Color(0.3f, 0.3f, 0.35f));
    StyleBox progress_fill = StyleBox::flat(Color(0.35f, 0.7f, 0.4f));
    StyleBox slider_track = StyleBox::flat(Color(0.1f, 0.1f, 0.12f), 1, Color(0.3f, 0.3f, 0.35f));
    StyleBox slider_grabber = StyleBox::flat(Color(0.8f, 0.8f, 0.85f));
    StyleBox tab_selected = StyleBox::flat(Color(0.22f, 0.24f, 0.3f), 0, Color::black(), {12, 6, 12, 6});
    StyleBox tab_unselected = StyleBox::flat(Color(0.12f, 0.12f, 0.16f), 0, Color::black(), {12, 6, 12, 6});
    StyleBox check_box = StyleBox::flat(Color(0.08f, 0.08f, 0.1f), 2, Color(0.6f, 0.6f, 0.66f));
    Color check_mark = Color(0.9f, 0.9f, 0.9f);
    Color caret = Color(1, 1, 1);
    Color selection = Color(0.3f, 0.5f, 0.9f, 0.5f);
    Color placeholder = Color(1, 1, 1, 0.35f);
    float separation = 8;  // between the children of boxes and grids
};

}  // namespace engine
