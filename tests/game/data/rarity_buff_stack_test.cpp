/*
 * Pins down the lookup tables for rarities and buff stacks, and the random choice of a stack. The
 * table tests cover known values as well as numbers and names that match nothing. The random tests
 * use fixed seeds, one checking the spread over many draws and the other the exact use of the
 * generator.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/data/buff_stack.h"
#include "game/data/rarity.h"

namespace game {
namespace {

TEST(Rarity, NamesAreFixedAndUnknownNumbersSayUnknown) {
    EXPECT_EQ(Rarity::NAMES[Rarity::EPIC], "Epic");
    EXPECT_EQ(Rarity::GetName(Rarity::LEGENDARY), "Legendary");
    EXPECT_EQ(Rarity::GetName(-1), "Unknown");
    EXPECT_EQ(Rarity::GetName(5), "Unknown");
    // Displays translate the name; the stored table stays English.
    auto shout = [](std::string_view s) { return std::string(s) + "!"; };
    EXPECT_EQ(Rarity::GetName(Rarity::EPIC, shout), "Epic!");
    EXPECT_EQ(Rarity::NAMES[Rarity::EPIC], "Epic");
    EXPECT_EQ(Rarity::PANELS[Rarity::COMMON], "PanelTier1");
    // Member names must match in case, so "RARE" is found and "Rare" is not.
    EXPECT_EQ(Rarity::from_member_name("RARE"), Rarity::RARE);
    EXPECT_EQ(Rarity::from_member_name("Rare"), std::nullopt);
}

TEST(BuffStack, OnlyPoisonAndFreezeAreBad) {
    // Starts at 1 to leave out kind 0. POISONING and FREEZING count as good, unlike POISON and
    // FREEZE, and so must a newly added kind unless the condition below changes.
    for (int t = 1; t < BuffStack::TYPE_COUNT; ++t) {
        auto type = static_cast<BuffStack::Type>(t);
        bool bad = type == BuffStack::POISON || type == BuffStack::FREEZE;
        EXPECT_EQ(BuffStack::is_good(type), !bad) << BuffStack::get_title(t);
    }
}

TEST(BuffStack, KindsWithoutIconUseTheDeathIcon) {
    EXPECT_EQ(BuffStack::get_icon(BuffStack::MANA), BuffStack::FALLBACK_ICON);
    EXPECT_EQ(BuffStack::get_icon(BuffStack::HOLY_SHIELD), BuffStack::FALLBACK_ICON);
    EXPECT_EQ(BuffStack::get_icon(42), BuffStack::FALLBACK_ICON);
    EXPECT_NE(BuffStack::get_icon(BuffStack::ARMOR), BuffStack::FALLBACK_ICON);
    // INVALID gives an empty path, while the unknown number 42 above gets the fallback icon.
    EXPECT_TRUE(BuffStack::get_icon(BuffStack::INVALID).empty());
}

TEST(BuffStack, TitlesAreMemberNames) {
    EXPECT_EQ(BuffStack::get_title(BuffStack::ARMOR), "ARMOR");
    EXPECT_EQ(BuffStack::get_title(BuffStack::POISONING), "POISONING");
    EXPECT_EQ(BuffStack::get_title(BuffStack::BURNING), "BURNING");
    EXPECT_EQ(BuffStack::from_title("HOLY_SHIELD"), BuffStack::HOLY_SHIELD);
    // Part of a title is not enough: "SHIELD" does not find HOLY_SHIELD.
    EXPECT_EQ(BuffStack::from_title("SHIELD"), std::nullopt);
}

// Each kind should come up about 6000 / 6 = 1000 times; the limits allow 150 either way.
TEST(BuffStack, RandomStackDrawsTheSixAllowedKindsEvenly) {
    engine::Random random(1234);
    std::map<BuffStack::Type, int> counts;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) ++counts[BuffStack::get_random_stack(random)];
    const std::vector<BuffStack::Type> allowed = {BuffStack::ARMOR,   BuffStack::POISONING, BuffStack::FREEZING,
                                                  BuffStack::CLEANSE, BuffStack::THORNS,    BuffStack::BURNING};
    // Must come before the loop, because counts[t] adds an entry for a kind that was never drawn.
    EXPECT_EQ(counts.size(), allowed.size());
    for (BuffStack::Type t : allowed) {
        EXPECT_GT(counts[t], 850) << BuffStack::get_title(t);
        EXPECT_LT(counts[t], 1150) << BuffStack::get_title(t);
    }
}

// Two generators with the same seed give the same numbers, so the loop can repeat the draw by
// hand. Of the 11 kinds, 5 are rejected and 6 remain.
TEST(BuffStack, RandomStackRedrawsRejectedKindsFromOneToEleven) {
    // The draw is randi_range(1, 11) repeated until the kind is allowed.
    engine::Random random(99);
    engine::Random mirror(99);
    BuffStack::Type got = BuffStack::get_random_stack(random);
    // INVALID is among the rejected kinds, so the loop draws at least once.
    BuffStack::Type expected = BuffStack::INVALID;
    int draws = 0;
    while (expected == BuffStack::INVALID || expected == BuffStack::POWER || expected == BuffStack::MANA ||
           expected == BuffStack::HOLY_SHIELD || expected == BuffStack::POISON || expected == BuffStack::FREEZE) {
        expected = static_cast<BuffStack::Type>(mirror.randi_range(1, 11));
        ++draws;
    }
    EXPECT_EQ(got, expected);
    // Equal next numbers show that both generators advanced equally far. A different way of
    // drawing could return the same kind and still shift every later random result.
    EXPECT_EQ(random.next(), mirror.next()) << "same number of draws (" << draws << ")";
}

}  // namespace
}  // namespace game
