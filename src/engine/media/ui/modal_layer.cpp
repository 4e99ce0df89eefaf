#include "engine/media/ui/modal_layer.h"

#include "engine/media/draw_context.h"

namespace engine {

ModalLayer::ModalLayer(Color dim, std::string name) : Control(std::move(name)), _dim(dim) {
    add_to_group(GROUP);
    set_mouse_filter(MouseFilter::STOP);
}

void ModalLayer::on_enter_tree() {
    Control::on_enter_tree();
    if (!uses_anchors() && parent_control()) set_full_rect();
}

bool ModalLayer::gui_input(const InputEvent& event, Vector2 local) {
    (void)local;
    if (const auto* button = std::get_if<MouseButtonEvent>(&event); button && button->pressed) {
        outside_clicked.emit();
    }
    return true;
}

void ModalLayer::draw(DrawContext& context) {
    if (_dim.a > 0) context.draw_rect({}, size(), _dim);
}

}  // namespace engine
