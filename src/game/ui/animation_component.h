#pragma once
// Gives a control an animated entrance and a reaction to the pointer, as a
// child node of it. Entrances chain: a component with `enter_after` starts
// once that one has entered, so a screen's parts arrive one after another.
// Set-up waits for the end of the frame in which the component joined the
// screen, so a screen may still change the chain and the switches after
// creating it. It keeps running while the game is paused.
//
//     AnimationComponent::Settings entrance;
//     entrance.enter_animation = true;
//     entrance.enter.modulate = engine::Color::white().with_alpha(0.0f);
//     AnimationComponent* logo_enters = add_animation(*logo, entrance);

#include <map>
#include <memory>
#include <variant>

#include "engine/core/color.h"
#include "engine/core/easing.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "engine/core/tween.h"
#include "engine/core/vector2.h"
#include "game/ui/animation_target.h"

namespace game {

class AnimationComponent : public engine::Node {
public:
    // The properties an animation can move.
    enum class Property { POSITION, SCALE, ROTATION, SIZE, MODULATE_SELF, MODULATE };
    using Value = std::variant<engine::Vector2, float, engine::Color>;
    using Values = std::map<Property, Value>;

    // One state to move to (hovered) or come from (entrance). A property moves only when its
    // value differs from the neutral one given here.
    struct Look {
        // Added to the rest position.
        engine::Vector2 position{0, 0};
        // Absolute.
        engine::Vector2 scale{1, 1};
        // Degrees added to the rest rotation.
        float rotation = 0.0f;
        // Added to the rest size.
        engine::Vector2 size{0, 0};
        engine::Color modulate_self = engine::Color::white();
        engine::Color modulate = engine::Color::white();
    };

    struct Settings {
        // Options
        bool centered = true;
        bool enter_animation = false;
        bool mouse_hover = false;
        // False: one property after the other, each taking the full time.
        bool parallel_animations = true;
        bool visible_at_start = true;
        // The entrance plays each time the target is shown rather than at once.
        bool enter_when_becoming_visible = false;
        // Hover
        double hover_time = 0.1;
        double hover_delay = 0.0;
        engine::Easing::Transition hover_transition = engine::Easing::Transition::LINEAR;
        engine::Easing::Mode hover_easing = engine::Easing::Mode::IN;
        Look hover;
        bool hover_linear_filter = false;
        // Enter
        AnimationComponent* enter_after = nullptr;
        double enter_time = 0.1;
        double enter_delay = 0.0;
        engine::Easing::Transition enter_transition = engine::Easing::Transition::LINEAR;
        engine::Easing::Mode enter_easing = engine::Easing::Mode::IN;
        Look enter;
    };

    // The settings of an entrance over `seconds` after `delay`; the caller says where it starts from.
    static Settings entrance(double seconds, double delay = 0.0,
                             engine::Easing::Transition transition = engine::Easing::Transition::LINEAR,
                             engine::Easing::Mode easing = engine::Easing::Mode::IN);

    AnimationComponent(std::unique_ptr<AnimationTarget> target, Settings settings);
    ~AnimationComponent() override;

    // Before set-up a screen may still change the chain and the switches.
    Settings& settings() { return _settings; }
    const Settings& settings() const { return _settings; }
    AnimationTarget& target() { return *_target; }
    bool is_set_up() const { return _set_up; }
    bool has_entered() const { return _entered; }
    // The pointer reactions are on (from `entered` on).
    bool hover_active() const { return _hover_active; }

    // The entrance has finished, or there was none (at set-up).
    engine::Signal<> entered;

protected:
    void on_enter_tree() override;

private:
    void _setup();
    void _snap_to_start();
    void _play_rest();
    void _report_entered();
    void _hover(bool inside);
    std::shared_ptr<engine::Tween> _animate(const Values& values, double seconds, double delay,
                                            engine::Easing::Transition transition, engine::Easing::Mode mode);
    void _apply(Property property, const Value& value);

    std::unique_ptr<AnimationTarget> _target;
    Settings _settings;
    Values _hover_values;
    Values _hover_rest;
    Values _enter_start;
    Values _enter_rest;
    std::shared_ptr<engine::Tween> _hover_tween;
    std::shared_ptr<engine::Tween> _enter_tween;
    bool _setup_queued = false;
    bool _set_up = false;
    bool _entered = false;
    bool _hover_active = false;
    engine::ConnectionList _connections;
};

}  // namespace game
