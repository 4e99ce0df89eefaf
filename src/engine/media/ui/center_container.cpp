/*
 * Stacks visible children over one another in the middle, asking for the largest width and height
 * among them.
 */
#include "engine/media/ui/center_container.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector2 CenterContainer::content_minimum_size() const {
    Vector2 inner;
    for (Control* c : visible_children()) {
        Vector2 m = c->minimum_size();
        inner = {std::max(inner.x, m.x), std::max(inner.y, m.y)};
    }
    return inner;
}

void CenterContainer::sort_children() {
    for (Control* c : visible_children()) {
        Vector2 m = c->minimum_size();
        // Rounded down so children start on whole pixels.
        c->set_rect({std::floor((size().x - m.x) / 2), std::floor((size().y - m.y) / 2)}, m);
    }
}

}  // namespace engine
