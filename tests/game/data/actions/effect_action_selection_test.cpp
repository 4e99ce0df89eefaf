#include <gtest/gtest.h>

#include "action_board.h"
#include "game/data/character_effect_action.h"

namespace game {
namespace {

using A = CharacterEffectAction;
using F = CharacterFilter;
using namespace test;

// The generator is where a fresh one of the same seed is after the given draws.
void expect_draws(engine::Random& used, const std::function<void(engine::Random&)>& same_draws) {
    engine::Random reference(ActionBoard::SEED);
    same_draws(reference);
    EXPECT_EQ(used.next(), reference.next()) << "a different number of draws was made";
}

class EffectActionSelection : public ::testing::Test {
protected:
    ActionBoard board;
    const Character* hero(int index) { return &board.at(index); }
    std::vector<int> sorted(const CharacterFilter* f, int receiver, const Character* subject = nullptr,
                            const Character* target = nullptr) {
        return A::get_filtered_characters_sorted(nullptr, board.chars, f, hero(receiver), subject, target);
    }
};

TEST_F(EffectActionSelection, CandidatesComeInBoardOrder) {
    EXPECT_TRUE(sorted(nullptr, L0).empty());
    auto everyone = filter(F::ALLIES | F::ENEMIES);
    EXPECT_EQ(sorted(everyone.get(), L0), (std::vector<int>{L0, R0, L2, L1, R1}));
    // The offer passes with the SHOP bit and comes last.
    everyone->positions |= F::SHOP;
    EXPECT_EQ(sorted(everyone.get(), L0), (std::vector<int>{L0, R0, L2, L1, R1, S0}));
    auto enemies = filter(F::ENEMIES);
    EXPECT_EQ(sorted(enemies.get(), L0), (std::vector<int>{R0, R1}));
    EXPECT_EQ(sorted(enemies.get(), R1), (std::vector<int>{L0, L2, L1}));
}

TEST_F(EffectActionSelection, FilterBaseAndAddedHeroes) {
    // Measured from the target: the enemies of R0 are the left side.
    auto enemies_of_base = filter(F::ENEMIES);
    enemies_of_base->filter_base = F::FilterBase::TARGET;
    EXPECT_EQ(sorted(enemies_of_base.get(), L0, nullptr, hero(R0)), (std::vector<int>{L0, L2, L1}));
    // A base the trigger does not give finds nobody.
    EXPECT_TRUE(sorted(enemies_of_base.get(), L0).empty());

    // Only the receiver itself, plus the subject; the subject is not listed twice.
    auto self = std::make_shared<CharacterFilter>();
    self->is_self = true;
    self->add_subject = true;
    EXPECT_EQ(sorted(self.get(), L1, hero(R1)), (std::vector<int>{L1, R1}));
    EXPECT_EQ(sorted(self.get(), L1, hero(L1)), (std::vector<int>{L1}));
    // A subject marked dead is dropped unless dead heroes are included.
    board.at(R1).is_marked_dead = true;
    EXPECT_EQ(sorted(self.get(), L1, hero(R1)), (std::vector<int>{L1}));
    self->include_dead = true;
    EXPECT_EQ(sorted(self.get(), L1, hero(R1)), (std::vector<int>{L1, R1}));
    // An added target without a cell is dropped from the candidates but still counted.
    self->add_target = true;
    board.at(R0).set_grid_pos({-1, -1});
    EXPECT_EQ(sorted(self.get(), L1, nullptr, hero(R0)), (std::vector<int>{L1}));
    EXPECT_EQ(A::get_filtered_characters_count(nullptr, board.chars, self.get(), hero(L1), nullptr, hero(R0)), 2);
}

TEST_F(EffectActionSelection, CountsAndStackSums) {
    EXPECT_EQ(A::get_filtered_characters_count(nullptr, board.chars, nullptr, hero(L0), nullptr, nullptr), 0);
    auto allies = filter(F::ALLIES);
    allies->positions |= F::SHOP;
    // The offer counts too: counting is not limited to heroes on a cell.
    EXPECT_EQ(A::get_filtered_characters_count(nullptr, board.chars, allies.get(), hero(L0), nullptr, nullptr), 4);
    allies->stacks_allowed = {BuffStack::ARMOR, BuffStack::THORNS};
    board.at(L1).change_stack(BuffStack::ARMOR, 3);
    board.at(L2).change_stack(BuffStack::ARMOR, 4);
    board.at(L2).change_stack(BuffStack::THORNS, 9);
    board.at(L0).change_stack(BuffStack::THORNS, 2);
    EXPECT_EQ(A::get_filtered_characters_count(nullptr, board.chars, allies.get(), hero(L0), nullptr, nullptr), 3);
    // Only the first allowed stack type is summed.
    EXPECT_EQ(A::get_filtered_characters_stack_count(nullptr, board.chars, allies.get(), hero(L0), nullptr, nullptr),
              7);
}

TEST_F(EffectActionSelection, NoneOrOneCandidateNeedsNoDraw) {
    for (int s = 0; s < A::FILTER_SELECTOR_COUNT; ++s) {
        SCOPED_TRACE(A::filter_selector_name(s));
        ActionBoard fresh;
        const auto selector = static_cast<A::FilterSelector>(s);
        EXPECT_TRUE(A::select(fresh.chars, {}, selector, fresh.random).empty());
        EXPECT_EQ(A::select(fresh.chars, {R1}, selector, fresh.random), (std::vector<int>{R1}));
        expect_draws(fresh.random, [](engine::Random&) {});
    }
}

TEST_F(EffectActionSelection, AllKeepsTheBoardOrderWithoutDrawing) {
    const std::vector<int> candidates = {L0, R0, L2, L1};
    EXPECT_EQ(A::select(board.chars, candidates, A::ALL, board.random), candidates);
    expect_draws(board.random, [](engine::Random&) {});
}

TEST_F(EffectActionSelection, RandomSelectorDrawsOncePerSelection) {
    const std::vector<int> candidates = {L0, R0, L2, L1};
    const auto selected = A::select(board.chars, candidates, A::SELECT_RANDOM, board.random);
    engine::Random reference(ActionBoard::SEED);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], candidates[static_cast<size_t>(reference.randi_range(0, 3))]);
    expect_draws(board.random, [](engine::Random& r) { r.randi_range(0, 3); });
}

TEST_F(EffectActionSelection, HighestAndLowestBreakTiesWithOneDraw) {
    // Health 5, 7 and 7.
    board.at(L0).set_health(5);
    board.at(L1).set_health(7);
    board.at(L2).set_health(7);
    const std::vector<int> candidates = {L0, L2, L1};
    const auto highest = A::select(board.chars, candidates, A::HIGHEST_HEALTH, board.random);
    engine::Random reference(ActionBoard::SEED);
    const int tied[] = {L2, L1};
    EXPECT_EQ(highest, (std::vector<int>{tied[reference.randi_range(0, 1)]}));
    expect_draws(board.random, [](engine::Random& r) { r.randi_range(0, 1); });

    // The single lowest still takes its one draw among the holders of the best value.
    ActionBoard other;
    other.at(L0).set_health(5);
    other.at(L1).set_health(7);
    other.at(L2).set_health(7);
    EXPECT_EQ(A::select(other.chars, candidates, A::LOWEST_HEALTH, other.random), (std::vector<int>{L0}));
    expect_draws(other.random, [](engine::Random& r) { r.randi_range(0, 0); });
}

TEST_F(EffectActionSelection, TiesAreSplitEvenly) {
    board.at(L0).set_health(5);
    board.at(L1).set_health(7);
    board.at(L2).set_health(7);
    const std::vector<int> candidates = {L0, L2, L1};
    int l1 = 0;
    const int runs = 2000;
    for (int seed = 0; seed < runs; ++seed) {
        engine::Random random(static_cast<uint64_t>(seed));
        const int chosen = A::select(board.chars, candidates, A::HIGHEST_HEALTH, random).front();
        ASSERT_TRUE(chosen == L1 || chosen == L2);
        if (chosen == L1) ++l1;
    }
    EXPECT_GT(l1, runs * 45 / 100);
    EXPECT_LT(l1, runs * 55 / 100);
}

TEST_F(EffectActionSelection, AttackSelectorsAndValuesOutsideTheStartRange) {
    board.at(L0).set_attack(4);
    board.at(R0).set_attack(9);
    board.at(L2).set_attack(1);
    const std::vector<int> candidates = {L0, R0, L2};
    EXPECT_EQ(A::select(board.chars, candidates, A::HIGHEST_ATTACK, board.random), (std::vector<int>{R0}));
    EXPECT_EQ(A::select(board.chars, candidates, A::LOWEST_ATTACK, board.random), (std::vector<int>{L2}));
    // Dead heroes below -1 health never beat the start of -1: the rule is then applied to all.
    board.at(L0).set_health(-5);
    board.at(R0).set_health(-3);
    EXPECT_EQ(A::select(board.chars, {L0, R0}, A::HIGHEST_HEALTH, board.random), (std::vector<int>{R0}));
    board.at(L0).set_attack(1200);
    board.at(R0).set_attack(1500);
    EXPECT_EQ(A::select(board.chars, {L0, R0}, A::LOWEST_ATTACK, board.random), (std::vector<int>{L0}));
}

}  // namespace
}  // namespace game
