#pragma once
// A control that places its children itself: containers lay out again when a
// child's minimum size or visibility changes, and their own minimum size
// follows from their children's. Hidden children take no room.

#include <vector>

#include "engine/media/ui/control.h"

namespace engine {

class Container : public Control {
public:
    explicit Container(std::string name = {});

    // Lays the children out again now.
    void queue_sort();

protected:
    void child_minimum_size_changed() override;
    void layout_children() override {
        ++_layouts;
        sort_children();
    }
    // Places the visible child controls within the current size.
    virtual void sort_children() = 0;
    std::vector<Control*> visible_children() const;

private:
    // Layouts from a resize, so that a change laid out from above is not sorted again here.
    unsigned _layouts = 0;
};

}  // namespace engine
