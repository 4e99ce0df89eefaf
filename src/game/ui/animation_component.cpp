/*
 * Turns the look settings into two sets of property values, one to move to or come from and one at
 * rest, and tweens the target between them. Set-up runs deferred, reads the rest values and then
 * either starts the entrance, leaves it to a predecessor or a visibility change, or reports it
 * done at once. Entrance and hover share one tween builder, and hover stays off until the entrance
 * has been reported.
 */
#include "game/ui/animation_component.h"

#include <numbers>
#include <utility>

namespace game {

namespace {

using Property = AnimationComponent::Property;

constexpr float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

// The values a look asks for, built on the rest values: offsets are added, scale and tints taken
// as they stand. Only properties away from their neutral value are listed.
AnimationComponent::Values target_values(const AnimationComponent::Look& look, const AnimationTarget& target) {
    // A default look serves as the yardstick: a rest position of (10, 20) with a look position of
    // (0, -4) gives (10, 16), while a zero offset leaves the property out altogether.
    const AnimationComponent::Look neutral;
    AnimationComponent::Values values;
    if (look.position != neutral.position) values[Property::POSITION] = target.position() + look.position;
    if (look.scale != neutral.scale) values[Property::SCALE] = look.scale;
    if (look.rotation != neutral.rotation) values[Property::ROTATION] = target.rotation() + radians(look.rotation);
    if (look.size != neutral.size) values[Property::SIZE] = target.size() + look.size;
    if (look.modulate_self != neutral.modulate_self) values[Property::MODULATE_SELF] = look.modulate_self;
    if (look.modulate != neutral.modulate) values[Property::MODULATE] = look.modulate;
    return values;
}

AnimationComponent::Value current_value(Property property, const AnimationTarget& target) {
    switch (property) {
        case Property::POSITION: return target.position();
        case Property::SCALE: return target.scale();
        case Property::ROTATION: return target.rotation();
        case Property::SIZE: return target.size();
        case Property::MODULATE_SELF: return target.self_modulate();
        case Property::MODULATE: return target.modulate();
    }
    return 0.0f;
}

// Reads only the properties that `like` holds, so going back to rest touches exactly what the
// animation moved.
AnimationComponent::Values current_values(const AnimationComponent::Values& like, const AnimationTarget& target) {
    AnimationComponent::Values values;
    for (const auto& [property, value] : like) values[property] = current_value(property, target);
    return values;
}

}  // namespace

AnimationComponent::Settings AnimationComponent::entrance(double seconds, double delay,
                                                          engine::Easing::Transition transition,
                                                          engine::Easing::Mode easing) {
    Settings settings;
    settings.enter_animation = true;
    settings.enter_time = seconds;
    settings.enter_delay = delay;
    settings.enter_transition = transition;
    settings.enter_easing = easing;
    return settings;
}

// Owns the target, which must not be null: set-up dereferences it unchecked.
AnimationComponent::AnimationComponent(std::unique_ptr<AnimationTarget> target, Settings settings)
    : engine::Node("animation_component"), _target(std::move(target)), _settings(settings) {
    // Menus and pop-ups open over a paused game.
    set_pause_mode(PauseMode::ALWAYS);
}

AnimationComponent::~AnimationComponent() = default;

void AnimationComponent::on_enter_tree() {
    // Queued once only. A second set-up after re-entering the tree would connect the signals twice
    // and could take moved values for rest values.
    if (_setup_queued) return;
    _setup_queued = true;
    call_deferred([this] { _setup(); });
}

void AnimationComponent::_setup() {
    _set_up = true;
    AnimationTarget& target = *_target;
    if (_settings.centered) target.center_pivot();
    if (_settings.mouse_hover) {
        // Hover values are worked out before the entrance moves the target; after the snap below,
        // its start would pass for the rest state.
        _hover_values = target_values(_settings.hover, target);
        _hover_rest = current_values(_hover_values, target);
        _connections += target.pointer_entered.connect([this] { _hover(true); });
        _connections += target.pointer_exited.connect([this] { _hover(false); });
    }
    if (_settings.enter_animation) {
        _enter_start = target_values(_settings.enter, target);
        // Must be read before the snap, which overwrites these very properties.
        _enter_rest = current_values(_enter_start, target);
        _snap_to_start();
        AnimationComponent* after = _settings.enter_after;
        // The predecessor is a raw pointer, used here and just below, so it must still exist when
        // set-up runs.
        if (after) _connections += after->entered.connect([this] { _play_rest(); });
        if (_settings.enter_when_becoming_visible) {
            _connections += target.visibility_changed.connect([this] {
                if (_target->visible()) {
                    _play_rest();
                } else {
                    // Hidden again: the next showing enters anew.
                    if (_enter_tween) _enter_tween->kill();
                    _snap_to_start();
                }
            });
        }
        if (after) {
            // A chain link set up after its predecessor entered would otherwise wait for good.
            if (after->has_entered()) _play_rest();
        } else if (!_settings.enter_when_becoming_visible) {
            // Plays at once only when neither a predecessor nor a visibility change is there to
            // start it.
            _play_rest();
        }
    } else {
        // Without an entrance the component counts as entered right away, which releases its
        // followers and turns hover on.
        _report_entered();
    }
    if (!_settings.visible_at_start) target.set_visible(false);
}

void AnimationComponent::_snap_to_start() {
    for (const auto& [property, value] : _enter_start) _apply(property, value);
}

void AnimationComponent::_play_rest() {
    if (_enter_tween) _enter_tween->kill();
    _enter_tween = _animate(_enter_rest, _settings.enter_time, _settings.enter_delay, _settings.enter_transition,
                            _settings.enter_easing);
    // `_animate` returns null outside the tree; no end is reported then.
    if (_enter_tween) _enter_tween->finished.connect([this] { _report_entered(); }).detach();
}

void AnimationComponent::_report_entered() {
    // Both flags are set before the signal, so a listener that asks already sees the new state. A
    // replayed entrance emits again.
    _entered = true;
    _hover_active = _settings.mouse_hover;
    entered.emit();
}

void AnimationComponent::_hover(bool inside) {
    if (!_hover_active) return;
    // The filter switches at once; only the tween waits for `hover_delay`.
    if (_settings.hover_linear_filter) _target->set_linear_filter(inside);
    // Ends the previous move first, so that two tweens don't pull the same properties in opposite
    // directions.
    if (_hover_tween) _hover_tween->kill();
    _hover_tween = _animate(inside ? _hover_values : _hover_rest, _settings.hover_time, _settings.hover_delay,
                            _settings.hover_transition, _settings.hover_easing);
}

std::shared_ptr<engine::Tween> AnimationComponent::_animate(const Values& values, double seconds, double delay,
                                                            engine::Easing::Transition transition,
                                                            engine::Easing::Mode mode) {
    if (!is_inside_tree()) return nullptr;
    auto tween = create_tween();
    // The wait comes first, so an animation without properties still ends.
    tween->interval(delay);
    tween->set_transition(transition).set_ease(mode);
    bool first = true;
    // The map is ordered by the enum, so one-by-one animations run position first, then scale, and
    // so on. Three properties at 0.1 s each take 0.3 s after the delay, or 0.1 s in parallel.
    for (const auto& [property, value] : values) {
        // The first property is never marked parallel, since it has to follow the wait and not run
        // beside it.
        if (!first && _settings.parallel_animations) tween->parallel();
        first = false;
        const Property p = property;
        std::visit(
            [&](const auto& final_value) {
                using T = std::decay_t<decltype(final_value)>;
                // `std::get` throws if the held type differs, so `target_values`, `current_value`
                // and `_apply` must agree on the type of each property.
                tween->property<T>([this, p] { return std::get<T>(current_value(p, *_target)); },
                                   [this, p](const T& v) { _apply(p, v); }, final_value, seconds);
            },
            value);
    }
    return tween;
}

void AnimationComponent::_apply(Property property, const Value& value) {
    AnimationTarget& target = *_target;
    switch (property) {
        case Property::POSITION: target.set_position(std::get<engine::Vector2>(value)); break;
        case Property::SCALE: target.set_scale(std::get<engine::Vector2>(value)); break;
        case Property::ROTATION: target.set_rotation(std::get<float>(value)); break;
        case Property::SIZE: target.set_size(std::get<engine::Vector2>(value)); break;
        case Property::MODULATE_SELF: target.set_self_modulate(std::get<engine::Color>(value)); break;
        case Property::MODULATE: target.set_modulate(std::get<engine::Color>(value)); break;
    }
}

}  // namespace game
