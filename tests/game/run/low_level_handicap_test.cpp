// The weakening of opponents in a weak player's first casual rounds.
#include <gtest/gtest.h>

#include "game/run/low_level_handicap.h"
#include "support/run_content.h"

namespace game {
namespace {

// Battle values are written last, so they end as passed whatever the lasting writes do to them.
// Distinct numbers let a test tell the two sets apart.
std::shared_ptr<Character> hero(int health, int attack, int battle_health, int battle_attack) {
    auto h = Character::create(test_support::make_hero(3, Rarity::COMMON));
    h->set_health(health, Character::FORCE_PERMA);
    h->set_attack(attack, Character::FORCE_PERMA);
    h->set_health(battle_health, Character::FORCE_BATTLE);
    h->set_attack(battle_attack, Character::FORCE_BATTLE);
    return h;
}

TEST(LowLevelHandicap, OnlyCasualRunsOfPlayersBelowLevelTen) {
    EXPECT_TRUE(LowLevelHandicap::applies(3, false));
    EXPECT_TRUE(LowLevelHandicap::applies(9, false));
    EXPECT_FALSE(LowLevelHandicap::applies(10, false));
    EXPECT_FALSE(LowLevelHandicap::applies(3, true));
}

TEST(LowLevelHandicap, FactorsByRoundAndEdition) {
    // Each tuple is round, fair flag and expected percent. Without the flag it is 50 plus 10 per
    // round after the first, so round 5 gives 90; with it the step is 15, so round 4 gives 95.
    // Both stop at 100: fair round 5 would otherwise reach 110.
    const std::vector<std::tuple<int, bool, int>> cases = {
        {1, false, 50}, {2, false, 60}, {5, false, 90}, {6, false, 100}, {30, false, 100},
        {1, true, 50},  {2, true, 65},  {3, true, 80},  {4, true, 95},   {5, true, 100}};
    for (const auto& [round, fair, percent] : cases) {
        EXPECT_EQ(LowLevelHandicap::percent(round, fair), percent) << round << " " << fair;
    }
}

TEST(LowLevelHandicap, ScalesAllFourValuesAsWholeProductsNeverBelowOne) {
    struct Case {
        int round;
        bool fair;
        std::array<int, 4> before;  // lasting health, attack, battle health, attack
        std::array<int, 4> after;
    };
    // Products round down, then rise to at least 1. At 60 percent, 5 becomes 3 and 2 becomes 1
    // (from 1.2); at 50 percent, 3 becomes 1 (from 1.5), while 1 would drop to 0 and is held at 1.
    const std::vector<Case> cases = {
        {2, false, {5, 2, 5, 2}, {3, 1, 3, 1}},
        {6, false, {5, 2, 5, 2}, {5, 2, 5, 2}},
        {3, true, {10, 4, 10, 4}, {8, 3, 8, 3}},
        {1, false, {3, 1, 3, 1}, {1, 1, 1, 1}},
        // 0.7 times 90 is 63, where a double product would give 62.
        {3, false, {90, 90, 40, 30}, {63, 63, 28, 21}},
    };
    for (const Case& c : cases) {
        // A new squad per case is needed because apply changes the characters in place, and a
        // second call would scale values already reduced.
        Squad squad;
        squad.chars.push_back(hero(c.before[0], c.before[1], c.before[2], c.before[3]));
        LowLevelHandicap::apply(squad, c.round, c.fair);
        const Character& h = *squad.chars.front();
        // The order must match the before and after arrays: lasting health and attack, then battle
        // health and attack.
        const std::array<int, 4> got = {h.get_health(Character::FORCE_PERMA), h.get_attack(Character::FORCE_PERMA),
                                        h.get_health(Character::FORCE_BATTLE), h.get_attack(Character::FORCE_BATTLE)};
        EXPECT_EQ(got, c.after) << "round " << c.round;
    }
}

}  // namespace
}  // namespace game
