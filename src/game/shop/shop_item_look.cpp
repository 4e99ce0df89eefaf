/*
 * Turns a reward's effect into the numbers and picture paths its view shows. The effect's concrete
 * type is tried against five known kinds in turn, and the first match sets the amount, the picture
 * kind and the icon. The reward's own icon is laid over that at the end, with a crown as the last
 * resort.
 */
#include "game/shop/shop_item_look.h"

#include "game/data/actions/character_effect_action_change_stack.h"
#include "game/data/actions/character_effect_action_change_stats.h"
#include "game/data/actions/character_effect_action_deal_damage.h"
#include "game/data/actions/character_effect_action_increase_charges.h"
#include "game/data/actions/character_effect_action_increase_experience.h"

namespace game {

ShopItemLook ShopItemLook::of(const LevelUpReward& item) {
    ShopItemLook look;
    // A reward without an effect gives null here; each cast below then fails and the look keeps
    // its defaults, amount 0 and Picture::OTHER.
    const CharacterEffectAction* effect = item.effect.get();
    // The cast cuts toward zero, so 2.9 shows as 2, and the stat tests below see 0.5 as no change.
    auto whole = [](double value) { return static_cast<int>(value); };
    if (const auto* stack = dynamic_cast<const CharacterEffectActionChangeStack*>(effect)) {
        look.amount = whole(stack->amount_modifier);
        look.picture = Picture::STACK;
        look.icon = std::string(BuffStack::get_icon(stack->buff_type));
    } else if (const auto* damage = dynamic_cast<const CharacterEffectActionDealDamage*>(effect)) {
        look.amount = whole(damage->damage_modifier);
        look.picture = Picture::DAMAGE;
        look.icon = "sprites/icons/links/damage.png";
    } else if (const auto* exp = dynamic_cast<const CharacterEffectActionIncreaseExperience*>(effect)) {
        look.amount = whole(exp->amount_modifier);
        look.picture = Picture::EXPERIENCE;
        look.icon = "sprites/icons/counters/experience.png";
    } else if (const auto* charges = dynamic_cast<const CharacterEffectActionIncreaseCharges*>(effect)) {
        look.amount = whole(charges->amount_modifier);
        look.picture = Picture::CHARGES;
        look.icon = "sprites/icons/links/charges.png";
    } else if (const auto* stats = dynamic_cast<const CharacterEffectActionChangeStats*>(effect)) {
        const int health = whole(stats->health_modifier);
        const int attack = whole(stats->attack_modifier);
        if (health > 0 && attack == 0) {
            look.amount = health;
            look.picture = Picture::HEALTH;
            look.icon = "sprites/icons/counters/health.png";
        } else if (health == 0 && attack > 0) {
            look.amount = attack;
            look.picture = Picture::ATTACK;
            look.icon = "sprites/icons/counters/attack.png";
        } else {
            // Takes each pair the two tests above leave over, not just double gains: 2 and 3 land
            // here, but so do 0 and 0, or -1 and 2.
            look.amount = health;
            look.attack = attack;
            look.shows_attack = true;
            look.picture = Picture::HEALTH_ATTACK;
            look.icon = "sprites/icons/counters/health.png";
        }
    }
    // Copied before the item's own icon can replace it, so both pictures stay available to the
    // view.
    look.effect_icon = look.icon;
    // An item's own picture tells it apart from others of the same effect.
    if (!item.icon.empty()) look.icon = item.icon;
    if (look.icon.empty()) look.icon = "sprites/icons/interface/crown.png";
    return look;
}

}  // namespace game
