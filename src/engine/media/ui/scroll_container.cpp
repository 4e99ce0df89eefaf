/*
 * Keeps one content child at minus the scroll offset inside a clipped box and shows a vertical bar
 * driven by the same offset. The wheel, the stick, a newly focused descendant and the bar's own
 * signal end in set_scroll, which clamps the offset and calls sort_children. That places the
 * content and hands the range and offset back to the bar. Both steps clamp _scroll, because a
 * layout pass can also come after a size change, with no scrolling involved.
 */
#include "engine/media/ui/scroll_container.h"

#include <algorithm>

#include "engine/media/ui/gui.h"

namespace engine {

ScrollContainer::ScrollContainer(std::string name) : Container(std::move(name)) {
    set_clip_contents(true);
    set_mouse_filter(MouseFilter::STOP);
    // Drawn and hit above the content, whatever order children are added in.
    _bar = emplace_child<ScrollBar>("scroll_bar");
    _bar->set_z_index(1);
    _bar->hide();
    // Keeps the x offset, since the bar is vertical. The set_value in sort_children does not come
    // back through here, because the bar sends scrolled for player input only.
    _connection = _bar->scrolled.connect([this](float value) { set_scroll({_scroll.x, value}); });
}

// The first visible child other than the bar; further children are not laid out or measured. Null
// when there is none, so callers check.
Control* ScrollContainer::content() const {
    for (Control* c : visible_children()) {
        if (c != _bar) return c;
    }
    return nullptr;
}

void ScrollContainer::set_scroll_bar_enabled(bool enabled) {
    _bar_enabled = enabled;
    invalidate_minimum_size();
    sort_children();
}

bool ScrollContainer::bar_needed() const {
    Control* c = content();
    return _bar_enabled && c && c->minimum_size().y > size().y;
}

Vector2 ScrollContainer::content_minimum_size() const {
    // Only the unscrolled direction needs room (and the bar's, when it shows).
    Control* c = content();
    if (!c || _horizontal) return {};
    return {c->minimum_size().x + (bar_needed() ? ScrollBar::WIDTH : 0), 0};
}

Vector2 ScrollContainer::max_scroll() const {
    Control* c = content();
    if (!c) return {};
    Vector2 m = c->minimum_size();
    // Content 500 tall in a view of 300 gives a limit of 200; shorter content gives 0, which keeps
    // the bounds of std::clamp in order.
    return {_horizontal ? std::max(m.x - size().x, 0.0f) : 0, std::max(m.y - size().y, 0.0f)};
}

void ScrollContainer::set_scroll(Vector2 scroll) {
    Vector2 limit = max_scroll();
    _scroll = {std::clamp(scroll.x, 0.0f, limit.x), std::clamp(scroll.y, 0.0f, limit.y)};
    sort_children();
}

void ScrollContainer::sort_children() {
    Control* c = content();
    if (!c) return;
    Vector2 m = c->minimum_size();
    Vector2 limit = max_scroll();
    _scroll = {std::clamp(_scroll.x, 0.0f, limit.x), std::clamp(_scroll.y, 0.0f, limit.y)};
    bool bar = bar_needed();
    float width = size().x - (bar ? ScrollBar::WIDTH : 0);
    // The content fills the view when it is smaller. With horizontal scrolling off it gets exactly
    // the free width, so it can never run under the bar.
    Vector2 room{_horizontal ? std::max(m.x, width) : width, std::max(m.y, size().y)};
    c->set_rect(-_scroll, room);
    if (bar != _bar->visible()) _bar->set_visible(bar);
    if (bar) {
        _bar->set_rect({size().x - ScrollBar::WIDTH, 0}, {ScrollBar::WIDTH, size().y});
        _bar->set_range(m.y, size().y);
        _bar->set_value(_scroll.y);
    }
}

void ScrollContainer::ensure_visible(const Control& control) {
    Control* c = content();
    if (!c || !is_ancestor_of(&control)) return;
    // The control's rectangle in our coordinates.
    Transform2D to_us = screen_transform().inverse() * control.screen_transform();
    Vector2 top_left = to_us.xform({0, 0}), bottom_right = to_us.xform(control.size());
    Vector2 scroll = _scroll;
    // The top is tested first, so a control that sticks out at both ends is aligned by its top. In
    // a view 300 tall, a control from 280 to 320 adds 20 to the offset.
    if (top_left.y < 0)
        scroll.y += top_left.y;
    else if (bottom_right.y > size().y)
        scroll.y += bottom_right.y - size().y;
    if (_horizontal) {
        if (top_left.x < 0)
            scroll.x += top_left.x;
        else if (bottom_right.x > size().x)
            scroll.x += bottom_right.x - size().x;
    }
    set_scroll(scroll);
}

bool ScrollContainer::gui_input(const InputEvent& event, Vector2 local) {
    (void)local;
    const auto* wheel = std::get_if<MouseWheelEvent>(&event);
    if (!wheel) return false;
    Vector2 before = _scroll;
    set_scroll(_scroll + Vector2{-wheel->scroll_x * WHEEL_STEP, -wheel->scroll_y * WHEEL_STEP});
    // False when the offset did not move, for instance at the end of the content, so the event
    // counts as unused.
    return !before.is_equal_approx(_scroll);
}

void ScrollContainer::process(double delta) {
    Gui* g = gui();
    if (!g) return;
    Control* focus = g->focused();
    bool focus_inside = focus && is_ancestor_of(focus);
    // Only a change of focus scrolls; doing it each frame would pull the view back whenever the
    // player scrolls away from the focused control.
    if (focus_inside && focus != _last_focus.get()) ensure_visible(*focus);
    // Cleared when the focus is outside, so returning to the same control brings it into view
    // again.
    _last_focus = Handle<Control>(focus_inside ? focus : nullptr);
    if (!_stick_enabled) return;
    Vector2 axis = g->scroll_axis();
    if (axis == Vector2{} || !(focus_inside || is_hovered())) return;
    set_scroll(_scroll + axis * (g->stick_scroll_speed() * delta));
}

}  // namespace engine
