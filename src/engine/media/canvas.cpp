#include "engine/media/canvas.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/media/canvas_item.h"
#include "engine/media/canvas_layer.h"
#include "engine/media/draw_context.h"
#include "engine/media/routed_event.h"

namespace engine {

void Canvas::collect(Node& root) {
    _layers.clear();
    _layers.push_back(Layer{0, {}, {}});
    visit(root, 0, {}, Color::white(), 0);
    std::stable_sort(_layers.begin(), _layers.end(), [](const Layer& a, const Layer& b) { return a.number < b.number; });
    for (auto& layer : _layers) {
        std::stable_sort(layer.items.begin(), layer.items.end(), [](const Item& a, const Item& b) { return a.z < b.z; });
    }
}

void Canvas::visit(Node& node, size_t layer, const Transform2D& parent, Color parent_modulate, int parent_z) {
    if (!node.visible()) return;
    if (auto* canvas_layer = dynamic_cast<CanvasLayer*>(&node)) {
        _layers.push_back(Layer{canvas_layer->layer(), canvas_layer->view_transform(), {}});
        size_t index = _layers.size() - 1;
        for (size_t i = 0; i < node.child_count(); ++i) visit(*node.child(i), index, {}, Color::white(), 0);
        return;
    }
    auto* item = dynamic_cast<CanvasItem*>(&node);
    if (!item) {
        // A plain node breaks the chain of transforms and tints, not the layer.
        for (size_t i = 0; i < node.child_count(); ++i) visit(*node.child(i), layer, {}, Color::white(), 0);
        return;
    }
    Transform2D transform = parent * item->local_transform();
    Color modulate = parent_modulate * item->modulate();
    int z = item->z_as_relative() ? parent_z + item->z_index() : item->z_index();
    _layers[layer].items.push_back(Item{item, transform, modulate * item->self_modulate(), z});
    for (size_t i = 0; i < node.child_count(); ++i) visit(*node.child(i), layer, transform, modulate, z);
}

void Canvas::draw(Node& root, Renderer& renderer) {
    collect(root);
    DrawContext context(renderer);
    for (const Layer& layer : _layers) {
        context.layer_transform = layer.view;
        for (const Item& item : layer.items) {
            context.transform = layer.view * item.transform;
            context.modulate = item.modulate;
            item.item->on_draw(context);
        }
    }
    renderer.flush();
}

bool Canvas::dispatch(Node& root, const InputEvent& event) {
    collect(root);
    // Handles, since an item may remove others while it handles the event.
    struct Target {
        Handle<Node> node;
        CanvasItem* item;
        Transform2D screen;
    };
    std::vector<Target> targets;
    for (auto layer = _layers.rbegin(); layer != _layers.rend(); ++layer) {
        for (auto it = layer->items.rbegin(); it != layer->items.rend(); ++it) {
            targets.push_back(Target{it->item->handle(), it->item, layer->view * it->transform});
        }
    }
    _layers.clear();
    RoutedEvent routed{event};
    for (const Target& target : targets) {
        // Gone, or taken out of the tree by an earlier receiver.
        if (!target.node || !root.is_ancestor_of(target.item)) continue;
        if (target.item->is_inside_tree() && !target.item->can_process()) continue;
        routed.screen_to_local = target.screen.inverse();
        target.item->on_input(routed);
        if (routed.handled) return true;
    }
    return false;
}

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
