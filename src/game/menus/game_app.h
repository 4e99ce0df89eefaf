#pragma once
// The game as it runs: the main loop over the tree and the services, the
// interface's focus, controller play, the cursors, the tooltips and every
// screen from the main menu on. The executable and the tests that play the
// shipped game start it through this one class, so that they cannot differ.

#include <memory>

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/core/signal.h"
#include "engine/media/main_loop.h"
#include "engine/media/renderer.h"
#include "engine/media/window.h"
#include "game/battle/battle.h"

namespace engine {
class Gui;
class Node;
}  // namespace engine

namespace game {

class CursorSet;
class GameScenes;
class GamepadFocus;
class MenuScreens;
class ScreenKit;
struct ScreenContext;
class Services;
class TooltipLayer;
class WatchedBattle;
class WindowSettingsDisplay;

class GameApp {
public:
    // Allocations of this size and more are mapped on their own, so that freeing one returns it.
    static constexpr int LARGE_BUFFER_BYTES = 1 << 20;
    // Free memory at the top of the heap kept for the next frames rather than given back.
    static constexpr int HEAP_KEPT_BYTES = 8 << 20;

    struct Options {
        // The game's window; none draws offscreen, where the pointer is the game's own (no cursors).
        engine::Window* window = nullptr;
        bool vsync = true;
        // False runs the loop and the interface without the menus and the run's screens.
        bool screens = true;
    };

    GameApp(engine::SceneTree& tree, Services& services, engine::Renderer& renderer, engine::Clock& clock,
            Options options);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    engine::MainLoop& loop() { return _loop; }
    engine::Gui& gui() { return *_gui; }
    // Null when the screens were not asked for or could not be made (no content, no fonts).
    MenuScreens* menus() { return _menus.get(); }
    // A battle watched on its own (game --battle), below the interface; Close ends the loop.
    // Null when the screen kit could not be made.
    WatchedBattle* watch(Battle::Data data, Squad::DefinitionLookup lookup);

private:
    engine::SceneTree& _tree;
    Services& _services;
    engine::MainLoop _loop;
    std::unique_ptr<WindowSettingsDisplay> _display;
    engine::Gui* _gui = nullptr;
    GamepadFocus* _gamepad = nullptr;
    engine::Connection _gamepad_events;
    engine::Connection _font_sizes;
    engine::Connection _blur;
    CursorSet* _cursors = nullptr;
    std::unique_ptr<ScreenKit> _kit;
    TooltipLayer* _tooltips = nullptr;
    std::unique_ptr<GameScenes> _scenes;
    std::unique_ptr<ScreenContext> _context;
    std::unique_ptr<MenuScreens> _menus;
    WatchedBattle* _watched = nullptr;
};

}  // namespace game
