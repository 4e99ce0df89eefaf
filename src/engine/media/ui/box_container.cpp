/*
 * Lays out visible children one after another along a main axis, each given the full extent of the
 * other axis. The minimum size adds up lengths and gaps along the main axis and takes the largest
 * child across it. Sorting hands out the same minimum lengths, then shares what room is left.
 */
#include "engine/media/ui/box_container.h"

#include <algorithm>
#include <cmath>

namespace engine {

BoxContainer::BoxContainer(bool vertical, std::string name) : Container(std::move(name)), _vertical(vertical) {}

void BoxContainer::set_separation(float separation) {
    _separation = separation;
    queue_sort();
    minimum_size_changed();
}

float BoxContainer::separation() const {
    return _separation >= 0 ? _separation : theme().separation;
}

void BoxContainer::set_alignment(Alignment alignment) {
    _alignment = alignment;
    queue_sort();
}

Vector2 BoxContainer::content_minimum_size() const {
    auto children = visible_children();
    float along = 0, across = 0;
    for (Control* c : children) {
        Vector2 m = c->minimum_size();
        along += _vertical ? m.y : m.x;
        across = std::max(across, _vertical ? m.x : m.y);
    }
    if (children.size() > 1) along += separation() * static_cast<float>(children.size() - 1);
    return _vertical ? Vector2{across, along} : Vector2{along, across};
}

void BoxContainer::sort_children() {
    auto children = visible_children();
    if (children.empty()) return;
    float room = _vertical ? size().y : size().x;
    float across = _vertical ? size().x : size().y;
    float sep = separation();
    float needed = sep * static_cast<float>(children.size() - 1);
    float ratio_sum = 0;
    for (Control* c : children) {
        Vector2 m = c->minimum_size();
        needed += _vertical ? m.y : m.x;
        int flags = _vertical ? c->v_size_flags() : c->h_size_flags();
        if (flags & SIZE_EXPAND) ratio_sum += c->stretch_ratio();
    }
    // When the children need more than there is, spare is 0 and they run past the end instead of
    // shrinking.
    float spare = std::max(room - needed, 0.0f);
    float pos = 0;
    // Alignment matters only if no child expands, since expanding children use up the spare room.
    if (ratio_sum == 0) {
        if (_alignment == Alignment::CENTER)
            pos = std::floor(spare / 2);
        else if (_alignment == Alignment::END)
            pos = spare;
    }
    for (Control* c : children) {
        Vector2 m = c->minimum_size();
        float length = _vertical ? m.y : m.x;
        int flags = _vertical ? c->v_size_flags() : c->h_size_flags();
        // Rounded down to keep whole pixels: a spare of 100 with ratios 1 and 2 adds 33 and 66,
        // leaving one pixel unused at the end.
        if (ratio_sum > 0 && (flags & SIZE_EXPAND)) length += std::floor(spare * c->stretch_ratio() / ratio_sum);
        if (_vertical)
            fit_child_in_rect(*c, {0, pos}, {across, length});
        else
            fit_child_in_rect(*c, {pos, 0}, {length, across});
        pos += length + sep;
    }
}

}  // namespace engine
