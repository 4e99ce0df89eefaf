/*
 * Checks how a hero's poison is divided among the living neighbours on its own side. The fixture
 * puts the receiver and the poisoned target on the board, a test adds heroes around the target,
 * and run poisons the target and executes the action directly. The draws come from one seeded
 * generator held by the fixture, so a test replays them on a second generator, sorts the results,
 * or uses a case where chance does not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "action_board.h"
#include "game/data/actions/character_effect_action_split_remaining_poison.h"
#include "game/data/events/change_stack_info.h"

namespace game {
namespace {

using namespace test;

// The poisoned hero T stands at (1, 1) on the right side; neighbours are added around it.
class EffectActionPoisonSplit : public ::testing::Test {
protected:
    // These are indices into chars and rely on the constructor's push order; heroes from add start
    // at 2.
    static constexpr int RECEIVER = 0;
    static constexpr int T = 1;

    EffectActionPoisonSplit() {
        chars.push_back(hero(CharacterData::WASP, {0, 0}, true, 5, 2));
        chars.push_back(hero(CharacterData::GOLEM, {1, 1}, false, 9, 2));
    }
    // Returns the new hero's index, which is the number an event carries as its target. The side
    // flag is inverted because hero takes true for the left side.
    int add(GridPos cell, bool right_side = true, bool dead = false) {
        chars.push_back(hero(CharacterData::KNIGHT, cell, !right_side, 5, 2));
        chars.back()->is_marked_dead = dead;
        return static_cast<int>(chars.size()) - 1;
    }
    std::vector<Event> run(int poison, double multiplier) {
        if (poison > 0) chars[T]->change_stack(BuffStack::POISON, poison);
        CharacterEffectActionSplitRemainingPoison split;
        split.multiplier = multiplier;
        return split.execute(EffectActionContext{random, &environment, nullptr}, chars, RECEIVER, -1, T, 0);
    }
    static Event share(int amount, int neighbour) {
        return Event(Event::CHANGE_STACK, ChangeStackInfo(BuffStack::POISON, amount).get_serialized(), -1, T,
                     neighbour);
    }

    FakeEnvironment environment;
    engine::Random random{ActionBoard::SEED};
    CharacterFilter::CharacterList chars;
};

TEST_F(EffectActionPoisonSplit, SharesFollowTheDocumentedDraws) {
    const int above = add({1, 0});
    const int behind = add({2, 1});
    const auto events = run(5, 1.0);
    // Shuffle of two neighbours (one draw), then a random share for each (two draws).
    engine::Random reference(ActionBoard::SEED);
    std::vector<int> order = {above, behind};
    reference.shuffle(order);
    // Five over two neighbours is 2 each with 1 left over, hence 3 and 2.
    std::vector<int> shares = {3, 2};
    std::vector<Event> expected;
    for (int neighbour : order) {
        const size_t index = static_cast<size_t>(reference.randi_range(0, static_cast<int64_t>(shares.size()) - 1));
        expected.push_back(share(shares[index], neighbour));
        // Each share is handed out once, so the second pick has a single share left to choose
        // from.
        shares.erase(shares.begin() + static_cast<std::ptrdiff_t>(index));
    }
    EXPECT_EQ(events, expected);
    // Equal next values show that the action drew as often as the replay, which matching events
    // alone would not prove.
    EXPECT_EQ(random.next(), reference.next());
    // The target's own poison is untouched.
    EXPECT_EQ(chars[T]->get_stack_amount(BuffStack::POISON), 5);
}

TEST_F(EffectActionPoisonSplit, SevenOverThreeIsThreeTwoTwo) {
    add({1, 0});
    add({1, 2});
    add({0, 1});
    auto events = run(7, 1.0);
    ASSERT_EQ(events.size(), 3u);
    std::vector<int> amounts;
    std::vector<int> targets;
    for (const Event& e : events) {
        amounts.push_back(ChangeStackInfo::deserialize(e.data).amount);
        targets.push_back(e.target);
    }
    // Which neighbour gets the 3 is random, so amounts and targets are sorted and compared
    // separately.
    std::sort(amounts.begin(), amounts.end());
    std::sort(targets.begin(), targets.end());
    EXPECT_EQ(amounts, (std::vector<int>{2, 2, 3}));
    EXPECT_EQ(targets, (std::vector<int>{2, 3, 4}));
}

// Two poison over three neighbours gives shares of 1 and 1; the third hero gets no event at all
// rather than one with amount 0.
TEST_F(EffectActionPoisonSplit, LessPoisonThanNeighboursLeavesOneOut) {
    add({1, 0});
    add({1, 2});
    add({2, 1});
    const auto events = run(2, 1.0);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NE(events[0].target, events[1].target);
    for (const Event& e : events) EXPECT_EQ(ChangeStackInfo::deserialize(e.data).amount, 1);
}

TEST_F(EffectActionPoisonSplit, MultiplierScalesAndTheTotalStaysWithinOneTo999) {
    const int above = add({1, 0});
    // 5 * 0.0 is 0, which is raised to the minimum of 1.
    EXPECT_EQ(run(5, 0.0), (std::vector<Event>{share(1, above)}));
    chars[T]->change_stack(BuffStack::POISON, -5);
    // 600 * 2.0 is 1200, which is cut to 999.
    EXPECT_EQ(run(600, 2.0), (std::vector<Event>{share(999, above)}));
    // run adds to the poison already there, so leaving the 600 would make the next total 606 * 0.5
    // = 303 instead of 3.
    chars[T]->change_stack(BuffStack::POISON, -600);
    EXPECT_EQ(run(6, 0.5), (std::vector<Event>{share(3, above)}));
}

TEST_F(EffectActionPoisonSplit, OnlyLivingAdjacentHeroesOfTheSameSide) {
    add({0, 0});              // diagonal
    add({1, 0}, true, true);  // marked dead
    add({0, 1}, false);       // the other side
    add({1, 1}, false);       // the other side, same cell
    // With poison but no eligible neighbour the result is an empty list, not the ACTION_PREVENTED
    // event that missing poison gives.
    EXPECT_TRUE(run(4, 1.0).empty());
}

TEST_F(EffectActionPoisonSplit, NoPoisonIsPrevented) {
    add({1, 0});
    EXPECT_EQ(run(0, 1.0), (std::vector<Event>{Event(Event::ACTION_PREVENTED, 0, RECEIVER)}));
    // Without the trigger's target there is nothing to split.
    CharacterEffectActionSplitRemainingPoison split;
    EXPECT_EQ(split.execute(EffectActionContext{random, &environment, nullptr}, chars, RECEIVER),
              (std::vector<Event>{Event(Event::ACTION_PREVENTED, 0, RECEIVER)}));
}

}  // namespace
}  // namespace game
