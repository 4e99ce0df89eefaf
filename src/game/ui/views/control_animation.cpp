/*
 * Lets the animation components drive a real control through ControlAnimationTarget, which passes
 * the control's pointer and visibility signals on as its own. Both add functions make the
 * component a child of the control and give it a target of its own.
 */
#include "game/ui/views/control_animation.h"

namespace game {

ControlAnimationTarget::ControlAnimationTarget(engine::Control& control) : _control(control) {
    _connections += control.mouse_entered.connect([this] { pointer_entered.emit(); });
    _connections += control.mouse_exited.connect([this] { pointer_exited.emit(); });
    _connections += control.visibility_changed.connect([this] { visibility_changed.emit(); });
}

// Repeated calls centre the pivot again but connect to resized only the first time.
void ControlAnimationTarget::center_pivot() {
    _control.center_pivot();
    // Containers size their children after the set-up: the pivot follows.
    if (!_pivot.connected()) _pivot = _control.resized.connect([this] { _control.center_pivot(); });
}

AnimationComponent* add_animation(engine::Control& control, const AnimationComponent::Settings& settings) {
    return control.emplace_child<AnimationComponent>(std::make_unique<ControlAnimationTarget>(control), settings);
}

// Looks at direct children only and stops at the first match; null when there is none.
AnimationComponent* animation_of(const engine::Control& control) {
    for (size_t i = 0; i < control.child_count(); ++i) {
        if (auto* component = dynamic_cast<AnimationComponent*>(control.child(i))) return component;
    }
    return nullptr;
}

BouncingComponent* add_bouncing(engine::Control& control, BouncingComponent::Settings settings) {
    return control.emplace_child<BouncingComponent>(std::make_unique<ControlAnimationTarget>(control), settings);
}

}  // namespace game
