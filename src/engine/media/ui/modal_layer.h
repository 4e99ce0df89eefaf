#pragma once
// Covers its parent and takes every pointer event that reaches it, so nothing
// beneath can be clicked or hovered; controller navigation stays inside the
// top-most shown modal layer. Put it where it draws above what it blocks
// (a later sibling, or on a higher canvas layer), with the popup as its child.

#include "engine/core/color.h"
#include "engine/media/ui/control.h"

namespace engine {

class ModalLayer : public Control {
public:
    static constexpr std::string_view GROUP = "ui_modal";

    explicit ModalLayer(Color dim = Color(0, 0, 0, 0.5f), std::string name = {});

    // A click outside every child (on the dimmed part).
    Signal<> outside_clicked;

protected:
    bool gui_input(const InputEvent& event, Vector2 local) override;
    void draw(DrawContext& context) override;
    void on_enter_tree() override;

private:
    Color _dim;
};

}  // namespace engine
