#pragma once
// What an animation component moves: the properties of one control, its
// pivot, its visibility and the pointer passing over it. The views give a
// control this face; tests give a plain one.

#include "engine/core/color.h"
#include "engine/core/signal.h"
#include "engine/core/vector2.h"

namespace game {

class AnimationTarget {
public:
    virtual ~AnimationTarget() = default;

    virtual engine::Vector2 position() const = 0;
    virtual void set_position(engine::Vector2 position) = 0;
    virtual engine::Vector2 scale() const = 0;
    virtual void set_scale(engine::Vector2 scale) = 0;
    // Radians.
    virtual float rotation() const = 0;
    virtual void set_rotation(float radians) = 0;
    virtual engine::Vector2 size() const = 0;
    virtual void set_size(engine::Vector2 size) = 0;
    // The tint of the target alone.
    virtual engine::Color self_modulate() const = 0;
    virtual void set_self_modulate(engine::Color color) = 0;
    // The tint of the target and its children.
    virtual engine::Color modulate() const = 0;
    virtual void set_modulate(engine::Color color) = 0;
    // Scale and rotation turn around the centre from now on, also after a resize.
    virtual void center_pivot() = 0;
    virtual bool visible() const = 0;
    virtual void set_visible(bool visible) = 0;
    // Smooth texture filtering while true; false gives the choice back to the parent.
    virtual void set_linear_filter(bool linear) = 0;

    engine::Signal<> pointer_entered;
    engine::Signal<> pointer_exited;
    // The target's visibility on screen changed.
    engine::Signal<> visibility_changed;
};

}  // namespace game
