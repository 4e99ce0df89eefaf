// Amounts that count allies killed read the round's deaths as they stand,
// deaths of the running resolution included.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/battle/battle.h"
#include "game/data/actions/action_board.h"
#include "game/data/actions/character_effect_action_change_stats.h"
#include "game/data/events/attack_deal_damage_info.h"
#include "game/resolver/event_resolver.h"
#include "resolution_helpers.h"

namespace game {
namespace {

using fixtures::damage_event;
using fixtures::L;
using fixtures::plain;
using fixtures::R;

// A change-stats action whose attack counts allies killed; it records the amount of each run
// and changes nothing.
class RecordingAlliesKilled : public CharacterEffectActionChangeStats {
public:
    RecordingAlliesKilled(double modifier, double divisor_in) {
        health_type = AmountType::FLAT;
        health_modifier = 0.0;
        attack_type = AmountType::ALLIES_KILLED_DIVIDED_BY;
        attack_modifier = modifier;
        divisor = divisor_in;
    }

    mutable std::vector<int> amounts;

protected:
    void _append_events(const Run& run, std::vector<Event>&) const override {
        amounts.push_back(get_attack_amount(run.environment, run.receiver, nullptr, run.amount, run.filter_count));
    }
};

std::shared_ptr<Character> counting_hero(std::shared_ptr<const CharacterEffectAction> action, GridPos cell,
                                         bool is_left_side) {
    fixtures::HeroRecipe recipe;
    recipe.trigger = EffectTrigger::ON_DEATH;
    recipe.actions = {std::move(action)};
    return fixtures::hero(recipe, cell, is_left_side);
}

class AlliesKilledAmount : public fixtures::ResolverTest {
protected:
    // Hero 0 (left, front) is killed by hero 1 (right); heroes 2 (left) and 3 (right) count
    // allies killed whenever anybody dies.
    void kill_the_left_front_hero(double modifier, double divisor) {
        left_counter = std::make_shared<RecordingAlliesKilled>(modifier, divisor);
        right_counter = std::make_shared<RecordingAlliesKilled>(modifier, divisor);
        chars = {plain(2, 1, {0, 0}, L), plain(5, 1, {0, 0}, R), counting_hero(left_counter, {0, 1}, L),
                 counting_hero(right_counter, {0, 1}, R)};
        run({Event(Event::CHECK_CHARACTERS_DIED), damage_event(10, AttackDealDamageInfo::TRUE_DAMAGE, 1, 0)});
    }

    test::FakeEnvironment environment;
    std::shared_ptr<RecordingAlliesKilled> left_counter;
    std::shared_ptr<RecordingAlliesKilled> right_counter;
};

TEST_F(AlliesKilledAmount, CountsTheRoundsEarlierDeathsAndTheOnesOfThisResolution) {
    // Two left heroes and four right heroes died earlier in the round.
    environment.allies_killed_left = 2;
    environment.allies_killed_right = 4;
    inside(*resolver).setup().action_environment = &environment;
    kill_the_left_front_hero(1.0, 1.0);
    // Left: 2 earlier + the one just killed = 3; right: only the earlier 4.
    EXPECT_EQ(left_counter->amounts, (std::vector<int>{3}));
    EXPECT_EQ(right_counter->amounts, (std::vector<int>{4}));
    EXPECT_EQ(inside(*resolver).world_state().left_side_deaths, 3);
    EXPECT_EQ(inside(*resolver).world_state().right_side_deaths, 4);
}

TEST_F(AlliesKilledAmount, DividesTheCountAndTruncates) {
    environment.allies_killed_left = 4;
    inside(*resolver).setup().action_environment = &environment;
    kill_the_left_front_hero(5.0, 2.0);
    // Left: trunc((4 + 1) / 2) = 2, times 5; right: trunc(0 / 2) = 0.
    EXPECT_EQ(left_counter->amounts, (std::vector<int>{10}));
    EXPECT_EQ(right_counter->amounts, (std::vector<int>{0}));
}

TEST_F(AlliesKilledAmount, WithoutTheGameOnlyThisResolutionsDeathsCount) {
    kill_the_left_front_hero(1.0, 1.0);
    EXPECT_EQ(left_counter->amounts, (std::vector<int>{1}));
    EXPECT_EQ(right_counter->amounts, (std::vector<int>{0}));
}

TEST(BattleDeaths, TheBattleHandsBackTheRoundsDeathsPerSide) {
    test::FakeEnvironment environment;
    environment.allies_killed_left = 2;
    auto definition = fixtures::definition({.health = 6, .attack = 3});
    Squad left;
    Squad right;
    for (Squad* squad : {&left, &right}) {
        auto hero = Character::create(definition);
        hero->set_grid_pos({0, 0}, Character::FORCE_PERMA);
        squad->chars.push_back(hero);
    }
    engine::Random random{5};
    // Two fights of 3 against 6 health: both fall in the second, a draw.
    const Battle::Data data = Battle::resolve_battle(left, right, random, 1, &environment);
    EXPECT_EQ(data.get_result(), 0);
    EXPECT_EQ(data.left_side_deaths, 3);
    EXPECT_EQ(data.right_side_deaths, 1);
    // The counts are not part of the saved battle.
    const auto dict = Battle::data_to_dict(data);
    EXPECT_FALSE(dict.contains("left_side_deaths"));
}

}  // namespace
}  // namespace game
