/*
 * Builds one looping tween, on first entering the tree, that swings the target's scale between its
 * rest value and the set peak.
 */
#include "game/ui/bouncing_component.h"

#include <utility>

namespace game {

BouncingComponent::BouncingComponent(std::unique_ptr<AnimationTarget> target, Settings settings)
    : engine::Node("bouncing_component"), _target(std::move(target)), _settings(settings) {}

void BouncingComponent::on_enter_tree() {
    // Once: leaving and coming back keeps the running loop.
    if (_tween) return;
    _target->center_pivot();
    // Read once, before the tween changes it, so each loop returns to the same scale.
    const engine::Vector2 rest = _target->scale();
    const engine::Vector2 big{_settings.scale_target, _settings.scale_target};
    // With a time of 1.0, growing and shrinking take 0.5 each.
    const double half = _settings.time / 2.0;
    _tween = create_tween();
    _tween->set_loops(0);
    auto get = [this] { return _target->scale(); };
    auto set = [this](const engine::Vector2& s) { _target->set_scale(s); };
    _tween->set_ease(engine::Easing::Mode::OUT);
    _tween->property<engine::Vector2>(get, set, big, half);
    _tween->set_ease(engine::Easing::Mode::IN);
    _tween->property<engine::Vector2>(get, set, rest, half);
}

}  // namespace game
