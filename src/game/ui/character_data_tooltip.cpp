/*
 * Fills the tooltip of a hero definition, sharing the effect line builder with the tooltip of a
 * live hero.
 */
#include "game/ui/character_data_tooltip.h"

#include "game/data/buff_stack.h"
#include "game/ui/character_tooltip.h"
#include "game/ui/tooltip_manager.h"

namespace game {

void CharacterDataTooltip::init_from_character_data(const TooltipManager& manager,
                                                    std::shared_ptr<const CharacterData> data) {
    character_data = std::move(data);
    effect_lines.clear();
    // Set ahead of the null check, so closing the tooltip still runs the cursor callback when no
    // data was given.
    on_closed = manager.options().clear_enable_cursor;
    if (!character_data) return;
    const CharacterData& d = *character_data;
    name = manager.translate(d.name);
    rarity = d.rarity;
    health = d.health;
    attack = d.attack;
    price = std::to_string(d.get_base_cost());
    tags = d.tags;
    stack_visible = d.stack_type != BuffStack::INVALID;
    stack_amount = d.stack_amount;
    stack_icon = stack_visible ? std::string(BuffStack::get_icon(d.stack_type)) : std::string();
    for (const auto& effect : d.effects) {
        // Level 0 highlights no number, and the null hero leaves out the current-value line.
        effect_lines.push_back(CharacterTooltip::make_effect_line(manager, effect, 0, nullptr));
    }
}

}  // namespace game
