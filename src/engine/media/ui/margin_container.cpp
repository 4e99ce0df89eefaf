/*
 * Gives all visible children the same rectangle inside the margins, so several children overlap.
 */
#include "engine/media/ui/margin_container.h"

#include <algorithm>

namespace engine {

void MarginContainer::set_margins(Margins margins) {
    _margins = margins;
    minimum_size_changed();
    queue_sort();
}

Vector2 MarginContainer::content_minimum_size() const {
    Vector2 inner;
    for (Control* c : visible_children()) {
        // Width and height are taken separately: children of 100x20 and 40x60 need 100x60 before
        // the margins.
        Vector2 m = c->minimum_size();
        inner = {std::max(inner.x, m.x), std::max(inner.y, m.y)};
    }
    return inner + _margins.size();
}

void MarginContainer::sort_children() {
    for (Control* c : visible_children()) fit_child_in_rect(*c, _margins.top_left(), size() - _margins.size());
}

}  // namespace engine
