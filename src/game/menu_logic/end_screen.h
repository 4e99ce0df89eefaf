#pragma once
// The result panel after every battle: the outcome, the lives (the one just
// lost bursting, or its shield breaking), the trophies (the newest appearing)
// and the way on: back to the shop, into survival, or to the main menu. At
// the end of a run also the final squad, the rating change and the
// celebration of a perfect or flawless run. In a custom lobby it follows the
// lobby's game state. Every button that books or leaves works once.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/task_list.h"
#include "game/menu_logic/lobby_battle_results_overview.h"
#include "game/menu_logic/menu_context.h"
#include "game/run/battle_result.h"

namespace game {

class Lobby;

class EndScreenPresenter;

class EndScreen {
public:
    enum class Button {
        SHOP,
        SURVIVAL,
        // The main menu of the run-won part: takes the rating of stopping now.
        MAIN_MENU_RUN_WON,
        // The main menu of the run-completed part.
        MAIN_MENU,
        MAIN_MENU_LOBBY,
        HIDE,
        WISHLIST,
        // The trade-fair edition's continue at the end of a run.
        CONTINUE,
        COUNT
    };

    struct LifeIcon {
        bool filled = false;
        bool is_protected = false;
        // Bursts (or loses its shield) once the lives block has entered.
        bool explodes = false;
    };
    // The celebration's confetti: from both sides (a won run, a won lobby game) or a rain over the screen
    // (a perfect or flawless run).
    enum class Confetti { NONE, SIDES, RAIN };

    struct WinIcon {
        bool filled = false;
        // Starts empty and appears once the wins block has entered.
        bool appears = false;
    };

    // Shows a booked result (the battle scene booked it just before).
    EndScreen(const MenuContext& context, EndScreenPresenter& presenter, BattleResult::Report report);
    ~EndScreen();
    EndScreen(const EndScreen&) = delete;
    EndScreen& operator=(const EndScreen&) = delete;

    const BattleResult::Report& report() const { return _report; }
    // Translated; "You won the game!" when the player won a whole lobby game.
    const std::string& result_text() const { return _result_text; }
    const std::vector<LifeIcon>& lives() const { return _lives; }
    const std::vector<WinIcon>& wins() const { return _wins; }
    bool is_custom_lobby() const { return _lobby != nullptr; }
    Confetti confetti() const { return _confetti; }
    // The round's battles of a lobby game; null outside one.
    const LobbyBattleResultsOverview* lobby_results() const { return _results ? &*_results : nullptr; }

    // The survival offer after a run won in normal mode: "Survive {x} more rounds!" filled,
    // and in ranked runs the rating of stopping now and the survival's possible gain, in mark-up.
    const std::string& survival_text() const { return _survival_text; }
    const std::string& main_menu_rating_markup() const { return _stop_rating; }
    const std::string& survival_rating_markup() const { return _survival_rating; }
    // "{n} rounds left" of a survival in progress.
    std::string survival_rounds_text() const;

    bool visible(Button button) const;
    bool enabled(Button button) const;
    void press(Button button);
    // The hide button's state: the panel content hidden, and its hover text ("Hide" or "Show").
    bool content_hidden() const { return _hidden; }
    std::string hide_hover_text() const;
    // The button to press next, for the controller.
    Button focus_button() const;

    // The player has left (or is leaving) through a button.
    bool is_leaving() const { return _leaving; }

    // An experience orb, flown from a trophy to the player's portrait.
    struct ExpIcon {
        int amount = 1;
        size_t trophy = 0;
        // After the first orb sets off.
        double delay = 0;
    };
    // Seconds after the screen opens until the orbs appear, and between their starts.
    static constexpr double EXP_ICONS_AFTER = 1.0;
    static constexpr double EXP_ICON_STAGGER = 0.2;
    // One per shown trophy, carrying what the run booked; none when this result booked nothing.
    std::vector<ExpIcon> exp_icons() const;

private:
    void _build_lives();
    void _build_wins();
    void _offer_survival();
    void _lobby_state_updated();
    void _to_shop();
    void _to_main_menu();
    engine::Task<> _lobby_next_round(Lobby& lobby);

    MenuContext _context;
    EndScreenPresenter& _presenter;
    BattleResult::Report _report;
    Lobby* _lobby = nullptr;
    std::optional<LobbyBattleResultsOverview> _results;
    Confetti _confetti = Confetti::NONE;
    std::string _result_text;
    std::vector<LifeIcon> _lives;
    std::vector<WinIcon> _wins;
    std::string _survival_text;
    std::string _stop_rating;
    std::string _survival_rating;
    bool _lobby_shop = false;
    bool _lobby_main_menu = false;
    bool _next_round_started = false;
    bool _hidden = false;
    bool _leaving = false;
    engine::TaskList _tasks;
    engine::ConnectionList _connections;
};

class EndScreenPresenter {
public:
    virtual ~EndScreenPresenter() = default;
    // Texts, rows or buttons changed.
    virtual void refresh() = 0;
    // Controller focus on a button; the pointer follows when the wins block has entered.
    virtual void focus(EndScreen::Button button) = 0;
    // The demo's list of what the full game holds, leading to the main menu.
    virtual void open_full_game_features() = 0;
    // The trade-fair edition's closing screen.
    virtual void open_trade_fair_wishlist() = 0;
};

}  // namespace game
