#pragma once
// Where overlays open: the result screen, pause, pop-ups, panels and the
// full-game screen each go onto the overlay layer of the screen they cover,
// one canvas layer drawn above every layer of the screen's own. Input goes
// through the layers top-most first, so the control that takes a click is
// the one drawn on top there. Every opener uses open_overlay:
//
//     open_overlay(shop_scene, std::make_unique<PauseMenuView>(context));
//
// A screen is the node marked with mark_screen (the registry marks every
// scene it makes); without one, the overlay opens over the outermost node
// under the tree's root. Tooltips (TooltipManager::DRAWING_LAYER) and the
// fade of scene changes draw above the overlays; an opening overlay closes
// the tooltips that are up, which belong to what it covers.

#include <memory>
#include <string_view>

#include "engine/media/canvas_layer.h"

namespace engine {
class Control;
}

namespace game {

// Told when an overlay opens, before it is added (the tooltip layer).
class OverlayWatcher {
public:
    static constexpr std::string_view GROUP = "overlay_watchers";
    virtual ~OverlayWatcher() = default;
    virtual void overlay_opening() = 0;
};

class OverlayLayer : public engine::CanvasLayer {
public:
    static constexpr int LAYER = 500;
    static constexpr std::string_view NAME = "overlays";
    static constexpr std::string_view SCREEN_GROUP = "screen";

    OverlayLayer();

    // The whole screen's control that holds the overlays, so that they lay out
    // against the screen (it takes no input itself).
    engine::Control& root() { return *_root; }

    // The overlay layer of the screen that holds `node` (made on first use).
    static OverlayLayer& of(engine::Node& node);
    // The screen that holds `node`: its nearest marked ancestor (itself included),
    // else the outermost node under the root.
    static engine::Node& screen_of(engine::Node& node);

private:
    engine::Control* _root = nullptr;
};

// Marks a screen's own node, over which its overlays open. Debug builds check
// that none of its own drawing layers is at or above the overlay layer.
void mark_screen(engine::Node& screen);

// Opens an overlay over the screen that holds `near` (any node of it), above
// everything the screen draws itself; returns it.
engine::Node* open_overlay_node(engine::Node& near, std::unique_ptr<engine::Node> overlay);
template <typename T>
T* open_overlay(engine::Node& near, std::unique_ptr<T> overlay) {
    T* raw = overlay.get();
    open_overlay_node(near, std::unique_ptr<engine::Node>(std::move(overlay)));
    return raw;
}

}  // namespace game
