// The run counters: notifications with the previous and new value, the slot
// cap, and the seal that notices a value changed from outside.
#include "game/run/run_counters.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "support/run_counters_tamper.h"

namespace game {
namespace {

using Changes = std::vector<std::pair<int, int>>;

TEST(RunCounters, DefaultsBeforeAnyRun) {
    RunCounters c(42);
    EXPECT_EQ(c.coins.get(), 10);
    EXPECT_EQ(c.lives.get(), 5);
    EXPECT_EQ(c.wins.get(), 0);
    EXPECT_EQ(c.rounds.get(), 1);
    EXPECT_EQ(c.survival_rounds.get(), 1);
    EXPECT_EQ(c.slots_used.get(), 0);
    EXPECT_EQ(c.slots_total.get(), 1);
    EXPECT_EQ(c.free_rerolls.get(), 1);
    EXPECT_FALSE(c.is_tampered());
}

TEST(RunCounters, EveryAssignmentAnnouncesThePreviousAndTheNewValue) {
    RunCounters c(42);
    Changes coins;
    Changes slots;
    auto a = c.coins.changed.connect([&](int previous, int value) { coins.emplace_back(previous, value); });
    auto b = c.slots_total.changed.connect([&](int previous, int value) { slots.emplace_back(previous, value); });
    c.coins.set(25);
    c.coins.set(25);  // equal values are announced too
    c.coins.change_by(-7);
    c.slots_total.set(12);  // never above the grid's nine cells
    EXPECT_EQ(coins, (Changes{{10, 25}, {25, 25}, {25, 18}}));
    EXPECT_EQ(slots, (Changes{{1, 9}}));
    EXPECT_EQ(c.coins.get(), 18);
}

TEST(RunCounters, AValueChangedFromOutsideTripsTheGuardOnce) {
    RunCounters c(0x1234abcd5678ef01);
    int tripped = 0;
    auto connection = c.tamper_detected.connect([&] { ++tripped; });
    c.coins.set(3);
    RunCountersTamper::poke(c.coins, 999);
    EXPECT_EQ(c.coins.get(), 999);
    EXPECT_TRUE(c.is_tampered());
    EXPECT_EQ(tripped, 1);
    RunCountersTamper::poke(c.lives, 99);
    c.lives.set(4);
    EXPECT_EQ(tripped, 1);
    EXPECT_TRUE(c.is_tampered());
}

}  // namespace
}  // namespace game
