/*
 * Switches the opponent panel between loading and details, and formats the squad's numbers as text
 * once it is there.
 */
#include "game/ui/enemy_squad_tooltip.h"

namespace game {

void EnemySquadTooltip::update_tooltip(const OpponentName& opponent_name, bool is_ranked, bool debug_build) {
    // Exactly one of the two flags is set, so the indicator and the details never show together.
    loading_visible = !squad;
    details_visible = squad.has_value();
    heroes.clear();
    if (!squad) return;
    update_name(opponent_name);
    lives = std::to_string(squad->lives);
    wins = std::to_string(squad->wins);
    round = std::to_string(squad->game_round);
    debug_visible = debug_build;
    debug_id = debug_build ? "[" + std::to_string(squad->id) + "]" : std::string();
    rating_visible = is_ranked;
    rating = is_ranked ? std::to_string(squad->elo) : std::string();
    heroes = SquadGrid::place(squad->chars, false);
}

void EnemySquadTooltip::update_name(const OpponentName& opponent_name) {
    if (!squad) return;
    // An empty function means no name rule, so the player's name is shown unchanged.
    name = opponent_name ? opponent_name(squad->player_name) : squad->player_name;
}

}  // namespace game
