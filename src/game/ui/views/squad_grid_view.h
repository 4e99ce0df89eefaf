#pragma once
// The 3 by 3 carpet of a squad tooltip with the heroes on it: blue for the
// player's own squad, red for the opponent. Each hero is its first idle frame,
// filling its tile. On the opponent's grid, pointing at a hero opens its
// definition above the panel.

#include <vector>

#include "engine/media/ui/control.h"
#include "game/ui/squad_grid.h"

namespace game {

class TooltipLayer;

class SquadGridView : public engine::Control {
public:
    static constexpr int ENEMY_TOOLTIP_DRAW_ORDER = 101;

    SquadGridView(TooltipLayer& layer, const std::vector<SquadGrid::Placed>& heroes, bool own_squad, bool squad_panel);
};

}  // namespace game
