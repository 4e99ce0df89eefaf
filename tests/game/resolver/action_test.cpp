/*
 * Holds Action to its fixed numbers and names and to its stored forms: sixteen bytes, four
 * integers and JSON text. Valid actions go out through each form and come back equal, and the byte
 * form is also compared with bytes written by hand. Values that don't fit are refused with an
 * empty optional and a logged error, while bytes of the wrong length stop a debug build. An index
 * of -1 stands for none; lower ones are refused.
 */
#include "game/resolver/action.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"

namespace {

using game::Action;

TEST(Action, NumbersAndNamesAreFixed) {
    EXPECT_EQ(Action::TYPE_COUNT, 35);
    struct Case {
        Action::ActionType type;
        int number;
        std::string_view name;
    };
    const std::vector<Case> cases = {
        {Action::SHOW_TOOLTIP, 0, "SHOW_TOOLTIP"},
        {Action::ATTACK_DEAL_DAMAGE, 6, "ATTACK_DEAL_DAMAGE"},
        {Action::CHANGE_STACK_FROM_POISON_CLOUD, 12, "CHANGE_STACK_FROM_POISON_CLOUD"},
        {Action::INCREASE_EXPERIENCE_PERMA, 14, "INCREASE_EXPERIENCE_PERMA"},
        {Action::BATTLE_RESULT, 17, "BATTLE_RESULT"},
        {Action::FREEZE_CHANCE, 21, "FREEZE_CHANCE"},
        {Action::SHOW_RELIC_TOOLTIP, 28, "SHOW_RELIC_TOOLTIP"},
        {Action::END_OF_BATTLE, 29, "END_OF_BATTLE"},
        {Action::RELIC_GAIN_REROLL, 30, "RELIC_GAIN_REROLL"},
        {Action::BURN_TILE, 33, "BURN_TILE"},
        {Action::RESET_FIGHT, 34, "RESET_FIGHT"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(c.type), c.number) << c.name;
        EXPECT_EQ(Action::type_name(c.number), c.name);
        EXPECT_EQ(Action::type_from_name(c.name), c.type);
    }
    // The table above is a sample; this loop takes all 35 types to their name and back.
    for (int i = 0; i < Action::TYPE_COUNT; ++i) EXPECT_EQ(Action::type_from_name(Action::type_name(i)), i);
    EXPECT_EQ(Action::type_name(35), "UNKNOWN");
    EXPECT_EQ(Action::type_from_name("UNKNOWN"), std::nullopt);
}

TEST(Action, ConstructorDefaults) {
    Action a(Action::KILL);
    EXPECT_EQ(a.data, 0);
    EXPECT_EQ(a.subject, -1);
    EXPECT_EQ(a.target, -1);
    Action b(Action::MOVE_TO, 7, 3);
    EXPECT_EQ(b.data, 7);
    EXPECT_EQ(b.subject, 3);
    EXPECT_EQ(b.target, -1);
}

TEST(Action, GoldenByteLayouts) {
    struct Case {
        Action action;
        Action::Bytes bytes;
    };
    // Low byte first throughout: four bytes of type, two each of subject and target, eight of
    // data. In the first case 327685 is 5 * 65536 + 5, hence 05 00 05 00 after the indices; in the
    // third, subject 300 is 0x012c, hence 2c 01.
    const std::vector<Case> cases = {
        // Ranged killing attack of hero 2 on hero 11 for 5.
        {Action(Action::ATTACK_DEAL_DAMAGE, 327685, 2, 11),
         {0x06, 0, 0, 0, 0x02, 0, 0x0b, 0, 0x05, 0, 0x05, 0, 0, 0, 0, 0}},
        // Right side won.
        {Action(Action::BATTLE_RESULT, -1),
         {0x11, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}},
        // A successful freeze draw carries the negated chance.
        {Action(Action::FREEZE_CHANCE, -3, 300),
         {0x15, 0, 0, 0, 0x2c, 0x01, 0xff, 0xff, 0xfd, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}},
        {Action(Action::RESET_FIGHT, INT64_MIN, Action::MAX_INDEX, 0),
         {0x22, 0, 0, 0, 0xff, 0x7f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Action::type_name(c.action.type));
        auto bytes = c.action.serialize();
        ASSERT_TRUE(bytes.has_value());
        EXPECT_EQ(*bytes, c.bytes);
        EXPECT_EQ(Action::deserialize(c.bytes), c.action);
    }
}

TEST(Action, FourIntegerFormRoundTrip) {
    // The spawn value is 2^55 + 4660. A double steps by 8 there and 4660 is no multiple of 8, so a
    // detour through a real would change it.
    const std::vector<Action> actions = {
        Action(Action::BATTLE_RESULT, -1),
        Action(Action::FREEZE_CHANCE, -10, 4),
        Action(Action::CHANGE_STATS, 163843, 0, 17),
        Action(Action::SPAWN_CHARACTER, (int64_t{1} << 55) | 0x1234, -1, 18),
        Action(Action::DEAL_DAMAGE, INT64_MAX, 5, 5),
        Action(Action::SHOW_TOOLTIP, INT64_MIN, 0),
    };
    for (const auto& a : actions) {
        SCOPED_TRACE(Action::type_name(a.type));
        auto ints = a.to_ints();
        EXPECT_EQ(ints[0], static_cast<int64_t>(a.type));
        EXPECT_EQ(ints[1], a.subject);
        EXPECT_EQ(ints[2], a.target);
        EXPECT_EQ(ints[3], a.data);
        EXPECT_EQ(Action::from_ints(ints), a);
        // Through JSON text, as saves hold it: large data must not pass through a real.
        auto text = a.to_json().dump();
        EXPECT_EQ(Action::from_json(nlohmann::json::parse(text)), a);
    }
    EXPECT_EQ(Action(Action::BATTLE_RESULT, -1).to_json().dump(), "[17,-1,-1,-1]");
    // 2^53 + 1 is the first whole number a double can't hold; it would come back as
    // 9007199254740992.
    EXPECT_EQ(Action::from_json(nlohmann::json::parse("[33, 1, 2, 9007199254740993]"))->data, 9007199254740993);
}

TEST(Action, RefusesValuesThatDoNotFit) {
    engine::log::Capture capture;
    // 35 and 32768 are one past the largest type and index. 1 << 32 and 1 << 40 would turn into a
    // valid 0 if they were narrowed before the range check. The last two lists hold three and five
    // numbers instead of four.
    const std::vector<std::vector<int64_t>> bad_ints = {
        {35, -1, -1, 0},       {-1, -1, -1, 0}, {1LL << 32, -1, -1, 0},
        {0, -2, -1, 0},        {0, -1, -2, 0},  {0, 32768, -1, 0},
        {0, -1, 1LL << 40, 0}, {0, -1, -1},     {0, -1, -1, 0, 0},
    };
    for (const auto& ints : bad_ints) EXPECT_EQ(Action::from_ints(ints), std::nullopt);

    // The numbers must be JSON integers, so even 1.0 is refused. The last value is 2^64 - 1, which
    // would wrap to -1 if read as signed.
    const std::vector<std::string_view> bad_json = {
        "[35, -1, -1, 0]",
        "[1.0, -1, -1, 0]",
        "[1, -1, -1, 2.5]",
        "[\"1\", -1, -1, 0]",
        "[1, null, -1, 0]",
        "[1, -1, -1]",
        "{\"type\": 1}",
        "17",
        "[1, -1, -1, 18446744073709551615]",
    };
    for (auto text : bad_json) EXPECT_EQ(Action::from_json(nlohmann::json::parse(text)), std::nullopt) << text;

    // The constructor takes the index as it is; packing checks it. Cut to 16 bits, 40000 would
    // read back as -25536.
    Action too_far(Action::KILL, 0, 1, 40000);
    EXPECT_EQ(too_far.serialize(), std::nullopt);
    Action below_none(Action::KILL, 0, -7, 1);
    EXPECT_EQ(below_none.serialize(), std::nullopt);
    Action unknown(static_cast<Action::ActionType>(35));
    EXPECT_EQ(unknown.serialize(), std::nullopt);

    // 0x23 is 35. The next case has 0 in its lowest type byte and 1 in its highest, so it is
    // caught only if all four are read.
    Action::Bytes unknown_type = {0x23, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Action::deserialize(unknown_type), std::nullopt);
    Action::Bytes high_type = {0x00, 0, 0, 0x01, 0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Action::deserialize(high_type), std::nullopt);
    Action::Bytes negative_index = {0x08, 0, 0, 0, 0xfe, 0xff, 0x01, 0x00, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Action::deserialize(negative_index), std::nullopt);

    // 9 integer lists, 9 JSON texts and 6 single cases make 24 errors, one for each refusal.
    EXPECT_EQ(capture.count(engine::log::Level::ERROR), bad_ints.size() + bad_json.size() + 6);
}

TEST(Action, IndicesWithinAList) {
    // The last of 18 places is 17. The battle result has no subject or target, so it fits even an
    // empty list.
    EXPECT_TRUE(Action(Action::KILL, 0, 0, 17).indices_within(18));
    EXPECT_TRUE(Action(Action::BATTLE_RESULT, 1).indices_within(0));
    EXPECT_FALSE(Action(Action::KILL, 0, 0, 18).indices_within(18));
    EXPECT_FALSE(Action(Action::KILL, 0, -2, 0).indices_within(18));
}

#ifndef NDEBUG
TEST(ActionDeathTest, UnpackingOtherThanSixteenBytesIsACallerError) {
    std::vector<uint8_t> short_bytes(15, 0);
    EXPECT_DEATH(Action::deserialize(short_bytes), "exactly 16 bytes");
    std::vector<uint8_t> long_bytes(17, 0);
    EXPECT_DEATH(Action::deserialize(long_bytes), "exactly 16 bytes");
}
#endif

}  // namespace
