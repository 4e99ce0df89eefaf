#pragma once
// Lets the whole game be played with a controller although every screen is
// built for the mouse. In menus and popups a screen pushes a focus context
// and the controller moves the focus; everywhere else the left stick moves
// the mouse cursor and accept clicks where it stands. It also tells whether
// the player is using the mouse or the controller, and shows or hides the
// controller button glyphs to match. The focus itself and the cursor are the
// window's (Host); this holds the rules.

#include <cstddef>
#include <functional>
#include <map>

#include "engine/core/signal.h"
#include "engine/core/vector2.h"

namespace game {

class GamepadControls {
public:
    // Stick travel below this is noise.
    static constexpr float DEAD_ZONE = 0.2f;
    static constexpr int DEFAULT_SENSITIVITY = 750;
    // Device of a mouse click the game made itself.
    static constexpr int INJECTED_DEVICE = -1;
    // The right stick's axes (SDL's numbers) scroll panels and never end the mouse mode.
    static constexpr int RIGHT_STICK_X = 2;
    static constexpr int RIGHT_STICK_Y = 3;

    // What the rules ask of the window and its interface.
    class Host {
    public:
        virtual ~Host() = default;
        virtual size_t context_count() const = 0;
        // Focuses the last context at the end of the frame, the cursor following when asked.
        virtual void focus_last_context(bool move_cursor) = 0;
        virtual bool has_focused_control() const = 0;
        virtual void move_cursor_to_focused_control() = 0;
        // The cursor within the window, in the interface's pixels.
        virtual engine::Vector2 cursor_position() const = 0;
        virtual void warp_cursor(engine::Vector2 position) = 0;
        // The first controller's left stick, each axis -1..1.
        virtual engine::Vector2 left_stick() const = 0;
        // A left button press or release at the position, from INJECTED_DEVICE.
        virtual void inject_left_click(engine::Vector2 position, bool pressed) = 0;
    };

    // One input event, as far as the rules need it.
    struct Event {
        enum class Kind { MOUSE_BUTTON, CONTROLLER_BUTTON, CONTROLLER_AXIS, OTHER };
        Kind kind = Kind::OTHER;
        int device = 0;  // of a mouse button; INJECTED_DEVICE for the game's own clicks
        int axis = 0;
        float value = 0.0f;
    };

    // Whole pixels a panel scrolls this frame for the right stick's vertical axis: none within
    // the dead zone, else axis times sensitivity times the frame time, cut towards zero.
    static int stick_scroll(float axis, int sensitivity, double delta);

    // `sensitivity`: cursor speed in pixels per second at full stick (the settings' option).
    explicit GamepadControls(std::function<int()> sensitivity);

    void set_host(Host* host) { _host = host; }
    // Cursor and scroll speed in pixels per second at full stick.
    int sensitivity() const { return _sensitivity ? _sensitivity() : DEFAULT_SENSITIVITY; }

    bool mouse_is_active() const { return _mouse_is_active; }
    // Shows every registered glyph exactly when the value is false.
    void set_mouse_is_active(bool active);
    bool ignore_stack() const { return _ignore_stack; }
    // With it set the cursor roams freely although contexts are on the stack.
    void set_ignore_stack(bool ignore) { _ignore_stack = ignore; }
    // The stick moves the cursor: no context on the stack, or the stack ignored.
    bool free_cursor() const;

    // A controller glyph: told at once and on every change whether it shows.
    using GlyphId = int;
    GlyphId register_button_sprite(std::function<void(bool visible)> set_visible);
    void unregister_button_sprite(GlyphId id);
    size_t button_sprite_count() const { return _glyphs.size(); }

    // Every input event of the frame.
    void on_input(const Event& event);
    // Every frame, paused or not: the free cursor and accept's click.
    void process(double seconds, bool accept_pressed, bool accept_released);

    engine::Signal<bool> mouse_mode_changed;

private:
    std::function<int()> _sensitivity;
    Host* _host = nullptr;
    bool _mouse_is_active = true;
    bool _ignore_stack = false;
    GlyphId _next_glyph = 1;
    std::map<GlyphId, std::function<void(bool)>> _glyphs;
};

}  // namespace game
