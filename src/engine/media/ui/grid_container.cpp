/*
 * Lays visible children out in cells, filling each row from left to right before starting the
 * next. measure() works out column widths and row heights afresh from the children, and both the
 * minimum size and the placement start from it, so the two agree. Changing the columns or the
 * separation reports a new minimum size and queues a new sort.
 */
#include "engine/media/ui/grid_container.h"

#include <algorithm>
#include <cmath>

namespace engine {

GridContainer::GridContainer(int columns, std::string name)
    : Container(std::move(name)), _columns(std::max(columns, 1)) {}

void GridContainer::set_columns(int columns) {
    _columns = std::max(columns, 1);
    minimum_size_changed();
    queue_sort();
}

void GridContainer::set_separation(float h, float v) {
    _h_separation = h;
    _v_separation = v;
    minimum_size_changed();
    queue_sort();
}

// Zero is a real setting that makes cells touch; only a negative value falls back to the theme,
// which is asked at each call.
float GridContainer::h_separation() const {
    return _h_separation >= 0 ? _h_separation : theme().separation;
}
float GridContainer::v_separation() const {
    return _v_separation >= 0 ? _v_separation : theme().separation;
}

GridContainer::Tracks GridContainer::measure() const {
    Tracks t;
    auto children = visible_children();
    size_t columns = static_cast<size_t>(_columns);
    // Rounds up, so 7 children in 3 columns give (7 + 2) / 3 = 3 rows and no children give 0. The
    // clamp of _columns to at least 1 keeps this from dividing by zero.
    size_t rows = (children.size() + columns - 1) / columns;
    // With fewer children than columns, the unused columns get no track and so add no separation.
    t.widths.assign(std::min(columns, children.size()), 0);
    t.heights.assign(rows, 0);
    t.expand_columns.assign(t.widths.size(), false);
    t.expand_rows.assign(rows, false);
    for (size_t i = 0; i < children.size(); ++i) {
        size_t col = i % columns, row = i / columns;
        Vector2 m = children[i]->minimum_size();
        t.widths[col] = std::max(t.widths[col], m.x);
        t.heights[row] = std::max(t.heights[row], m.y);
        if (children[i]->h_size_flags() & SIZE_EXPAND) t.expand_columns[col] = true;
        if (children[i]->v_size_flags() & SIZE_EXPAND) t.expand_rows[row] = true;
    }
    return t;
}

Vector2 GridContainer::content_minimum_size() const {
    Tracks t = measure();
    Vector2 total;
    for (float w : t.widths) total.x += w;
    for (float h : t.heights) total.y += h;
    if (t.widths.size() > 1) total.x += h_separation() * static_cast<float>(t.widths.size() - 1);
    if (t.heights.size() > 1) total.y += v_separation() * static_cast<float>(t.heights.size() - 1);
    return total;
}

void GridContainer::sort_children() {
    Tracks t = measure();
    auto children = visible_children();
    if (children.empty()) return;
    // Separations are part of this total, so the spare room below is what remains after both
    // tracks and gaps.
    Vector2 needed = content_minimum_size();
    auto share = [](std::vector<float>& tracks, const std::vector<bool>& expand, float spare) {
        long count = std::count(expand.begin(), expand.end(), true);
        if (count == 0 || spare <= 0) return;
        // Whole pixels only: 100 spare over 3 expanding tracks adds 33 to each and leaves 1 pixel
        // unused at the end.
        float each = std::floor(spare / static_cast<float>(count));
        for (size_t i = 0; i < tracks.size(); ++i) {
            if (expand[i]) tracks[i] += each;
        }
    };
    share(t.widths, t.expand_columns, size().x - needed.x);
    share(t.heights, t.expand_rows, size().y - needed.y);
    size_t columns = static_cast<size_t>(_columns);
    float y = 0;
    for (size_t row = 0; row < t.heights.size(); ++row) {
        float x = 0;
        for (size_t col = 0; col < t.widths.size(); ++col) {
            size_t i = row * columns + col;
            // The last row may be short.
            if (i >= children.size()) break;
            fit_child_in_rect(*children[i], {x, y}, {t.widths[col], t.heights[row]});
            x += t.widths[col] + h_separation();
        }
        y += t.heights[row] + v_separation();
    }
}

}  // namespace engine
