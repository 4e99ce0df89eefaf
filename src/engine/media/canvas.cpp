/*
 * Flattens a node tree into layers of items, then draws them in order or offers them input in
 * reverse, so that what is drawn last is asked first. collect() rebuilds the list through the
 * recursive visit(), which resolves each item's transform, tint, z and clip, and then sorts it.
 * The list holds raw pointers into the tree, so each public entry point collects afresh before
 * reading it.
 */
#include "engine/media/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/node.h"
#include "engine/media/canvas_item.h"
#include "engine/media/canvas_layer.h"
#include "engine/media/draw_context.h"
#include "engine/media/renderer.h"
#include "engine/media/routed_event.h"

namespace engine {

namespace {

// The screen bounds of a local rectangle, cut to the clip above it.
RectI clip_on_screen(const Transform2D& to_screen, RectI local, std::optional<RectI> outer) {
    // Under a rotation any corner can be the outermost, so all four are transformed. The result is
    // the upright box around them, which can be larger than the rotated rectangle.
    Vector2 corners[4] = {to_screen.xform({float(local.x), float(local.y)}),
                          to_screen.xform({float(local.x + local.w), float(local.y)}),
                          to_screen.xform({float(local.x + local.w), float(local.y + local.h)}),
                          to_screen.xform({float(local.x), float(local.y + local.h)})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    int left = int(std::lround(x0)), top = int(std::lround(y0));
    int right = int(std::lround(x1)), bottom = int(std::lround(y1));
    if (outer) {
        left = std::max(left, outer->x);
        top = std::max(top, outer->y);
        right = std::min(right, outer->x + outer->w);
        bottom = std::min(bottom, outer->y + outer->h);
    }
    // Rectangles that do not overlap give a size of 0, never a negative one: left 50 and right 30
    // make width 0. Such a clip hides everything, whereas nullopt clips nothing.
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

// Right and bottom edges are outside: a clip at x 10 with width 20 holds 10 up to, but not
// including, 30.
bool clip_contains(const std::optional<RectI>& clip, Vector2 point) {
    return !clip ||
           (point.x >= clip->x && point.y >= clip->y && point.x < clip->x + clip->w && point.y < clip->y + clip->h);
}

}  // namespace

void Canvas::collect(Node& root) {
    _layers.clear();
    // Layer 0 takes the items that are under no CanvasLayer. Being first, it stays below other
    // layers numbered 0, as the sort is stable.
    _layers.push_back(Layer{0, {}, {}});
    visit(root, 0, {}, Color::white(), 0, std::nullopt);
    // Sorting has to wait until the visit is over, because visit() addresses layers by their
    // index.
    std::stable_sort(_layers.begin(), _layers.end(),
                     [](const Layer& a, const Layer& b) { return a.number < b.number; });
    for (auto& layer : _layers) {
        std::stable_sort(layer.items.begin(), layer.items.end(),
                         [](const Item& a, const Item& b) { return a.z < b.z; });
    }
}

// Adds a parent before its children and siblings in order, so at equal z later nodes are drawn on
// top. An invisible node drops its whole subtree.
void Canvas::visit(Node& node, size_t layer, const Transform2D& parent, Color parent_modulate, int parent_z,
                   std::optional<RectI> clip) {
    if (!node.visible()) return;
    if (auto* canvas_layer = dynamic_cast<CanvasLayer*>(&node)) {
        _layers.push_back(Layer{canvas_layer->layer(), canvas_layer->view_transform(), {}});
        // An index, because a nested CanvasLayer appends to _layers and may move its elements. The
        // children start without any inherited transform, tint, z or clip.
        size_t index = _layers.size() - 1;
        for (size_t i = 0; i < node.child_count(); ++i)
            visit(*node.child(i), index, {}, Color::white(), 0, std::nullopt);
        return;
    }
    auto* item = dynamic_cast<CanvasItem*>(&node);
    if (!item) {
        // A plain node breaks the chain of transforms and tints, not the layer.
        for (size_t i = 0; i < node.child_count(); ++i) visit(*node.child(i), layer, {}, Color::white(), 0, clip);
        return;
    }
    Transform2D transform = parent * item->local_transform();
    Color modulate = parent_modulate * item->modulate();
    // Under a parent at z 2, a z_index of -1 gives 1 when relative and -1 when absolute.
    int z = item->z_as_relative() ? parent_z + item->z_index() : item->z_index();
    // self_modulate tints this item alone; the children receive `modulate` without it. The item
    // also keeps the outer clip, since its own rectangle cuts only its children.
    _layers[layer].items.push_back(Item{item, transform, modulate * item->self_modulate(), z, clip});
    std::optional<RectI> inner = clip;
    if (auto own = item->clip_children_rect()) inner = clip_on_screen(_layers[layer].view * transform, *own, clip);
    for (size_t i = 0; i < node.child_count(); ++i) visit(*node.child(i), layer, transform, modulate, z, inner);
}

void Canvas::draw(Node& root, Renderer& renderer) {
    draw_range(root, renderer, 0, SIZE_MAX);
}

void Canvas::draw_range(Node& root, Renderer& renderer, size_t begin, size_t end) {
    collect(root);
    draw_collected(renderer, nullptr, begin, end);
}

void Canvas::draw_only(Node& root, const Node& only, Renderer& renderer) {
    collect(root);
    draw_collected(renderer, &only, 0, SIZE_MAX);
}

// `begin` and `end` (exclusive) count items across all layers in draw order. An item that is
// skipped still takes up its index, so the numbers do not depend on clips or on `only`.
void Canvas::draw_collected(Renderer& renderer, const Node* only, size_t begin, size_t end) {
    // A whole frame starts at the last item that hides the screen: what lies below it would be
    // drawn over entirely, and costs the graphics driver work and memory for nothing.
    if (!only && begin == 0 && end == SIZE_MAX) begin = first_seen(renderer);
    DrawContext context(renderer);
    std::optional<RectI> current_clip;
    size_t drawn = 0;
    for (const Layer& layer : _layers) {
        context.layer_transform = layer.view;
        for (const Item& item : layer.items) {
            const size_t index = drawn++;
            if (index < begin || index >= end) continue;
            // current_clip mirrors what the renderer was last told, so it is called only on a
            // change. Starting from nullopt assumes no clip on entry, and the reset after the
            // loops leaves it that way.
            if (item.clip != current_clip) {
                renderer.set_clip(item.clip);
                current_clip = item.clip;
            }
            if (item.clip && item.clip->empty()) continue;
            // Keeps `only` and its descendants, each with the transform, tint and clip it has in
            // the full picture.
            if (only && item.item != only && !only->is_ancestor_of(item.item)) continue;
            context.transform = layer.view * item.transform;
            context.modulate = item.modulate;
            item.item->on_draw(context);
        }
    }
    if (current_clip) renderer.set_clip(std::nullopt);
    renderer.flush();
}

// Gives the index of the last covering item, counted as in draw_collected(): with covers at 3 and
// 7 it is 7. Without any it is 0, so nothing is skipped. A clipped item does not qualify, as it
// may leave part of the screen open.
size_t Canvas::first_seen(const Renderer& renderer) const {
    const Vector2 screen{static_cast<float>(renderer.logical_width()), static_cast<float>(renderer.logical_height())};
    size_t first = 0;
    size_t index = 0;
    for (const Layer& layer : _layers) {
        for (const Item& item : layer.items) {
            if (!item.clip && item.item->hides_screen(layer.view * item.transform, item.modulate, screen))
                first = index;
            ++index;
        }
    }
    return first;
}

// Offers the event to items from the topmost down and returns true as soon as one marks it
// handled.
bool Canvas::dispatch(Node& root, const InputEvent& event, const InputMap* map) {
    collect(root);
    // Handles, since an item may remove others while it handles the event.
    struct Target {
        Handle<Node> node;
        CanvasItem* item;
        Transform2D screen;
        std::optional<RectI> clip;
    };
    std::vector<Target> targets;
    for (auto layer = _layers.rbegin(); layer != _layers.rend(); ++layer) {
        for (auto it = layer->items.rbegin(); it != layer->items.rend(); ++it) {
            targets.push_back(Target{it->item->handle(), it->item, layer->view * it->transform, it->clip});
        }
    }
    // The loop below reads only the local targets, so a handler that makes this canvas collect
    // again does not disturb it.
    _layers.clear();
    RoutedEvent routed{event};
    routed.map = map;
    std::optional<Vector2> pointer = routed.screen_position();
    for (const Target& target : targets) {
        // Pointer events outside a clipping ancestor do not reach what it hides.
        if (pointer && !clip_contains(target.clip, *pointer)) continue;
        // Gone, or taken out of the tree by an earlier receiver.
        if (!target.node || !root.is_ancestor_of(target.item)) continue;
        // can_process() is asked only of items inside a tree, so a detached root can still receive
        // input.
        if (target.item->is_inside_tree() && !target.item->can_process()) continue;
        // The one routed event is reused, with its mapping to local coordinates replaced for each
        // receiver.
        routed.screen_to_local = target.screen.inverse();
        target.item->on_input(routed);
        if (routed.handled) return true;
    }
    return false;
}

// Positions in the result are the indices that draw_range() takes, as long as the tree does not
// change in between.
std::vector<CanvasItem*> Canvas::draw_order(Node& root) {
    collect(root);
    std::vector<CanvasItem*> order;
    for (const Layer& layer : _layers) {
        for (const Item& item : layer.items) order.push_back(item.item);
    }
    _layers.clear();
    return order;
}

}  // namespace engine
