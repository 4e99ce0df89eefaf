#pragma once
// The main menu on screen: the arena behind, the title, the player's panel,
// the column of buttons, the social links and the version, with the deck
// menu, the confirmations, the level-up screen, the credits, the name pop-up
// and the quit confirmation opened over it. The rules are MainMenu's.

#include <memory>
#include <vector>

#include "engine/core/handle.h"
#include "engine/media/canvas_layer.h"
#include "engine/media/ui/button.h"
#include "engine/media/ui/control.h"
#include "engine/media/ui/label.h"
#include "engine/media/ui/panel_container.h"
#include "game/menu_logic/developer_panels.h"
#include "game/menu_logic/main_menu.h"
#include "game/menu_logic/saved_file_notices.h"
#include "game/menus/parallax_background_view.h"
#include "game/run/game_scene_object.h"
#include "game/ui/views/menu_view_kit.h"
#include "game/ui/views/menu_widgets.h"
#include "game/ui/views/screen_context.h"

namespace game {

class CustomizeMenuView;
class DeckMenuView;
class LobbyOverviewView;
class PlayerDisplayView;
class LeaderboardsView;
class PlayerStatsView;
class OptionsMenuView;
class DeveloperPanelsView;
class SocialButtonsView;

class MainMenuScene : public engine::Control,
                      private MainMenuPresenter,
                      private DeveloperPanelsPresenter,
                      public BackHandler,
                      public GameSceneObject {
public:
    // `notices` (may be null) are the saved files moved aside, shown over the menu.
    explicit MainMenuScene(const ScreenContext& context, SavedFileNotices* notices = nullptr,
                           MainMenu::Tutorial tutorial = {});
    ~MainMenuScene() override;

    MainMenu& rules() { return *_rules; }
    engine::Button* button(MainMenu::Button which) const { return _buttons[static_cast<size_t>(which)]; }
    engine::Label* mobile_name_label() const { return _mobile_name; }
    bool shows_mobile_name() const { return _mobile_name_panel->visible(); }
    ParallaxBackgroundView* background() const { return _background; }
    // The layer the overlays go on.
    engine::Control* main_menu_ui() const { return _ui; }
    DeckMenuView* deck_menu() const { return _deck_menu; }
    CustomizeMenuView* customize_menu() const { return _customize_menu; }
    // The player's panel, as the heads-up display shows it; null without a profile, platform and settings.
    PlayerDisplayView* player_display() const { return _player; }
    // The layer of the player's panel, raised above the menu while the customise menu is open.
    engine::CanvasLayer* top_layer_container() const { return _top_layer; }
    LeaderboardsView* leaderboards() const { return _leaderboards; }
    PlayerStatsView* statistics() const { return _statistics; }
    // The open options screen, or none.
    OptionsMenuView* options() const { return _options; }
    DeveloperPanels& developer_panels() { return *_developer; }
    DeveloperPanelsView* developer_panels_view() const { return _developer_view; }
    engine::Node* canvas_layer() override { return _ui; }

    // ---- MainMenuPresenter ----
    void refresh_buttons() override;
    void focus(MainMenu::Button button, bool move_pointer) override;
    void open_new_game_confirmation() override;
    void open_deck_menu() override;
    void open_level_up(const std::vector<LevelUnlockItem>& items) override;
    void open_credits() override;
    void open_options() override;
    void open_customize_menu() override;
    void open_leaderboards() override;
    void open_statistics() override;
    void open_full_game_features() override;
    void open_name_popup() override;
    void open_lobby_overview(Lobby& lobby) override;
    // The open lobby overview, if any.
    LobbyOverviewView* lobby_overview() const { return _lobby_overview.get(); }
    // ---- DeveloperPanelsPresenter (open_deck_menu above serves both) ----
    void refresh_developer_panels() override;
    void show_timed_label(const std::string& text, double seconds) override;
    // Back on the bare menu asks before the game ends.
    void back() override;

protected:
    void on_ready() override;

private:
    void _build();
    std::vector<ParallaxBackgroundView::Layer> _background_layers() const;
    void _refresh_player();
    void _show_notices();

    ScreenContext _screen;
    MenuViewKit _kit;
    SavedFileNotices* _notices;
    MainMenu::Tutorial _tutorial;
    std::unique_ptr<MainMenu> _rules;
    std::unique_ptr<DeveloperPanels> _developer;
    DeveloperPanelsView* _developer_view = nullptr;
    engine::Button* _buttons[static_cast<size_t>(MainMenu::Button::COUNT)] = {};
    engine::Control* _ui = nullptr;
    ParallaxBackgroundView* _background = nullptr;
    engine::Label* _version = nullptr;
    // Mobile builds: the player's name beside the sign-in buttons.
    engine::Label* _mobile_name = nullptr;
    engine::PanelContainer* _mobile_name_panel = nullptr;
    engine::CanvasLayer* _top_layer = nullptr;
    PlayerDisplayView* _player = nullptr;
    CustomizeMenuView* _customize_menu = nullptr;
    SocialButtonsView* _social = nullptr;
    DeckMenuView* _deck_menu = nullptr;
    LeaderboardsView* _leaderboards = nullptr;
    PlayerStatsView* _statistics = nullptr;
    engine::Handle<LobbyOverviewView> _lobby_overview;
    OptionsMenuView* _options = nullptr;
    AnimationComponent* _logo_entrance = nullptr;
    AnimationComponent* _buttons_entrance = nullptr;
    bool _entered = false;
    engine::Connection _back;
    engine::ConnectionList _connections;
};

}  // namespace game
