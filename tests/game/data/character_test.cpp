/*
 * Tests Character, which keeps two sets of stats for a hero: a permanent set for the shop and a
 * battle set for fights. The StatsMode argument picks the set, and AUTO follows is_in_battle. A
 * permanent write moves the battle set by the same difference, grid position excepted, while a
 * battle write leaves the permanent set alone and lasts until reset_battle_stats. The tests build
 * a definition with make_definition, change a Character made from it and read the sets back. Where
 * signals matter, a Watch is attached first, because it records just what is sent after it was
 * built.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/data/character.h"

namespace game {
namespace {

// Health 5 and attack 2 are the numbers the expectations below start from, so changing them breaks
// the worked values in the tests. The charges go into the base level of the single effect, not
// onto the definition itself. Each call returns a new object, so a test can alter its fields
// before it builds a Character.
std::shared_ptr<CharacterData> make_definition(Rarity::Value rarity = Rarity::COMMON, int charges = -1) {
    auto d = std::make_shared<CharacterData>();
    d->type = CharacterData::KNIGHT;
    d->health = 5;
    d->attack = 2;
    d->rarity = rarity;
    CharacterEffect effect;
    effect.effect_trigger = EffectTrigger{};
    effect.base = CharacterEffectLevel{};
    effect.base->charges = charges;
    d->effects.push_back(effect);
    return d;
}

// Each pair holds the difference that was signalled and a flag, true for a permanent write and
// false for a battle write, in order of arrival.
struct Recorded {
    std::vector<std::pair<int, bool>> health, attack, experience;
};

// The slots capture this and append to r, so a Watch has to stay at the address where it was
// built.
struct Watch {
    Recorded r;
    engine::ConnectionList connections;
    explicit Watch(Character& c) {
        connections += c.health_changed.connect([this](int d, bool p) { r.health.emplace_back(d, p); });
        connections += c.attack_changed.connect([this](int d, bool p) { r.attack.emplace_back(d, p); });
        connections += c.experience_changed.connect([this](int d, bool p) { r.experience.emplace_back(d, p); });
    }
};

TEST(Character, ConstructionTakesTheDefinitionValues) {
    auto d = make_definition(Rarity::RARE, 2);
    // Stack and charges come from different places: the stack from the definition, the 2 charges
    // from the base level of its effect.
    d->stack_type = BuffStack::ARMOR;
    d->stack_amount = 3;
    Character c(d);
    EXPECT_EQ(c.get_health(Character::FORCE_PERMA), 5);
    EXPECT_EQ(c.get_health(Character::FORCE_BATTLE), 5);
    EXPECT_EQ(c.get_attack(), 2);
    EXPECT_EQ(c.get_experience(), 0);
    EXPECT_EQ(c.get_charges(Character::FORCE_PERMA), 2);
    EXPECT_EQ(c.get_charges(Character::FORCE_BATTLE), 2);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(c.get_stacks(Character::FORCE_PERMA), (std::vector<BuffStack>{{BuffStack::ARMOR, 3}}));
    EXPECT_EQ(c.get_stacks(Character::FORCE_BATTLE), (std::vector<BuffStack>{{BuffStack::ARMOR, 3}}));
    // A hero that stands nowhere on the grid has the position {-1, -1}, and this is where a new
    // one starts.
    EXPECT_EQ(c.get_grid_pos(), (GridPos{-1, -1}));
    EXPECT_TRUE(c.is_left_side);
    EXPECT_FALSE(c.is_in_battle);

    // With no stack set in the definition the list is empty rather than holding an entry of amount
    // 0.
    Character plain(make_definition());
    EXPECT_TRUE(plain.get_stacks().empty());
    EXPECT_EQ(plain.get_charges(), -1);
}

TEST(Character, AutoModeFollowsIsInBattle) {
    Character c(make_definition());
    // Each row holds the mode, is_in_battle and the expected answer. The forced modes give the
    // same answer for both values of the flag; AUTO alone follows it.
    const std::tuple<Character::StatsMode, bool, bool> cases[] = {
        {Character::AUTO, false, false},        {Character::AUTO, true, true},
        {Character::FORCE_PERMA, false, false}, {Character::FORCE_PERMA, true, false},
        {Character::FORCE_BATTLE, false, true}, {Character::FORCE_BATTLE, true, true},
    };
    for (auto [mode, in_battle, battle] : cases) {
        c.is_in_battle = in_battle;
        EXPECT_EQ(c.is_battle_stat(mode), battle) << "mode " << mode << " in battle " << in_battle;
    }
}

TEST(Character, PermanentWriteInTheShopMirrorsOntoBattle) {
    Character c(make_definition());
    Watch w(c);
    // A new hero is not in battle, so AUTO picks the permanent set: 5 + 3 = 8, and the battle set
    // moves by the same 3.
    c.change_health_by(3);
    EXPECT_EQ(c.get_health(Character::FORCE_PERMA), 8);
    EXPECT_EQ(c.get_health(Character::FORCE_BATTLE), 8);
    // A single entry: the battle set followed along without a signal of its own.
    EXPECT_EQ(w.r.health, (std::vector<std::pair<int, bool>>{{3, true}}));
}

TEST(Character, PermanentWriteKeepsTheBattleLead) {
    Character c(make_definition());
    c.set_health(7, Character::FORCE_BATTLE);  // battle 2 above permanent 5
    // The difference is carried over, not the value. Permanent goes from 5 to 10, so battle goes
    // from 7 to 12; copying the value would wipe out the lead of 2.
    c.set_health(10, Character::FORCE_PERMA);
    EXPECT_EQ(c.get_health(Character::FORCE_PERMA), 10);
    EXPECT_EQ(c.get_health(Character::FORCE_BATTLE), 12);

    // The same holds when battle trails: 1 against 2, then both gain 4 and end at 5 and 6.
    c.set_attack(1, Character::FORCE_BATTLE);
    c.change_attack_by(4, Character::FORCE_PERMA);
    EXPECT_EQ(c.get_attack(Character::FORCE_PERMA), 6);
    EXPECT_EQ(c.get_attack(Character::FORCE_BATTLE), 5);

    c.set_charges(3, Character::FORCE_BATTLE);
    c.set_charges(1, Character::FORCE_PERMA);  // permanent -1 -> 1 moves battle by 2
    EXPECT_EQ(c.get_charges(Character::FORCE_BATTLE), 5);
}

TEST(Character, BattleWritesStayInBattleUntilReset) {
    Character c(make_definition());
    Watch w(c);
    c.set_attack(9, Character::FORCE_BATTLE);
    EXPECT_EQ(c.get_attack(Character::FORCE_PERMA), 2);
    EXPECT_EQ(c.get_attack(Character::FORCE_BATTLE), 9);
    // The signal carries the difference, 9 - 2 = 7, not the new value.
    EXPECT_EQ(w.r.attack, (std::vector<std::pair<int, bool>>{{7, false}}));
    // The reset copies the permanent attack back over the battle one, so 9 becomes 2 again.
    c.reset_battle_stats(1);
    EXPECT_EQ(c.get_attack(Character::FORCE_BATTLE), 2);
}

TEST(Character, InBattleAutoWritesOnlyTheBattleSet) {
    Character c(make_definition());
    c.is_in_battle = true;
    // In battle AUTO means the battle set, so 5 - 3 = 2 there while the permanent 5 survives the
    // fight.
    c.deal_damage(3);
    EXPECT_EQ(c.get_health(Character::FORCE_BATTLE), 2);
    EXPECT_EQ(c.get_health(Character::FORCE_PERMA), 5);
    c.change_stats(0, 0);  // nothing to change: no write at all
    EXPECT_EQ(c.get_health(), 2);
}

TEST(Character, NotificationsAreSentEvenForNoChange) {
    Character c(make_definition());
    Watch w(c);
    // Writing the value that is already there still sends a signal, with a difference of 0, so a
    // listener must cope with zero.
    c.set_health(5);
    // The health difference comes first, then attack, and one call sends a signal for each.
    c.change_stats(2, -1, Character::FORCE_BATTLE);
    EXPECT_EQ(w.r.health, (std::vector<std::pair<int, bool>>{{0, true}, {2, false}}));
    EXPECT_EQ(w.r.attack, (std::vector<std::pair<int, bool>>{{-1, false}}));
}

TEST(Character, GridPositionIsNeverMirrored) {
    Character c(make_definition());
    // Unlike the other stats, a permanent position does not reach the battle set by itself;
    // prepare_for_battle is the step that copies it.
    c.set_grid_pos({1, 2});
    EXPECT_EQ(c.get_grid_pos(Character::FORCE_PERMA), (GridPos{1, 2}));
    EXPECT_EQ(c.get_grid_pos(Character::FORCE_BATTLE), (GridPos{-1, -1}));
    c.prepare_for_battle();
    EXPECT_EQ(c.get_grid_pos(Character::FORCE_BATTLE), (GridPos{1, 2}));
    c.is_in_battle = true;
    c.set_grid_pos({0, 2});
    EXPECT_EQ(c.get_grid_pos(Character::FORCE_PERMA), (GridPos{1, 2}));
    EXPECT_TRUE(c.is_on_grid());
    // The permanent position is still {1, 2}, so the answer false shows that is_on_grid reads the
    // battle position during a fight.
    c.set_grid_pos({-1, -1});
    EXPECT_FALSE(c.is_on_grid());
}

TEST(Character, ExperienceIsClampedToZeroToFive) {
    Character c(make_definition());
    // Out-of-range values are cut to the nearest end, not refused: 9 becomes 5, which is level 3,
    // and -2 becomes 0, which is level 1.
    c.set_experience(9);
    EXPECT_EQ(c.get_experience(Character::FORCE_PERMA), 5);
    EXPECT_EQ(c.get_level(), 3);
    c.set_experience(-2);
    EXPECT_EQ(c.get_experience(Character::FORCE_PERMA), 0);
    EXPECT_EQ(c.get_level(), 1);
}

TEST(Character, MirroredBattleExperienceStaysWithinZeroToFive) {
    Character c(make_definition());
    c.set_experience(4, Character::FORCE_BATTLE);  // battle leads permanent by 4
    Watch w(c);
    c.set_experience(3, Character::FORCE_PERMA);  // mirror would give 7
    EXPECT_EQ(c.get_experience(Character::FORCE_PERMA), 3);
    EXPECT_EQ(c.get_experience(Character::FORCE_BATTLE), 5);
    // The watch was attached after the first write, so just the permanent step from 0 to 3 is
    // seen. Cutting the battle value from 7 to 5 sends nothing.
    EXPECT_EQ(w.r.experience, (std::vector<std::pair<int, bool>>{{3, true}}));

    Character d(make_definition());
    // Written in the shop, this brings both sets to 5, so the next line can pull battle down on
    // its own.
    d.set_experience(5);
    d.set_experience(1, Character::FORCE_BATTLE);  // battle trails by 4
    d.set_experience(2, Character::FORCE_PERMA);   // mirror would give -2
    EXPECT_EQ(d.get_experience(Character::FORCE_BATTLE), 0);
}

// A report needs a legendary hero on the left side, outside battle, whose permanent experience
// arrives at 5 from below. The rows that expect false break one of these conditions at a time.
TEST(Character, LevelThreeLegendaryIsReportedOnlyOnTheLeftInTheShop) {
    struct Case {
        Rarity::Value rarity;
        bool left;
        bool in_battle;
        Character::StatsMode mode;
        int from;
        int to;
        bool reported;
    };
    const Case cases[] = {
        {Rarity::LEGENDARY, true, false, Character::AUTO, 4, 5, true},
        {Rarity::LEGENDARY, true, false, Character::FORCE_PERMA, 0, 9, true},
        {Rarity::LEGENDARY, true, false, Character::AUTO, 5, 5, false},
        {Rarity::LEGENDARY, false, false, Character::AUTO, 4, 5, false},
        {Rarity::LEGENDARY, true, true, Character::FORCE_PERMA, 4, 5, false},
        {Rarity::LEGENDARY, true, false, Character::FORCE_BATTLE, 4, 5, false},
        {Rarity::EPIC, true, false, Character::AUTO, 4, 5, false},
        {Rarity::LEGENDARY, true, false, Character::AUTO, 3, 4, false},
    };
    for (const Case& k : cases) {
        Character c(make_definition(k.rarity));
        // This has to run before is_in_battle is set. With the flag on, AUTO would write the
        // battle set and leave permanent experience at 0. The line after it states the battle
        // value outright, so the FORCE_BATTLE row starts from 4 too.
        c.set_experience(k.from);
        c.set_experience(k.from, Character::FORCE_BATTLE);
        c.is_left_side = k.left;
        c.is_in_battle = k.in_battle;
        EXPECT_EQ(c.set_experience(k.to, k.mode), k.reported)
            << "rarity " << k.rarity << " left " << k.left << " battle " << k.in_battle << " mode " << k.mode << " "
            << k.from << "->" << k.to;
    }
    // add_experience passes the report on, merges included.
    Character legend(make_definition(Rarity::LEGENDARY));
    legend.set_experience(4);
    EXPECT_TRUE(legend.add_experience(1, Character::FORCE_PERMA).legendary_reached_level_3);
    Character merged(make_definition(Rarity::LEGENDARY));
    merged.set_experience(3);
    // The points given count, not those of the other hero: 3 + 2 = 5 reaches level 3.
    EXPECT_TRUE(merged.add_experience(2, Character::FORCE_PERMA, &legend).legendary_reached_level_3);
    // This hero is at 5 already, so a further point reaches nothing new.
    EXPECT_FALSE(legend.add_experience(1, Character::FORCE_PERMA).legendary_reached_level_3);
}

TEST(Character, AddExperienceWithoutAnotherHero) {
    Character c(make_definition());
    Watch w(c);
    // Each point is worth one health and one attack, so 2 points give 2 and 2. The last two
    // numbers are battle extras, which need another hero.
    EXPECT_EQ(c.add_experience(2), (Character::ExperienceGain{2, 2, 0, 0}));
    EXPECT_EQ(c.get_experience(), 2);
    EXPECT_EQ(c.get_level(), 2);
    // Only experience changed; the caller applies the gain.
    EXPECT_EQ(c.get_health(), 5);
    EXPECT_TRUE(w.r.health.empty());
}

TEST(Character, MergeGainsTheOthersBonusPlusOne) {
    auto d = make_definition();  // base health 5, attack 2
    Character c(d);
    Character strong(d);
    strong.set_health(8);
    strong.set_attack(2);
    // The bonus is what the other hero has above its definition: health 8 - 5 = 3 and attack 2 - 2
    // = 0. The point itself adds 1 to each, giving 4 and 1.
    EXPECT_EQ(c.add_experience(1, Character::FORCE_PERMA, &strong), (Character::ExperienceGain{4, 1, 0, 0}));

    Character weak(d);
    weak.set_health(3);
    weak.set_attack(1);
    Character c2(d);
    // Health 3 and attack 1 lie below the definition. Such a negative bonus counts as 0, so the
    // point's own 1 and 1 remain.
    EXPECT_EQ(c2.add_experience(1, Character::FORCE_PERMA, &weak), (Character::ExperienceGain{1, 1, 0, 0}));
}

TEST(Character, MergeReportsWhatTheOtherCarriedOnlyInBattle) {
    auto d = make_definition();
    Character other(d);
    other.set_health(7);                            // permanent bonus 2
    other.set_health(10, Character::FORCE_BATTLE);  // battle bonus 5
    other.set_attack(4, Character::FORCE_BATTLE);   // battle bonus 2, permanent 0
    Character c(d);
    // The permanent bonus gives 2 + 1 health and 0 + 1 attack. The battle fields hold what the
    // battle bonus has beyond that: 5 - 2 = 3 and 2 - 0 = 2.
    EXPECT_EQ(c.add_experience(1, Character::FORCE_PERMA, &other), (Character::ExperienceGain{3, 1, 3, 2}));

    Character in_battle(d);
    // A battle merge takes the battle bonus directly, 5 + 1 and 2 + 1, so nothing is left for the
    // battle fields.
    EXPECT_EQ(in_battle.add_experience(1, Character::FORCE_BATTLE, &other), (Character::ExperienceGain{6, 3, 0, 0}));

    Character shrunk(d);
    shrunk.set_health(9);                           // permanent bonus 4
    shrunk.set_health(6, Character::FORCE_BATTLE);  // battle bonus 1
    Character c3(d);
    // The battle part may be negative: battle bonus 1 minus permanent bonus 4 is -3. Cutting it at
    // 0 would overstate the merged hero's battle health.
    EXPECT_EQ(c3.add_experience(1, Character::FORCE_PERMA, &shrunk).battle_health, -3);
}

TEST(Character, MaxExperienceByMaxLevel) {
    // Level 2 starts at 2 experience and level 3 at 5. A max_level outside 1 to 3 yields 0.
    const std::pair<int, int> cases[] = {{1, 0}, {2, 2}, {3, 5}, {0, 0}, {4, 0}};
    for (auto [max_level, max_exp] : cases) {
        auto d = make_definition();
        d->max_level = max_level;
        EXPECT_EQ(Character(d).get_max_experience(), max_exp) << "max level " << max_level;
    }
}

TEST(Character, StacksKeepOrderAndFallAwayAtZero) {
    Character c(make_definition());
    c.change_stack(BuffStack::ARMOR, 3);
    c.change_stack(BuffStack::POISON, 2);
    // A stack that is already present grows in place, so armor stays ahead of poison.
    c.change_stack(BuffStack::ARMOR, 1);
    EXPECT_EQ(c.get_stacks(), (std::vector<BuffStack>{{BuffStack::ARMOR, 4}, {BuffStack::POISON, 2}}));
    EXPECT_EQ(c.get_stacks(Character::FORCE_BATTLE), c.get_stacks(Character::FORCE_PERMA));
    c.change_stack(BuffStack::ARMOR, -4);
    EXPECT_EQ(c.get_stacks(), (std::vector<BuffStack>{{BuffStack::POISON, 2}}));
    EXPECT_EQ(c.get_stacks(Character::FORCE_BATTLE), (std::vector<BuffStack>{{BuffStack::POISON, 2}}));
    // Taking 5 from 2 removes the entry instead of leaving -3, and the permanent list keeps its 2.
    c.change_stack(BuffStack::POISON, -5, Character::FORCE_BATTLE);
    EXPECT_TRUE(c.get_stacks(Character::FORCE_BATTLE).empty());
    EXPECT_EQ(c.get_stack_amount(BuffStack::POISON), 2);
    EXPECT_EQ(c.get_stack_amount(BuffStack::ARMOR), 0);
}

TEST(Character, PermanentLossOfAStackTheBattleListLostAlready) {
    Character c(make_definition());
    c.change_stack(BuffStack::ARMOR, 3);
    c.change_stack(BuffStack::ARMOR, -3, Character::FORCE_BATTLE);  // used up in battle
    // The mirrored loss finds no armor in the battle list and must be skipped there: a negative
    // change to a missing stack stops debug builds, as the death test below shows.
    c.change_stack(BuffStack::ARMOR, -2, Character::FORCE_PERMA);
    EXPECT_EQ(c.get_stacks(Character::FORCE_PERMA), (std::vector<BuffStack>{{BuffStack::ARMOR, 1}}));
    EXPECT_TRUE(c.get_stacks(Character::FORCE_BATTLE).empty());
    // A permanent gain still reaches the battle list.
    c.change_stack(BuffStack::ARMOR, 2, Character::FORCE_PERMA);
    EXPECT_EQ(c.get_stacks(Character::FORCE_BATTLE), (std::vector<BuffStack>{{BuffStack::ARMOR, 2}}));
}

TEST(Character, CurrentStacksFollowTheMode) {
    Character c(make_definition());
    c.change_stack(BuffStack::POWER, 3, Character::FORCE_BATTLE);
    c.change_stack(BuffStack::ARMOR, 5, Character::FORCE_BATTLE);
    // Both stacks sit in the battle list, so they have no effect while the hero is in the shop.
    EXPECT_EQ(c.get_real_attack(), 2);
    EXPECT_EQ(c.get_received_damage(2), 2);
    c.is_in_battle = true;
    // Attack 2 plus power 3.
    EXPECT_EQ(c.get_real_attack(), 5);
    EXPECT_EQ(c.get_real_attack(Character::FORCE_PERMA), 5);  // attack 2 of the permanent set, power of the current
    // Armor 5 would swallow a hit of 2 whole, but 1 damage still comes through. A hit of 9 loses
    // the full 5 and deals 4.
    EXPECT_EQ(c.get_received_damage(2), 1);
    EXPECT_EQ(c.get_received_damage(9), 4);
}

TEST(Character, SellValuesAndCost) {
    struct Case {
        Rarity::Value rarity;
        int experience;
        int sell;
    };
    const Case cases[] = {
        {Rarity::COMMON, 0, 0},   {Rarity::COMMON, 5, 2}, {Rarity::RARE, 2, 3},
        {Rarity::UNCOMMON, 1, 1}, {Rarity::EPIC, 4, 4},   {Rarity::LEGENDARY, 5, 8},
    };
    for (const Case& k : cases) {
        Character c(make_definition(k.rarity));
        c.set_experience(k.experience);
        EXPECT_EQ(c.get_sell_value(), k.sell) << "rarity " << k.rarity << " experience " << k.experience;
    }
    Character common(make_definition(Rarity::COMMON));
    common.discount = 2;
    EXPECT_EQ(common.get_cost(), 0);
    Character epic(make_definition(Rarity::EPIC));
    epic.discount = 1;
    EXPECT_EQ(epic.get_cost(), 3);
}

// The argument of reset_battle_stats is the current round. A copy made in round 4 survives the
// resets of rounds 4 and 5 and is dropped in round 6.
TEST(Character, EffectCopyExpiresTwoRoundsLater) {
    Character c(make_definition());
    c.effect_copy = std::make_shared<Character::EffectCopy>();
    c.effect_copy->game_round = 4;
    c.reset_battle_stats(4);
    EXPECT_NE(c.effect_copy, nullptr);
    c.reset_battle_stats(5);
    EXPECT_NE(c.effect_copy, nullptr);
    c.reset_battle_stats(6);
    EXPECT_EQ(c.effect_copy, nullptr);
}

TEST(Character, CurrentEffectLevelPrefersATriggeringCopy) {
    auto own = make_definition(Rarity::COMMON, 1);
    own->effects[0].lvl3_override = CharacterEffectLevel{};
    own->effects[0].lvl3_override->charges = 3;
    auto copied = make_definition(Rarity::COMMON, 7);
    Character c(own);
    // The call returns a pointer into the definition, so comparing addresses shows which level was
    // picked and not merely one with equal charges.
    EXPECT_EQ(c.get_current_effect_level(), &*own->effects[0].base);
    c.set_experience(5);
    EXPECT_EQ(c.get_current_effect_level(), &*own->effects[0].lvl3_override);

    c.effect_copy = std::make_shared<Character::EffectCopy>();
    c.effect_copy->data = copied;
    c.effect_copy->type = CharacterData::KNIGHT;
    // The copy has a definition, but can_trigger is still off, so the hero's own level 3 override
    // stays in use.
    EXPECT_EQ(c.get_current_effect_level(), &*own->effects[0].lvl3_override);
    c.effect_copy->can_trigger = true;
    // The hero is at level 3, but the copied definition has no override for it, so its base level
    // is used.
    EXPECT_EQ(c.get_current_effect_level(), &*copied->effects[0].base);
}

TEST(Character, CloneIsIndependentButSharesTheEffectCopy) {
    Character c(make_definition());
    c.set_grid_pos({2, 1});
    c.change_stack(BuffStack::THORNS, 2);
    c.set_health(11, Character::FORCE_BATTLE);
    c.is_left_side = false;
    c.is_marked_dead = true;
    c.discount = 1;
    c.effect_copy = std::make_shared<Character::EffectCopy>();

    auto copy = c.clone();
    EXPECT_EQ(copy->data, c.data);
    EXPECT_EQ(copy->get_grid_pos(), (GridPos{2, 1}));
    EXPECT_EQ(copy->get_health(Character::FORCE_BATTLE), 11);
    EXPECT_EQ(copy->get_health(Character::FORCE_PERMA), 5);
    EXPECT_FALSE(copy->is_left_side);
    EXPECT_TRUE(copy->is_marked_dead);
    // The discount is the one value here that a clone does not take over.
    EXPECT_EQ(copy->discount, 0);
    // The pointer is shared, so a change made through one hero's effect copy shows in the other.
    EXPECT_EQ(copy->effect_copy, c.effect_copy);

    copy->change_stack(BuffStack::THORNS, 5);
    copy->set_health(1);
    EXPECT_EQ(c.get_stack_amount(BuffStack::THORNS), 2);
    EXPECT_EQ(c.get_health(), 5);
}

TEST(Character, RenewedHeroIsAFreshOneOfTheNewDefinition) {
    auto first = make_definition(Rarity::RARE, 3);
    Character c(first);
    Watch watch(c);
    // From here AUTO writes reach the battle set alone, which leaves the two sets different. The
    // loop over both modes then shows that renew replaces each of them.
    c.is_in_battle = true;
    c.set_grid_pos({2, 1});
    c.change_stack(BuffStack::THORNS, 2);
    c.change_stack(BuffStack::POISON, 4);
    c.set_health(11);
    c.set_experience(3);
    c.is_left_side = false;
    c.is_marked_dead = true;
    c.discount = 1;
    c.effect_copy = std::make_shared<Character::EffectCopy>();
    // The address of the battle list's memory. It holds two stacks now and the new definition
    // needs one, so renew can refill it without allocating.
    const BuffStack* room = c.get_stacks().data();

    auto next = make_definition(Rarity::COMMON, 1);
    next->type = CharacterData::SKELETON;
    next->health = 3;
    next->stack_type = BuffStack::ARMOR;
    next->stack_amount = 2;
    c.renew(next);
    const Character fresh(next);
    EXPECT_EQ(c.data, next);
    for (auto mode : {Character::FORCE_PERMA, Character::FORCE_BATTLE}) {
        EXPECT_EQ(c.get_health(mode), fresh.get_health(mode));
        EXPECT_EQ(c.get_attack(mode), fresh.get_attack(mode));
        EXPECT_EQ(c.get_experience(mode), fresh.get_experience(mode));
        EXPECT_EQ(c.get_charges(mode), fresh.get_charges(mode));
        EXPECT_EQ(c.get_stacks(mode), fresh.get_stacks(mode));
        EXPECT_EQ(c.get_grid_pos(mode), fresh.get_grid_pos(mode));
    }
    EXPECT_EQ(c.is_left_side, fresh.is_left_side);
    EXPECT_EQ(c.is_in_battle, fresh.is_in_battle);
    EXPECT_EQ(c.is_marked_dead, fresh.is_marked_dead);
    EXPECT_EQ(c.discount, fresh.discount);
    EXPECT_FALSE(c.effect_copy);
    // The stack list kept its memory; the old hero's listeners hear nothing of the new one.
    EXPECT_EQ(c.get_stacks(Character::FORCE_BATTLE).data(), room);
    // The earlier set_health(11) was recorded, so the count is compared with its present value and
    // not with zero.
    const size_t heard = watch.r.health.size();
    c.set_health(1);
    EXPECT_EQ(watch.r.health.size(), heard);
    EXPECT_EQ(c.health_changed.connection_count(), 0u);
}

TEST(Character, PrepareAndResetClearTheDeadMark) {
    Character c(make_definition());
    c.is_marked_dead = true;
    c.set_health(1, Character::FORCE_BATTLE);
    c.prepare_for_battle();
    EXPECT_FALSE(c.is_marked_dead);
    EXPECT_EQ(c.get_health(Character::FORCE_BATTLE), 1);  // only the position moves
    c.is_marked_dead = true;
    c.reset_battle_stats(1);
    EXPECT_FALSE(c.is_marked_dead);
    EXPECT_EQ(c.get_health(Character::FORCE_BATTLE), 5);
}

#if !defined(NDEBUG) && GTEST_HAS_DEATH_TEST
TEST(CharacterDeathTest, WrongDirectionWritesStopDebugBuilds) {
    // In this style the child process runs the test again from the start instead of continuing
    // from a fork, which keeps it dependable when other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Character c(make_definition());
    // Zero is refused as well, not just negative damage.
    EXPECT_DEATH(c.deal_damage(0), "Use change_stats to increase health of a character");
    EXPECT_DEATH(c.change_stats(-1, 0), "Use the deal_damage function to decrease the health of a character");
    // The hero has no armor, so there is nothing to take from. With an entry present a negative
    // amount is allowed.
    EXPECT_DEATH(c.change_stack(BuffStack::ARMOR, -1), "positive amount");
}
#endif

}  // namespace
}  // namespace game
