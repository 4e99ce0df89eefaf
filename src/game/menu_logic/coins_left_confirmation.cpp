/*
 * Holds one interaction blocker on the run from construction to the first exit, showing amounts
 * read once at the start. Both exits and the destructor release it through _close.
 */
#include "game/menu_logic/coins_left_confirmation.h"

#include "game/run/game_manager.h"
#include "game/run/settings.h"

namespace game {

CoinsLeftConfirmation::CoinsLeftConfirmation(GameManager& game, Settings* settings) : _game(game), _settings(settings) {
    _coins = game.run().counters().coins.get();
    _rerolls = game.run().counters().free_rerolls.get();
    _show_coins = _coins > 0 && game.run().get_relic(Relics::COIN_BAG) == nullptr;
    _show_rerolls = _rerolls > 0 && game.run().get_relic(Relics::DICE_CUP) == nullptr;
    _show_check_box = game.is_full_game();
    _game.run().push_interaction_blocker();
}

CoinsLeftConfirmation::~CoinsLeftConfirmation() {
    _close();
}

bool CoinsLeftConfirmation::_close() {
    // Only the first call gets past here, so the one push meets one pop and a second press
    // announces nothing.
    if (!_open) return false;
    _open = false;
    _game.run().pop_interaction_blocker();
    return true;
}

void CoinsLeftConfirmation::back() {
    if (_close()) back_pressed.emit();
}

void CoinsLeftConfirmation::start_battle(bool dont_show_again) {
    if (!_close()) return;
    // The shop behind goes on before the option changes, as the player sees it.
    start_battle_pressed.emit();
    // Members are read after the signal, so its listeners must leave this object alive.
    if (dont_show_again && _show_check_box && _settings) _settings->set_unspent_resources_warning_enabled(false);
}

}  // namespace game
