#pragma once
// The first screen, and the one every run returns to: starts and continues
// runs, opens the deck menu and the meta screens over itself, and tells the
// player what the last run unlocked. Screens not built yet are shown disabled.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/core/task_list.h"
#include "game/menu_logic/level_unlock_item.h"
#include "game/menu_logic/menu_context.h"

namespace game {

class Lobby;
class MainMenuPresenter;

class MainMenu {
public:
    static constexpr std::string_view MUSIC = "menu";

    enum class Button {
        PLAY,
        CONTINUE,
        CUSTOMISE,
        LEADERBOARDS,
        STATISTICS,
        OPTIONS,
        CREDITS,
        QUIT,
        WISHLIST,
        MOBILE_SIGN_IN,
        MOBILE_ACHIEVEMENTS,
        COUNT
    };

    // The tutorial's state as far as the menu needs it; with no tutorial both are true.
    struct Tutorial {
        std::function<bool()> has_finished;
        std::function<bool()> first_part_done;
        std::function<void()> clear_first_part_done;
    };

    // Registers the menu as the scene in play; nothing else happens until enter().
    MainMenu(const MenuContext& context, MainMenuPresenter& presenter, Tutorial tutorial = {});
    ~MainMenu();
    MainMenu(const MainMenu&) = delete;
    MainMenu& operator=(const MainMenu&) = delete;

    // The menu enters the screen: buttons by build, the music, the saved run, focus, the unlocks.
    void enter();

    bool visible(Button button) const { return _visible[static_cast<size_t>(button)]; }
    // A visible button may still be disabled (its screen is not built, or the menu is leaving).
    bool enabled(Button button) const;
    void press(Button button);

    // The new-game procedure (Play without a saved run, or the confirmation's Yes).
    void start_new_game();
    // Opens the level-up screen when the last run unlocked anything; true when it did.
    bool check_for_level_up_unlocks();
    void credits_closed() { _credits_open = false; }

    // A run is starting or continuing: every further press does nothing.
    bool is_leaving() const { return _leaving; }
    const std::string& version_text() const { return _version; }
    // No name from the platform, the profile or the name setting.
    bool needs_player_name() const;
    // Mobile builds: a label with the player's latest name, "Guest" while none is known.
    bool shows_name_label() const { return _mobile; }
    const std::string& name_label() const { return _name_label; }
    // The mobile games services' last answer on whether the player is signed in.
    bool is_authenticated() const { return _authenticated; }

private:
    bool _tutorial_finished() const;
    // Whether the mobile games services are on this device; the platform layer's flag follows.
    bool _check_mobile_services();
    void _follow_mobile_identity();
    void _set(Button button, bool visible) { _visible[static_cast<size_t>(button)] = visible; }
    void _continue_run();

    MenuContext _context;
    MainMenuPresenter& _presenter;
    Tutorial _tutorial;
    std::array<bool, static_cast<size_t>(Button::COUNT)> _visible{};
    std::string _version;
    bool _credits_open = false;
    bool _leaving = false;
    bool _follows_joins = false;
    bool _mobile = false;
    bool _authenticated = false;
    std::string _name_label;
    engine::TaskList _tasks;
    engine::ConnectionList _connections;
};

// What the menu asks of its view.
class MainMenuPresenter {
public:
    virtual ~MainMenuPresenter() = default;
    // Visibility or enabling of the buttons changed.
    virtual void refresh_buttons() = 0;
    // Controller focus on a button; the pointer follows only when asked.
    virtual void focus(MainMenu::Button button, bool move_pointer) = 0;
    // The confirmation before a saved run is thrown away; its Yes calls start_new_game.
    virtual void open_new_game_confirmation() = 0;
    virtual void open_deck_menu() = 0;
    virtual void open_level_up(const std::vector<LevelUnlockItem>& items) = 0;
    virtual void open_credits() = 0;
    // The customise menu, over the menu (full game only).
    virtual void open_customize_menu() = 0;
    // The leaderboards and the player's statistics, each over the menu.
    virtual void open_leaderboards() = 0;
    virtual void open_statistics() = 0;
    // The demo's list of what the full game holds, without its continue button.
    virtual void open_full_game_features() = 0;
    // A player with no name is asked for one.
    virtual void open_name_popup() = 0;
    // A lobby was joined: its overview over the menu.
    virtual void open_lobby_overview(Lobby& lobby) = 0;
};

}  // namespace game
