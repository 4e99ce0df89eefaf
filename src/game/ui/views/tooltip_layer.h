#pragma once
// The tooltip manager's drawing layer (above every overlay) and its presenter: frames
// every content in a panel with a progress bar, a key glyph and the
// controller's enable-cursor hint, builds the views of the headless contents,
// and runs the manager once a frame, also while the game is paused.
//
// A screen creates one TooltipLayer in its tree (services' TooltipManager and a
// TooltipAssets on the renderer), then opens tooltips with attach_tooltip
// (tooltip_attach.h) or through the manager.

#include <functional>
#include <memory>

#include "engine/media/canvas_layer.h"
#include "engine/media/input.h"
#include "engine/media/ui/control.h"
#include "game/data/text_mark.h"
#include "game/ui/tooltip_manager.h"
#include "game/ui/views/overlay_layer.h"

namespace game {

class TooltipAssets;

// A content that is a control already (a screen's own panel): the panel shows it as it is.
class ControlTooltip : public TooltipContent {
public:
    explicit ControlTooltip(std::unique_ptr<engine::Control> control_) : control(std::move(control_)) {}
    std::unique_ptr<engine::Control> control;
};

class TooltipLayer : public engine::CanvasLayer, private TooltipPresenter, public OverlayWatcher {
public:
    static constexpr engine::Vector2 SCREEN_SIZE{1920, 1080};
    static constexpr std::string_view HINT_TEXT = mark_text("Press {img} to use the cursor");

    // `input` gives the pointer; null: the manager's last known position.
    TooltipLayer(TooltipManager& manager, TooltipAssets& assets, const engine::Input* input);
    ~TooltipLayer() override;

    std::unique_ptr<TooltipPanel> open_panel(std::unique_ptr<TooltipContent> content, int draw_order) override;
    engine::Vector2 screen_size() const override { return SCREEN_SIZE; }

    // The view of a headless content (the panel's content holder takes it).
    std::unique_ptr<engine::Control> make_view(TooltipContent& content);
    TooltipManager& manager() { return _manager; }
    TooltipAssets& assets() { return _assets; }
    // The control the panels live in.
    engine::Control& root() { return *_root; }
    // The look of every panel; views are built with it before they join the tree.
    void set_theme(std::shared_ptr<engine::Theme> theme);
    const std::shared_ptr<engine::Theme>& theme() const { return _theme; }
    // The tooltips up belong to what the overlay covers: the button that opened it, a hero
    // of the replay. Those that others hold (the replay's) stay hidden until they close.
    void overlay_opening() override;

protected:
    void process(double delta) override;

private:
    TooltipManager& _manager;
    TooltipAssets& _assets;
    const engine::Input* _input;
    engine::Control* _root = nullptr;
    std::shared_ptr<engine::Theme> _theme;
};

}  // namespace game
