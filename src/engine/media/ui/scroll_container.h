#pragma once
// Shows part of one larger child and cuts off the rest. Scrolls with the
// mouse wheel over it, and with the right stick (past its dead zone) while
// the focus is inside it or the pointer is over it; keeps a focused child in view.
// A scroll bar at the right shows (and takes room) only while there is something to scroll.

#include "engine/media/ui/container.h"
#include "engine/media/ui/scroll_bar.h"

namespace engine {

class ScrollContainer : public Container {
public:
    static constexpr float WHEEL_STEP = 60;  // pixels per wheel notch

    explicit ScrollContainer(std::string name = {});

    Vector2 scroll() const { return _scroll; }
    // Clamped to the content.
    void set_scroll(Vector2 scroll);
    Vector2 max_scroll() const;
    void set_horizontal_enabled(bool enabled) {
        _horizontal = enabled;
        invalidate_minimum_size();
    }
    // Off: never show the bar (the wheel, the stick and the focus still scroll).
    void set_scroll_bar_enabled(bool enabled);
    // Off: the right stick leaves it alone (a screen that scrolls it by its own rule).
    void set_stick_enabled(bool enabled) { _stick_enabled = enabled; }
    ScrollBar* scroll_bar() const { return _bar; }
    // Scrolls the least that brings the control (a descendant) fully into view.
    void ensure_visible(const Control& control);

protected:
    Vector2 content_minimum_size() const override;
    // The bar takes room only when the content is taller than the container.
    bool minimum_size_follows_size() const override { return true; }
    void sort_children() override;
    bool gui_input(const InputEvent& event, Vector2 local) override;
    void process(double delta) override;

private:
    Control* content() const;
    bool bar_needed() const;

    Vector2 _scroll;
    bool _horizontal = false;
    Handle<Control> _last_focus;
    ScrollBar* _bar = nullptr;
    bool _bar_enabled = true;
    bool _stick_enabled = true;
    Connection _connection;
};

}  // namespace engine
