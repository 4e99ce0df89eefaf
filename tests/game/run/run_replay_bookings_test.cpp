/*
 * Checks that what a replayed battle earns is booked into the live run. The bookings object
 * changes the counters and state held by the manager's run and reports achievements to an online
 * service, here a fake that records them. Each test starts from a new state with 2 coins, 8 slots
 * and no free rerolls.
 */
#include "game/run/run_replay_bookings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/squad.h"
#include "game/run/game_manager.h"
#include "game/run/run_online.h"
#include "support/run_content.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

namespace game {
namespace {

// The order of the members matters: the manager is built from the folder's path, and the bookings
// from the manager and the fake service.
class RunReplayBookingsTest : public testing::Test {
protected:
    RunReplayBookingsTest() : manager({}, dir.path()), bookings(manager, &online) {
        manager.load_data(test_support::run_content());
        manager.run().replace_state(GameState());
        manager.run().counters().coins.set(2);
        manager.run().counters().slots_total.set(8);
        manager.run().counters().free_rerolls.set(0);
    }
    test_support::TempDir dir;
    GameManager manager;
    test_support::FakeOnline online;
    RunReplayBookings bookings;
};

TEST_F(RunReplayBookingsTest, GainsGoIntoTheRunCountersAndSlotsStopAtAFullGrid) {
    bookings.gain_coins(3);
    // 8 + 2 would be 10, but the total stops at the grid's size.
    bookings.gain_slots(2);
    bookings.gain_free_rerolls(1);
    EXPECT_EQ(manager.run().counters().coins.get(), 5);
    // The state counts just the coins gained, 3, not the 5 now in the purse.
    EXPECT_EQ(manager.run().state()->additional_coins(), 3);
    EXPECT_EQ(manager.run().counters().slots_total.get(), GameManager::MAX_CHARACTERS_PER_GRID);
    EXPECT_EQ(manager.run().counters().free_rerolls.get(), 1);
}

TEST_F(RunReplayBookingsTest, TheThirtyFifthFrozenEnemyOfARunEarnsTheAchievement) {
    for (int i = 0; i < 34; ++i) bookings.count_enemy_frozen();
    EXPECT_TRUE(online.achievements.empty());
    bookings.count_enemy_frozen();
    EXPECT_EQ(manager.run().state()->enemies_frozen, 35);
    EXPECT_EQ(online.achievements, (std::vector<std::string>{"ACH_FREEZE"}));
    // A new run counts from nothing again.
    manager.run().replace_state(GameState());
    // The fake still holds the award of the first run. The frozen count lives in the GameState, so
    // replacing that state starts it from 0 and 34 more stay below the mark.
    online.achievements.clear();
    for (int i = 0; i < 34; ++i) bookings.count_enemy_frozen();
    EXPECT_TRUE(online.achievements.empty());
    bookings.thorns_damage_dealt();
    EXPECT_EQ(online.achievements, (std::vector<std::string>{"ACH_THORNS_DAMAGE"}));
}

}  // namespace
}  // namespace game
