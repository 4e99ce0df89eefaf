// The queue of heroes waiting to fire their pending triggers.

#include "game/resolver/trigger_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace game {
namespace {

TriggerEvent from(int subject) {
    TriggerEvent trigger;
    trigger.subject = subject;
    return trigger;
}

std::vector<int> subjects(const std::vector<TriggerEvent>& triggers) {
    std::vector<int> result;
    for (const TriggerEvent& t : triggers) result.push_back(t.subject);
    return result;
}

TriggerQueue with_heroes(int count) {
    TriggerQueue queue;
    queue.reset();
    for (int i = 0; i < count; ++i) queue.add_hero();
    return queue;
}

TEST(TriggerQueue, QueuesEachHeroOnceInTheOrderOfItsFirstTrigger) {
    TriggerQueue queue = with_heroes(3);
    queue.add(2, from(10));
    queue.add(0, from(11));
    queue.add(2, from(12));
    EXPECT_EQ(queue.waiting(), (std::vector<int>{2, 0}));
    EXPECT_EQ(subjects(queue.pending(2)), (std::vector<int>{10, 12}));
    EXPECT_TRUE(queue.pending(1).empty());

    EXPECT_EQ(subjects(queue.take(2)), (std::vector<int>{10, 12}));
    EXPECT_EQ(queue.waiting(), std::vector<int>{0});
    EXPECT_TRUE(queue.pending(2).empty());
    // Taken heroes queue again with their next trigger, behind those still waiting.
    queue.add(2, from(13));
    EXPECT_EQ(queue.waiting(), (std::vector<int>{0, 2}));
}

TEST(TriggerQueue, TakingAHeroOutOfTurnLeavesTheOthersQueued) {
    TriggerQueue queue = with_heroes(3);
    queue.add(0, from(1));
    queue.add(1, from(2));
    queue.add(2, from(3));
    EXPECT_EQ(subjects(queue.take(1)), std::vector<int>{2});
    EXPECT_EQ(queue.waiting(), (std::vector<int>{0, 2}));
    // A hero with nothing pending gives an empty batch.
    EXPECT_TRUE(queue.take(1).empty());
}

TEST(TriggerQueue, ClearAndResetLeaveNothingPendingAndTheBatchClosed) {
    TriggerQueue queue = with_heroes(2);
    queue.add(1, from(4));
    queue.open_batch();
    EXPECT_TRUE(queue.batch_open());
    queue.clear();
    EXPECT_FALSE(queue.has_waiting());
    EXPECT_FALSE(queue.batch_open());
    EXPECT_TRUE(queue.pending(1).empty());
    EXPECT_EQ(queue.hero_count(), 2u);

    queue.add(0, from(5));
    queue.open_batch();
    queue.reset();
    EXPECT_EQ(queue.hero_count(), 0u);
    EXPECT_FALSE(queue.has_waiting());
    EXPECT_FALSE(queue.batch_open());
    queue.add_hero();
    // The list handed back to hero 0 is empty, whatever it held before.
    EXPECT_TRUE(queue.pending(0).empty());
}

}  // namespace
}  // namespace game
