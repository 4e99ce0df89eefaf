#pragma once
// The menus as the game shows them: the main menu scene among the run's
// scenes, the way out of the menus into the shop, the battle, the main menu
// or out of the game, the end screen over every finished battle, and the
// notices of saved files moved aside.

#include <functional>
#include <memory>

#include "engine/core/handle.h"
#include "engine/core/scene_tree.h"
#include "engine/core/signal.h"
#include "game/menu_logic/menu_context.h"
#include "game/menu_logic/menu_music_player.h"
#include "game/menu_logic/menu_scenes.h"
#include "game/menu_logic/saved_file_notices.h"
#include "game/ui/button_feedback.h"
#include "game/ui/views/screen_context.h"

namespace engine {
class Input;
}

namespace game {

class BattleScene;
class GameScenes;
class Services;

class MenuScreens : public MenuScenes {
public:
    static constexpr std::string_view MAIN_MENU = "main_menu";

    struct Wiring {
        // Ends the application (the main loop's quit).
        std::function<void()> quit;
    };

    // Adds the main menu to the scenes; it lives as long as they do. The context has a kit. The
    // menus book a battle's result themselves, over the services whole.
    MenuScreens(GameScenes& scenes, Services& services, const ScreenContext& screen, Wiring wiring);
    ~MenuScreens() override;
    MenuScreens(const MenuScreens&) = delete;
    MenuScreens& operator=(const MenuScreens&) = delete;

    // The end of a battle books its result and opens the end screen over it.
    void attach_end_screen(BattleScene& battle);
    // The pause menu over a running shop or battle. Pressed on a screen that a scene change is
    // taking away, it opens over the screen that comes once the change is done.
    void open_pause_menu(engine::Node& screen);
    // The tutorials' panel, badge and orbs on a shop or battle scene (any other scene is left alone).
    void attach_tutorials(engine::Node& scene);

    // What the menus' views are made with: the game's context with the menus' ways out, music and click.
    const ScreenContext& context() const { return _context; }

    void go_to_shop() override;
    void go_to_battle() override;
    void go_to_main_menu() override;
    void quit_game() override;

private:
    void _scene_change_finished();

    GameScenes& _scenes;
    Services& _services;
    std::unique_ptr<ButtonFeedback> _buttons;
    Wiring _wiring;
    MenuMusicPlayer _music;
    ScreenContext _context;
    SavedFileNotices _notices;
    // The screen a running change takes away, and a pause asked for on it.
    engine::Handle<engine::Node> _leaving;
    bool _pause_pending = false;
    const engine::Input* _input = nullptr;
    engine::ConnectionList _connections;
};

}  // namespace game
