// Deck buckets and the validity rule.
#include "game/data/deck.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// `per_rarity` heroes of each rarity, with distinct types.
Deck::CharacterList heroes(int per_rarity, Rarity::Value short_rarity = Rarity::COMMON, int short_by = 0) {
    Deck::CharacterList out;
    // The counter runs on across rarities instead of restarting, because the type's name is the
    // key in the unlock table; heroes(10) uses types 1 to 50.
    int type = 1;
    for (int r = Rarity::COMMON; r <= Rarity::LEGENDARY; ++r) {
        // Only the chosen rarity is cut short: heroes(10, EPIC, 1) gives nine epic heroes and ten
        // of each other rarity.
        const int count = per_rarity - (r == short_rarity ? short_by : 0);
        for (int i = 0; i < count; ++i) {
            auto c = std::make_shared<CharacterData>();
            c->type = static_cast<CharacterData::Type>(type++);
            c->rarity = static_cast<Rarity::Value>(r);
            out.push_back(c);
        }
    }
    return out;
}

// Heroes sharing a type would share one entry here, so locking one would lock the other.
Deck::UnlockTable unlocked(const Deck::CharacterList& list, bool value = true) {
    Deck::UnlockTable table;
    for (const auto& c : list) table[std::string(c->get_type_name())] = value;
    return table;
}

TEST(Deck, ANewDeckIsDefaultValidAndWithoutBuckets) {
    Deck deck;
    EXPECT_EQ(deck.category, "Default");
    EXPECT_EQ(deck.get_deck_category_name(), "Default");
    EXPECT_TRUE(deck.is_valid);
    EXPECT_FALSE(deck.is_custom);
    EXPECT_EQ(deck.type, CharacterData::INVALID);
    EXPECT_TRUE(deck.characters_per_rarity.empty());
}

TEST(Deck, GeneratePerRarityKeepsListOrderAndHasEveryRarity) {
    // Even an empty list yields all five keys, so looking up a rarity with at() does not throw.
    auto empty = Deck::generate_per_rarity({});
    ASSERT_EQ(empty.size(), 5u);
    for (const auto& [rarity, list] : empty) EXPECT_TRUE(list.empty());

    auto list = heroes(2);
    // Puts the two common heroes out of type order, so buckets sorted by type would fail the
    // comparison below.
    std::swap(list[0], list[1]);
    auto buckets = Deck::generate_per_rarity(list);
    EXPECT_EQ(buckets.at(Rarity::COMMON), (Deck::CharacterList{list[0], list[1]}));
    EXPECT_EQ(buckets.at(Rarity::LEGENDARY), (Deck::CharacterList{list[8], list[9]}));
}

TEST(Deck, ValidWithTenOfEachRarityAllUnlocked) {
    Deck deck;
    deck.characters = heroes(10);
    deck.update_is_valid(unlocked(deck.characters));
    EXPECT_TRUE(deck.is_valid);
    EXPECT_EQ(deck.characters_per_rarity.size(), 5u);  // built on the way
}

TEST(Deck, InvalidWithNineEpicHeroes) {
    Deck deck;
    deck.characters = heroes(10, Rarity::EPIC, 1);
    deck.update_is_valid(unlocked(deck.characters));
    EXPECT_FALSE(deck.is_valid);
}

TEST(Deck, OneLockedHeroMakesItInvalidUnlessTheTableIsEmpty) {
    Deck deck;
    deck.characters = heroes(10);
    auto table = unlocked(deck.characters);
    // One false entry among fifty is enough, although every rarity still has its ten heroes.
    table[std::string(deck.characters[17]->get_type_name())] = false;
    deck.update_is_valid(table);
    EXPECT_FALSE(deck.is_valid);
    // With an empty table the unlock check does not apply and only the counts decide.
    deck.update_is_valid({});
    EXPECT_TRUE(deck.is_valid);
}

TEST(Deck, StaleBucketsAreUsedUntilRebuilt) {
    Deck deck;
    deck.characters = heroes(10);
    deck.update_per_rarity();
    // Leaves nine legendary heroes in the list while the bucket built above still holds ten.
    // update_is_valid builds buckets only when there are none, so code that edits characters has
    // to call update_per_rarity before asking again.
    deck.characters.pop_back();
    deck.update_is_valid({});
    EXPECT_TRUE(deck.is_valid);
    deck.update_per_rarity();
    deck.update_is_valid({});
    EXPECT_FALSE(deck.is_valid);
}

}  // namespace
}  // namespace game
