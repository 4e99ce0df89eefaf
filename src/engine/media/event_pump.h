#pragma once
// Reads SDL's event queue once a frame: turns input into InputEvent values,
// opens and closes game controllers as they come and go, and notes a request
// to quit.

#include <SDL.h>

#include <map>
#include <optional>
#include <vector>

#include "engine/media/input_event.h"
#include "engine/media/sdl_deleter.h"

namespace engine {

class Input;

class EventPump {
public:
    // The input event for an SDL event; empty for events that are not input.
    static std::optional<InputEvent> translate(const SDL_Event& event);

    // Drains SDL's queue into `out` (appending), feeding `input` on the way.
    void poll(std::vector<InputEvent>& out, Input& input);
    // Handles one SDL event as poll() does.
    void handle(const SDL_Event& event, std::vector<InputEvent>& out, Input& input);

    // The window was closed or the system asked the game to quit.
    bool quit_requested() const { return _quit; }
    void clear_quit() { _quit = false; }
    size_t controller_count() const { return _controllers.size(); }

private:
    void open_controller(int device_index);

    bool _quit = false;
    std::map<SDL_JoystickID, SdlControllerPtr> _controllers;
};

}  // namespace engine
