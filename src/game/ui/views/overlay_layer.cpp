/*
 * Finds or makes the overlay layer of the screen around a node and puts overlays into it. Opening
 * one first tells the tree's watchers, then climbs from the given node to its screen, and last
 * adds the overlay under the layer's root control. That climb stops at the group mark_screen puts
 * a screen in.
 */
#include "game/ui/views/overlay_layer.h"

#include <utility>

#include "engine/core/assert.h"
#include "engine/core/scene_tree.h"
#include "engine/media/renderer.h"
#include "engine/media/ui/control.h"

namespace game {

namespace {

// Debug builds: a screen drawing a layer of its own at or above the overlays would cover them.
void check_own_layers([[maybe_unused]] const engine::Node& node) {
#ifndef NDEBUG
    for (size_t i = 0; i < node.child_count(); ++i) {
        const engine::Node& child = *node.child(i);
        // Skipped together with its whole subtree, so an overlay's own layers are not held to the
        // limit.
        if (dynamic_cast<const OverlayLayer*>(&child)) continue;
        if (const auto* layer = dynamic_cast<const engine::CanvasLayer*>(&child)) {
            ENGINE_ASSERT(layer->layer() < OverlayLayer::LAYER,
                          "a screen's own drawing layer is at or above its overlays");
        }
        check_own_layers(child);
    }
#endif
}

}  // namespace

OverlayLayer::OverlayLayer() : engine::CanvasLayer(std::string(NAME), LAYER) {
    _root = emplace_child<engine::Control>("overlay_root");
    _root->set_mouse_filter(engine::Control::MouseFilter::IGNORE);
    _root->set_size(
        {static_cast<float>(engine::Renderer::LOGICAL_WIDTH), static_cast<float>(engine::Renderer::LOGICAL_HEIGHT)});
}

// Unmarked example: with root > A > B > node, `outermost` becomes node, B, then A, and stays A
// because the root has no parent. A lone node returns itself.
engine::Node& OverlayLayer::screen_of(engine::Node& node) {
    engine::Node* outermost = &node;
    for (engine::Node* at = &node; at; at = at->parent()) {
        if (at->is_in_group(SCREEN_GROUP)) return *at;
        // The tree's root is no screen; keep the node just under it.
        if (at->parent()) outermost = at;
    }
    return *outermost;
}

OverlayLayer& OverlayLayer::of(engine::Node& node) {
    engine::Node& screen = screen_of(node);
    // Looks at direct children only, which is where the layer gets added below, so a second call
    // finds the first one's layer.
    for (size_t i = 0; i < screen.child_count(); ++i) {
        if (auto* layer = dynamic_cast<OverlayLayer*>(screen.child(i))) return *layer;
    }
    return *screen.emplace_child<OverlayLayer>();
}

void mark_screen(engine::Node& screen) {
    screen.add_to_group(OverlayLayer::SCREEN_GROUP);
    check_own_layers(screen);
}

engine::Node* open_overlay_node(engine::Node& near, std::unique_ptr<engine::Node> overlay) {
    if (engine::SceneTree* tree = near.tree()) {
        tree->call_group(OverlayWatcher::GROUP, [](engine::Node& node) {
            if (auto* watcher = dynamic_cast<OverlayWatcher*>(&node)) watcher->overlay_opening();
        });
    }
    OverlayLayer& layer = OverlayLayer::of(near);
    // Checked again here because the screen may have gained layers since it was marked.
    if (engine::Node* screen = layer.parent()) check_own_layers(*screen);
    return layer.root().add_child(std::move(overlay));
}

}  // namespace game
