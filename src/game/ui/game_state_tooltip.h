#pragma once
// The saved run at a glance while the pointer is over Continue: its grid, mode,
// deck, coins, lives, wins and round, with a loading indicator until it is read.

#include <memory>
#include <string>
#include <vector>

#include "game/run/game_state.h"
#include "game/ui/squad_grid.h"

namespace game {

class TooltipManager;

class GameStateTooltip {
public:
    bool visible = false;
    bool loading_visible = false;
    bool deck_name_visible = true;
    std::string caption;  // "Casual Game", "Ranked Game" or "Lobby"
    std::string deck_name;
    std::string coins, lives, wins, round;
    std::vector<SquadGrid::Placed> heroes;

    // Entering the display: waits for the saved run when there is one.
    void enter(bool has_last_run);
    // The run arrived (null: there is none, and the panel hides).
    void fill(const TooltipManager& manager, const std::shared_ptr<GameState>& state);
    void show_me() { visible = true; }
    void hide_me() { visible = false; }
};

}  // namespace game
