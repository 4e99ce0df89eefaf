#pragma once
// A node that draws: colour modulation (inherited by children) and its own
// tint, a draw order, and hooks for drawing and input. Node2D adds a
// transform; interface controls derive from it too.

#include <optional>
#include <string>

#include "engine/core/color.h"
#include "engine/core/image.h"
#include "engine/core/node.h"
#include "engine/media/transform_2d.h"

namespace engine {

class CanvasLayer;
class DrawContext;
struct RoutedEvent;

class CanvasItem : public Node {
public:
    explicit CanvasItem(std::string name = {}) : Node(std::move(name)) {}

    // Tint of this item and everything below it; channels above 1 brighten (flashes).
    Color modulate() const { return _modulate; }
    void set_modulate(Color color) { _modulate = color; }
    // Tint of this item alone.
    Color self_modulate() const { return _self_modulate; }
    void set_self_modulate(Color color) { _self_modulate = color; }

    // Higher draws later (on top) within a layer; equal values keep tree order.
    int z_index() const { return _z_index; }
    void set_z_index(int z) { _z_index = z; }
    // Whether z_index adds to the parent's (the default) or stands alone.
    bool z_as_relative() const { return _z_as_relative; }
    void set_z_as_relative(bool relative) { _z_as_relative = relative; }

    // A rectangle in local coordinates outside which the items below this one
    // neither draw nor take pointer events (scroll areas); none by default.
    virtual std::optional<RectI> clip_children_rect() const { return std::nullopt; }

    // Transform relative to the parent item; identity unless a subclass has one.
    virtual Transform2D local_transform() const { return {}; }
    // Up to the enclosing canvas layer (parents that are not canvas items break the chain).
    Transform2D global_transform() const;
    // To the screen: the global transform under the layer's transform and camera.
    Transform2D screen_transform() const;
    // The canvas layer this item draws on; null for the default layer.
    CanvasLayer* canvas_layer() const;

protected:
    friend class Canvas;
    // Draws the item in local coordinates; the context already carries the transform and tint.
    virtual void on_draw(DrawContext& context) { (void)context; }
    // An input event reaching this item, top-most items first.
    virtual void on_input(RoutedEvent& event) { (void)event; }
    // Whether this item, drawn with the given transform to the screen and tint, hides every pixel
    // of a screen of the given size, so that nothing drawn before it would be seen.
    virtual bool hides_screen(const Transform2D& to_screen, Color modulate, Vector2 screen) const {
        (void)to_screen;
        (void)modulate;
        (void)screen;
        return false;
    }

private:
    Color _modulate = Color::white();
    Color _self_modulate = Color::white();
    int _z_index = 0;
    bool _z_as_relative = true;
};

}  // namespace engine
