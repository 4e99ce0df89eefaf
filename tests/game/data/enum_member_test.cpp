// Enumeration members named one way: each enumeration's one table, as the
// content loader reaches it.

#include "game/data/enum_member.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <string_view>

#include "game/data/actions/character_effect_action_summon.h"
#include "game/data/buff_stack.h"
#include "game/data/character.h"
#include "game/data/character_data.h"
#include "game/data/character_effect.h"
#include "game/data/character_effect_action.h"
#include "game/data/character_filter.h"
#include "game/data/content/enum_traits.h"
#include "game/data/effect_trigger.h"
#include "game/data/rarity.h"

namespace game {
namespace {

// The unused member sits in the middle, so table rows and enumeration numbers part ways after it:
// GREEN is number 2 but lands in row 1.
enum class Colour { RED, UNUSED, GREEN, BLUE };
// Indexed by the member's number; an empty string marks a number to leave out, so the array needs
// an entry for the gap too.
constexpr std::array<std::string_view, 4> COLOUR_NAMES = {"RED", "", "GREEN", "BLUE"};

TEST(EnumMember, NumberedMembersLeaveOutNumbersWithoutAName) {
    using Table = NumberedMembers<Colour, COLOUR_NAMES>;
    // Three of the four numbers have a name. This is checked at compile time, so the table must
    // stay a constant expression.
    static_assert(Table::COUNT == 3);
    ASSERT_EQ(Table::TABLE.size(), 3u);
    EXPECT_EQ(Table::TABLE[0].name, "RED");
    EXPECT_EQ(Table::TABLE[1].value, Colour::GREEN);
    EXPECT_EQ(Table::TABLE[2].value, Colour::BLUE);
    EXPECT_EQ(enum_from_name<Colour>(Table::TABLE, "BLUE"), Colour::BLUE);
    // The gap has no name, and no empty name reaches it.
    EXPECT_EQ(enum_name<Colour>(Table::TABLE, Colour::UNUSED), "");
    EXPECT_FALSE(enum_from_name<Colour>(Table::TABLE, "").has_value());
}

// Every member name once, none empty, and each name reads back as its value.
template <typename E>
void expect_one_name_each(const char* what) {
    // Adds the label to any failure below, since the same checks run for many enumerations.
    SCOPED_TRACE(what);
    const auto members = EnumTraits<E>::members();
    // Without this an empty table would pass, as the loop would have nothing to check.
    EXPECT_FALSE(members.empty());
    std::set<std::string_view> seen;
    for (const auto& m : members) {
        EXPECT_FALSE(m.name.empty());
        // insert reports false in second when the name is already in the set.
        EXPECT_TRUE(seen.insert(m.name).second) << m.name << " named twice";
        // Catches a name that leads to another member's value, which the duplicate check alone
        // does not show as a wrong lookup.
        EXPECT_EQ(enum_from_name(members, m.name), m.value) << m.name;
    }
}

// An enumeration is covered only if it has a line here, so a new one read from content needs its
// own. The type has to be written out because it cannot be deduced from the label, which serves
// only for failure messages.
TEST(EnumMember, EveryTableTheContentReadsNamesEachMemberOnce) {
    expect_one_name_each<Rarity::Value>("rarity");
    expect_one_name_each<CharacterData::Type>("hero type");
    expect_one_name_each<CharacterData::Tag>("tag");
    expect_one_name_each<BuffStack::Type>("stack");
    expect_one_name_each<EffectTrigger::Trigger>("trigger");
    expect_one_name_each<CharacterEffect::CurrentValueStyle>("value style");
    expect_one_name_each<CharacterEffectAction::AmountType>("amount type");
    expect_one_name_each<CharacterEffectAction::FilterSelector>("filter selector");
    expect_one_name_each<CharacterEffectActionSummon::SpawnPositionType>("spawn position");
    expect_one_name_each<CharacterEffectActionSummon::CharacterSelector>("character selector");
    expect_one_name_each<CharacterFilter::Team>("team");
    expect_one_name_each<CharacterFilter::Position>("position");
    expect_one_name_each<CharacterFilter::Level>("level");
    expect_one_name_each<CharacterFilter::CharRarity>("filter rarity");
    expect_one_name_each<CharacterFilter::FilterBase>("filter base");
    expect_one_name_each<Character::StatsMode>("stats mode");
}

}  // namespace
}  // namespace game
