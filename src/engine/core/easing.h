#pragma once
// Easing curves: a transition family shaped by a mode. apply() maps progress
// t in 0..1 to eased progress (0 at 0 and 1 at 1; back, elastic and spring
// overshoot in between).

#include <optional>
#include <string_view>

namespace engine {

class Easing {
public:
    enum class Transition { LINEAR, SINE, QUINT, QUART, QUAD, EXPO, ELASTIC, CUBIC, CIRC, BOUNCE, BACK, SPRING };
    // OUT_IN: the out curve up to the middle, then the in curve.
    enum class Mode { IN, OUT, IN_OUT, OUT_IN };

    // Progress outside 0..1 is clamped.
    static double apply(Transition transition, Mode mode, double t);
    // Lower-case names as content writes them ("elastic", "in_out"); empty when unknown.
    static std::optional<Transition> parse_transition(std::string_view name);
    static std::optional<Mode> parse_mode(std::string_view name);
};

}  // namespace engine
