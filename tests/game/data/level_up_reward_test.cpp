// Saved form and shown text of level-up rewards.
#include "game/data/level_up_rewards/level_up_reward.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/actions/character_effect_action_change_stack.h"
#include "game/data/actions/character_effect_action_change_stats.h"
#include "game/data/actions/character_effect_action_coin_gain.h"
#include "game/data/actions/character_effect_action_gain_income.h"
#include "game/data/actions/character_effect_action_gain_reroll.h"
#include "game/data/actions/character_effect_action_increase_experience.h"
#include "game/data/character.h"
#include "game/data/character_filter.h"

namespace game {
namespace {

// Builds a hero whose type, rarity and experience are what the eligible list depends on. The
// definition gets a single effect with a default trigger and base level.
std::shared_ptr<Character> hero(CharacterData::Type type, Rarity::Value rarity, int experience = 0) {
    auto d = std::make_shared<CharacterData>();
    d->type = type;
    d->rarity = rarity;
    CharacterEffect e;
    e.effect_trigger = EffectTrigger{};
    e.base = CharacterEffectLevel{};
    d->effects.push_back(e);
    auto c = Character::create(d);
    c->set_experience(experience);
    return c;
}

// Marks translated texts, so that the test sees which parts went through it.
std::string translate(std::string_view text) {
    // Text outside the angle brackets did not pass through here, such as the line break and the
    // hero markers in the experience test.
    return "<" + std::string(text) + ">";
}

// The name is set but is not among the five keys, so it comes back empty.
TEST(LevelUpReward, DrawnStatsRewardWritesItsFiveKeysAndReadsBack) {
    LevelUpReward reward;
    reward.name = "Stat boost";
    reward.category = LevelupRewardCategory::STATS;
    reward.rarity = Rarity::EPIC;
    reward.description = "+3 attack +1 health";
    auto stats = std::make_shared<CharacterEffectActionChangeStats>();
    stats->attack_modifier = 3;
    stats->health_modifier = 1;
    reward.effect = stats;

    // The ordered type keeps keys in the order they were written, so comparing the dumped text
    // also fixes the key order. The modifiers are written as floating-point numbers, hence 3.0 and
    // 1.0.
    const nlohmann::ordered_json dict = reward.to_dict();
    EXPECT_EQ(
        dict.dump(),
        R"({"category":0,"rarity":3,"description":"+3 attack +1 health","attack_modifier":3.0,"health_modifier":1.0})");

    // The plain json type sorts its keys, so the reader has to find them by name and not by
    // position.
    auto back = LevelUpReward::new_from_dict(nlohmann::json::parse(dict.dump()));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->category, LevelupRewardCategory::STATS);
    EXPECT_EQ(back->rarity, Rarity::EPIC);
    EXPECT_EQ(back->description, "+3 attack +1 health");
    EXPECT_TRUE(back->name.empty());
    EXPECT_TRUE(back->icon.empty());
    // The reward holds its effect as a base pointer; the cast proves that the reader rebuilt the
    // stats action from the two modifiers.
    const auto* rebuilt = dynamic_cast<const CharacterEffectActionChangeStats*>(back->effect.get());
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->attack_modifier, 3.0);
    EXPECT_EQ(rebuilt->health_modifier, 1.0);
    // No filter is saved, so the rebuilt action must carry one of its own with the default
    // rarities.
    ASSERT_NE(rebuilt->filter, nullptr);
    EXPECT_EQ(rebuilt->filter->rarities, CharacterFilter().rarities);
}

TEST(LevelUpReward, FormsThatAreNoDrawnStatsRewardGiveNone) {
    // The cases are a missing health modifier, a missing attack modifier, a modifier given as
    // text, a category other than stats, a rarity past LEGENDARY and a list in place of a
    // dictionary. The missing description in some of them is not the cause, since the form below
    // is accepted without one.
    const char* cases[] = {
        R"({"category":0,"rarity":1,"description":"x","attack_modifier":1})",
        R"({"category":0,"rarity":1,"description":"x","health_modifier":1})",
        R"({"category":0,"rarity":1,"attack_modifier":"1","health_modifier":1})",
        R"({"category":3,"rarity":1,"attack_modifier":1,"health_modifier":1})",
        R"({"category":0,"rarity":5,"attack_modifier":1,"health_modifier":1})",
        R"([1,2])",
    };
    for (const char* text : cases) {
        // Adds the form to any failure message, as the loop would otherwise not tell which one
        // failed.
        SCOPED_TRACE(text);
        EXPECT_EQ(LevelUpReward::new_from_dict(nlohmann::json::parse(text)), nullptr);
    }
    // Missing category and rarity take their defaults.
    auto plain = LevelUpReward::new_from_dict(nlohmann::json::parse(R"({"attack_modifier":2,"health_modifier":0})"));
    // Both modifiers are required, but zero is a valid value and whole numbers are accepted.
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->category, LevelupRewardCategory::STATS);
    EXPECT_EQ(plain->rarity, Rarity::COMMON);
    EXPECT_TRUE(plain->description.empty());
}

// The amount 2.0 appears as "+2", and {stack} is replaced by another marker, {armor}, which stays
// in the text.
TEST(LevelUpReward, StackRewardShowsSignAmountAndStackIcon) {
    LevelUpReward reward;
    reward.description = "Give {stack} to a hero";
    auto stack = std::make_shared<CharacterEffectActionChangeStack>();
    stack->buff_type = BuffStack::ARMOR;
    stack->amount_modifier = 2.0;
    reward.effect = stack;
    EXPECT_EQ(reward.get_description(translate, {}), "<Give +2 {armor} to a hero>");
}

TEST(LevelUpReward, AmountRewardsShowTheWholePartOfTheirModifier) {
    auto coins = std::make_shared<CharacterEffectActionCoinGain>();
    // 3.7 must show as 3, so the fraction is cut off and not rounded to 4.
    coins->amount_modifier = 3.7;
    auto reroll = std::make_shared<CharacterEffectActionGainReroll>();
    reroll->amount_modifier = 1.0;
    auto income = std::make_shared<CharacterEffectActionGainIncome>();
    income->amount_modifier = 2.0;
    // The three actions are separate classes that share the {amount} placeholder. The word "coins"
    // comes from the description used for all of them, so it also appears for the reroll.
    const std::pair<std::shared_ptr<const CharacterEffectAction>, const char*> cases[] = {
        {coins, "<Gain 3 coins>"},
        {reroll, "<Gain 1 coins>"},
        {income, "<Gain 2 coins>"},
    };
    for (const auto& [action, expected] : cases) {
        LevelUpReward reward;
        reward.description = "Gain {amount} coins";
        reward.effect = action;
        EXPECT_EQ(reward.get_description(translate, {}), expected);
    }
}

// Checks both halves of the text: the rarity named in the first line and the heroes listed in the
// second. Both follow from the filter of the experience action.
TEST(LevelUpReward, ExperienceRewardNamesTheHighestRarityAndListsEligibleHeroes) {
    auto filter = std::make_shared<CharacterFilter>();
    filter->rarities = CharacterFilter::RARE | CharacterFilter::UNCOMMON;
    auto experience = std::make_shared<CharacterEffectActionIncreaseExperience>();
    experience->filter = filter;
    LevelUpReward reward;
    reward.description = "Experience for a {rarity} hero or lower";
    reward.effect = experience;

    // No grid heroes: the eligible line stands alone.
    EXPECT_EQ(reward.get_description(translate, {}), "<Experience for a [rarity:RARE] hero or lower>\n<Eligible:>");

    // Experience 2 shows as level 2 in the marker, and the wizard's experience 0 as level 1.
    auto knight = hero(CharacterData::KNIGHT, Rarity::RARE, 2);
    auto common = hero(CharacterData::DOC, Rarity::COMMON);
    auto wizard = hero(CharacterData::WIZARD, Rarity::UNCOMMON);
    // The common hero fails the filter and the null entry is skipped. Each marker has a space
    // before and after it, which gives two spaces between heroes and one at the end.
    EXPECT_EQ(reward.get_description(translate, {knight.get(), common.get(), nullptr, wizard.get()}),
              "<Experience for a [rarity:RARE] hero or lower>\n<Eligible:> [cd:KNIGHT:2]  [cd:WIZARD:1] ");

    // A filter that allows no rarity names LEGENDARY.
    filter->rarities = 0;
    EXPECT_EQ(reward.get_description(translate, {}),
              "<Experience for a [rarity:LEGENDARY] hero or lower>\n<Eligible:>");
}

// The result has no angle brackets and still holds {attack}, so this kind of text is neither
// translated nor filled in here.
TEST(LevelUpReward, StatsRewardTextIsLeftForTheMarkUp) {
    LevelUpReward reward;
    reward.description = "+{attack} attack";
    reward.effect = std::make_shared<CharacterEffectActionChangeStats>();
    EXPECT_EQ(reward.get_description(translate, {}), "+{attack} attack");
}

}  // namespace
}  // namespace game
