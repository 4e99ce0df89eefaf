#pragma once
// One frame of the game after another: read input and route it through the
// canvas, step the scene tree, draw it, present, and wait for the frame cap.
// With a manual clock (offscreen tools and tests) every frame lasts exactly
// 1/60 s, so what is drawn does not depend on how fast the machine is.

#include <optional>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/color.h"
#include "engine/core/frame_loop.h"
#include "engine/core/image.h"
#include "engine/core/scene_tree.h"
#include "engine/core/signal.h"
#include "engine/media/canvas.h"
#include "engine/media/event_pump.h"
#include "engine/media/frame_pacer.h"
#include "engine/media/input.h"
#include "engine/media/renderer.h"

namespace engine {

class MainLoop {
public:
    MainLoop(SceneTree& tree, Renderer& renderer, Clock& clock, FramePacer pacer);

    // Runs one frame; false once the window was closed (or quit() called).
    // With `capture`, the finished frame is read back into it before presenting.
    bool run_frame(std::optional<Image>* capture = nullptr);
    // Runs frames until quit, or `frames` of them when above 0.
    void run(int frames = 0);
    void quit() { _quit = true; }
    // Queues an event made by the game (a controller's click, a test's input);
    // it is handled at the start of the next frame, after the real ones.
    void push_event(InputEvent event) { _pushed.push_back(std::move(event)); }

    Input& input() { return _input; }
    Canvas& canvas() { return _canvas; }
    void set_clear_color(Color color) { _clear = color; }
    // A new frame-rate cap (from the settings), from the next frame on.
    void set_pacer(FramePacer pacer) { _pacer = pacer; }
    uint64_t frames() const { return _frames; }

    // Every input event of a frame, before the canvas items see it.
    Signal<const InputEvent&> event_received;

private:
    SceneTree& _tree;
    Renderer& _renderer;
    Clock& _clock;
    FrameLoop _loop;
    FramePacer _pacer;
    EventPump _pump;
    Input _input;
    Canvas _canvas;
    std::vector<InputEvent> _events;
    std::vector<InputEvent> _pushed;
    Color _clear = Color::from_rgba8(24, 20, 37);
    uint64_t _frames = 0;
    bool _quit = false;
};

}  // namespace engine
