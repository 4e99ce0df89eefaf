#pragma once
// The interface state of one scene tree: which control has the focus and
// which is hovered, the pointer capture of a held button, the stack of focus
// contexts, and controller navigation. Add one anywhere in the tree: it sits
// on a drawing layer above all others, so it sees every input event first.
//
// Controller and keyboard: the d-pad, the left stick and the arrow keys move
// the focus to the nearest control in that direction (fixed neighbours win);
// accept (A, Enter, Space) and back (B, Escape) go to the focused control
// first; the shoulder buttons switch the tabs of the tab container around the
// focus; the right stick scrolls. While a modal layer is shown, navigation
// stays inside the top-most one. When a controller is in use, the mouse
// pointer is moved onto the focused control.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/signal.h"
#include "engine/core/vector2.h"
#include "engine/media/canvas_layer.h"
#include "engine/media/input_event.h"

namespace engine {

class Control;
class Input;
struct RoutedEvent;

class Gui : public CanvasLayer {
public:
    static constexpr std::string_view GROUP = "ui_gui";
    static constexpr int LAYER = 1 << 30;
    // Stick travel that moves the focus once; it must come back below RELEASE to move again.
    static constexpr float STICK_PRESS = 0.5f;
    // A trigger moved beyond this switches tabs as the shoulder buttons do, once until it is let go.
    static constexpr float TRIGGER_PRESS = 0.75f;
    static constexpr float STICK_RELEASE = 0.3f;
    // Right-stick travel below this does not scroll.
    static constexpr float SCROLL_DEADZONE = 0.2f;

    enum class Direction { LEFT, UP, RIGHT, DOWN };

    // `input` (optional) tells whether a controller is in use, for moving the pointer.
    explicit Gui(Input* input = nullptr);
    ~Gui() override;

    // --- focus ---------------------------------------------------------------
    Control* focused() const { return _focus.get(); }
    // Moves the focus at once (null clears it); moves the pointer when a controller is in use.
    void set_focus(Control* control);
    // The nearest focusable control from the focused one in a direction (null: none).
    Control* find_neighbor(const Control& from, Direction direction) const;
    // Moves the focus as the d-pad does; false when there is nowhere to go.
    bool navigate(Direction direction);
    // Off while the controller drives a free cursor instead: the directions move no focus.
    void set_navigation_enabled(bool enabled) { _navigation_enabled = enabled; }
    bool navigation_enabled() const { return _navigation_enabled; }

    // --- focus contexts --------------------------------------------------------
    // Pushes a control whose screen takes the controller (a menu's first
    // button): focused at the end of the frame, popped by itself when it leaves the tree.
    void push_context(Control* control, bool move_pointer = true);
    // Removes it; the new top context, if any, gets the focus.
    void pop_context(Control* control);
    // Puts `replacement` where `control` is on the stack.
    void replace_context(Control* control, Control* replacement);
    size_t context_count() const { return _contexts.size(); }
    Control* top_context() const;
    // Focuses a control at the end of the frame, if it is still in the tree then.
    void focus_deferred(Control* control, bool move_pointer = true);

    // --- pointer -------------------------------------------------------------
    Control* hovered() const { return _hovered.get(); }
    void set_hovered(Control* control);
    // The first control under the pointer in this event takes the hover.
    void claim_hover(Control* control);
    // Sends pointer events to this control until the button is released.
    void capture_pointer(Control* control);
    Control* pointer_capture() const { return _capture.get(); }
    // Moves the pointer onto the centre of a control, when a controller is in use.
    void move_pointer_to(const Control& control);
    // How the pointer is moved (the game warps SDL's mouse); logical coordinates.
    std::function<void(Vector2)> warp_pointer;
    bool controller_in_use() const;
    // Focus frames show while the controller or the keyboard moves the focus,
    // not after mouse clicks (always, without an Input to ask).
    bool show_focus_frame() const;

    // Right stick, with the dead zone applied (0 inside it).
    Vector2 scroll_axis() const;
    // How fast the right stick scrolls, in pixels per second at full tilt.
    float stick_scroll_speed() const { return _stick_scroll_speed; }
    void set_stick_scroll_speed(float pixels_per_second) { _stick_scroll_speed = pixels_per_second; }

    // Whether input may reach the control: inside the top-most shown modal layer, if any.
    bool in_scope(const Control& control) const;

    // A control became hidden or left the tree: drop focus, hover and capture.
    void control_hidden(Control& control);

    // The back button or Escape, when the focused control did not use it.
    Signal<> back_pressed;
    Signal<Control*> focus_changed;

    // What the event means for navigation (exposed for tests and remapping).
    enum class Action { NONE, LEFT, UP, RIGHT, DOWN, ACCEPT, BACK, PREVIOUS_TAB, NEXT_TAB };
    static Action key_action(const KeyEvent& key);
    static Action button_action(const ControllerButtonEvent& button);

private:
    friend class GuiInputTap;
    void handle_first(RoutedEvent& event);
    bool handle_stick(const ControllerAxisEvent& axis);
    bool handle_trigger(const ControllerAxisEvent& axis);
    bool act(Action action);
    Node* scope_root() const;
    void collect_focusable(Node& node, std::vector<Control*>& out) const;

    Input* _input;
    Handle<Control> _focus;
    Handle<Control> _hovered;
    Handle<Control> _capture;
    bool _hover_claimed = false;
    bool _navigating_by_keys = false;
    struct Context {
        Handle<Control> control;
        Connection exit;  // pops the context when its control leaves the tree
    };
    Context make_context(Control* control);
    std::vector<Context> _contexts;
    float _stick_x = 0, _stick_y = 0;
    bool _stick_x_held = false, _stick_y_held = false;
    bool _left_trigger_held = false, _right_trigger_held = false;
    float _scroll_x = 0, _scroll_y = 0;
    bool _navigation_enabled = true;
    float _stick_scroll_speed = 1200;
};

}  // namespace engine
