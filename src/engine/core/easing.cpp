/*
 * Builds the curves from one "in" formula per family: the other modes mirror, halve or join it, so
 * a new family needs just that formula and a name. Easing::apply clamps progress to 0..1 first,
 * and the helpers rely on that range. The parse functions turn names from content into the enum
 * values apply takes, by scanning small constant tables.
 */
#include "engine/core/easing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {

namespace {

constexpr double PI = std::numbers::pi;
constexpr double BACK_C1 = 1.70158;
// The back curve ends at BACK_C3 - BACK_C1, so this must stay one greater for it to reach 1.
constexpr double BACK_C3 = BACK_C1 + 1.0;
constexpr double ELASTIC_C4 = 2.0 * PI / 3.0;

// Four parabolas that meet at height 1. D squared is N, so the first reaches 1 at t = 1 / D; the
// second, centred on 1.5 / D, starts there at 0.25 + 0.75 = 1.
double bounce_out(double t) {
    constexpr double N = 7.5625, D = 2.75;
    if (t < 1.0 / D) return N * t * t;
    if (t < 2.0 / D) {
        t -= 1.5 / D;
        return N * t * t + 0.75;
    }
    if (t < 2.5 / D) {
        t -= 2.25 / D;
        return N * t * t + 0.9375;
    }
    t -= 2.625 / D;
    return N * t * t + 0.984375;
}

// A damped oscillation that settles on 1, overshooting a little on the way.
double spring_out(double t) {
    // 1 - t must not be negative: its fractional power would be NaN.
    return 1.0 - std::pow(1.0 - t, 2.2) * std::cos(t * PI * (0.2 + 2.5 * t * t * t));
}

// The "in" form of each family; the other modes are built from it.
double ease_in(Easing::Transition transition, double t) {
    using T = Easing::Transition;
    switch (transition) {
        case T::LINEAR: return t;
        case T::SINE: return 1.0 - std::cos(t * PI / 2.0);
        case T::QUAD: return t * t;
        case T::CUBIC: return t * t * t;
        case T::QUART: return t * t * t * t;
        case T::QUINT: return t * t * t * t * t;
        // The power alone gives 2^-10, about 0.001, at 0, so the start is set to exactly 0.
        case T::EXPO: return t <= 0.0 ? 0.0 : std::pow(2.0, 10.0 * t - 10.0);
        case T::CIRC: return 1.0 - std::sqrt(std::max(0.0, 1.0 - t * t));
        case T::BACK: return BACK_C3 * t * t * t - BACK_C1 * t * t;
        case T::ELASTIC:
            if (t <= 0.0) return 0.0;
            return -std::pow(2.0, 10.0 * t - 10.0) * std::sin((10.0 * t - 10.75) * ELASTIC_C4);
        case T::BOUNCE: return 1.0 - bounce_out(1.0 - t);
        case T::SPRING: return 1.0 - spring_out(1.0 - t);
    }
    return t;
}

double ease_out(Easing::Transition transition, double t) {
    // Turns the curve half round: QUAD at 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
    return 1.0 - ease_in(transition, 1.0 - t);
}

constexpr std::array<std::pair<std::string_view, Easing::Transition>, 12> TRANSITION_NAMES{{
    {"linear", Easing::Transition::LINEAR},
    {"sine", Easing::Transition::SINE},
    {"quint", Easing::Transition::QUINT},
    {"quart", Easing::Transition::QUART},
    {"quad", Easing::Transition::QUAD},
    {"expo", Easing::Transition::EXPO},
    {"elastic", Easing::Transition::ELASTIC},
    {"cubic", Easing::Transition::CUBIC},
    {"circ", Easing::Transition::CIRC},
    {"bounce", Easing::Transition::BOUNCE},
    {"back", Easing::Transition::BACK},
    {"spring", Easing::Transition::SPRING},
}};

constexpr std::array<std::pair<std::string_view, Easing::Mode>, 4> MODE_NAMES{{
    {"in", Easing::Mode::IN},
    {"out", Easing::Mode::OUT},
    {"in_out", Easing::Mode::IN_OUT},
    {"out_in", Easing::Mode::OUT_IN},
}};

}  // namespace

double Easing::apply(Transition transition, Mode mode, double t) {
    t = std::clamp(t, 0.0, 1.0);
    switch (mode) {
        case Mode::IN: return ease_in(transition, t);
        case Mode::OUT: return ease_out(transition, t);
        case Mode::IN_OUT:
            // Each half is the curve at half size: QUAD gives 0.125 at 0.25 and 0.875 at 0.75.
            return t < 0.5 ? ease_in(transition, 2.0 * t) / 2.0 : 1.0 - ease_in(transition, 2.0 - 2.0 * t) / 2.0;
        case Mode::OUT_IN:
            return t < 0.5 ? ease_out(transition, 2.0 * t) / 2.0 : 0.5 + ease_in(transition, 2.0 * t - 1.0) / 2.0;
    }
    return t;
}

std::optional<Easing::Transition> Easing::parse_transition(std::string_view name) {
    for (const auto& [n, v] : TRANSITION_NAMES) {
        if (n == name) return v;
    }
    return std::nullopt;
}

std::optional<Easing::Mode> Easing::parse_mode(std::string_view name) {
    for (const auto& [n, v] : MODE_NAMES) {
        if (n == name) return v;
    }
    return std::nullopt;
}

}  // namespace engine
