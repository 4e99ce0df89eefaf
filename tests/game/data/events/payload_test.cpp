// Packed payloads of events and replay actions: stored formats, so the golden
// words below are worked out from the layouts by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/core/log.h"
#include "game/data/events/attack_deal_damage_info.h"
#include "game/data/events/burn_tile_action_info.h"
#include "game/data/events/change_charges_info.h"
#include "game/data/events/change_stack_info.h"
#include "game/data/events/change_stats_info.h"
#include "game/data/events/character_action_info.h"
#include "game/data/events/character_summon_info.h"
#include "game/data/events/delayed_damage_info.h"
#include "game/data/events/fight_info.h"
#include "game/data/events/grid_pos_info.h"
#include "game/data/events/stack_changed_info.h"
#include "game/data/events/trigger_effect_info.h"
#include "game/resolver/status_check_flags.h"

namespace {

using namespace game;

// Appears as 04 in the lowest byte of the stack words below.
constexpr int POISON_STACK = 4;

// Checks both directions against the same word, so a packing error and a matching unpacking error
// cannot cancel out. Words are compared unsigned, which keeps those with bit 63 set readable.
template <typename Record>
void expect_packs_to(const Record& record, uint64_t word) {
    // Opened before packing, because a value that has to be limited is reported at that moment.
    engine::log::Capture capture;
    EXPECT_EQ(static_cast<uint64_t>(Record::serialize(record)), word);
    EXPECT_EQ(Record::deserialize(static_cast<int64_t>(word)), record);
    EXPECT_EQ(capture.records().size(), 0u) << "a value in range must not be reported";
}

TEST(Payload, WorkedValues) {
    // Signed fields store a sign bit and a magnitude, not two's complement. The type 4 fills bits
    // 0 to 7, and -1 becomes 0x8001 from bit 8: magnitude 1 with the sign at bit 23.
    expect_packs_to(ChangeStackInfo(POISON_STACK, -1), 0x800104);
    ChangeStackInfo cloud(POISON_STACK, 2);
    cloud.source_type = ChangeStackInfo::POISON_CLOUD;
    // Amount 2 gives 0x200 and the cloud source sets bit 24.
    expect_packs_to(cloud, 0x1000204);

    AttackDealDamageInfo poison(3);
    poison.damage_type = AttackDealDamageInfo::POISON;
    // Amount 3 is in the low 16 bits and the damage type starts at bit 20.
    expect_packs_to(poison, 0x100003);

    AttackDealDamageInfo ranged_kill(5);
    ranged_kill.is_ranged = true;
    ranged_kill.is_last_hit = true;
    // 327685 is 5 + 5 * 65536: the amount 5, then bits 16 and 18 for the two flags.
    expect_packs_to(ranged_kill, 327685);

    // One byte each for x = 4 and y = 2, then -3 as 0x8003 from bit 16.
    expect_packs_to(BurnTileActionInfo(GridPos{4, 2}, -3), 0x80030204);
    // 163843 is 0x28003: -3 as 0x8003 in the low half, then 2 from bit 16.
    expect_packs_to(ChangeStatsInfo(-3, 2), 163843);
    expect_packs_to(GridPosInfo(GridPos{-1, -1}), 0x80018001);

    // Each missing index is -1, stored in ten bits as 0x201. Placed at bits 0, 10 and 20 they add
    // up to 0x201 + 0x80400 + 0x20100000 = 0x20180601, and the amount 0 adds nothing.
    expect_packs_to(TriggerEffectInfo(), 0x20180601);
    EXPECT_EQ(TriggerEffectInfo::DEFAULT_SERIALIZED, 0x20180601);
    auto defaults = TriggerEffectInfo::deserialize(0x20180601);
    EXPECT_EQ(defaults.original_receiver, -1);
    EXPECT_EQ(defaults.original_subject, -1);
    EXPECT_EQ(defaults.original_target, -1);
    EXPECT_EQ(defaults.original_amount, 0);

    // Index 9 sets bit 63: the word is negative, the fields are not.
    CharacterActionInfo ninth(9, -5);
    int64_t word = ninth.get_serialized();
    EXPECT_LT(word, 0);
    // The index 9 is the top hex digit; the 8 after it is the amount's sign at bit 59, and the
    // magnitude 5 sits at the bottom.
    EXPECT_EQ(static_cast<uint64_t>(word), 0x9800'0000'0000'0005u);
    EXPECT_EQ(CharacterActionInfo::deserialize(word), ninth);
}

TEST(Payload, FightInfoFieldsAndDefaults) {
    FightInfo prepare;
    prepare.row = 2;
    expect_packs_to(prepare, uint64_t{2} << 34);
    // A fight built from amounts alone has row -1, so the tests that pack one set the row first.
    EXPECT_EQ(FightInfo(7, 9).row, -1);

    FightInfo full(65535, 1);
    full.subject_does_last_hit = true;
    full.row = 1;
    full.subject_reduction_from_armor = 1;
    // 1023 is the most that ten bits hold; the two reductions start at bits 36 and 46.
    full.target_reduction_from_armor = 1023;
    expect_packs_to(full, 0xFFFF | (uint64_t{1} << 16) | (uint64_t{1} << 32) | (uint64_t{1} << 34) |
                              (uint64_t{1} << 36) | (uint64_t{1023} << 46));
}

TEST(Payload, SummonInfoLayout) {
    CharacterSummonInfo summon;
    summon.type = 113;
    summon.grid_pos = GridPos{2, 1};
    summon.is_left_side = true;
    // Stored as 0x8002, while the attack of 32767 is the largest magnitude beside a clear sign
    // bit.
    summon.health = -2;
    summon.attack = 32767;
    summon.experience = 5;
    expect_packs_to(summon, 113 | (uint64_t{2} << 10) | (uint64_t{1} << 13) | (uint64_t{1} << 15) |
                                (uint64_t{0x8002} << 16) | (uint64_t{0x7FFF} << 32) | (uint64_t{5} << 48));
    EXPECT_EQ(CharacterSummonInfo().grid_pos, (GridPos{0, 0}));
}

TEST(Payload, OtherLayouts) {
    // -1 in eight bits is 0x81, and the 2 sits above it from bit 8.
    expect_packs_to(ChangeChargesInfo(-1, 2), 0x281);
    expect_packs_to(ChangeChargesInfo(127, 0), 0x7F);
    // Type 4, then -7 as 0x8007 from bit 8, then the unsigned 65535 from bit 24.
    expect_packs_to(StackChangedInfo(POISON_STACK, -7, 65535), 0xFF'FF80'0704);
    expect_packs_to(DelayedDamageInfo(0x7FFF'FFFF, 255, 15), 0x0F'FF'7FFF'FFFF);
    expect_packs_to(StatusCheckFlags(true, true), 3);
    expect_packs_to(StatusCheckFlags(true, false), 1);
    // 0xFC sets bits 2 to 7 and leaves clear the two lowest, which are the flags.
    EXPECT_EQ(StatusCheckFlags::deserialize(0xFC), StatusCheckFlags(false, false));

    ChangeStackInfo all;
    all.type = 255;
    // The lowest value of the field: sign and magnitude bits all set, hence 0xFFFF.
    all.amount = -32767;
    all.source_type = ChangeStackInfo::POISON_CLOUD;
    all.stats_mode = 2;
    all.ignore_buff_relic = true;
    expect_packs_to(all,
                    0xFF | (uint64_t{0xFFFF} << 8) | (uint64_t{1} << 24) | (uint64_t{2} << 28) | (uint64_t{1} << 32));
}

// Fields that reach bit 63, and the extremes of each signed field, read back whatever the word's sign.
TEST(Payload, TopBitRoundTrips) {
    // Four index bits, one sign bit and 59 magnitude bits, all set, fill the whole word.
    CharacterActionInfo last(15, -((int64_t{1} << 59) - 1));
    EXPECT_EQ(static_cast<uint64_t>(last.get_serialized()), ~uint64_t{0});
    EXPECT_EQ(CharacterActionInfo::deserialize(last.get_serialized()), last);
    for (int index = 0; index < 16; ++index)
        for (int64_t amount : {int64_t{0}, int64_t{1}, int64_t{-1}, (int64_t{1} << 59) - 1}) {
            CharacterActionInfo info(index, amount);
            EXPECT_EQ(CharacterActionInfo::deserialize(info.get_serialized()), info);
            // From index 8 on, the top index bit lands on bit 63 and turns the word negative, so
            // unpacking has to work for either sign.
            EXPECT_EQ(info.get_serialized() < 0, index >= 8);
        }

    TriggerEffectInfo trigger(511, -511, 0, -2147483647);
    int64_t word = trigger.get_serialized();
    EXPECT_LT(word, 0);
    // Bits 30 and 31 lie between the three ten-bit indexes and the 32-bit amount, and stay zero.
    EXPECT_EQ((static_cast<uint64_t>(word) >> 30) & 3, 0u);
    EXPECT_EQ(TriggerEffectInfo::deserialize(word), trigger);
    EXPECT_EQ(TriggerEffectInfo::deserialize(TriggerEffectInfo(3, 4, 5, 2147483647).get_serialized()),
              TriggerEffectInfo(3, 4, 5, 2147483647));
}

TEST(Payload, ReadingIgnoresBitsOutsideTheFields) {
    // Every bit set: each record reads its own fields and nothing else.
    const int64_t all = -1;
    // All ones read as sign plus full magnitude, -32767, where two's complement would give -1.
    EXPECT_EQ(GridPosInfo::deserialize(all), GridPosInfo(GridPos{-32767, -32767}));
    EXPECT_EQ(ChangeStatsInfo::deserialize(all), ChangeStatsInfo(-32767, -32767, 15));
    auto hit = AttackDealDamageInfo::deserialize(all);
    EXPECT_EQ(hit.amount, 65535);
    EXPECT_EQ(hit.reduction_from_armor, 1023);
    // The type is read back as the plain number in its eight bits, with no check that it names a
    // member.
    EXPECT_EQ(static_cast<int>(hit.damage_type), 255);
    EXPECT_EQ(ChangeChargesInfo::deserialize(all), ChangeChargesInfo(-127, 15));
    EXPECT_EQ(BurnTileActionInfo::deserialize(all), BurnTileActionInfo(GridPos{-127, -127}, -32767));
    auto summon = CharacterSummonInfo::deserialize(all);
    EXPECT_EQ(summon.type, 1023);
    EXPECT_EQ(summon.experience, 7);
    EXPECT_EQ(DelayedDamageInfo::deserialize(all), DelayedDamageInfo(0xFFFF'FFFF, 255, 15));
}

TEST(Payload, RunTimeValuesBeyondAFieldSaturate) {
    struct Case {
        const char* what;
        int64_t word;
        int64_t expected;
    };
    // Has to exist before the list below, because packing, and with it the warning, happens while
    // the cases are being built; the loop only compares finished words.
    engine::log::Capture capture;
    FightInfo big_fight(70000, 65536);
    big_fight.row = 0;
    big_fight.subject_reduction_from_armor = 5000;
    CharacterSummonInfo huge;
    // 40000 is limited to 32767 (0x7FFF), -40000 to -32767 (0xFFFF), and experience 9 to 7, the
    // most three bits hold.
    huge.health = 40000;
    huge.attack = -40000;
    huge.experience = 9;
    CharacterSummonInfo negative_experience;
    // Experience has no sign bit, so a negative value is limited to 0.
    negative_experience.experience = -1;
    const std::vector<Case> cases = {
        {"delayed damage 256", DelayedDamageInfo(0, 256, 0).get_serialized(),
         DelayedDamageInfo(0, 255, 0).get_serialized()},
        {"cloud poison 32768", ChangeStackInfo(POISON_STACK, 32768).get_serialized(),
         ChangeStackInfo(POISON_STACK, 32767).get_serialized()},
        {"fight amounts", big_fight.get_serialized(), 0xFFFF | (int64_t{0xFFFF} << 16) | (int64_t{1023} << 36)},
        {"summon stats", CharacterSummonInfo::serialize(huge),
         (int64_t{0x7FFF} << 16) | (int64_t{0xFFFF} << 32) | (int64_t{7} << 48)},
        {"negative experience", CharacterSummonInfo::serialize(negative_experience), 0},
        {"stat change", ChangeStatsInfo(100000, -100000).get_serialized(), 0xFFFF'7FFF},
        {"charges", ChangeChargesInfo(-200, 0).get_serialized(), 0xFF},
        {"armour reduction",
         [] {
             AttackDealDamageInfo hit(1);
             hit.reduction_from_armor = 2000;
             return hit.get_serialized();
         }(),
         1 | (int64_t{1023} << 28)},
    };
    for (const auto& c : cases) EXPECT_EQ(c.word, c.expected) << c.what;
    // One line per limited field: three for the fight, three for the summon, two for the stat change.
    EXPECT_EQ(capture.count(engine::log::Level::WARNING), 13u);
    EXPECT_TRUE(capture.contains("DelayedDamageInfo.amount"));
    EXPECT_TRUE(capture.contains("CharacterSummonInfo.experience"));
}

// These two never leave a resolution; the event carries their values in full,
// so the packed word limits quietly.
TEST(Payload, InResolutionRecordsLimitQuietly) {
    engine::log::Capture capture;
    // The negative amount sets bit 63, which makes this word far lower than an action's amount
    // field can hold.
    const int64_t packed_trigger = TriggerEffectInfo(1, 2, 3, -4).get_serialized();
    CharacterActionInfo carrying_word(2, packed_trigger);
    auto back = CharacterActionInfo::deserialize(carrying_word.get_serialized());
    EXPECT_EQ(back.action_index, 2);
    // The lowest value the field can hold, not the word that was put in.
    EXPECT_EQ(back.amount, -((int64_t{1} << 59) - 1));
    EXPECT_EQ(CharacterActionInfo::deserialize(CharacterActionInfo(40, 1).get_serialized()).action_index, 15);

    auto amount_back = TriggerEffectInfo::deserialize(TriggerEffectInfo(0, 0, 0, int64_t{1} << 40).get_serialized());
    // 2^40 is limited to 2^31 - 1.
    EXPECT_EQ(amount_back.original_amount, 2147483647);
    // Three values were limited above without a log line, unlike the records in the previous test.
    EXPECT_TRUE(capture.records().empty());
}

}  // namespace
