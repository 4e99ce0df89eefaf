/*
 * A button that toggles, drawn as a square box at the left edge with its caption to the right.
 * Input and state come from the base classes; only measuring and drawing differ.
 */
#include "engine/media/ui/check_box.h"

#include <algorithm>
#include <cmath>

#include "engine/media/draw_context.h"
#include "engine/media/ui/font.h"
#include "engine/media/ui/text_line.h"

namespace engine {

CheckBox::CheckBox(std::string text, std::string name) : Button(std::move(text), std::move(name)) {
    set_toggle_mode(true);
}

Vector2 CheckBox::content_minimum_size() const {
    float text_w = 0, text_h = 0;
    if (!text().empty() && theme().fonts) {
        const Font& font = theme_font();
        text_w = std::ceil(font.measure(text())) + GAP;
        text_h = font.line_height();
    }
    // The row is as tall as the box or the text line, whichever is taller.
    return {BOX_SIZE + text_w, std::max(BOX_SIZE, text_h)};
}

void CheckBox::draw(DrawContext& context) {
    const Theme& t = theme();
    float y = std::floor((size().y - BOX_SIZE) / 2);
    t.check_box.draw(context, {0, y}, {BOX_SIZE, BOX_SIZE});
    Color mark = disabled() ? t.check_mark * Color(1, 1, 1, 0.4f) : t.check_mark;
    // The mark is a filled square inset by 5, so 10 pixels wide in the box of 20. Hovering an
    // unticked box previews it at a quarter of its opacity.
    if (button_pressed())
        context.draw_rect({5, y + 5}, {BOX_SIZE - 10, BOX_SIZE - 10}, mark);
    else if (is_hovered() && !disabled())
        context.draw_rect({5, y + 5}, {BOX_SIZE - 10, BOX_SIZE - 10}, mark * Color(1, 1, 1, 0.25f));
    if (!text().empty() && t.fonts && t.atlas) {
        TextLine caption(theme_font(), text());
        TextDrawer::Options options;
        options.color = disabled() ? t.font_disabled_color : t.font_color;
        caption.draw(context, *t.atlas, {BOX_SIZE + GAP, std::floor((size().y - caption.size().y) / 2)}, options);
    }
    draw_focus(context);
}

}  // namespace engine
