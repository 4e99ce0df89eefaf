/*
 * Builds the main menu and opens every menu and pop-up that hangs from it. Button presses go to
 * the MainMenu rules, which call back through the presenter methods to open overlays, move the
 * focus or refresh the buttons. The rules are made before the widgets, the widgets before the
 * signal connections, and the rules are entered only once, when the scene is first ready. Menus
 * that report their closing have their pointer or handle cleared, and most give the focus back to
 * the button that led to them. The player's panel lives on its own layer, so it can be raised
 * above an open menu.
 */
#include "game/menus/main_menu_scene.h"

#include <SDL.h>

#include <iterator>

#include "engine/media/ui/box_container.h"
#include "engine/media/ui/panel_container.h"
#include "game/data/text_mark.h"
#include "game/menus/customize_menu_view.h"
#include "game/menus/deck_menu_view.h"
#include "game/menus/developer_panels_view.h"
#include "game/menus/leaderboards_view.h"
#include "game/menus/lobby_overview_view.h"
#include "game/menus/options_menu_view.h"
#include "game/menus/parallax_background_view.h"
#include "game/menus/player_stats_view.h"
#include "game/menus/social_buttons_view.h"
#include "game/online/platform_manager.h"
#include "game/online/player_profile.h"
#include "game/run/event_bus.h"
#include "game/run/game_manager.h"
#include "game/run/settings.h"
#include "game/ui/tutorial/tutorial_manager.h"
#include "game/ui/views/control_animation.h"
#include "game/ui/views/menu_widgets.h"
#include "game/ui/views/overlay_layer.h"
#include "game/ui/views/player_display_view.h"
#include "game/ui/views/popup_views.h"
#include "game/ui/views/tooltip_assets.h"

namespace game {

namespace {

constexpr engine::Vector2 SCREEN{1920, 1080};
// The player's panel, top left, larger than in a run.
constexpr float PLAYER_PANEL_SCALE = 1.5f;

// Returns the marked source text, not a translation, so callers must pass it through tr(). That
// lets the same function serve the first build and a later change of language.
const char* caption_of(MainMenu::Button button) {
    switch (button) {
        case MainMenu::Button::PLAY: return mark_text("Play");
        case MainMenu::Button::CONTINUE: return mark_text("Continue");
        case MainMenu::Button::CUSTOMISE: return mark_text("Customise");
        case MainMenu::Button::LEADERBOARDS: return mark_text("Leaderboards");
        case MainMenu::Button::STATISTICS: return mark_text("Statistics");
        case MainMenu::Button::OPTIONS: return mark_text("Options");
        case MainMenu::Button::CREDITS: return mark_text("Credits");
        case MainMenu::Button::QUIT: return mark_text("Quit");
        case MainMenu::Button::WISHLIST: return mark_text("Wishlist");
        case MainMenu::Button::MOBILE_SIGN_IN: return mark_text("Sign in");
        case MainMenu::Button::MOBILE_ACHIEVEMENTS: return mark_text("Achievements");
        // Named only so that the switch covers each enumerator without a default; a compiler can
        // then warn about a new button without a caption.
        case MainMenu::Button::COUNT: break;
    }
    return "";
}

}  // namespace

MainMenuScene::MainMenuScene(const ScreenContext& context, SavedFileNotices* notices, MainMenu::Tutorial tutorial)
    : engine::Control("main_menu"),
      _screen(context),
      _kit(menu_view_kit(context)),
      _notices(notices),
      _tutorial(std::move(tutorial)) {
    set_theme(_kit.theme);
    set_size(SCREEN);
    mark_screen(*this);
    // Must come before _build(): the button handlers go through _rules, and the developer view is
    // given the object behind _developer.
    _rules = MenuRules(_screen).make_owned<MainMenu>(static_cast<MainMenuPresenter&>(*this), _tutorial);
    DeveloperPanels::TutorialReset reset;
    // The handlers copy this pointer, so the tutorial manager has to outlive the developer panels'
    // rules.
    TutorialManager* tutorials = &_screen.services.tutorial_manager();
    reset.clear_finished = [tutorials] { tutorials->clear_finished(); };
    reset.reset_all = [tutorials] { tutorials->reset_all(); };
    _developer =
        MenuRules(_screen).make_owned<DeveloperPanels>(static_cast<DeveloperPanelsPresenter&>(*this), std::move(reset));
    _build();
    const PlayerProfile& profile = _screen.services.player_profile();
    // The panel may show stale data until the profile has loaded, so loading, a new level and a
    // changed name each redraw it. The connections are kept in the scene because their handlers
    // hold a pointer to it.
    _connections += profile.loaded.connect([this] { _refresh_player(); });
    _connections += profile.level_changed.connect([this](int, int) { _refresh_player(); });
    _connections +=
        _screen.services.settings().name_override_changed.connect([this](const std::string&) { _refresh_player(); });
    // Notices are optional. One that arrives before the scene has entered is left pending, and
    // on_ready() picks it up.
    if (_notices) _connections += _notices->notice_added.connect([this] { _show_notices(); });
}

MainMenuScene::~MainMenuScene() = default;

void MainMenuScene::_build() {
    // Added first, since later children are drawn over earlier ones.
    _background = emplace_child<ParallaxBackgroundView>(_background_layers());

    // The title is not translated, unlike the subtitle, so the language handler further down
    // leaves it alone.
    auto* title = add_title(*this, "NINEFOLD", 120);
    title->set_outline(6, engine::Color(0.1f, 0.06f, 0.02f));
    title->set_align(engine::TextLayout::Align::CENTER);
    title->set_rect({0, 90}, {SCREEN.x, 150});
    auto* subtitle = add_label(*this, _kit.tr("Nine heroes. One grid. Ten wins."), 30, menu_colors::DIM);
    subtitle->set_align(engine::TextLayout::Align::CENTER);
    subtitle->set_rect({0, 245}, {SCREEN.x, 40});
    // The logo comes down first; the rest of the menu follows it.
    AnimationComponent::Settings logo;
    // The title fades in from nothing while it moves, over 0.4 seconds. BACK with OUT carries it
    // slightly past its place before it settles.
    logo.enter_animation = true;
    logo.enter_time = 0.4;
    logo.enter_transition = engine::Easing::Transition::BACK;
    logo.enter_easing = engine::Easing::Mode::OUT;
    logo.enter.position = {0, -80};
    logo.enter.modulate = engine::Color::white().with_alpha(0.0f);
    // This entrance is handed to the subtitle, the button column and the social buttons, which
    // follow it. The column's own entrance is then what the first focus waits for.
    _logo_entrance = add_animation(*title, logo);
    add_entrance(*subtitle, _logo_entrance);

    auto* column = emplace_child<engine::BoxContainer>(true);
    column->set_separation(14);
    // Centred on the screen: 1920 / 2 - 200 = 760, and with a width of 400 it ends at 1160.
    column->set_rect({SCREEN.x / 2 - 200, 330}, {400, 0});
    _buttons_entrance = add_entrance(*column, _logo_entrance);
    using B = MainMenu::Button;
    // This list gives the order on screen, while the enum value gives the slot in _buttons. Each
    // button is made here whatever the build or platform; refresh_buttons() decides which ones are
    // seen.
    for (B which : {B::CONTINUE, B::PLAY, B::CUSTOMISE, B::LEADERBOARDS, B::STATISTICS, B::OPTIONS, B::CREDITS,
                    B::WISHLIST, B::MOBILE_SIGN_IN, B::MOBILE_ACHIEVEMENTS, B::QUIT}) {
        engine::Button* button = add_button(
            *column, _kit, _kit.tr(caption_of(which)), [this, which] { _rules->press(which); }, 400);
        button->set_font_size(30);
        _buttons[static_cast<size_t>(which)] = button;
    }
    // A language chosen in the options is the menu's at once.
    _connections += _screen.services.event_bus().language_changed.connect([this, subtitle] {
        // The handler keeps a plain pointer to the subtitle, which is a child of this scene, as
        // the connection is a member of it.
        subtitle->set_text(_kit.tr("Nine heroes. One grid. Ten wins."));
        // Captions are set again from the slot number, so this loop needs no list of buttons of
        // its own.
        for (size_t i = 0; i < std::size(_buttons); ++i) {
            if (_buttons[i]) _buttons[i]->set_text(_kit.tr(caption_of(static_cast<MainMenu::Button>(i))));
        }
    });

    _social = emplace_child<SocialButtonsView>(_screen);
    _social->set_rect({40, SCREEN.y - 96}, {0, 0});
    // The mobile name sits on a panel like the player's, in the other corner.
    _mobile_name_panel = emplace_child<engine::PanelContainer>();
    _mobile_name_panel->set_style(menu_panel_style());
    // 1920 - 340 = 1580 plus a width of 300 ends at 1880, which leaves the same margin of 40 that
    // the player's panel has on the left.
    _mobile_name_panel->set_rect({SCREEN.x - 340, 36}, {300, 0});
    // Hidden until refresh_buttons() asks the rules whether the name is to be shown.
    _mobile_name_panel->set_visible(false);
    _mobile_name = add_label(*_mobile_name_panel, "", 30, menu_colors::TEXT);
    _mobile_name->set_align(engine::TextLayout::Align::RIGHT);
    _social->enter_after(_logo_entrance);
    // Empty for now: the version text is read from the rules after they have been entered.
    _version = add_label(*this, "", 22, menu_colors::DIM);
    _version->set_align(engine::TextLayout::Align::RIGHT);
    _version->set_rect({SCREEN.x - 640, SCREEN.y - 60}, {600, 32});
    _developer_view = emplace_child<DeveloperPanelsView>(_screen, *_developer);

    // The player's panel, top left, on a layer of its own that the customise menu raises.
    _top_layer = emplace_child<engine::CanvasLayer>("top_layer_container", CustomizeMenu::TOP_LAYER_CLOSED);
    {
        const ScreenServices& services = _screen.services;
        const PlayerProfile& profile = services.player_profile();
        // The level lambda answers 0 for levels below 1, so the profile is never asked about them.
        // It holds the profile by reference, and the profile must therefore outlive the panel.
        PlayerDisplayView::Sources sources{
            PlayerDisplay::Services{
                services.game_manager(), services.settings(), &services.platform_manager(),
                [&profile](int level) { return level < 1 ? 0 : profile.total_exp_for_level_up(level); },
                !services.game_manager().is_full_game(), false},
            PlayerDisplayView::own_sources(profile, services.platform_manager(), services.settings(),
                                           &services.event_bus()),
            _kit.tooltips};
        sources.texture = _kit.texture;
        sources.renderer = _kit.renderer;
        sources.theme = _kit.theme;
        auto* holder = _top_layer->emplace_child<engine::Control>("player_panel");
        holder->set_theme(_kit.theme);
        // The holder takes the enlarged size, while the panel inside keeps its own SIZE and is
        // scaled by 1.5 to fill it.
        holder->set_rect({40, 36}, PlayerDisplayView::SIZE * PLAYER_PANEL_SCALE);
        // The holder is only a frame for placing the panel and must not take the pointer from what
        // lies beneath it.
        holder->set_mouse_filter(MouseFilter::IGNORE);
        _player = holder->emplace_child<PlayerDisplayView>(std::move(sources));
        _player->set_scale({PLAYER_PANEL_SCALE, PLAYER_PANEL_SCALE});
    }

    // The menu's pop-ups open on its overlay layer, above everything else of the menu.
    OverlayLayer& overlays = OverlayLayer::of(*this);
    _ui = &overlays.root();
    // Top-most, so that it sees the pointer before any control takes it.
    overlays.emplace_child<ParallaxBackgroundView::PointerWatcher>(
        [background = _background](engine::Vector2 at) { background->pointer_moved(at); });
}

std::vector<ParallaxBackgroundView::Layer> MainMenuScene::_background_layers() const {
    using Layer = ParallaxBackgroundView::Layer;
    using Piece = ParallaxBackgroundView::Piece;
    // The arena, then two rows of heroes on its floor; the nearer a layer, the further it drifts.
    Layer arena{{2, 2}, {}};
    // The arena reaches past the screen by twice the motion on each side, so its width is 1920 + 2
    // * margin. Drawn at exactly the screen's size, it would uncover an edge as it drifts.
    const float margin = ParallaxBackground::MOTION * 2;
    arena.pieces.push_back(Piece{_kit.picture("scenes/backgrounds/dungeon.png"),
                                 {},
                                 {-margin, -margin},
                                 {SCREEN.x + 2 * margin, SCREEN.y + 2 * margin},
                                 engine::Color(0.55f, 0.55f, 0.65f)});
    Layer back{{3.5f, 2}, {}};
    Layer front{{6, 4}, {}};
    struct Figure {
        int type;
        float x;
        bool faces_left;
    };
    // Places a hero by its feet: the top is feet - size, so the front row stands at 930 - 192 =
    // 738 and the back row at 800 - 128 = 672. Changing a size keeps the feet on the floor.
    auto add = [this](Layer& layer, Figure figure, float size, float feet, engine::Color tint) {
        // Without tooltip assets, or for a type the content does not know, the figure is left out
        // and the rest of the background still appears.
        if (!_kit.tooltip_assets) return;
        auto hero = _screen.services.game_manager().content().get_character_data(figure.type);
        if (!hero) return;
        const TooltipAssets::Picture picture = _kit.tooltip_assets->hero_frame(*hero, 1);
        layer.pieces.push_back(
            Piece{picture.texture, picture.region, {figure.x, feet - size}, {size, size}, tint, figure.faces_left});
    };
    const engine::Color dim(0.45f, 0.45f, 0.55f);
    // Those on the left half have faces_left false and those on the right have it true, so both
    // sides look towards the middle. The back row is smaller and darker, which makes it seem
    // further off.
    for (Figure f : {Figure{CharacterData::WIZARD, 430, false}, Figure{CharacterData::ROGUE, 1380, true}}) {
        add(back, f, 128, 800, dim);
    }
    const engine::Color lit(0.9f, 0.9f, 0.95f);
    for (Figure f : {Figure{CharacterData::KNIGHT, 100, false}, Figure{CharacterData::ARCHER, 300, false},
                     Figure{CharacterData::DRUID, 1430, true}, Figure{CharacterData::PALADIN, 1630, true}}) {
        add(front, f, 192, 930, lit);
    }
    // From the farthest layer to the nearest.
    return {arena, back, front};
}

void MainMenuScene::on_ready() {
    engine::Control::on_ready();
    // A repeated on_ready() must not enter the rules again. The flag is set before the calls below
    // because _show_notices() does nothing while it is false.
    if (_entered) return;
    _entered = true;
    // Comes first: the version text and the state of the buttons are both read from the rules
    // afterwards.
    _rules->enter();
    _version->set_text(_rules->version_text());
    _refresh_player();
    refresh_buttons();
    _show_notices();
    _back = connect_back(*this, *this);
}

void MainMenuScene::_refresh_player() {
    // Checked because the panel is made late in _build(), while the signals that lead here are not
    // tied to it.
    if (_player) _player->rules().update_display();
}

void MainMenuScene::_show_notices() {
    // Pending notices stay where they are until the scene has entered, so none is opened over a
    // half-built menu.
    if (!_notices || !_notices->has_pending() || !_entered) return;
    // All that is pending goes into one view, not one pop-up for each notice.
    open_overlay(*this, std::make_unique<NoticeView>(_screen, _notices->take()));
}

void MainMenuScene::refresh_buttons() {
    for (size_t i = 0; i < static_cast<size_t>(MainMenu::Button::COUNT); ++i) {
        engine::Button* b = _buttons[i];
        // A slot that was never filled is null and is passed over.
        if (!b) continue;
        const auto which = static_cast<MainMenu::Button>(i);
        b->set_visible(_rules->visible(which));
        b->set_disabled(!_rules->enabled(which));
    }
    // The player's own text, shown as it stands.
    _mobile_name_panel->set_visible(_rules->shows_name_label());
    _mobile_name->set_text(_rules->name_label());
}

void MainMenuScene::focus(MainMenu::Button which, bool move_pointer) {
    engine::Button* b = button(which);
    // A request for a button that does not exist is ignored, and the focus stays where it was.
    if (!b) return;
    if (move_pointer) {
        // The pointer can be placed only where the button comes to rest, so this waits for the
        // column's entrance. The other branch serves the return from a closed menu, when the
        // column is already in place.
        push_focus_after(_kit, *b, _buttons_entrance);
    } else {
        push_focus(_kit, *b, false);
    }
}

void MainMenuScene::open_new_game_confirmation() {
    // Nothing is started here. The new game begins only if the view calls the callback, which goes
    // back through the rules.
    open_overlay(*this, std::make_unique<NewGameConfirmationView>(
                            _screen, _screen.services.game_manager().run().last_run().get(),
                            [this] { _rules->start_new_game(); }));
}

void MainMenuScene::open_deck_menu() {
    // The pointer doubles as the mark that the menu is open, so a second request does nothing.
    if (_deck_menu) return;
    _deck_menu = open_overlay(*this, std::make_unique<DeckMenuView>(_screen));
    _deck_menu->rules()
        .closed
        .connect([this] {
            // The signal comes from the menu's own rules, so the menu is queued for freeing and
            // not deleted on the spot. Clearing the pointer next allows it to be opened again, and
            // the focus then returns to Play.
            _deck_menu->queue_free();
            _deck_menu = nullptr;
            focus(MainMenu::Button::PLAY, false);
        })
        .detach();
}

void MainMenuScene::open_level_up(const std::vector<LevelUnlockItem>& items) {
    open_overlay(*this, std::make_unique<LevelUpMenuView>(_screen, items));
}

void MainMenuScene::open_credits() {
    auto* credits = open_overlay(*this, std::make_unique<CreditsView>(_screen));
    // The rules are told when the credits close, whichever way that happens. The connection is not
    // kept by the scene; detach() lets it last beyond this call.
    credits->popup_closed.connect([this] { _rules->credits_closed(); }).detach();
}

void MainMenuScene::open_options() {
    _options = open_overlay(*this, std::make_unique<OptionsMenuView>(_screen));
    _options->popup_closed
        .connect([this] {
            // Cleared first, so that neither the rules nor the focus code can reach the closed
            // menu through this pointer.
            _options = nullptr;
            _rules->options_closed();
            focus(MainMenu::Button::OPTIONS, false);
        })
        .detach();
}

void MainMenuScene::open_customize_menu() {
    if (_customize_menu) return;
    CustomizeMenuView::Host host;
    // Lets the customise menu move the player's panel above or below itself without knowing the
    // scene; the layer starts at TOP_LAYER_CLOSED.
    host.set_top_layer_order = [this](int order) { _top_layer->set_layer(order); };
    // Shows a frame on the player's panel directly, without a full update of the display.
    host.update_frame = [this](const FrameData* frame) {
        if (_player) _player->rules().update_frame(frame);
    };
    _customize_menu = open_overlay(*this, std::make_unique<CustomizeMenuView>(_screen, std::move(host)));
    _customize_menu->rules()
        .closed
        .connect([this] {
            // Only the pointer is dropped here; unlike for the deck menu, this handler does not
            // free the view.
            _customize_menu = nullptr;
            focus(MainMenu::Button::CUSTOMISE, false);
        })
        .detach();
}

void MainMenuScene::open_leaderboards() {
    if (_leaderboards) return;
    _leaderboards = open_overlay(*this, std::make_unique<LeaderboardsView>(_screen));
    _leaderboards->rules()
        .closed
        .connect([this] {
            // Same order as for the deck menu: queue the view, clear the pointer, then move the
            // focus. Clearing the pointer before queue_free() would leave nothing to call it on.
            _leaderboards->queue_free();
            _leaderboards = nullptr;
            focus(MainMenu::Button::LEADERBOARDS, false);
        })
        .detach();
}

void MainMenuScene::open_statistics() {
    if (_statistics) return;
    _statistics = open_overlay(*this, std::make_unique<PlayerStatsView>(_screen));
    _statistics->rules()
        .closed
        .connect([this] {
            // The view is still sending its signal at this point, so it is queued and not
            // destroyed at once.
            _statistics->queue_free();
            _statistics = nullptr;
            focus(MainMenu::Button::STATISTICS, false);
        })
        .detach();
}

void MainMenuScene::open_full_game_features() {
    open_overlay(*this, std::make_unique<FullGameFeaturesView>(_screen, nullptr));
}

void MainMenuScene::open_lobby_overview(Lobby& lobby) {
    // A new lobby replaces the overview that is still up, where the other menus would ignore the
    // second request. The old one is queued before the new one is made.
    if (LobbyOverviewView* old = _lobby_overview.get()) old->queue_free();
    auto* overview = open_overlay(*this, std::make_unique<LobbyOverviewView>(_screen, lobby));
    // Held by handle because the overview can be freed while the scene lives on; the closing
    // handler tests it before use.
    _lobby_overview = engine::Handle<LobbyOverviewView>(overview);
    overview->rules()
        .closed
        .connect([this] {
            if (LobbyOverviewView* shown = _lobby_overview.get()) {
                // Freed after the frame: the press that closed it is one of its buttons.
                shown->set_visible(false);
                shown->queue_free();
            }
            // Emptied at once, since the view itself lasts until the queued freeing.
            _lobby_overview = {};
        })
        .detach();
}

void MainMenuScene::open_name_popup() {
    auto* popup = open_overlay(*this, std::make_unique<NamePopupView>(_screen));
    // Runs at any closing, whether or not the name was changed; an extra update only redraws the
    // panel.
    popup->popup_closed.connect([this] { _refresh_player(); }).detach();
}

void MainMenuScene::back() {
    // Back offers to quit only where the Quit button could be pressed itself, so the controller
    // cannot get round a hidden or disabled button.
    if (!_rules->visible(MainMenu::Button::QUIT) || !_rules->enabled(MainMenu::Button::QUIT)) return;
    // Outside the full game, back does nothing on this screen; the Quit button keeps its own path
    // through the rules.
    if (!_screen.services.game_manager().is_full_game()) return;
    open_overlay(*this, std::make_unique<QuitMenuView>(_screen));
}

void MainMenuScene::refresh_developer_panels() {
    // The rules are handed this presenter before _build() makes the view, so a call in between
    // finds null and is dropped. The view reads its state from the rules, so nothing is lost.
    if (_developer_view) _developer_view->refresh();
}

void MainMenuScene::show_timed_label(const std::string& text, double seconds) {
    // With no view yet, the message is dropped and not kept for later.
    if (_developer_view) _developer_view->show_timed_label(text, seconds);
}

}  // namespace game
