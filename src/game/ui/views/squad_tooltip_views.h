#pragma once
// The views of the squad and saved-run panels: the player's final squad, the
// coming opponent (waiting for its squad, then filled in) and the saved run.
// Their screens (end screen, shop's end-turn button, main menu) place them.

#include <memory>

#include "engine/media/ui/control.h"
#include "game/data/squad.h"
#include "game/ui/enemy_squad_tooltip.h"
#include "game/ui/game_state_tooltip.h"

namespace game {

class TooltipLayer;

std::unique_ptr<engine::Control> make_end_squad_view(TooltipLayer& layer, const Squad& squad);
std::unique_ptr<engine::Control> make_enemy_squad_view(TooltipLayer& layer, const EnemySquadTooltip& panel);
std::unique_ptr<engine::Control> make_game_state_view(TooltipLayer& layer, const GameStateTooltip& panel);

}  // namespace game
