/*
 * Pins the rules and fixed values of a character definition: level from experience, cost from
 * rarity, the defaults of a fresh object, the sprite frames per level, and the numbers and names
 * of types and tags. The tests build their own definitions or call static lookups, so no state
 * passes between them.
 */
#include <gtest/gtest.h>

#include "game/data/character_data.h"

namespace game {
namespace {

TEST(CharacterData, LevelFromExperience) {
    // Level 2 starts at 2 experience and level 3 at 5; the pairs sit on both sides of each
    // threshold.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 3}};
    for (auto [exp, level] : cases) EXPECT_EQ(CharacterData::get_level(exp), level) << "experience " << exp;
}

TEST(CharacterData, BaseCostIsRarityPlusOne) {
    CharacterData d;
    const std::pair<Rarity::Value, int> cases[] = {
        {Rarity::COMMON, 1}, {Rarity::UNCOMMON, 2}, {Rarity::RARE, 3}, {Rarity::EPIC, 4}, {Rarity::LEGENDARY, 5}};
    for (auto [rarity, cost] : cases) {
        d.rarity = rarity;
        EXPECT_EQ(d.get_base_cost(), cost);
    }
}

TEST(CharacterData, DefaultsOfANewDefinition) {
    CharacterData d;
    EXPECT_EQ(d.type, CharacterData::INVALID);
    EXPECT_EQ(d.health, 5);
    EXPECT_EQ(d.attack, 2);
    EXPECT_EQ(d.base_sell_value, 1);
    EXPECT_EQ(d.max_level, 3);
    EXPECT_EQ(d.rarity, Rarity::COMMON);
    EXPECT_EQ(d.stack_type, BuffStack::INVALID);
    EXPECT_EQ(d.stack_amount, 0);
}

TEST(CharacterData, SpriteFramesFallBack) {
    struct Case {
        const char* l1;
        const char* l2;
        const char* l3;
        const char* expected[3];
    };
    // A missing level 2 takes the level 3 frames if there are any, else those of level 1. A
    // missing level 3 goes straight to level 1: with a and b set it shows a, not b.
    const Case cases[] = {
        {"a", "", "", {"a", "a", "a"}},
        {"a", "", "c", {"a", "c", "c"}},
        {"a", "b", "", {"a", "b", "a"}},
        {"a", "b", "c", {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        CharacterData d;
        d.sprite_frames_level_1 = c.l1;
        d.sprite_frames_level_2 = c.l2;
        d.sprite_frames_level_3 = c.l3;
        for (int level = 1; level <= 3; ++level) {
            EXPECT_EQ(d.get_sprite_frames(level), c.expected[level - 1])
                << "sets " << c.l1 << "/" << c.l2 << "/" << c.l3 << " level " << level;
        }
    }
    CharacterData d;
    d.sprite_frames_level_1 = "sprites/heroes/knight_1.json";
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(d.get_icon(2), (CharacterData::SpriteFrame{"sprites/heroes/knight_1.json", "idle", 0}));
}

TEST(CharacterData, TypeNumbersAndNamesAreFixed) {
    const std::pair<CharacterData::Type, const char*> cases[] = {
        {CharacterData::INVALID, "INVALID"}, {CharacterData::KNIGHT, "KNIGHT"}, {CharacterData::BUNNY, "BUNNY"},
        {CharacterData::JESTER, "JESTER"},   {CharacterData::SATYR, "SATYR"},   {CharacterData::HELLHOUND, "HELLHOUND"},
    };
    // Literal numbers are needed here: the name round trip below would still pass if a new
    // enumerator shifted the later ones.
    EXPECT_EQ(CharacterData::KNIGHT, 1);
    EXPECT_EQ(CharacterData::ELF_HUNTER, 5);
    EXPECT_EQ(CharacterData::BUNNY, 37);
    EXPECT_EQ(CharacterData::JESTER, 39);
    EXPECT_EQ(CharacterData::SATYR, 97);
    EXPECT_EQ(CharacterData::HELLHOUND, 113);
    EXPECT_EQ(CharacterData::TYPE_COUNT, 114);
    for (auto [type, name] : cases) {
        EXPECT_EQ(CharacterData::type_name(type), name);
        EXPECT_EQ(CharacterData::type_from_name(name), type);
    }
    CharacterData d;
    d.type = CharacterData::DEVIL;
    EXPECT_EQ(d.get_type_name(), "DEVIL");
    // 114 is one past HELLHOUND and gives an empty name. Name lookup is case-sensitive and reports
    // an unknown name as nullopt.
    EXPECT_TRUE(CharacterData::type_name(114).empty());
    EXPECT_EQ(CharacterData::type_from_name("knight"), std::nullopt);
}

TEST(CharacterData, TagNamesAndColours) {
    using Tag = CharacterData::Tag;
    EXPECT_EQ(CharacterData::get_tag_name(Tag::ELF), "ELF");
    EXPECT_EQ(CharacterData::get_tag_name(Tag::DAMAGE_DEALER), "Damage Dealer");
    EXPECT_EQ(CharacterData::get_tag_name(Tag::TANK), "Tank");
    EXPECT_EQ(CharacterData::get_tag_color(Tag::CAT), (engine::Color8{255, 0, 255, 255}));
    EXPECT_EQ(CharacterData::get_tag_color(Tag::TANK), (engine::Color8{0x41, 0x69, 0xE1, 255}));
    EXPECT_EQ(CharacterData::get_tag_color(Tag::ELF), (engine::Color8{0x00, 0x64, 0x00, 255}));
    // This lookup takes the enumerator's spelling, not the display text, which can differ, as with
    // DAMAGE_DEALER and "Damage Dealer".
    EXPECT_EQ(CharacterData::tag_from_member_name("MONSTER"), Tag::MONSTER);
}

}  // namespace
}  // namespace game
