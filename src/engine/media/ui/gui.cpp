/*
 * Turns input events into focus, hover and pointer capture for the controls of one tree. The input
 * tap hands each event to handle_first(), which serves a capturing control first, leaves other
 * pointer events to the controls under the pointer, and offers keys, text and buttons to the
 * focused control before reading them as navigation. Keys, buttons, sticks and triggers meet in
 * act(), which moves the focus, steps a tab or emits back_pressed. Contexts ask for the focus
 * through a deferred call, and every focus change ends in set_focus(), the one place that writes
 * _focus.
 */
#include "engine/media/ui/gui.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/scene_tree.h"
#include "engine/media/canvas_item.h"
#include "engine/media/input.h"
#include "engine/media/routed_event.h"
#include "engine/media/ui/control.h"
#include "engine/media/ui/modal_layer.h"
#include "engine/media/ui/tab_container.h"

namespace engine {

// Sits on the Gui's layer, so it is the first item to see each event.
class GuiInputTap : public CanvasItem {
public:
    explicit GuiInputTap(Gui& gui) : CanvasItem("input_tap"), _gui(gui) {}

protected:
    void on_input(RoutedEvent& event) override { _gui.handle_first(event); }

private:
    Gui& _gui;
};

Gui::Gui(Input* input) : CanvasLayer("gui", LAYER), _input(input) {
    add_to_group(GROUP);
    // The interface has to keep taking input while the tree is paused, for example in a pause
    // menu.
    set_pause_mode(PauseMode::ALWAYS);
    // Above whatever else is put on this layer (popups), so it still sees every event first.
    auto* tap = emplace_child<GuiInputTap>(*this);
    // An absolute index, so the maximum below is not added to a parent's index.
    tap->set_z_as_relative(false);
    tap->set_z_index(std::numeric_limits<int>::max());
}

// Pointer motion alone does not end key navigation: _navigating_by_keys is cleared only by a mouse
// button event that was not injected.
bool Gui::show_focus_frame() const {
    return !_input || !_input->mouse_is_active() || _navigating_by_keys;
}

Gui::~Gui() = default;

bool Gui::controller_in_use() const {
    return _input && !_input->mouse_is_active();
}

// _focus changes before anyone is told, so a handler that asks focused() already sees the new
// control. The old control hears of it before the new one, and focus_changed comes last, also when
// the focus is cleared. Setting the same control again emits nothing.
void Gui::set_focus(Control* control) {
    Control* old = _focus.get();
    if (old == control) return;
    _focus = Handle<Control>(control);
    if (old) {
        old->focus_changed();
        old->focus_exited.emit();
    }
    if (control) {
        control->focus_changed();
        control->focus_entered.emit();
        move_pointer_to(*control);
    }
    focus_changed.emit(control);
}

void Gui::move_pointer_to(const Control& control) {
    if (!controller_in_use() || !warp_pointer) return;
    warp_pointer(control.screen_center());
}

// Searches from the latest push down and passes over entries whose control is gone.
Control* Gui::top_context() const {
    for (auto it = _contexts.rbegin(); it != _contexts.rend(); ++it) {
        if (Control* c = it->control.get()) return c;
    }
    return nullptr;
}

Gui::Context Gui::make_context(Control* control) {
    Handle<Control> handle(control);
    Context context{handle, {}};
    // The callback holds a handle instead of the raw pointer, so it does nothing once the control
    // can no longer be reached.
    context.exit = control->tree_exiting.connect([this, handle] {
        if (Control* c = handle.get()) pop_context(c);
    });
    return context;
}

void Gui::push_context(Control* control, bool move_pointer) {
    if (!control) return;
    _contexts.push_back(make_context(control));
    focus_deferred(control, move_pointer);
}

// The entry may lie anywhere in the stack. Whatever is on top afterwards gets the focus, even if
// it was on top before; when the stack becomes empty, the focus stays as it is.
void Gui::pop_context(Control* control) {
    auto it =
        std::find_if(_contexts.begin(), _contexts.end(), [&](const Context& c) { return c.control.get() == control; });
    if (it == _contexts.end()) return;
    _contexts.erase(it);
    if (Control* top = top_context()) focus_deferred(top, true);
}

// The replacement keeps the old entry's position, so contexts above it still come first. This
// moves no focus; a caller that wants it moved must ask for it.
void Gui::replace_context(Control* control, Control* replacement) {
    if (!replacement) return;
    for (Context& c : _contexts) {
        if (c.control.get() == control) {
            c = make_context(replacement);
            return;
        }
    }
}

void Gui::focus_deferred(Control* control, bool move_pointer) {
    if (!control || !control->is_inside_tree()) return;
    Handle<Control> handle(control);
    call_deferred([this, handle, move_pointer] {
        Control* c = handle.get();
        // Checked a second time because the control may have left the tree between the request and
        // this call.
        if (!c || !c->is_inside_tree()) return;
        if (move_pointer) {
            set_focus(c);
        } else {
            // Focus without moving the pointer: hide the controller for a moment.
            Input* input = _input;
            // Without an Input, controller_in_use() is false and move_pointer_to() returns early.
            // The handlers that set_focus() runs also see the Gui in this state, so _input must be
            // put back right after it.
            _input = nullptr;
            set_focus(c);
            _input = input;
        }
    });
}

void Gui::set_hovered(Control* control) {
    Control* old = _hovered.get();
    if (old == control) return;
    _hovered = Handle<Control>(control);
    if (old) old->set_hovered(false);
    if (control) control->set_hovered(true);
}

// One claim per event: handle_first() resets the flag, the first caller takes the hover, and later
// calls during the same event change nothing.
void Gui::claim_hover(Control* control) {
    if (_hover_claimed) return;
    _hover_claimed = true;
    set_hovered(control);
}

void Gui::capture_pointer(Control* control) {
    _capture = Handle<Control>(control);
}

// Covers the control's descendants too, since hiding a panel also hides a focused button inside
// it. Focus and hover go through their setters so that the controls are told; the capture is
// simply dropped.
void Gui::control_hidden(Control& control) {
    auto inside = [&](Control* c) { return c && (c == &control || control.is_ancestor_of(c)); };
    if (inside(_focus.get())) set_focus(nullptr);
    if (inside(_hovered.get())) set_hovered(nullptr);
    if (inside(_capture.get())) _capture = {};
}

// Values outside the dead zone are passed on without rescaling: 0.19 becomes 0, while 0.25 stays
// 0.25.
Vector2 Gui::scroll_axis() const {
    auto dead = [](float v) { return std::fabs(v) < SCROLL_DEADZONE ? 0.0f : v; };
    return {dead(_scroll_x), dead(_scroll_y)};
}

Gui::Action Gui::key_action(const KeyEvent& key) {
    switch (key.key) {
        case SDLK_LEFT: return Action::LEFT;
        case SDLK_RIGHT: return Action::RIGHT;
        case SDLK_UP: return Action::UP;
        case SDLK_DOWN: return Action::DOWN;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
        case SDLK_SPACE: return Action::ACCEPT;
        case SDLK_ESCAPE: return Action::BACK;
        default: return Action::NONE;
    }
}

// The triggers are absent here because they arrive as axis events; handle_trigger() maps them to
// the same tab actions.
Gui::Action Gui::button_action(const ControllerButtonEvent& button) {
    switch (button.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Action::LEFT;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Action::RIGHT;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return Action::UP;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Action::DOWN;
        case SDL_CONTROLLER_BUTTON_A: return Action::ACCEPT;
        case SDL_CONTROLLER_BUTTON_B: return Action::BACK;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return Action::PREVIOUS_TAB;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return Action::NEXT_TAB;
        default: return Action::NONE;
    }
}

void Gui::handle_first(RoutedEvent& event) {
    // Must come before any return below, or a claim from the previous event would block the hover
    // for this one.
    _hover_claimed = false;
    const InputEvent& e = event.event;
    // An injected button event does not count as the player taking up the mouse, so it leaves key
    // navigation on.
    if (const auto* button = std::get_if<MouseButtonEvent>(&e); button && button->device != INJECTED_DEVICE) {
        _navigating_by_keys = false;
    }
    // A held button keeps the pointer's events for the control it pressed.
    if (Control* captured = _capture.get(); captured && event.screen_position()) {
        bool release = false;
        // Whichever button goes up ends the capture. Pointer events other than motion and release
        // fall through to the usual routing.
        if (const auto* button = std::get_if<MouseButtonEvent>(&e)) release = !button->pressed;
        if (std::holds_alternative<MouseMotionEvent>(e) || release) {
            Vector2 local = captured->screen_transform().inverse().xform(*event.screen_position());
            captured->gui_input(e, local);
            // Cleared only after gui_input(), so the control is still pointer_capture() while it
            // handles the release.
            if (release) _capture = {};
            if (std::holds_alternative<MouseMotionEvent>(e)) {
                // Hover still follows the pointer for the captured control.
                if (captured->has_point(local))
                    claim_hover(captured);
                else if (_hovered.get() == captured)
                    set_hovered(nullptr);
            }
            event.set_handled();
            return;
        }
    }
    // A control inside a clipping area hears nothing once the pointer has left the area: it loses
    // the hover here, when the pointer is no longer over it.
    if (Control* hovered = _hovered.get(); hovered && std::holds_alternative<MouseMotionEvent>(e) &&
                                           event.screen_position() &&
                                           !hovered->screen_rect().contains(*event.screen_position()))
        set_hovered(nullptr);
    if (event.screen_position()) return;  // pointer events go to the controls under it

    if (const auto* axis = std::get_if<ControllerAxisEvent>(&e)) {
        // The right stick is only recorded here and read later through scroll_axis(); the event
        // stays unhandled.
        if (axis->axis == SDL_CONTROLLER_AXIS_RIGHTX) _scroll_x = axis->value;
        if (axis->axis == SDL_CONTROLLER_AXIS_RIGHTY) _scroll_y = axis->value;
        if (axis->axis == SDL_CONTROLLER_AXIS_LEFTX || axis->axis == SDL_CONTROLLER_AXIS_LEFTY) {
            if (handle_stick(*axis)) event.set_handled();
        }
        if (axis->axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis->axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
            if (handle_trigger(*axis)) event.set_handled();
        }
        // Axis events stop here and are not offered to the focused control.
        return;
    }
    Control* focus = _focus.get();
    // A control can become invisible while it holds the focus; it must lose it before this event
    // is offered to it.
    if (focus && !focus->is_visible_in_tree()) {
        set_focus(nullptr);
        focus = nullptr;
    }
    // The focused control sees keys, text and buttons first.
    bool is_key = std::holds_alternative<KeyEvent>(e);
    bool is_button = std::holds_alternative<ControllerButtonEvent>(e);
    bool is_text = std::holds_alternative<TextInputEvent>(e);
    if (!is_key && !is_button && !is_text) return;
    // These events have no position, so the local point passed along is zero.
    if (focus && focus->gui_input(e, {})) {
        event.set_handled();
        return;
    }
    if (is_text) return;
    Action action = Action::NONE;
    if (const auto* key = std::get_if<KeyEvent>(&e)) {
        // Releases reach the focused control above but never navigate, so a press and its release
        // make one move.
        if (!key->pressed) return;
        action = key_action(*key);
        // Escape leaves the flag alone, so closing something by key does not bring up focus
        // frames.
        if (action != Action::NONE && action != Action::BACK) _navigating_by_keys = true;
    } else {
        const auto& button = std::get<ControllerButtonEvent>(e);
        if (!button.pressed) return;
        action = button_action(button);
        // A controller button with nothing focused wakes the top context.
        if (!focus && action != Action::NONE && action != Action::BACK) {
            if (Control* top = top_context(); top && top->is_visible_in_tree()) {
                // The press is used up by waking: a d-pad press here focuses the top context and
                // moves no further.
                set_focus(top);
                event.set_handled();
                return;
            }
        }
    }
    // Back and accept make act() return false, so those events travel on to other nodes.
    if (act(action)) event.set_handled();
}

// Fires once per pull: 0.8 switches the tab, a further 0.9 does nothing, and 0.7 arms the trigger
// again. The pull counts as used even when there was no tab to switch.
bool Gui::handle_trigger(const ControllerAxisEvent& axis) {
    const bool left = axis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT;
    bool& held = left ? _left_trigger_held : _right_trigger_held;
    if (axis.value <= TRIGGER_PRESS) {
        held = false;
        return false;
    }
    if (held) return false;
    held = true;
    return act(left ? Action::PREVIOUS_TAB : Action::NEXT_TAB);
}

bool Gui::handle_stick(const ControllerAxisEvent& axis) {
    bool horizontal = axis.axis == SDL_CONTROLLER_AXIS_LEFTX;
    float& value = horizontal ? _stick_x : _stick_y;
    bool& held = horizontal ? _stick_x_held : _stick_y_held;
    value = axis.value;
    if (held) {
        if (std::fabs(value) < STICK_RELEASE) held = false;
        return false;
    }
    if (std::fabs(value) < STICK_PRESS) return false;
    // Set before the focus is looked at, so the push that wakes the top context does not also move
    // away from it.
    held = true;
    if (!_focus.get()) {
        if (Control* top = top_context(); top && top->is_visible_in_tree()) {
            set_focus(top);
            return true;
        }
        return false;
    }
    Action action = horizontal ? (value < 0 ? Action::LEFT : Action::RIGHT) : (value < 0 ? Action::UP : Action::DOWN);
    return act(action);
}

bool Gui::act(Action action) {
    switch (action) {
        case Action::LEFT: return navigate(Direction::LEFT);
        case Action::RIGHT: return navigate(Direction::RIGHT);
        case Action::UP: return navigate(Direction::UP);
        case Action::DOWN: return navigate(Direction::DOWN);
        // Returns false even when a listener reacted, which leaves the event unhandled.
        case Action::BACK: back_pressed.emit(); return false;
        case Action::PREVIOUS_TAB:
        case Action::NEXT_TAB: {
            // Starts at the focused control, or at the top context without one, and climbs to the
            // nearest enclosing tab container. That container alone decides the result; outer ones
            // are not tried if it cannot step.
            Node* from = _focus.get() ? static_cast<Node*>(_focus.get()) : static_cast<Node*>(top_context());
            for (Node* node = from; node; node = node->parent()) {
                if (auto* tabs = dynamic_cast<TabContainer*>(node)) {
                    return tabs->step_tab(action == Action::NEXT_TAB ? 1 : -1);
                }
            }
            return false;
        }
        // Accept ends here: it takes effect only in the focused control's gui_input(), which has
        // already declined the event.
        default: return false;
    }
}

Node* Gui::scope_root() const {
    if (!tree()) return nullptr;
    // The last shown modal layer in drawing order holds the navigation.
    Node* scope = &tree()->root();
    for (Node* node : tree()->nodes_in_group(ModalLayer::GROUP)) {
        if (node->is_visible_in_tree()) scope = node;
    }
    return scope;
}

// Walks depth first with parents before children, so the first entry is the first in tree order.
// An invisible node cuts off its whole subtree, while a control that cannot take the focus is left
// out but its children are still searched.
void Gui::collect_focusable(Node& node, std::vector<Control*>& out) const {
    if (!node.visible()) return;
    if (auto* control = dynamic_cast<Control*>(&node); control && control->can_take_focus()) out.push_back(control);
    for (size_t i = 0; i < node.child_count(); ++i) collect_focusable(*node.child(i), out);
}

bool Gui::in_scope(const Control& control) const {
    Node* scope = scope_root();
    return scope && (scope == &control || scope->is_ancestor_of(&control));
}

Control* Gui::find_neighbor(const Control& from, Direction direction) const {
    Control::Side side = direction == Direction::LEFT    ? Control::Side::LEFT
                         : direction == Direction::RIGHT ? Control::Side::RIGHT
                         : direction == Direction::UP    ? Control::Side::TOP
                                                         : Control::Side::BOTTOM;
    // A fixed neighbour that cannot take the focus is passed over, and the search by position
    // decides instead.
    if (Control* fixed = from.focus_neighbor(side); fixed && fixed->can_take_focus()) return fixed;
    Node* scope = scope_root();
    if (!scope) return nullptr;
    std::vector<Control*> candidates;
    collect_focusable(*scope, candidates);
    Vector2 dir = direction == Direction::LEFT    ? Vector2{-1, 0}
                  : direction == Direction::RIGHT ? Vector2{1, 0}
                  : direction == Direction::UP    ? Vector2{0, -1}
                                                  : Vector2{0, 1};
    TextRect origin = from.screen_rect();
    Vector2 centre = origin.position + origin.size / 2;
    Control* best = nullptr;
    float best_score = std::numeric_limits<float>::max();
    for (Control* candidate : candidates) {
        if (candidate == &from) continue;
        TextRect r = candidate->screen_rect();
        Vector2 delta = (r.position + r.size / 2) - centre;
        float along = delta.dot(dir);
        // As dir has length 1, along and across are distances in pixels. Going right, a control at
        // (100, 30) from the centre has along 100 and across 30, scoring 160; one at (60, 60)
        // scores 180, so the farther but straighter one wins.
        float across = std::fabs(delta.x * dir.y - delta.y * dir.x);
        // Only what lies ahead, within a cone of about 63 degrees either side.
        if (along <= 0.5f || across > along * 2) continue;
        // Straight ahead wins over nearer but off to the side.
        float score = along + across * 2;
        // On equal scores the control earlier in tree order stays chosen.
        if (score < best_score) {
            best_score = score;
            best = candidate;
        }
    }
    return best;
}

bool Gui::navigate(Direction direction) {
    if (!_navigation_enabled) return false;
    Control* focus = _focus.get();
    // In this branch the direction is not used: the press only brings the focus into the scope,
    // and the next one moves it.
    if (!focus || !in_scope(*focus)) {
        // Outside the modal that holds the navigation: enter it at its top context or first control.
        Node* scope = scope_root();
        if (!scope) return false;
        std::vector<Control*> candidates;
        collect_focusable(*scope, candidates);
        Control* top = top_context();
        Control* target = top && in_scope(*top) && top->can_take_focus() ? top
                          : candidates.empty()                           ? nullptr
                                                                         : candidates.front();
        if (!target) return false;
        set_focus(target);
        return true;
    }
    Control* next = find_neighbor(*focus, direction);
    if (!next) return false;
    set_focus(next);
    return true;
}

}  // namespace engine
