/*
 * Sizes a panel around its visible children and gives each of them the same area inside the
 * style's content margins, so several children overlap rather than line up. Measuring, placing and
 * drawing all read style(), which keeps them in agreement.
 */
#include "engine/media/ui/panel_container.h"

#include <algorithm>

namespace engine {

PanelContainer::PanelContainer(std::string name) : Container(std::move(name)) {
    // A panel is solid: the pointer does not reach what lies under it.
    set_mouse_filter(MouseFilter::STOP);
}

void PanelContainer::set_style(StyleBox style) {
    _style = std::move(style);
    // A style can change both the margins and the borders, so the size and the children's places
    // are both asked for again.
    minimum_size_changed();
    queue_sort();
}

Vector2 PanelContainer::content_minimum_size() const {
    Vector2 inner;
    for (Control* c : visible_children()) {
        Vector2 m = c->minimum_size();
        inner = {std::max(inner.x, m.x), std::max(inner.y, m.y)};
    }
    Vector2 with_margins = inner + style().content_margins().size();
    Vector2 borders = style().minimum_size();
    // Children of 100 by 20 with margins totalling 16 by 8 need 116 by 28; borders needing 24 by
    // 32 raise that to 116 by 32.
    return {std::max(with_margins.x, borders.x), std::max(with_margins.y, borders.y)};
}

void PanelContainer::sort_children() {
    const Margins& m = style().content_margins();
    for (Control* c : visible_children()) fit_child_in_rect(*c, m.top_left(), size() - m.size());
}

void PanelContainer::draw(DrawContext& context) {
    style().draw(context, {}, size());
}

}  // namespace engine
