/*
 * Keeps a link's hover box in step with its glyphs.
 */
#include "game/ui/rich_text_icon.h"

#include <algorithm>

namespace game {

void RichTextIcon::observe_glyph(engine::Vector2 glyph_origin, int index, bool inline_image) {
    const ScreenRect box{{glyph_origin.x, glyph_origin.y - 26}, {BOX_SIZE, BOX_SIZE}};
    if (index == 0 || inline_image || !is_text) {
        if (index == 0 || inline_image) rect = box;
        return;
    }
    // A first glyph at x 100 spans 100 to 136; one at 130 widens the box to 66.
    if (box.right() > rect.right()) rect.size.x = box.right() - rect.left();
    rect.position.y = box.top();
}

}  // namespace game
