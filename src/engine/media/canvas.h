#pragma once
// Draws the canvas items of a node tree and routes input through them.
// Items are grouped by canvas layer (lower layer numbers first; items outside
// any layer form layer 0, drawn before the layers numbered 0), and within a
// layer sorted by z index, equal z keeping tree order. Hidden nodes hide their
// subtree. Input goes the opposite way: the item drawn last sees it first.
// An item may clip its descendants to a rectangle (on screen, the bounds of the
// transformed rectangle, within any clip above it). A whole frame leaves out
// what lies below an item that hides the entire screen (an opaque backdrop).

#include <cstddef>
#include <optional>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/handle.h"
#include "engine/core/image.h"
#include "engine/media/input_event.h"
#include "engine/media/transform_2d.h"

namespace engine {

class CanvasItem;
class InputMap;
class Node;
class Renderer;

class Canvas {
public:
    // Draws every visible canvas item under `root`.
    void draw(Node& root, Renderer& renderer);
    // Draws only the items [begin, end) of the drawing order (tests and tools check
    // with it that what takes a click is what is drawn on top).
    void draw_range(Node& root, Renderer& renderer, size_t begin, size_t end);
    // Draws only `only` and its subtree, exactly where and how draw(root) draws them
    // (for tests and tools that compare one control with the whole frame).
    void draw_only(Node& root, const Node& only, Renderer& renderer);
    // Offers the event to the visible items that can process, top-most first,
    // until one marks it handled; returns whether one did.
    // `map` gives the receivers the actions (RoutedEvent::is_action_pressed).
    bool dispatch(Node& root, const InputEvent& event, const InputMap* map = nullptr);
    // The visible items under `root` in drawing order (for tests and tools).
    std::vector<CanvasItem*> draw_order(Node& root);

private:
    struct Item {
        CanvasItem* item;
        Transform2D transform;  // local to the layer
        Color modulate;         // inherited and own tints together
        int z;
        std::optional<RectI> clip;  // screen rectangle the item is limited to
    };
    struct Layer {
        int number;
        Transform2D view;
        std::vector<Item> items;
    };

    void collect(Node& root);
    void draw_collected(Renderer& renderer, const Node* only, size_t begin, size_t end);
    // The index in drawing order of the last item that hides the whole screen (0 if none).
    size_t first_seen(const Renderer& renderer) const;
    void visit(Node& node, size_t layer, const Transform2D& parent, Color parent_modulate, int parent_z,
               std::optional<RectI> clip);

    std::vector<Layer> _layers;
};

}  // namespace engine
