#pragma once
// The opponent of the coming battle: name, lives, wins, round and, in ranked
// runs, rating, over its squad; a loading indicator until the squad arrives.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/data/squad.h"
#include "game/ui/squad_grid.h"
#include "game/ui/tooltip_content.h"

namespace game {

class EnemySquadTooltip : public TooltipContent {
public:
    std::optional<Squad> squad;

    // What is shown.
    bool loading_visible = true;   // and the connection message
    bool details_visible = false;  // grid, name, lives, wins and round
    std::string name;
    std::string lives, wins, round;
    bool debug_visible = false;
    std::string debug_id;
    bool rating_visible = false;
    std::string rating;  // appended to the rating label's caption
    std::vector<SquadGrid::Placed> heroes;

    // The settings' name rule ("Anonymous" while anonymous opponents are on).
    using OpponentName = std::function<std::string(std::string_view)>;
    // Fills the panel from the squad (again when the squad arrives).
    void update_tooltip(const OpponentName& opponent_name, bool is_ranked, bool debug_build);
    // The name again, when anonymous opponents were switched.
    void update_name(const OpponentName& opponent_name);
};

}  // namespace game
