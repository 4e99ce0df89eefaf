/*
 * Stacks its child controls as pages below a row of headers and keeps the page at _current
 * visible. Clicks and step_tab go through set_current_tab, which switches visibility, lays out
 * again and then emits. Header geometry comes from tab_rect for both drawing and hit testing, so
 * the two agree. The page list is rebuilt from the children on each use rather than stored.
 */
#include "engine/media/ui/tab_container.h"

#include <algorithm>
#include <cmath>

#include "engine/media/draw_context.h"
#include "engine/media/ui/font.h"
#include "engine/media/ui/text_line.h"

namespace engine {

TabContainer::TabContainer(std::string name) : Container(std::move(name)) {
    set_mouse_filter(MouseFilter::STOP);
}

std::vector<Control*> TabContainer::pages() const {
    std::vector<Control*> out;
    for (size_t i = 0; i < child_count(); ++i) {
        // Hidden pages count, since all but the current one are hidden. Pages waiting for deletion
        // do not, so they take no tab index.
        if (auto* c = dynamic_cast<Control*>(child(i)); c && !c->is_queued_for_deletion()) out.push_back(c);
    }
    return out;
}

float TabContainer::header_height() const {
    const Theme& t = theme();
    float text = t.fonts ? theme_font().line_height() : 0;
    // Measured with the selected style for every tab, so the row keeps its height when the
    // selection changes.
    return std::ceil(text + t.tab_selected.content_margins().size().y);
}

TextRect TabContainer::tab_rect(int tab) const {
    const Theme& t = theme();
    auto list = pages();
    float x = 0;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        float text = t.fonts ? std::ceil(theme_font().measure(list[static_cast<size_t>(i)]->name())) : 0;
        // Headers sit side by side: with widths of 40, 60 and 50, tab 2 starts at 100. An index
        // outside the list falls through to a default rectangle.
        float w = text + t.tab_selected.content_margins().size().x;
        if (i == tab) return {{x, 0}, {w, header_height()}};
        x += w;
    }
    return {};
}

void TabContainer::set_current_tab(int tab) {
    auto list = pages();
    if (list.empty()) return;
    // Out-of-range indices go to the nearest page, so 9 of 3 pages selects 2.
    tab = std::clamp(tab, 0, static_cast<int>(list.size()) - 1);
    bool changed = tab != _current;
    _current = tab;
    for (size_t i = 0; i < list.size(); ++i) list[i]->set_visible(static_cast<int>(i) == _current);
    sort_children();
    // Sent last, so listeners find the new page already visible and laid out.
    if (changed) tab_changed.emit(_current);
}

bool TabContainer::step_tab(int step) {
    int count = tab_count();
    if (count < 2) return false;
    // The remainder of a negative number is negative in C++, hence the added count: from tab 0 of
    // 3, a step of -1 gives -1, then 2.
    set_current_tab(((_current + step) % count + count) % count);
    return true;
}

Vector2 TabContainer::content_minimum_size() const {
    Vector2 inner;
    // Hidden pages are measured too, so switching tabs does not change the size asked for.
    for (Control* c : pages()) {
        Vector2 m = c->minimum_size();
        inner = {std::max(inner.x, m.x), std::max(inner.y, m.y)};
    }
    const Margins& m = theme().panel.content_margins();
    return inner + m.size() + Vector2{0, header_height()};
}

void TabContainer::sort_children() {
    auto list = pages();
    const Margins& m = theme().panel.content_margins();
    float top = header_height();
    for (size_t i = 0; i < list.size(); ++i) {
        bool shown = static_cast<int>(i) == _current;
        // Also corrects pages that were added or shown since the last switch, so a page other than
        // the current one does not stay visible.
        if (list[i]->visible() != shown) list[i]->set_visible(shown);
        if (shown) fit_child_in_rect(*list[i], {m.left, top + m.top}, size() - m.size() - Vector2{0, top});
    }
}

bool TabContainer::gui_input(const InputEvent& event, Vector2 local) {
    const auto* button = std::get_if<MouseButtonEvent>(&event);
    if (!button || !button->pressed || button->button != 1) return false;
    for (int i = 0; i < tab_count(); ++i) {
        if (tab_rect(i).contains(local)) {
            set_current_tab(i);
            return true;
        }
    }
    return false;
}

void TabContainer::draw(DrawContext& context) {
    const Theme& t = theme();
    float top = header_height();
    t.panel.draw(context, {0, top}, size() - Vector2{0, top});
    auto list = pages();
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        TextRect r = tab_rect(i);
        (i == _current ? t.tab_selected : t.tab_unselected).draw(context, r.position, r.size);
        // Without fonts or an atlas the header boxes are still drawn, only without titles.
        if (!t.fonts || !t.atlas) continue;
        TextLine title(theme_font(), list[static_cast<size_t>(i)]->name());
        TextDrawer::Options options;
        options.color = i == _current ? t.font_color : t.font_color * Color(1, 1, 1, 0.6f);
        // Uses the selected style's margins for both states, matching the width measured in
        // tab_rect and keeping titles in place when the selection changes.
        title.draw(context, *t.atlas, r.position + t.tab_selected.content_margins().top_left(), options);
    }
}

}  // namespace engine
