#pragma once
// Covers its parent and takes every pointer event that reaches it, so nothing
// beneath can be clicked or hovered; controller navigation stays inside the
// top-most shown modal layer. Put it where it draws above what it blocks
// (a later sibling, or on a higher canvas layer), with the popup as its child.

#include <optional>

#include "engine/core/color.h"
#include "engine/media/texture.h"
#include "engine/media/ui/control.h"

namespace engine {

class ModalLayer : public Control {
public:
    static constexpr std::string_view GROUP = "ui_modal";

    explicit ModalLayer(Color dim = Color(0, 0, 0, 0.5f), std::string name = {});

    // The backdrop of an overlay: while the theme asks for blur, a blurred copy of what is drawn
    // below it shows under the dim colour. The copy is made when it is first drawn so, and again
    // each time the layer is shown.
    void set_backdrop(bool on) { _backdrop = on; }
    // Whether the last frame drew the blurred copy.
    bool shows_blur() const { return _blur_shown; }

    // A click outside every child (on the dimmed part).
    Signal<> outside_clicked;

protected:
    bool gui_input(const InputEvent& event, Vector2 local) override;
    // Once the blurred copy is made it is opaque: over the whole screen, nothing below shows.
    bool hides_screen(const Transform2D& to_screen, Color modulate, Vector2 screen) const override;
    void draw(DrawContext& context) override;
    void on_enter_tree() override;

private:
    void _capture(DrawContext& context);

    Color _dim;
    bool _backdrop = false;
    bool _blur_shown = false;
    std::optional<Texture> _blurred;
    Connection _shown;
};

}  // namespace engine
