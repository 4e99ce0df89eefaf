#pragma once
// The animation components on real controls: a control as an animation
// target, and one call that attaches a component to a control.

#include <memory>

#include "engine/media/ui/control.h"
#include "game/ui/animation_component.h"
#include "game/ui/animation_target.h"
#include "game/ui/bouncing_component.h"

namespace game {

class ControlAnimationTarget : public AnimationTarget {
public:
    explicit ControlAnimationTarget(engine::Control& control);

    engine::Vector2 position() const override { return _control.position(); }
    void set_position(engine::Vector2 position) override { _control.set_position(position); }
    engine::Vector2 scale() const override { return _control.scale(); }
    void set_scale(engine::Vector2 scale) override { _control.set_scale(scale); }
    float rotation() const override { return _control.rotation(); }
    void set_rotation(float radians) override { _control.set_rotation(radians); }
    engine::Vector2 size() const override { return _control.size(); }
    void set_size(engine::Vector2 size) override { _control.set_size(size); }
    engine::Color self_modulate() const override { return _control.self_modulate(); }
    void set_self_modulate(engine::Color color) override { _control.set_self_modulate(color); }
    engine::Color modulate() const override { return _control.modulate(); }
    void set_modulate(engine::Color color) override { _control.set_modulate(color); }
    void center_pivot() override;
    bool visible() const override { return _control.is_visible_in_tree(); }
    void set_visible(bool visible) override { _control.set_visible(visible); }
    // The renderer draws every texture with nearest filtering; the wish is kept for when it can choose.
    void set_linear_filter(bool linear) override { _linear_filter = linear; }
    bool linear_filter() const { return _linear_filter; }

private:
    engine::Control& _control;
    bool _linear_filter = false;
    engine::ConnectionList _connections;
    engine::Connection _pivot;
};

// Attaches an animation component to `control` (as its child) and hands it back.
AnimationComponent* add_animation(engine::Control& control, const AnimationComponent::Settings& settings);
// The component attached to `control`, if any.
AnimationComponent* animation_of(const engine::Control& control);
BouncingComponent* add_bouncing(engine::Control& control, BouncingComponent::Settings settings = {});

}  // namespace game
