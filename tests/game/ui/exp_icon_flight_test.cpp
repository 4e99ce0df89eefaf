// The experience orb's flight: where it is and how large, and its landing once.
#include "game/ui/exp_icon_flight.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::Vector2;

TEST(ExpIconFlight, SlipsAsideFliesToThePortraitShrinksAndLandsOnce) {
    struct Case {
        const char* name;
        ExpIconFlight::Timing timing;
    };
    for (const Case& c :
         {Case{"end screen, third orb", ExpIconFlight::end_screen(0.4)}, Case{"tutorial", ExpIconFlight::TUTORIAL}}) {
        const ExpIconFlight::Timing t = c.timing;
        ExpIconFlight orb(2, {100, 500}, {60, 40}, t);
        orb.advance(t.delay * 0.5);
        EXPECT_EQ(orb.position(), (Vector2{100, 500})) << c.name;
        // The nudge is half done at (95, 505), so the whole of it takes the orb from (100, 500) to
        // (90, 510), and the flight starts from that point.
        orb.advance(t.delay * 0.5 + t.nudge_seconds * 0.5);
        EXPECT_NEAR(orb.position().x, 95, 1e-3) << c.name;
        EXPECT_NEAR(orb.position().y, 505, 1e-3) << c.name;
        orb.advance(t.nudge_seconds * 0.5 + t.flight_seconds * 0.5);
        // Half of the flight from (90, 510) to (60, 40) is ((90+60)/2, (510+40)/2) = (75, 275).
        const Vector2 halfway = orb.position();
        EXPECT_NEAR(halfway.x, 75, 1e-3) << c.name;
        EXPECT_NEAR(halfway.y, 275, 1e-3) << c.name;
        EXPECT_DOUBLE_EQ(orb.scale(), 1.0) << c.name;
        // Half of the shrink, just before it lands.
        orb.advance(t.shrink_start + t.shrink_seconds * 0.5 - t.flight_seconds * 0.5);
        // shrink_start is counted from the start of the flight, so the step above takes off the
        // half flight already spent.
        EXPECT_NEAR(orb.scale(), 0.5, 1e-9) << c.name;
        EXPECT_FALSE(orb.landed()) << c.name;
        // This step runs half a shrink past the end; the advance that reaches the landing returns
        // true, the next one false.
        EXPECT_TRUE(orb.advance(t.shrink_seconds)) << c.name;
        EXPECT_EQ(orb.position(), (Vector2{60, 40})) << c.name;
        EXPECT_DOUBLE_EQ(orb.scale(), 0.0) << c.name;
        EXPECT_FALSE(orb.advance(1.0)) << "it lands once: " << c.name;
        EXPECT_EQ(orb.amount(), 2);
    }
}

}  // namespace
}  // namespace game
