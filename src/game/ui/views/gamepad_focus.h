#pragma once
// The controller rules on the window and the interface kit: focus contexts
// on the Gui's stack, the mouse cursor warped (only while the window has the
// input focus) and the controller's accept turned into a left click of the
// game's own device. The mode follows into Input, so the Gui moves the
// pointer onto the focus exactly while the controller is in use.

#include <functional>

#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "engine/media/input.h"
#include "engine/media/input_event.h"
#include "engine/media/ui/control.h"
#include "engine/media/ui/gui.h"
#include "game/run/gamepad_controls.h"

namespace game {

class GamepadFocus : public engine::Node, public GamepadControls::Host {
public:
    struct Wiring {
        engine::Gui* gui = nullptr;
        engine::Input* input = nullptr;
        // Queues an event of the game's own for the next frame (the main loop's push_event).
        std::function<void(engine::InputEvent)> inject;
        // Puts the system cursor at a point in the interface's pixels.
        std::function<void(engine::Vector2)> warp;
        std::function<bool()> window_has_focus;
        std::function<engine::Vector2()> mouse_position;
    };

    GamepadFocus(GamepadControls& controls, Wiring wiring);
    ~GamepadFocus() override;

    // --- what screens and popups call -----------------------------------------
    // Clears the ignore switch, pushes the control and focuses it at the end of the
    // frame; it pops itself when it leaves the tree.
    GamepadControls& controls() const { return _controls; }
    void push_context(engine::Control* control, bool move_mouse = true);
    void pop_context(engine::Control* control);
    void replace_context(engine::Control* control, engine::Control* replacement);
    // Focuses at the end of the frame, if the control is in the tree by then.
    void focus_node(engine::Control* control, bool move_mouse = true);
    // Nothing while the mouse is in use; otherwise the cursor goes to the control's centre.
    void move_cursor_to_node(const engine::Control& control);

    // Every input event of the frame, before the controls see it (the main loop's event_received).
    void handle(const engine::InputEvent& event);
    static GamepadControls::Event describe(const engine::InputEvent& event);

    // --- GamepadControls::Host -------------------------------------------------
    size_t context_count() const override;
    void focus_last_context(bool move_cursor) override;
    bool has_focused_control() const override;
    void move_cursor_to_focused_control() override;
    engine::Vector2 cursor_position() const override;
    void warp_cursor(engine::Vector2 position) override;
    engine::Vector2 left_stick() const override;
    void inject_left_click(engine::Vector2 position, bool pressed) override;

protected:
    void process(double delta) override;

private:
    GamepadControls& _controls;
    Wiring _wiring;
    engine::Connection _mode;
};

}  // namespace game
