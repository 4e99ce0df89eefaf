/*
 * Fills the strings and flags that a view of the saved run reads. enter() switches to the loading
 * state when a run is expected, and fill() later replaces that state with the run's values or
 * hides the panel.
 */
#include "game/ui/game_state_tooltip.h"

#include "game/ui/tooltip_manager.h"

namespace game {

void GameStateTooltip::enter(bool has_last_run) {
    if (!has_last_run) return;
    deck_name_visible = false;
    loading_visible = true;
}

void GameStateTooltip::fill(const TooltipManager& manager, const std::shared_ptr<GameState>& state) {
    if (!state) {
        hide_me();
        return;
    }
    heroes = SquadGrid::place(state->chars, true);
    switch (state->game_mode) {
        case GameState::GameMode::Casual: caption = manager.translate("Casual Game"); break;
        case GameState::GameMode::Ranked: caption = manager.translate("Ranked Game"); break;
        case GameState::GameMode::CustomLobby: caption = manager.translate("Lobby"); break;
    }
    if (state->active_deck) {
        // A custom deck's title is the player's own text: shown as typed, never translated.
        deck_name =
            state->active_deck->is_custom ? state->active_deck->title : manager.translate(state->active_deck->title);
    }
    // Undoes enter(), which hid the name so that text from an earlier fill does not show during
    // loading.
    deck_name_visible = true;
    coins = std::to_string(state->coins);
    lives = std::to_string(state->lives);
    wins = std::to_string(state->wins);
    round = std::to_string(state->game_round);
    loading_visible = false;
}

}  // namespace game
