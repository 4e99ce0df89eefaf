#include "engine/media/ui/container.h"

namespace engine {

Container::Container(std::string name) : Control(std::move(name)) {
    set_mouse_filter(MouseFilter::PASS);
}

void Container::queue_sort() {
    set_size(size());
}

void Container::child_minimum_size_changed() {
    // Our own needs may have changed: the parent lays us out first, then we sort,
    // unless the parent's layout already placed the children with what they need now.
    const unsigned layouts = _layouts;
    minimum_size_changed();
    if (_layouts == layouts) sort_children();
}

std::vector<Control*> Container::visible_children() const {
    std::vector<Control*> out;
    for (size_t i = 0; i < child_count(); ++i) {
        auto* control = dynamic_cast<Control*>(child(i));
        if (control && control->visible() && !control->is_queued_for_deletion()) out.push_back(control);
    }
    return out;
}

}  // namespace engine
