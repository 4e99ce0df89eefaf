#pragma once
// Pages with a row of tab headers above them; one page shows at a time. The
// tab titles are the pages' names. Clicking a header or the shoulder buttons
// (through Gui) switch pages.

#include "engine/media/ui/container.h"

namespace engine {

class TabContainer : public Container {
public:
    explicit TabContainer(std::string name = {});

    int current_tab() const { return _current; }
    void set_current_tab(int tab);
    int tab_count() const { return static_cast<int>(pages().size()); }
    // Moves by `step` tabs, wrapping around; false when there is only one page.
    bool step_tab(int step);
    // Header rectangle of a tab (local coordinates).
    TextRect tab_rect(int tab) const;

    Signal<int> tab_changed;

protected:
    Vector2 content_minimum_size() const override;
    void sort_children() override;
    bool gui_input(const InputEvent& event, Vector2 local) override;
    void draw(DrawContext& context) override;

private:
    std::vector<Control*> pages() const;
    float header_height() const;

    int _current = 0;
};

}  // namespace engine
