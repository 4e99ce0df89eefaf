/*
 * Runs each scene change as a coroutine kept in the service's task list, while the caller gets a
 * second, small task that only waits for the result. Both share one Change record, which carries
 * the result and the signal that wakes the waiter. With a fade, the run darkens an overlay, swaps
 * the scene and lightens it again; without one it only swaps.
 */
#include "game/run/scene_transition.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/signal_awaiter.h"
#include "engine/core/tween.h"

namespace game {

struct SceneTransition::Change {
    bool finished = false;
    bool changed = false;
    engine::Signal<> done;
};

SceneTransition::SceneTransition(engine::SceneTree& tree, Options options)
    : _tree(tree), _options(std::move(options)) {}

engine::Task<bool> SceneTransition::change_scene(std::string location, bool fade) {
    auto change = std::make_shared<Change>();
    // The task list holds the run, so dropping the returned task ends only the wait.
    _tasks.start(run(std::move(location), fade, change));
    return wait_for(std::move(change));
}

engine::Task<bool> SceneTransition::wait_for(std::shared_ptr<Change> change) {
    // A run may be over before the wait begins; its signal would then never come again, so the
    // flag is looked at first.
    if (!change->finished) co_await change->done;
    co_return change->changed;
}

engine::Task<> SceneTransition::run(std::string location, bool fade, std::shared_ptr<Change> change) {
    // Ends the waits on a change cancelled before it finished (the service died).
    struct Guard {
        Change& change;
        ~Guard() {
            if (!change.finished) change.done.disconnect_all();
        }
    } guard{*change};

    if (!fade) {
        scene_change_started.emit();
        change->changed = co_await swap_scene(std::move(location));
    } else {
        engine::Node& root = _tree.root();
        FadeOverlay* overlay =
            root.add_child(_options.make_overlay ? _options.make_overlay() : std::make_unique<FadeOverlay>());
        overlay->set_pause_mode(engine::Node::PauseMode::ALWAYS);
        overlay->set_color(engine::Color::black().with_alpha(0.0f));
        // The overlay hangs under the root and may be freed during the swap or the fade, so it is
        // looked up again through the handle after each of these waits.
        engine::Handle<FadeOverlay> handle(overlay);
        scene_change_started.emit();
        co_await fade_to(*overlay, 1.0f);

        if (_options.loading_started) _options.loading_started();
        change->changed = co_await swap_scene(std::move(location));
        if (_options.loading_finished) _options.loading_finished();

        if (FadeOverlay* o = handle.get()) {
            // Above the new scene too.
            root.move_child(o, root.child_count() - 1);
            co_await fade_to(*o, 0.0f);
            if (FadeOverlay* still = handle.get()) still->queue_free();
        }
    }
    // Set before the signals, so a wait that begins in one of their handlers returns at once.
    change->finished = true;
    scene_change_finished.emit();
    change->done.emit();
}

engine::Task<> SceneTransition::fade_to(FadeOverlay& overlay, float alpha) {
    std::shared_ptr<engine::Tween> tween = overlay.create_tween();
    tween->property<engine::Color>([&overlay] { return overlay.color(); },
                                   [&overlay](const engine::Color& c) { overlay.set_color(c); },
                                   engine::Color::black().with_alpha(alpha), FADE_SECONDS);
    co_await tween->finished;
}

engine::Task<bool> SceneTransition::swap_scene(std::string location) {
    // The new scene is built before the old one is touched: an unknown location leaves the present
    // screen in place.
    std::unique_ptr<engine::Node> scene = _options.make_scene ? _options.make_scene(location) : nullptr;
    if (!scene) {
        engine::log::error("scene", "There is no scene \"{}\"", location);
        co_return false;
    }
    engine::Node& root = _tree.root();
    size_t index = root.child_count();
    if (engine::Node* old = _current.get()) {
        if (old->parent() == &root) index = static_cast<size_t>(old->index_in_parent());
        old->queue_free();
        // The old scene leaves at the end of this frame, before the new one enters.
        while (_current.get() != nullptr) co_await _tree.next_frame();
    }
    engine::Node* added = root.add_child(std::move(scene));
    // With the old scene at index 1 of 3 children, 2 remain once it has left; the new one is added
    // at 2 and moved back to 1. The bound covers siblings that left during the wait.
    root.move_child(added, std::min(index, root.child_count() - 1));
    _current = engine::Handle<engine::Node>(added);
    co_return true;
}

}  // namespace game
