/*
 * Drives the main menu's logic and leaves all drawing to a MainMenuPresenter. enter() settles
 * which buttons show, tries to load the saved run, and then lets the level-up screen or the name
 * pop-up open. Button presses come in through press(), which drops whatever enabled() refuses and
 * passes the rest to the presenter, the run or the scenes. The flag _leaving is shared by all of
 * these: once a run starts or continues, or the game quits, it disables the buttons, and nothing
 * in the class sets it back.
 */
#include "game/menu_logic/main_menu.h"

#include <algorithm>

#include "game/menu_logic/level_up_unlocks.h"
#include "game/menu_logic/menu_scenes.h"
#include "game/online/lobby_handle.h"
#include "game/online/online_manager.h"
#include "game/online/platform_manager.h"
#include "game/online/player_profile.h"
#include "game/run/event_bus.h"
#include "game/run/game_manager.h"
#include "game/run/game_state.h"
#include "game/run/run_online.h"
#include "game/run/settings.h"

namespace game {

// The context is copied, but it holds a reference and plain pointers, so the game, the services
// and the presenter must all outlive the menu.
MainMenu::MainMenu(const MenuContext& context, MainMenuPresenter& presenter, Tutorial tutorial)
    : _context(context), _presenter(presenter), _tutorial(std::move(tutorial)) {
    _context.game.game_scene = GameManager::GameScene::MAIN_MENU;
    if (_context.platform) _context.platform->change_activity(PlatformManager::Activity::MAIN_MENU);
    // PLAY, OPTIONS and CREDITS get their visibility from this fill alone; enter() decides the
    // others through _set().
    _visible.fill(true);
}

MainMenu::~MainMenu() = default;

bool MainMenu::_tutorial_finished() const {
    // Calling an empty std::function throws, so the test for emptiness has to come first.
    return !_tutorial.has_finished || _tutorial.has_finished();
}

void MainMenu::enter() {
    const BuildFeatures& features = _context.game.features();
    const bool full = _context.game.is_full_game();
    const bool mobile = features.has("mobile");
    _mobile = mobile;
    // 1. The mobile games services' buttons; the profile from its file when they are missing.
    const bool installed = mobile && _check_mobile_services();
    _set(Button::MOBILE_SIGN_IN, installed);
    _set(Button::MOBILE_ACHIEVEMENTS, installed);
    _set(Button::QUIT, !mobile && !features.has("web") && !features.has("vandrel"));
    if (mobile && !installed && _context.profile && !_context.profile->is_loaded()) {
        _context.profile->load_from_file();
    }
    if (mobile) _follow_mobile_identity();
    // 2.
    _set(Button::WISHLIST, !full);
    _set(Button::CUSTOMISE, full);
    _set(Button::LEADERBOARDS, full);
    _set(Button::STATISTICS, full);
    // 3. A first-time player on the web portal goes straight into the tutorial run.
    if (features.has("crazygames") && !_tutorial_finished()) {
        // This path returns before the music, the saved run and the first refresh, since the shop
        // replaces the menu at once.
        _leaving = true;
        _context.game.run().start_new_game(1);
        if (_context.scenes) _context.scenes->go_to_shop();
        return;
    }
    // 4.
    if (_context.music) _context.music->play_music(MUSIC);
    // 5. The saved run, offered when it reads back as sound.
    GameManager& game = _context.game;
    const bool first_part = !_tutorial.first_part_done || _tutorial.first_part_done();
    bool continue_visible = false;
    // A saved run stays hidden while the tutorial is unfinished and its first part is still to be
    // done. Otherwise loading decides: if last_run() is null afterwards, Continue is not shown
    // although a save exists.
    if (game.run().has_last_run() && (_tutorial_finished() || first_part)) {
        game.run().load_last_run();
        continue_visible = game.run().last_run() != nullptr;
    }
    // press() asks for confirmation on Play when last_run() is set, so a run that is not offered
    // must not linger there.
    if (!continue_visible) game.run().forget_last_run();
    _set(Button::CONTINUE, continue_visible);
    // 7.
    _presenter.refresh_buttons();
    _presenter.focus(continue_visible ? Button::CONTINUE : Button::PLAY, false);
    // 8.
    _version = game.get_game_version_string();
    // 9.
    const bool opened = check_for_level_up_unlocks();
    // 11. A lobby still held is left behind.
    if (_context.lobby && _context.lobby->lobby()) _tasks.start(_context.lobby->destroy_lobby());
    // 12. A lobby joined from the menus shows its overview here.
    if (_context.events && !_follows_joins) {
        // enter() may run more than once on the same menu; without this flag one joined lobby
        // would open its overview several times.
        _follows_joins = true;
        _connections += _context.events->joined_lobby.connect([this](Lobby* lobby) {
            if (lobby && !_leaving) _presenter.open_lobby_overview(*lobby);
        });
    }
    // The player who has no name at all is asked for one, once the profile is there.
    if (!opened && needs_player_name()) _presenter.open_name_popup();
}

bool MainMenu::_check_mobile_services() {
    PlatformManager* platform = _context.platform;
    if (!platform) return false;
    // A flag that is already true is trusted without looking again; a false one is worked out anew
    // at each call.
    if (platform->has_google_play_services) return true;
    // The services' clients are there exactly when the platform layer was given them.
    platform->has_google_play_services = platform->mobile_services() != nullptr;
    return platform->has_google_play_services;
}

void MainMenu::_follow_mobile_identity() {
    // A menu entered again after a run knows the name already; no notice would repeat it.
    _name_label = _context.settings ? _context.settings->get_player_display_name() : std::string();
    if (_name_label.empty()) _name_label = _context.translate("Guest");
    // One handler serves three sources, so the latest non-empty name wins whichever source sent
    // it. An empty name is ignored and leaves the label as it was.
    auto follow = [this](const std::string& name) {
        if (name.empty()) return;
        _name_label = name;
        _presenter.refresh_buttons();
    };
    if (_context.platform) _connections += _context.platform->username_changed.connect(follow);
    if (_context.settings) _connections += _context.settings->name_override_changed.connect(follow);
    if (_context.profile) _connections += _context.profile->player_name_changed.connect(follow);
    MobileGamesServices* services = _context.platform ? _context.platform->mobile_services() : nullptr;
    // The name sources above are followed even without the games services; just the sign-in state
    // depends on them.
    if (!services) return;
    _connections += _context.platform->google_user_authenticated.connect([this](bool authenticated) {
        _authenticated = authenticated;
        _presenter.refresh_buttons();
    });
    // Asked after connecting, so that an answer given during the call itself still reaches the
    // handler above.
    services->ask_authenticated();
}

// An unloaded profile counts as not needing a name, because its empty name would say nothing about
// the player yet. After that the name override, the platform's username and the profile's name are
// tried in turn, and one non-empty name is enough to answer false.
bool MainMenu::needs_player_name() const {
    if (!_context.game.is_full_game() || !_context.settings || !_context.profile) return false;
    if (!_context.profile->is_loaded()) return false;
    if (!_context.settings->values().name_override.empty()) return false;
    if (_context.platform && !_context.platform->get_username().empty()) return false;
    return _context.profile->player_name().empty();
}

bool MainMenu::enabled(Button button) const {
    if (_leaving || !visible(button)) return false;
    switch (button) {
        // Their screens are not built yet.
        case Button::OPTIONS: return false;
        // Sign-in and achievements exclude each other: the first works until the player is
        // authenticated, the second from then on. Both need a platform, which is why press() can
        // use the pointer for them without testing it.
        case Button::MOBILE_SIGN_IN: return _context.platform && !_authenticated;
        case Button::MOBILE_ACHIEVEMENTS: return _context.platform && _authenticated;
        default: return true;
    }
}

void MainMenu::press(Button button) {
    if (!enabled(button)) return;
    switch (button) {
        case Button::PLAY:
            // Confirming calls start_new_game() later, so nothing is deleted at this point.
            if (_context.game.run().last_run()) {
                _presenter.open_new_game_confirmation();
            } else {
                start_new_game();
            }
            return;
        case Button::CONTINUE: _continue_run(); return;
        case Button::CUSTOMISE: _presenter.open_customize_menu(); return;
        case Button::LEADERBOARDS: _presenter.open_leaderboards(); return;
        case Button::STATISTICS: _presenter.open_statistics(); return;
        case Button::CREDITS:
            // Stays set until credits_closed() is called, so a second press cannot stack another
            // credits screen.
            if (_credits_open) return;
            _credits_open = true;
            _presenter.open_credits();
            return;
        case Button::QUIT:
            // The demo shows the full game's features here instead of quitting, and the menu stays
            // usable.
            if (!_context.game.is_full_game()) {
                _presenter.open_full_game_features();
            } else if (_context.scenes) {
                _leaving = true;
                _context.scenes->quit_game();
            }
            return;
        case Button::WISHLIST:
            if (_context.online) _context.online->wishlist("main_menu");
            return;
        case Button::MOBILE_SIGN_IN:
            if (MobileGamesServices* services = _context.platform->mobile_services()) services->sign_in();
            return;
        case Button::MOBILE_ACHIEVEMENTS:
            if (MobileGamesServices* services = _context.platform->mobile_services()) services->show_achievements();
            return;
        default: return;
    }
}

void MainMenu::_continue_run() {
    GameManager& game = _context.game;
    // Both tests come before _leaving is set; otherwise a missing run would leave the menu
    // disabled with nowhere to go.
    if (!game.run().is_last_run_loaded() || !game.run().last_run()) return;
    _leaving = true;
    _presenter.refresh_buttons();
    // The callback may run long after this call, once an advertisement ends. It holds its own
    // share of the run and refers to the game, not to the menu.
    std::shared_ptr<GameState> run = game.run().last_run();
    _context.after_midgame_ad([&game, run] { game.run().continue_from_game_state(run); });
}

// Ends in one of two ways: the deck menu opens over a menu that stays active, or _leaving is set
// and a run starts directly. The ranked check reads last_run(), so it has to precede
// forget_last_run().
void MainMenu::start_new_game() {
    if (_leaving) return;
    GameManager& game = _context.game;
    // 1-2. The saved run goes; a ranked one costs rating, never below 0.
    game.run().delete_saved_run();
    if (game.run().last_run() && game.run().last_run()->is_ranked() && _context.profile) {
        // The smaller of rating and loss is taken: with a loss of 5, a rating of 3 gives a change
        // of -3 and ends at 0, while a rating of 40 ends at 35.
        const int penalty = std::min(_context.profile->elo(), GameManager::ELO_LOSE);
        if (_context.run_online) _context.run_online->change_elo(-penalty);
    }
    // 3.
    game.run().forget_last_run();
    if (visible(Button::CONTINUE)) {
        _set(Button::CONTINUE, false);
        _presenter.refresh_buttons();
        _presenter.focus(Button::PLAY, false);
    }
    if (_tutorial_finished() && game.is_full_game()) {
        // 4. The deck menu starts the run in the mode chosen there.
        if (_context.profile) {
            // Level and rating are noted after any penalty above, so the loss for the abandoned
            // run is not counted against the new one.
            _context.profile->level_before_run = _context.profile->level();
            _context.profile->highest_elo_before_run = _context.profile->elo();
        }
        _presenter.open_deck_menu();
        return;
    }
    // 5-6. The demo, and the first run with its tutorial, go straight to the shop.
    if (!_tutorial_finished() && _tutorial.clear_first_part_done) _tutorial.clear_first_part_done();
    // Set before the refresh, so that the presenter already finds the buttons disabled when it
    // asks enabled().
    _leaving = true;
    _presenter.refresh_buttons();
    game.run().start_new_game(1);
    if (_context.music) _context.music->fade_out_music();
    if (_context.scenes) _context.scenes->go_to_shop();
}

// The result also tells enter() to hold back the name pop-up, so that two screens do not open on
// top of each other.
bool MainMenu::check_for_level_up_unlocks() {
    if (!_context.profile) return false;
    auto items = LevelUpUnlocks::check(_context.game, *_context.profile, _context.platform,
                                       [this](std::string_view text) { return _context.translate(text); });
    if (items.empty()) return false;
    _presenter.open_level_up(items);
    return true;
}

}  // namespace game
