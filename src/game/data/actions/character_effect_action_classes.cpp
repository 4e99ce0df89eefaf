/*
 * Maps the class names used in content to functions that build the matching action records. A
 * constant table pairs each name with an instance of one maker template; all() exposes that table
 * and create() searches it. A new action class needs its header included here and an entry in the
 * table before content can name it.
 */
#include "game/data/actions/character_effect_action_classes.h"

#include <array>

#include "game/data/actions/character_effect_action_attack.h"
#include "game/data/actions/character_effect_action_burn_tile.h"
#include "game/data/actions/character_effect_action_burn_tile_and_trigger.h"
#include "game/data/actions/character_effect_action_change_stack.h"
#include "game/data/actions/character_effect_action_change_stats.h"
#include "game/data/actions/character_effect_action_coin_gain.h"
#include "game/data/actions/character_effect_action_copy_effect.h"
#include "game/data/actions/character_effect_action_deal_damage.h"
#include "game/data/actions/character_effect_action_gain_free_character.h"
#include "game/data/actions/character_effect_action_gain_income.h"
#include "game/data/actions/character_effect_action_gain_more_rewards.h"
#include "game/data/actions/character_effect_action_gain_reroll.h"
#include "game/data/actions/character_effect_action_gain_slot.h"
#include "game/data/actions/character_effect_action_increase_buffs.h"
#include "game/data/actions/character_effect_action_increase_charges.h"
#include "game/data/actions/character_effect_action_increase_experience.h"
#include "game/data/actions/character_effect_action_increment_burn.h"
#include "game/data/actions/character_effect_action_kill_and_absorb.h"
#include "game/data/actions/character_effect_action_replace_debuff_with_stats.h"
#include "game/data/actions/character_effect_action_reroll_one.h"
#include "game/data/actions/character_effect_action_reroll_shop.h"
#include "game/data/actions/character_effect_action_satyr.h"
#include "game/data/actions/character_effect_action_split_remaining_poison.h"
#include "game/data/actions/character_effect_action_steal_stacks.h"
#include "game/data/actions/character_effect_action_summon.h"
#include "game/data/actions/character_effect_action_trigger_burn.h"
#include "game/data/actions/character_effect_action_trigger_effect.h"
#include "game/data/actions/character_effect_action_trigger_stack.h"
#include "game/data/actions/character_effect_action_use_throwable_buffs.h"

namespace game {

namespace {

// Gives every class a maker with the same signature, so that its address fits Entry::make. C needs
// a default constructor and must derive from CharacterEffectAction. Each call allocates a new
// record, so changing one never affects another.
template <typename C>
std::shared_ptr<CharacterEffectAction> make() {
    return std::make_shared<C>();
}

// The size is written out and must follow the entries. A thirtieth entry would not compile with
// 29, but too few would compile and leave an entry with an empty name and a null maker, which
// create("") would match and call. Nothing here ties a name to its template argument, so both must
// be kept in step by hand. Names identify classes where kinds cannot:
// CharacterEffectActionGainFreeCharacter has the kind SUMMON under its own name.
constexpr std::array<CharacterEffectActionClasses::Entry, 29> ENTRIES = {{
    {"CharacterEffectActionAttack", &make<CharacterEffectActionAttack>},
    {"CharacterEffectActionBurnTile", &make<CharacterEffectActionBurnTile>},
    {"CharacterEffectActionBurnTileAndTrigger", &make<CharacterEffectActionBurnTileAndTrigger>},
    {"CharacterEffectActionChangeStack", &make<CharacterEffectActionChangeStack>},
    {"CharacterEffectActionChangeStats", &make<CharacterEffectActionChangeStats>},
    {"CharacterEffectActionCoinGain", &make<CharacterEffectActionCoinGain>},
    {"CharacterEffectActionCopyEffect", &make<CharacterEffectActionCopyEffect>},
    {"CharacterEffectActionDealDamage", &make<CharacterEffectActionDealDamage>},
    {"CharacterEffectActionGainFreeCharacter", &make<CharacterEffectActionGainFreeCharacter>},
    {"CharacterEffectActionGainIncome", &make<CharacterEffectActionGainIncome>},
    {"CharacterEffectActionGainMoreRewards", &make<CharacterEffectActionGainMoreRewards>},
    {"CharacterEffectActionGainReroll", &make<CharacterEffectActionGainReroll>},
    {"CharacterEffectActionGainSlot", &make<CharacterEffectActionGainSlot>},
    {"CharacterEffectActionIncreaseBuffs", &make<CharacterEffectActionIncreaseBuffs>},
    {"CharacterEffectActionIncreaseCharges", &make<CharacterEffectActionIncreaseCharges>},
    {"CharacterEffectActionIncreaseExperience", &make<CharacterEffectActionIncreaseExperience>},
    {"CharacterEffectActionIncrementBurn", &make<CharacterEffectActionIncrementBurn>},
    {"CharacterEffectActionKillAndAbsorb", &make<CharacterEffectActionKillAndAbsorb>},
    {"CharacterEffectActionReplaceDebuffWithStats", &make<CharacterEffectActionReplaceDebuffWithStats>},
    {"CharacterEffectActionRerollOne", &make<CharacterEffectActionRerollOne>},
    {"CharacterEffectActionRerollShop", &make<CharacterEffectActionRerollShop>},
    {"CharacterEffectActionSatyr", &make<CharacterEffectActionSatyr>},
    {"CharacterEffectActionSplitRemainingPoison", &make<CharacterEffectActionSplitRemainingPoison>},
    {"CharacterEffectActionStealStacks", &make<CharacterEffectActionStealStacks>},
    {"CharacterEffectActionSummon", &make<CharacterEffectActionSummon>},
    {"CharacterEffectActionTriggerBurn", &make<CharacterEffectActionTriggerBurn>},
    {"CharacterEffectActionTriggerEffect", &make<CharacterEffectActionTriggerEffect>},
    {"CharacterEffectActionTriggerStack", &make<CharacterEffectActionTriggerStack>},
    {"CharacterEffectActionUseThrowableBuffs", &make<CharacterEffectActionUseThrowableBuffs>},
}};

}  // namespace

// The span points into the constant table, so it stays valid for the whole run and nothing is
// copied.
std::span<const CharacterEffectActionClasses::Entry> CharacterEffectActionClasses::all() {
    return ENTRIES;
}

// Names are compared whole and case-sensitively: "CharacterEffectActionBurnTile" does not match
// the longer "CharacterEffectActionBurnTileAndTrigger", and "Attack" alone finds nothing.
std::shared_ptr<CharacterEffectAction> CharacterEffectActionClasses::create(std::string_view class_name) {
    for (const Entry& entry : ENTRIES) {
        // Calls the function pointer stored in the entry, not the template above. The first match
        // wins, so a duplicate name further down would never be reached.
        if (entry.name == class_name) return entry.make();
    }
    // An unknown name is not logged here; the caller has to test for null before using the record.
    return nullptr;
}

}  // namespace game
