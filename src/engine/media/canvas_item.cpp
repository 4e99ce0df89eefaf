/*
 * Works out where an item lands by composing transforms up the tree: canvas item parents first,
 * then the view of the nearest layer.
 */
#include "engine/media/canvas_item.h"

#include "engine/media/canvas_layer.h"

namespace engine {

Transform2D CanvasItem::global_transform() const {
    Transform2D transform = local_transform();
    for (const Node* node = parent(); node; node = node->parent()) {
        const auto* item = dynamic_cast<const CanvasItem*>(node);
        if (!item) break;
        transform = item->local_transform() * transform;
    }
    return transform;
}

CanvasLayer* CanvasItem::canvas_layer() const {
    // Unlike global_transform(), this walk passes over plain nodes, so an item beneath one still
    // finds its layer.
    for (Node* node = parent(); node; node = node->parent()) {
        if (auto* layer = dynamic_cast<CanvasLayer*>(node)) return layer;
    }
    return nullptr;
}

Transform2D CanvasItem::screen_transform() const {
    CanvasLayer* layer = canvas_layer();
    return layer ? layer->view_transform() * global_transform() : global_transform();
}

}  // namespace engine
