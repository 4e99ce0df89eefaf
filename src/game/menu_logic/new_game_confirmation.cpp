/*
 * Prepares the rating warning and turns the player's first answer into signals; later answers are
 * ignored.
 */
#include "game/menu_logic/new_game_confirmation.h"

#include "game/run/game_manager.h"
#include "game/run/game_state.h"

namespace game {

NewGameConfirmation::NewGameConfirmation(const GameState* saved) {
    if (saved != nullptr && saved->is_ranked()) _rating = "-" + std::to_string(GameManager::ELO_LOSE) + " {MMR}";
}

// Listeners hear closed before yes_pressed, so the pop-up is dismissed before the new game begins.
void NewGameConfirmation::yes() {
    if (!_open) return;
    _open = false;
    closed.emit();
    yes_pressed.emit();
}

void NewGameConfirmation::no() {
    if (!_open) return;
    _open = false;
    closed.emit();
}

}  // namespace game
