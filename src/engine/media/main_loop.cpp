/*
 * Runs each frame in a fixed order: input, scene step, drawing, present, wait. Queued events all
 * pass through the input state before the first event is dispatched, so handlers see the state
 * after the whole queue.
 */
#include "engine/media/main_loop.h"

namespace engine {

MainLoop::MainLoop(SceneTree& tree, Renderer& renderer, Clock& clock, FramePacer pacer)
    : _tree(tree), _renderer(renderer), _clock(clock), _loop(tree, clock), _pacer(pacer) {}

bool MainLoop::run_frame(std::optional<Image>* capture) {
    _events.clear();
    _input.begin_frame();
    _pump.poll(_events, _input);
    // Quitting does not cut the frame short: it is still stepped, drawn and presented before false
    // is returned.
    if (_pump.quit_requested()) _quit = true;
    for (InputEvent& event : _pushed) {
        _input.handle(event);
        _events.push_back(std::move(event));
    }
    _pushed.clear();
    for (const InputEvent& event : _events) {
        event_received.emit(event);
        _canvas.dispatch(_tree.root(), event, &_input.map());
    }
    if (_clock.is_manual()) _clock.advance(FrameLoop::DEFAULT_FRAME);
    _loop.tick();
    _renderer.clear({Color::to_byte(_clear.r), Color::to_byte(_clear.g), Color::to_byte(_clear.b), 255});
    _canvas.draw(_tree.root(), _renderer);
    // Comes before present(), after which SDL no longer guarantees the back buffer's contents.
    if (capture) *capture = _renderer.read_pixels();
    _renderer.present();
    ++_frames;
    // Offscreen frames are not shown to anybody: no reason to wait.
    if (!_clock.is_manual()) _pacer.pace();
    return !_quit;
}

void MainLoop::run(int frames) {
    for (int i = 0; frames <= 0 || i < frames; ++i) {
        if (!run_frame()) return;
    }
}

}  // namespace engine
