/*
 * Checks how an Event is numbered, named and built, which trigger kind it offers to effects, and
 * how it carries structured payloads. offered_trigger gives the kind and the flags for what is
 * passed along, or nothing; is_notification covers a wider group, since some notifications offer
 * no trigger. The factory functions pack a record into data and also let the matching getter
 * return the record with its full values, which the packed word alone may have cut down.
 */
#include "game/data/events/event.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using game::EffectTrigger;
using game::Event;

TEST(Event, NumbersAndNamesAreFixed) {
    // The checked numbers are spread over the range, so a type inserted in the middle shifts the
    // later ones and fails here.
    EXPECT_EQ(Event::LEAVE_TRIGGER_QUEUE, 0);
    EXPECT_EQ(Event::CHECK_CHARACTERS_DIED, 13);
    EXPECT_EQ(Event::FIGHT_ADD_ACTION_DEAL_DAMAGE, 19);
    EXPECT_EQ(Event::GAIN_MORE_REWARDS, 57);
    EXPECT_EQ(Event::EMIT_EFFECT_TRIGGERED, 69);
    EXPECT_EQ(Event::CHECK_FOR_DOUBLE_TRIGGER, 71);
    EXPECT_EQ(Event::BURN_TILE_AND_TRIGGER, 107);
    for (int i = 0; i < Event::TYPE_COUNT; ++i) EXPECT_FALSE(Event::type_name(i).empty());
    EXPECT_EQ(Event::type_name(Event::CHARACTER_ACTION), "CHARACTER_ACTION");
    EXPECT_EQ(Event::type_name(Event::EMIT_CHARACTER_BURNED), "EMIT_CHARACTER_BURNED");
    // 108 is one past BURN_TILE_AND_TRIGGER, the last type, and gives a fallback name.
    EXPECT_EQ(Event::type_name(108), "UNKNOWN");
    // A name used twice would collapse in the set and leave fewer than 108.
    std::set<std::string_view> distinct(Event::TYPE_NAMES.begin(), Event::TYPE_NAMES.end());
    EXPECT_EQ(distinct.size(), 108u);
}

TEST(Event, ConstructedInFieldOrder) {
    Event e(Event::DEAL_DAMAGE, 7, 1, 2, 3);
    EXPECT_EQ(e.data, 7);
    EXPECT_EQ(e.receiver, 1);
    EXPECT_EQ(e.subject, 2);
    EXPECT_EQ(e.target, 3);
    // Left out, data becomes 0 and the three hero indexes become -1, meaning none.
    Event d(Event::START_BATTLE);
    EXPECT_EQ(d, Event(Event::START_BATTLE, 0, -1, -1, -1));
}

TEST(Event, EveryTriggerKindIsOfferedByExactlyOneNotification) {
    // A multiset keeps repeats, so a kind offered by two event types shows up as a count of 2.
    std::multiset<int> offered;
    for (int i = 0; i < Event::TYPE_COUNT; ++i) {
        auto type = static_cast<Event::EventType>(i);
        auto offer = Event::offered_trigger(type);
        if (!offer) continue;
        offered.insert(offer->trigger);
        EXPECT_TRUE(Event::is_notification(type)) << Event::type_name(i);
    }
    // Kinds 1 to 34 once each make 34, so together with the loop below this leaves no room for an
    // extra offer.
    EXPECT_EQ(offered.size(), 34u);
    for (int t = 1; t < EffectTrigger::TRIGGER_COUNT; ++t) EXPECT_EQ(offered.count(t), 1u) << t;
    EXPECT_EQ(offered.count(EffectTrigger::INVALID), 0u);
}

TEST(Event, WhatNotificationsPass) {
    struct Case {
        Event::EventType type;
        Event::TriggerOffer offer;
    };
    // The nine rows cover six of the eight flag combinations. An offer is compared as a whole, so
    // a single wrong flag fails its row.
    const std::vector<Case> cases = {
        {Event::EMIT_START_OF_BATTLE, {EffectTrigger::ON_START_OF_BATTLE, false, false, false}},
        {Event::EMIT_ROW_ACTIVATED, {EffectTrigger::ON_ROW_ACTIVATED, false, false, false}},
        {Event::EMIT_EMPTY_SLOT_AHEAD, {EffectTrigger::ON_EMPTY_SLOT_AHEAD, false, false, true}},
        {Event::EMIT_ATTACKED, {EffectTrigger::ON_ATTACK, true, true, false}},
        {Event::EMIT_COINS_GAINED, {EffectTrigger::ON_COINS_GAINED, true, false, true}},
        {Event::EMIT_CHARACTER_FROZEN, {EffectTrigger::ON_FROZEN, false, true, false}},
        {Event::CHARACTER_FLUNG, {EffectTrigger::ON_CHARACTER_FLUNG, true, true, false}},
        {Event::CHARGES_REDUCED, {EffectTrigger::ON_CHARGES_REDUCED, true, true, true}},
        {Event::EMIT_EFFECT_TRIGGERED, {EffectTrigger::ON_EFFECT_TRIGGERED, true, true, true}},
    };
    for (const auto& c : cases) EXPECT_EQ(Event::offered_trigger(c.type), c.offer) << Event::type_name(c.type);
}

TEST(Event, NotificationKinds) {
    for (auto type : {Event::EMIT_CHECK_FOR_POISON, Event::EMIT_LEVEL_UP_TO_ALL, Event::EMIT_DIED, Event::BUFF_GAINED,
                      Event::THORNS_REDUCED, Event::CHARACTER_FLUNG}) {
        EXPECT_TRUE(Event::is_notification(type)) << Event::type_name(type);
    }
    // Emitted in board order but handled as moves and decisions, not offers.
    for (auto type : {Event::CHECK_EMPTY_SLOT_AHEAD, Event::MOVE_FORWARD, Event::CHANGE_STACK, Event::TRIGGER_EFFECT,
                      Event::CHARACTER_ACTION}) {
        EXPECT_FALSE(Event::is_notification(type)) << Event::type_name(type);
        EXPECT_EQ(Event::offered_trigger(type), std::nullopt);
    }
    // Being a notification does not promise an offer, so callers have to test the optional before
    // using it.
    EXPECT_EQ(Event::offered_trigger(Event::EMIT_CHECK_FOR_POISON), std::nullopt);
    EXPECT_EQ(Event::offered_trigger(Event::EMIT_LEVEL_UP_TO_ALL), std::nullopt);
}

using game::CharacterActionInfo;
using game::TriggerEffectInfo;

// The amount of an ON_EFFECT_TRIGGERED responder is a whole packed word; with a negative
// original amount it has bit 63 set and fits neither packed amount field.
TEST(Event, InResolutionPayloadsKeepTheirFullValues) {
    const int64_t wide = TriggerEffectInfo(4, 1, 2, -3).get_serialized();
    // Confirms that the amount really lies outside the packed field, whose lowest value is -(2^59
    // - 1); otherwise the checks below would prove nothing.
    ASSERT_LT(wide, -(int64_t{1} << 59));

    Event action = Event::character_action(CharacterActionInfo(9, wide), 4, 1, 2);
    EXPECT_EQ(action.type, Event::CHARACTER_ACTION);
    EXPECT_EQ(action.receiver, 4);
    EXPECT_EQ(action.subject, 1);
    EXPECT_EQ(action.target, 2);
    // data holds the limited, packed form, while the getter returns the record that was passed in.
    EXPECT_EQ(action.data, CharacterActionInfo(9, wide).get_serialized());
    EXPECT_EQ(action.get_character_action_info(), CharacterActionInfo(9, wide));
    // Unpacking data by hand gives a different amount here, so code inside a resolution has to use
    // the getter.
    EXPECT_NE(CharacterActionInfo::deserialize(action.data).amount, wide);
    // An index the packed field cannot hold still reaches the reader, which refuses it.
    EXPECT_EQ(Event::character_action(CharacterActionInfo(20, 1), 0, -1, -1).get_character_action_info().action_index,
              20);

    // A packed ChangeStackInfo with its relic flag (bit 32) is a trigger amount beyond 32 bits.
    const int64_t stack_amount = (int64_t{1} << 32) | 0x0104;
    // The packed amount stops at 2147483647, and 2^32 + 0x104 is well above that.
    TriggerEffectInfo info(4, 1, -1, stack_amount);
    // The event's own subject is 4, while the record keeps its separate original subject 1; the
    // two must not be mixed up.
    Event emitted = Event::with_trigger_effect_info(Event::EMIT_EFFECT_TRIGGERED, info, -1, 4);
    EXPECT_EQ(emitted.data, info.get_serialized());
    EXPECT_EQ(emitted.subject, 4);
    EXPECT_EQ(emitted.get_trigger_effect_info(), info);
    EXPECT_EQ(Event::with_trigger_effect_info(Event::TRIGGER_EFFECT, TriggerEffectInfo()).data,
              TriggerEffectInfo::DEFAULT_SERIALIZED);
}

}  // namespace
