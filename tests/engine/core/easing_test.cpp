/*
 * Checks Easing::apply, which maps a progress t to an eased value, for the transitions combined
 * with the modes. One test holds every pair to the rules they share, another compares single
 * points with values worked out by hand, and a third samples the curves that should pass 1. The
 * name parsers are checked for known and unknown words.
 */
#include "engine/core/easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Easing;
using T = Easing::Transition;
using M = Easing::Mode;

// Both lists are written by hand. A new transition or mode is tested only once it is added here.
constexpr T ALL_TRANSITIONS[] = {T::LINEAR,  T::SINE,  T::QUINT, T::QUART,  T::QUAD, T::EXPO,
                                 T::ELASTIC, T::CUBIC, T::CIRC,  T::BOUNCE, T::BACK, T::SPRING};
constexpr M ALL_MODES[] = {M::IN, M::OUT, M::IN_OUT, M::OUT_IN};

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndSymmetricModesPassTheMiddle) {
    for (T t : ALL_TRANSITIONS) {
        for (M m : ALL_MODES) {
            SCOPED_TRACE(::testing::Message() << "transition " << int(t) << " mode " << int(m));
            EXPECT_NEAR(Easing::apply(t, m, 0.0), 0.0, 1e-9);
            EXPECT_NEAR(Easing::apply(t, m, 1.0), 1.0, 1e-9);
            EXPECT_NEAR(Easing::apply(t, m, -0.5), 0.0, 1e-9) << "clamped below";
            EXPECT_NEAR(Easing::apply(t, m, 1.5), 1.0, 1e-9) << "clamped above";
            // These modes join two half-size curves at t = 0.5, so both halves must give 0.5 there
            // or the curve would jump.
            if (m == M::IN_OUT || m == M::OUT_IN) {
                EXPECT_NEAR(Easing::apply(t, m, 0.5), 0.5, 1e-9);
            }
        }
    }
}

TEST(Easing, KnownValuesInsideTheCurves) {
    struct Case {
        T transition;
        M mode;
        double t;
        double expected;
    };
    // An OUT value is 1 minus the IN value at 1 - t: QUAD gives 1 - 0.5^2 = 0.75 and BOUNCE IN
    // gives 1 - 0.765625 = 0.234375. IN_OUT runs the IN curve at double speed and half height, so
    // CUBIC at 0.25 is 0.5^3 / 2 = 0.0625. BACK IN at 0.5 comes to about -0.0877.
    const Case cases[] = {
        {T::LINEAR, M::OUT, 0.3, 0.3},
        {T::QUAD, M::IN, 0.5, 0.25},
        {T::QUAD, M::OUT, 0.5, 0.75},
        {T::CUBIC, M::IN_OUT, 0.25, 0.0625},  // (0.5^3) / 2
        {T::CUBIC, M::OUT_IN, 0.25, 0.4375},  // (1 - 0.5^3) / 2
        {T::CUBIC, M::OUT_IN, 0.75, 0.5625},  // 0.5 + 0.5^3 / 2
        {T::QUART, M::IN, 0.5, 0.0625},
        {T::QUINT, M::IN, 0.5, 0.03125},
        {T::SINE, M::OUT, 0.5, std::sqrt(0.5)},  // sin(pi / 4)
        {T::SINE, M::IN, 0.5, 1.0 - std::sqrt(0.5)},
        {T::EXPO, M::IN, 0.5, 0.03125},  // 2^(10 * 0.5 - 10)
        {T::EXPO, M::OUT, 0.5, 0.96875},
        {T::CIRC, M::IN, 0.5, 1.0 - std::sqrt(0.75)},
        {T::BACK, M::IN, 0.5, 2.70158 * 0.125 - 1.70158 * 0.25},  // dips below 0
        {T::BOUNCE, M::OUT, 0.5, 0.765625},                       // 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75
        {T::BOUNCE, M::IN, 0.5, 0.234375},
        {T::ELASTIC, M::OUT, 0.5, 1.015625},  // 1 + 2^-5 * sin(pi / 6): overshoots
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Easing::apply(c.transition, c.mode, c.t), c.expected, 1e-9)
            << "transition " << int(c.transition) << " mode " << int(c.mode) << " at " << c.t;
    }
}

TEST(Easing, SpringAndBackOvershootOnTheWayOut) {
    double spring_max = 0.0, back_max = 0.0;
    // Counting in whole steps reaches exactly 0 and 1 without adding up rounding errors.
    for (int i = 0; i <= 100; ++i) {
        spring_max = std::max(spring_max, Easing::apply(T::SPRING, M::OUT, i / 100.0));
        back_max = std::max(back_max, Easing::apply(T::BACK, M::OUT, i / 100.0));
    }
    EXPECT_GT(spring_max, 1.0);
    EXPECT_GT(back_max, 1.0);
}

TEST(Easing, NamesParse) {
    EXPECT_EQ(Easing::parse_transition("elastic"), T::ELASTIC);
    EXPECT_EQ(Easing::parse_transition("spring"), T::SPRING);
    // An unknown word gives no value, not a default curve, so the caller can tell it from a valid
    // name.
    EXPECT_EQ(Easing::parse_transition("wobble"), std::nullopt);
    EXPECT_EQ(Easing::parse_mode("out_in"), M::OUT_IN);
    EXPECT_EQ(Easing::parse_mode("sideways"), std::nullopt);
}

}  // namespace
