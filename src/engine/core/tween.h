#pragma once
// Animates values over time as a sequence of steps; each step holds one or
// more tweeners that run together (parallel()), and the next step starts when
// the longest of them ends, with the time left over carried into it. A tween
// from SceneTree::create_tween (or Node::create_tween, bound to the node) runs
// from the next frame on; one made directly is driven by step().
//
// The tween's finished signal is emitted once it ends. A killed tween never
// emits: tasks awaiting it are cancelled, and so are they when the tween's
// node is freed. A tween bound to a node outside the tree waits for it to return.
// In a task, `co_await tween->wait()` (which also works on a finished tween).

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/callback_tweener.h"
#include "engine/core/easing.h"
#include "engine/core/handle.h"
#include "engine/core/interval_tweener.h"
#include "engine/core/node.h"
#include "engine/core/property_tweener.h"
#include "engine/core/signal.h"
#include "engine/core/tween_awaiter.h"
#include "engine/core/tweener.h"

namespace engine {

class SceneTree;

class Tween {
public:
    Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // Animates a value through a getter and a setter.
    template <typename T>
    PropertyTweener<T>& property(std::function<T()> get, std::function<void(const T&)> set, T final, double duration) {
        return _append(std::make_unique<PropertyTweener<T>>(std::move(get), std::move(set), std::move(final), duration,
                                                            _transition, _mode));
    }
    // Animates a variable in place; it must outlive the tween (bind the tween to its node).
    template <typename T>
    PropertyTweener<T>& property(T& value, T final, double duration) {
        return property<T>([&value] { return value; }, [&value](const T& v) { value = v; }, std::move(final), duration);
    }
    // Calls `set` with values going from `from` to `to`.
    template <typename T>
    PropertyTweener<T>& method(std::function<void(const T&)> set, T from, T to, double duration) {
        return property<T>(nullptr, std::move(set), std::move(to), duration).from(std::move(from));
    }
    IntervalTweener& interval(double seconds) { return _append(std::make_unique<IntervalTweener>(seconds)); }
    CallbackTweener& callback(std::function<void()> fn) {
        return _append(std::make_unique<CallbackTweener>(std::move(fn)));
    }

    // The next tweener runs together with the previous one.
    Tween& parallel() {
        _join_next = true;
        return *this;
    }
    // The next tweener starts a new step even in parallel mode.
    Tween& chain() {
        _chain_next = true;
        return *this;
    }
    // All tweeners added from now on run together (until chain()).
    Tween& set_parallel(bool parallel = true) {
        _parallel = parallel;
        return *this;
    }
    // Plays the whole sequence `loops` times; 0 repeats until killed.
    Tween& set_loops(int loops = 0);
    Tween& set_speed_scale(double scale);
    // Curve and mode of the tweeners added from now on (default linear, in).
    Tween& set_transition(Easing::Transition transition) {
        _transition = transition;
        return *this;
    }
    Tween& set_ease(Easing::Mode mode) {
        _mode = mode;
        return *this;
    }
    // INHERIT (the default) follows the bound node's mode; unbound tweens then stop while paused.
    Tween& set_pause_mode(Node::PauseMode mode) {
        _pause_mode = mode;
        return *this;
    }
    Tween& set_ignore_time_scale(bool ignore = true) {
        _ignore_time_scale = ignore;
        return *this;
    }
    // The tween dies with the node and follows its pause mode.
    Tween& bind_node(Node* node);

    void pause() { _playing = false; }
    void play() { _playing = true; }
    // Stops for good: nothing more is set or called, and `finished` is never emitted.
    void kill();

    // Awaitable end of the tween (see above).
    TweenAwaiter wait() { return TweenAwaiter(finished, _done, _killed); }

    // Not finished and not killed.
    bool is_valid() const { return !_killed && !_done; }
    bool is_running() const { return is_valid() && _playing; }
    double elapsed_time() const { return _elapsed; }
    int loops_done() const { return _loops_done; }
    Node::PauseMode resolved_pause_mode() const;
    bool ignores_time_scale() const { return _ignore_time_scale; }

    // Advances by `delta` seconds (before the speed scale); false once it is no longer valid.
    bool step(double delta);

    Signal<> finished;
    // The index of the step that has just ended.
    Signal<int> step_finished;
    // The number of loops played so far, after each loop but the last.
    Signal<int> loop_finished;

private:
    friend class SceneTree;

    template <typename W>
    W& _append(std::unique_ptr<W> tweener) {
        W& ref = *tweener;
        const bool join = !_steps.empty() && !_chain_next && (_join_next || _parallel);
        if (!join) _steps.emplace_back();
        _steps.back().push_back(std::move(tweener));
        _join_next = _chain_next = false;
        return ref;
    }
    void _start_step(size_t index);
    void _finish();

    std::vector<std::vector<std::unique_ptr<Tweener>>> _steps;
    Handle<Node> _bound;
    bool _is_bound = false;
    size_t _current = 0;
    double _elapsed = 0.0;
    double _loop_time = 0.0;
    double _speed_scale = 1.0;
    int _loops = 1;
    int _loops_done = 0;
    uint64_t _created_frame = 0;
    Easing::Transition _transition = Easing::Transition::LINEAR;
    Easing::Mode _mode = Easing::Mode::IN;
    Node::PauseMode _pause_mode = Node::PauseMode::INHERIT;
    bool _ignore_time_scale = false;
    bool _parallel = false;
    bool _join_next = false;
    bool _chain_next = false;
    bool _playing = true;
    bool _started = false;
    bool _killed = false;
    bool _done = false;
};

}  // namespace engine
