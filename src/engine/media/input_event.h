#pragma once
// Input events as plain values, so tests can build them without SDL. Positions
// are in logical coordinates (1920 by 1080). Key, button and axis numbers are
// SDL's (SDLK_*, SDL_BUTTON_*, SDL_CONTROLLER_BUTTON_*, SDL_CONTROLLER_AXIS_*).

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

// Device number of a mouse event that the game made itself (a controller's click).
inline constexpr int INJECTED_DEVICE = -1;

struct MouseMotionEvent {
    float x = 0, y = 0;
    float relative_x = 0, relative_y = 0;
    int device = 0;
};

struct MouseButtonEvent {
    float x = 0, y = 0;
    int button = 1;  // 1 left, 2 middle, 3 right
    bool pressed = true;
    int clicks = 1;
    int device = 0;  // INJECTED_DEVICE for clicks the game makes
};

struct MouseWheelEvent {
    float x = 0, y = 0;  // cursor position
    float scroll_x = 0, scroll_y = 0;
};

struct KeyEvent {
    int key = 0;       // SDL_Keycode
    int scancode = 0;  // SDL_Scancode
    bool pressed = true;
    bool repeat = false;
    uint16_t modifiers = 0;  // SDL_Keymod
};

struct TextInputEvent {
    std::string text;  // UTF-8
};

struct ControllerButtonEvent {
    int controller = 0;  // instance id
    int button = 0;
    bool pressed = true;
};

struct ControllerAxisEvent {
    int controller = 0;
    int axis = 0;
    float value = 0;  // -1 to 1; triggers 0 to 1
};

// The pointer left the window (what is held by the pointer is let go).
struct PointerLeftEvent {};

using InputEvent = std::variant<MouseMotionEvent, MouseButtonEvent, MouseWheelEvent, KeyEvent, TextInputEvent,
                                ControllerButtonEvent, ControllerAxisEvent, PointerLeftEvent>;

}  // namespace engine
