/*
 * Turns a finished battle's report into what the result panel shows, then carries the player
 * onward. The constructor works out icons, texts and confetti once from the report and the run's
 * counters; afterwards the presenter reads them and sends button presses to press(). Outside a
 * lobby the report decides which buttons show, while in a lobby two flags do, set by the lobby's
 * state updates. Leaving sets _leaving before anything else happens, which disables the buttons
 * that book or leave. The way to the shop differs too: behind a midgame ad normally, after the
 * next round's start in a lobby.
 */
#include "game/menu_logic/end_screen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/signal_awaiter.h"
#include "game/data/text_mark.h"
#include "game/menu_logic/menu_scenes.h"
#include "game/online/lobby.h"
#include "game/online/lobby_handle.h"
#include "game/online/online_manager.h"
#include "game/online/player_profile.h"
#include "game/run/game_manager.h"
#include "game/run/run_online.h"
#include "game/run/sound_effects.h"
#include "game/ui/tutorial/tutorial_manager.h"

namespace game {

namespace {

// Only a positive number needs its sign added: 3 gives "+3", 0 stays "0" and -2 is already "-2".
std::string signed_number(int value) {
    return value > 0 ? "+" + std::to_string(value) : std::to_string(value);
}

const Relic* protection_of(const GameManager& game) {
    return game.run().get_relic(Relics::PROTECTION);
}

}  // namespace

EndScreen::EndScreen(const MenuContext& context, EndScreenPresenter& presenter, BattleResult::Report report)
    : _context(context), _presenter(presenter), _report(std::move(report)) {
    GameManager& game = _context.game;
    _result_text = _context.translate(_report.result_text);
    // Set before the icons are built, because _build_lives takes the lobby's own life count from
    // it and the trophies are left out when it is set.
    if (game.run().is_custom_lobby() && _context.lobby) _lobby = _context.lobby->lobby();
    _build_lives();
    if (_report.show_wins && !_lobby) _build_wins();
    if (_report.offer_survival) _offer_survival();
    // A perfect or flawless run is tested first, so it gets the rain even when the report also
    // marks the run as won.
    if (_report.perfect_run_display || _report.flawless_run_display) {
        _confetti = Confetti::RAIN;
    } else if (_report.run_won_display) {
        _confetti = Confetti::SIDES;
    }
    if (_lobby) {
        _results.emplace(_lobby);
        _lobby->round_results_ack();
        _connections += _lobby->game_state_updated.connect([this] { _lobby_state_updated(); });
        // The server starts the next round after a while even without this player's word.
        _connections += _lobby->round_started.connect([this](int, int64_t) { _next_round_started = true; });
    }
}

EndScreen::~EndScreen() = default;

void EndScreen::_build_lives() {
    GameManager& game = _context.game;
    const bool lost = _report.outcome == Battle::State::RIGHT_WON;
    int count = GameManager::MAX_LIVES;
    if (_lobby && _context.run_online) count = std::max(1, _context.run_online->lobby_start_lives());
    const int lives = game.run().counters().lives.get();
    _lives.assign(static_cast<size_t>(count), {});
    // The counter already holds the lives left after this battle: with three icons and 2 lives,
    // icons 0 and 1 are filled.
    for (int i = 0; i < count; ++i) _lives[static_cast<size_t>(i)].filled = i < lives;
    const Relic* protection = protection_of(game);
    // The shield was spent by this loss, or still stands after a battle that was not lost.
    const bool shielded = _report.protection_used || (protection && protection->amount > 0);
    if (shielded) {
        // The shield sits on the last life still held: 2 lives give index 1. With 0 lives the
        // index would be -1, so the clamp keeps it on the first icon.
        const int at = std::clamp(lives - 1, 0, count - 1);
        LifeIcon& icon = _lives[static_cast<size_t>(at)];
        icon.is_protected = true;
        icon.explodes = lost;
    } else if (lost) {
        // The life just lost shows once more, then bursts.
        const int at = std::clamp(lives, 0, count - 1);
        // The first empty icon is the life that went: with 2 of three lives left, index 2 is
        // filled again to burst. The clamp keeps the index inside the row if the counter equals or
        // exceeds the icon count.
        _lives[static_cast<size_t>(at)].filled = true;
        _lives[static_cast<size_t>(at)].explodes = true;
    }
}

void EndScreen::_build_wins() {
    GameManager& game = _context.game;
    const bool survival = game.run().is_survival();
    // In survival the trophies count only the wins beyond the normal run. If MAX_WINS were 10 and
    // MAX_SURVIVAL_WINS 15, there would be five icons, and 12 wins would fill two.
    const int count = survival ? GameManager::MAX_SURVIVAL_WINS - game.MAX_WINS : game.MAX_WINS;
    const int shown = std::clamp(
        survival ? game.run().counters().wins.get() - game.MAX_WINS : game.run().counters().wins.get(), 0, count);
    const bool won = _report.outcome == Battle::State::LEFT_WON;
    _wins.assign(static_cast<size_t>(count), {});
    for (int i = 0; i < count; ++i) _wins[static_cast<size_t>(i)].filled = i < shown;
    // The trophy just won is taken back to empty so that it can appear: with 3 shown, index 2.
    // Without a shown trophy, shown - 1 would be no valid index.
    if (won && shown > 0) {
        WinIcon& newest = _wins[static_cast<size_t>(shown - 1)];
        newest.filled = false;
        newest.appears = true;
    }
}

void EndScreen::_offer_survival() {
    GameManager& game = _context.game;
    _survival_text =
        fill_text(_context.translate("Survive {x} more rounds!"), "{x}", std::to_string(game.MAX_SURVIVAL_ROUNDS));
    // Casual runs stop here with the offer text alone; both rating texts stay empty.
    if (!game.run().is_ranked()) return;
    // The stake is the wins minus the lives lost: 10 wins with two lives lost give 8. It is stored
    // in the run as well as shown.
    const int stake = game.run().counters().wins.get() - (GameManager::MAX_LIVES - game.run().counters().lives.get());
    game.run().set_survival_stake(stake);
    _stop_rating = signed_number(stake) + " {MMR}";
    const int best = static_cast<int>(std::floor(stake * GameManager::FIFTH_SURVIVAL_WIN));
    std::string gain = _context.translate("Gain between {amount_1} and {amount_2} {MMR}");
    gain = fill_text(std::move(gain), "{amount_1}", "0");
    _survival_rating = fill_text(std::move(gain), "{amount_2}", signed_number(best));
}

std::string EndScreen::survival_rounds_text() const {
    return fill_text(_context.translate("{n} rounds left"), "{n}", std::to_string(_report.survival_rounds_left));
}

bool EndScreen::visible(Button button) const {
    const bool full = _context.game.is_full_game();
    // A new player's first battle keeps the whole result in view.
    const bool hide = full && (!_context.tutorials || _context.tutorials->has_finished_tutorial);
    // Both lobby flags start false, so neither way out shows until the first state update has
    // arrived.
    if (_lobby) {
        switch (button) {
            case Button::SHOP: return _lobby_shop;
            case Button::MAIN_MENU_LOBBY: return _lobby_main_menu;
            case Button::HIDE: return hide;
            default: return false;
        }
    }
    switch (button) {
        case Button::SHOP: return _report.show_shop_button;
        case Button::SURVIVAL:
        case Button::MAIN_MENU_RUN_WON: return _report.show_run_over && _report.offer_survival;
        case Button::MAIN_MENU: return _report.show_run_over && !_report.offer_survival;
        case Button::MAIN_MENU_LOBBY: return false;
        case Button::HIDE: return hide;
        case Button::WISHLIST: return !full;
        case Button::CONTINUE: return _report.show_continue_button;
        case Button::COUNT: return false;
    }
    return false;
}

bool EndScreen::enabled(Button button) const {
    if (!visible(button)) return false;
    // These two neither book nor leave, so they stay usable while the screen waits for an ad or
    // the next round.
    if (button == Button::HIDE || button == Button::WISHLIST) return true;
    if (_leaving) return false;
    if (button == Button::SURVIVAL) return !_context.game.features().has("vandrel");
    return true;
}

std::string EndScreen::hide_hover_text() const {
    return _context.translate(_hidden ? "Show" : "Hide");
}

EndScreen::Button EndScreen::focus_button() const {
    if (visible(Button::SHOP)) return Button::SHOP;
    if (visible(Button::MAIN_MENU_LOBBY)) return Button::MAIN_MENU_LOBBY;
    if (visible(Button::WISHLIST) && _report.show_run_over) return Button::WISHLIST;
    if (visible(Button::MAIN_MENU)) return Button::MAIN_MENU;
    // Survival can be visible yet disabled, so focus then passes on to the main menu button beside
    // it.
    if (visible(Button::SURVIVAL) && enabled(Button::SURVIVAL)) return Button::SURVIVAL;
    if (visible(Button::MAIN_MENU_RUN_WON)) return Button::MAIN_MENU_RUN_WON;
    if (visible(Button::CONTINUE)) return Button::CONTINUE;
    return Button::HIDE;
}

void EndScreen::press(Button button) {
    if (!enabled(button)) return;
    GameManager& game = _context.game;
    switch (button) {
        case Button::SHOP: _to_shop(); return;
        case Button::SURVIVAL:
            if (_context.run_online) _context.run_online->increase_player_stat(PlayerProfile::SURVIVALS_PLAYED);
            game.run().enter_survival();
            _to_shop();
            return;
        case Button::MAIN_MENU_RUN_WON:
            if (game.run().is_ranked() && _context.run_online) {
                // The rating is booked from the run's state before _to_main_menu deletes the saved
                // run.
                _context.run_online->change_elo(game.run().state()->survival_elo);
            }
            _to_main_menu();
            return;
        case Button::MAIN_MENU: _to_main_menu(); return;
        case Button::MAIN_MENU_LOBBY:
            _leaving = true;
            _presenter.refresh();
            if (_context.scenes) _context.scenes->go_to_main_menu();
            return;
        case Button::HIDE:
            _hidden = !_hidden;
            _presenter.refresh();
            return;
        case Button::WISHLIST:
            if (_context.online) {
                _context.online->wishlist("end_screen", _report.outcome == Battle::State::LEFT_WON ? "won" : "lost");
            }
            return;
        case Button::CONTINUE:
            _leaving = true;
            game.run().delete_saved_run();
            _presenter.refresh();
            _presenter.open_trade_fair_wishlist();
            return;
        case Button::COUNT: return;
    }
}

void EndScreen::_to_shop() {
    _leaving = true;
    _presenter.refresh();
    if (_lobby) {
        // The rows stay as they are while the next round is waited for.
        if (_results) _results->close();
        _tasks.start(_lobby_next_round(*_lobby));
        return;
    }
    // The callback holds the scenes pointer rather than this screen, so it does not need the
    // screen to exist when the ad ends.
    MenuScenes* scenes = _context.scenes;
    _context.after_midgame_ad([scenes] {
        if (scenes) scenes->go_to_shop();
    });
}

engine::Task<> EndScreen::_lobby_next_round(Lobby& lobby) {
    // Dropping the connections keeps later lobby updates from changing buttons, text or focus
    // during the wait. It also freezes _next_round_started, which is read just below.
    _connections.clear();
    // A round that started while the results were shown is joined at once: waiting for another would
    // leave the player here while it runs.
    if (!_next_round_started) {
        // The awaiter is built before the ready call, so that a round_started sent from within
        // that call is not missed.
        engine::SignalAwaiter next(lobby.round_started);
        lobby.ready_for_next_round();
        co_await next;
    }
    if (_context.scenes) _context.scenes->go_to_shop();
}

void EndScreen::_to_main_menu() {
    _leaving = true;
    _presenter.refresh();
    // The finished run is never offered again.
    _context.game.run().delete_saved_run();
    if (_report.show_full_game_features_on_leave && !_context.game.is_full_game()) {
        _presenter.open_full_game_features();
        return;
    }
    if (_context.scenes) _context.scenes->go_to_main_menu();
}

void EndScreen::_lobby_state_updated() {
    if (!_lobby) return;
    if (_results) _results->update();
    // Game over is tested before being alive, since the surviving winner must also get the main
    // menu and not the shop.
    if (_lobby->is_game_over()) {
        _lobby_shop = false;
        _lobby_main_menu = true;
        // The confetti doubles as the mark that the win was celebrated: once it is SIDES, further
        // updates do not play the sound again.
        if (_lobby->is_player_total_winner() && _confetti != Confetti::SIDES) {
            _result_text = _context.translate("You won the game!");
            _confetti = Confetti::SIDES;
            if (_context.music) _context.music->play_sound(SoundEffects::file(SoundEffects::RUN_WON));
        }
    } else if (_lobby->is_player_alive()) {
        _lobby_shop = true;
    } else {
        _lobby_main_menu = true;
    }
    // The buttons are redrawn first, so that focus lands on one that already shows.
    _presenter.refresh();
    _presenter.focus(focus_button());
}

std::vector<EndScreen::ExpIcon> EndScreen::exp_icons() const {
    // The empty check also protects the size() - 1 below, which would wrap around without
    // trophies, as in a lobby.
    std::vector<ExpIcon> icons;
    // The experience of a run is booked once; a result shown again flies nothing.
    if (_report.exp_gained <= 0 || _wins.empty()) return icons;
    for (int i = 0; i < _report.exp_icons; ++i) {
        ExpIcon icon;
        icon.amount = _report.exp_per_icon;
        // Orbs beyond the last trophy share it: five orbs over three trophies start from 0, 1, 2,
        // 2, 2, with delays from 0 to 0.8 seconds.
        icon.trophy = std::min(static_cast<size_t>(i), _wins.size() - 1);
        icon.delay = EXP_ICON_STAGGER * i;
        icons.push_back(icon);
    }
    return icons;
}

}  // namespace game
