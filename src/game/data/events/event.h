#pragma once
// One step of a resolution: a kind, one integer of data (a plain number or a
// packed payload) and up to three characters, named by index into the
// resolver's character list (-1 for none). EventResolver exposes this record
// and its enumeration as EventResolver::Event and EventResolver::EventType.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "game/data/effect_trigger.h"
#include "game/data/events/character_action_info.h"
#include "game/data/events/trigger_effect_info.h"

namespace game {

class Event {
public:
    // The numbers live only inside one resolution; the names appear in the developer event log.
    enum EventType : int {
        LEAVE_TRIGGER_QUEUE = 0,
        CHARACTER_ACTION = 1,
        START_BATTLE = 2,
        EMIT_START_OF_BATTLE = 3,
        CHECK_END_OF_BATTLE = 4,
        EMIT_END_OF_BATTLE = 5,
        BATTLE_RESULT = 6,
        MOVE_EVERYBODY_FORWARD = 7,
        MOVE_EVERYBODY_FORWARD_CHECKING = 8,
        MOVE_EVERYBODY_FORWARD_MOVING = 9,
        CHECK_EMPTY_SLOT_AHEAD = 10,
        EMIT_EMPTY_SLOT_AHEAD = 11,
        MOVE_FORWARD = 12,
        CHECK_CHARACTERS_DIED = 13,
        ACTIVATE_ROW = 14,
        EMIT_CHECK_FOR_POISON = 15,
        EMIT_ROW_ACTIVATED = 16,
        FIGHT_ROW = 17,
        FIGHT = 18,
        FIGHT_ADD_ACTION_DEAL_DAMAGE = 19,
        ATTACK = 20,
        EMIT_ATTACKED = 21,
        EMIT_AFTER_ATTACK = 22,
        DELAYED_DEAL_DAMAGE = 23,
        DEAL_DAMAGE = 24,
        DEAL_DAMAGE_FROM_ATTACK = 25,
        DEAL_DAMAGE_FROM_FIGHT = 26,
        EMIT_DAMAGE_DEALT = 27,
        DIE = 28,
        BOTH_DIE = 29,
        EMIT_DIED = 30,
        REMOVE_CHARACTER_FROM_GRID = 31,
        EMIT_REMOVED_FROM_GRID = 32,
        REMOVE_CHARACTER_FROM_GRID_CLEANUP = 33,
        CHANGE_STATS = 34,
        CHANGE_STACK = 35,
        MOVE_ONE_BACK = 36,
        TRY_SUMMON = 37,
        CHARACTER_FLUNG = 38,
        SUMMON = 39,
        SUMMONED = 40,
        EMIT_SUMMONED = 41,
        BOUGHT = 42,
        EMIT_BOUGHT = 43,
        SOLD = 44,
        EMIT_SOLD = 45,
        END_TURN = 46,
        EMIT_END_OF_TURN = 47,
        START_TURN = 48,
        EMIT_START_OF_TURN = 49,
        COIN_GAIN = 50,
        EMIT_COINS_GAINED = 51,
        SHOP_ROLLED = 52,
        EMIT_SHOP_ROLLED = 53,
        APPLY_POISON = 54,
        INCREASE_EXPERIENCE = 55,
        GAIN_SLOT = 56,
        GAIN_MORE_REWARDS = 57,
        REROLL_ONE = 58,
        APPLY_POISON_CLOUD = 59,
        SHOW_TOOLTIP = 60,
        CHECK_FREEZE = 61,
        ACTION_PREVENTED = 62,
        CHECK_FREEZE_ROW = 63,
        CHANGE_CHARGES = 64,
        USE_THROWABLE_BUFFS = 65,
        INCREASE_BUFFS = 66,
        COPY_EFFECT = 67,
        STEAL_STACKS = 68,
        EMIT_EFFECT_TRIGGERED = 69,
        TRIGGER_EFFECT = 70,
        CHECK_FOR_DOUBLE_TRIGGER = 71,
        TRIGGER_STACK = 72,
        BUFF_GAINED = 73,
        DEBUFF_GAINED = 74,
        REROLL_SHOP = 75,
        EMIT_CHARACTER_FROZEN = 76,
        ARMOR_REDUCED = 77,
        EMIT_HEALTH_GAINED = 78,
        ARMOR_GAINED = 79,
        CLEANSE_GAINED = 80,
        DECREMENT_FREEZE_COUNTERS = 81,
        ENSURE_CORRECT_FREEZE_TURNS = 82,
        CLEANSE_REDUCED = 83,
        CHARGES_REDUCED = 84,
        ATTACK_GAINED = 85,
        THORNS_REDUCED = 86,
        RELIC_GAIN_COIN = 87,
        SHOW_RELIC_TOOLTIP = 88,
        THORNS_GAINED = 89,
        EMIT_LEVEL_UP_TO_ALL = 90,
        EMIT_LEVEL_UP = 91,
        EMIT_THORNS_DAMAGE_DEALT = 92,
        COINS_SPENT = 93,
        EMIT_COINS_SPENT = 94,
        CHECK_FOR_THORNS = 95,
        CHECK_FOR_FREEZING = 96,
        CHECK_FOR_POISONING = 97,
        RELIC_GIVE_HEALTH = 98,
        RELIC_GIVE_REROLL = 99,
        GAIN_REROLL = 100,
        GAIN_INCOME = 101,
        BURN_TILE = 102,
        CHECK_FOR_BURN = 103,
        INCREMENT_BURN = 104,
        CHECK_FOR_BURNING = 105,
        EMIT_CHARACTER_BURNED = 106,
        BURN_TILE_AND_TRIGGER = 107,
    };
    static constexpr int TYPE_COUNT = 108;
    static constexpr std::array<std::string_view, TYPE_COUNT> TYPE_NAMES = {
        "LEAVE_TRIGGER_QUEUE",
        "CHARACTER_ACTION",
        "START_BATTLE",
        "EMIT_START_OF_BATTLE",
        "CHECK_END_OF_BATTLE",
        "EMIT_END_OF_BATTLE",
        "BATTLE_RESULT",
        "MOVE_EVERYBODY_FORWARD",
        "MOVE_EVERYBODY_FORWARD_CHECKING",
        "MOVE_EVERYBODY_FORWARD_MOVING",
        "CHECK_EMPTY_SLOT_AHEAD",
        "EMIT_EMPTY_SLOT_AHEAD",
        "MOVE_FORWARD",
        "CHECK_CHARACTERS_DIED",
        "ACTIVATE_ROW",
        "EMIT_CHECK_FOR_POISON",
        "EMIT_ROW_ACTIVATED",
        "FIGHT_ROW",
        "FIGHT",
        "FIGHT_ADD_ACTION_DEAL_DAMAGE",
        "ATTACK",
        "EMIT_ATTACKED",
        "EMIT_AFTER_ATTACK",
        "DELAYED_DEAL_DAMAGE",
        "DEAL_DAMAGE",
        "DEAL_DAMAGE_FROM_ATTACK",
        "DEAL_DAMAGE_FROM_FIGHT",
        "EMIT_DAMAGE_DEALT",
        "DIE",
        "BOTH_DIE",
        "EMIT_DIED",
        "REMOVE_CHARACTER_FROM_GRID",
        "EMIT_REMOVED_FROM_GRID",
        "REMOVE_CHARACTER_FROM_GRID_CLEANUP",
        "CHANGE_STATS",
        "CHANGE_STACK",
        "MOVE_ONE_BACK",
        "TRY_SUMMON",
        "CHARACTER_FLUNG",
        "SUMMON",
        "SUMMONED",
        "EMIT_SUMMONED",
        "BOUGHT",
        "EMIT_BOUGHT",
        "SOLD",
        "EMIT_SOLD",
        "END_TURN",
        "EMIT_END_OF_TURN",
        "START_TURN",
        "EMIT_START_OF_TURN",
        "COIN_GAIN",
        "EMIT_COINS_GAINED",
        "SHOP_ROLLED",
        "EMIT_SHOP_ROLLED",
        "APPLY_POISON",
        "INCREASE_EXPERIENCE",
        "GAIN_SLOT",
        "GAIN_MORE_REWARDS",
        "REROLL_ONE",
        "APPLY_POISON_CLOUD",
        "SHOW_TOOLTIP",
        "CHECK_FREEZE",
        "ACTION_PREVENTED",
        "CHECK_FREEZE_ROW",
        "CHANGE_CHARGES",
        "USE_THROWABLE_BUFFS",
        "INCREASE_BUFFS",
        "COPY_EFFECT",
        "STEAL_STACKS",
        "EMIT_EFFECT_TRIGGERED",
        "TRIGGER_EFFECT",
        "CHECK_FOR_DOUBLE_TRIGGER",
        "TRIGGER_STACK",
        "BUFF_GAINED",
        "DEBUFF_GAINED",
        "REROLL_SHOP",
        "EMIT_CHARACTER_FROZEN",
        "ARMOR_REDUCED",
        "EMIT_HEALTH_GAINED",
        "ARMOR_GAINED",
        "CLEANSE_GAINED",
        "DECREMENT_FREEZE_COUNTERS",
        "ENSURE_CORRECT_FREEZE_TURNS",
        "CLEANSE_REDUCED",
        "CHARGES_REDUCED",
        "ATTACK_GAINED",
        "THORNS_REDUCED",
        "RELIC_GAIN_COIN",
        "SHOW_RELIC_TOOLTIP",
        "THORNS_GAINED",
        "EMIT_LEVEL_UP_TO_ALL",
        "EMIT_LEVEL_UP",
        "EMIT_THORNS_DAMAGE_DEALT",
        "COINS_SPENT",
        "EMIT_COINS_SPENT",
        "CHECK_FOR_THORNS",
        "CHECK_FOR_FREEZING",
        "CHECK_FOR_POISONING",
        "RELIC_GIVE_HEALTH",
        "RELIC_GIVE_REROLL",
        "GAIN_REROLL",
        "GAIN_INCOME",
        "BURN_TILE",
        "CHECK_FOR_BURN",
        "INCREMENT_BURN",
        "CHECK_FOR_BURNING",
        "EMIT_CHARACTER_BURNED",
        "BURN_TILE_AND_TRIGGER",
    };

    // What a notification event offers to its receiver's effect, and which of the event's
    // values go with it (the receiver always does).
    struct TriggerOffer {
        EffectTrigger::Trigger trigger = EffectTrigger::INVALID;
        bool passes_subject = false;
        bool passes_target = false;
        // The event's data becomes the trigger amount.
        bool passes_amount = false;
        friend bool operator==(const TriggerOffer&, const TriggerOffer&) = default;
    };

    // The word first, so that the event packs into 40 bytes: the stack copies a great many.
    int64_t data = 0;
    EventType type = LEAVE_TRIGGER_QUEUE;
    int receiver = -1;
    int subject = -1;
    int target = -1;

    // CHARACTER_ACTION, EMIT_EFFECT_TRIGGERED and TRIGGER_EFFECT carry a packed word whose
    // amount field is too narrow for every trigger amount (the amount of ON_EFFECT_TRIGGERED is
    // itself a packed word). These events never leave a resolution, so the full amount, and
    // the action index of CHARACTER_ACTION, travel here beside the word; readers use these.
    int64_t trigger_amount = 0;
    int action_index = 0;
    // CHARACTER_ACTION: the action belongs to the effect the hero copied, not to its own. The
    // trigger that fired decided this, so a later change of the copy cannot swap the level.
    bool from_copied_effect = false;

    Event() = default;
    Event(EventType type, int64_t data = 0, int receiver = -1, int subject = -1, int target = -1)
        : data(data), type(type), receiver(receiver), subject(subject), target(target) {}

    // A CHARACTER_ACTION event: the packed word as data, index and amount in full beside it.
    static Event character_action(const CharacterActionInfo& info, int receiver, int subject, int target);
    // The action to run, from the full values (not the narrower packed word).
    CharacterActionInfo get_character_action_info() const { return CharacterActionInfo(action_index, trigger_amount); }
    // An event whose data is a packed TriggerEffectInfo (EMIT_EFFECT_TRIGGERED, TRIGGER_EFFECT),
    // with the original amount in full beside it.
    static Event with_trigger_effect_info(EventType type, const TriggerEffectInfo& info, int receiver = -1,
                                          int subject = -1, int target = -1);
    // The record from the data, with the original amount taken in full.
    TriggerEffectInfo get_trigger_effect_info() const;

    static bool is_valid_type(int number) { return number >= 0 && number < TYPE_COUNT; }
    // The member's name; "UNKNOWN" for a number outside the enumeration.
    static std::string_view type_name(int number);

    // Whether the kind is a notification: made once per character of the board order, each
    // copy addressed to its receiver.
    static bool is_notification(EventType type);
    // The trigger kind a notification offers; none for every other kind, and for the
    // notifications that offer none (EMIT_CHECK_FOR_POISON, EMIT_LEVEL_UP_TO_ALL).
    static std::optional<TriggerOffer> offered_trigger(EventType type);

    friend bool operator==(const Event&, const Event&) = default;
};

}  // namespace game
