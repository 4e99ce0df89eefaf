#include "game/menus/game_app.h"

#include <SDL.h>

#include <utility>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/media/frame_pacer.h"
#include "engine/media/ui/gui.h"
#include "engine/media/ui/theme.h"
#include "game/menus/menu_screens.h"
#include "game/menus/run_screens.h"
#include "game/menus/watched_battle.h"
#include "game/run/settings.h"
#include "game/run/views/cursor_set.h"
#include "game/run/views/game_input_actions.h"
#include "game/run/views/game_scenes.h"
#include "game/run/views/window_settings_display.h"
#include "game/services.h"
#include "game/ui/views/gamepad_focus.h"
#include "game/ui/views/screen_context.h"
#include "game/ui/views/screen_kit.h"
#include "game/ui/views/tooltip_layer.h"

namespace game {

GameApp::GameApp(engine::SceneTree& tree, Services& services, engine::Renderer& renderer, engine::Clock& clock,
                 Options options)
    : _tree(tree), _services(services), _loop(tree, renderer, clock, *engine::FramePacer::with_cap(0)) {
#ifdef __GLIBC__
    // Buffers of a megabyte and more live a moment (a frame read back for a blurred backdrop, the
    // blurred copy, pixels converted for upload): mapped on their own, they go back to the system
    // when freed. glibc would raise its threshold past them after the first such free and keep
    // every later one in the heap for good. Fixing that threshold fixes the trim one too, at a
    // size that would give the heap back and take it again every frame: it keeps a few frames' worth.
    mallopt(M_MMAP_THRESHOLD, LARGE_BUFFER_BYTES);
    mallopt(M_TRIM_THRESHOLD, HEAP_KEPT_BYTES);
#endif
    Settings& settings = services.settings();
    bind_game_actions(_loop.input().map());
    engine::Window* window = options.window;
    if (window) {
        _display = std::make_unique<WindowSettingsDisplay>(*window, options.vsync);
        _display->set_main_loop(&_loop);
        settings.attach_display(_display.get());
    }
    // The interface's focus, controller play and the cursors, over every screen.
    _gui = tree.root().emplace_child<engine::Gui>(&_loop.input());
    GamepadFocus::Wiring wiring;
    wiring.gui = _gui;
    wiring.input = &_loop.input();
    wiring.inject = [this](engine::InputEvent event) { _loop.push_event(std::move(event)); };
    if (window) {
        wiring.warp = [window](engine::Vector2 p) { window->warp_mouse(p); };
        wiring.window_has_focus = [window] {
            return (SDL_GetWindowFlags(window->sdl()) & SDL_WINDOW_INPUT_FOCUS) != 0;
        };
        wiring.mouse_position = [window] { return window->mouse_position(); };
    } else {
        // Offscreen the pointer is the game's own: a warp moves it as the system's motion event would.
        wiring.warp = [this](engine::Vector2 p) { _loop.push_event(engine::MouseMotionEvent{p.x, p.y}); };
    }
    _gamepad = tree.root().emplace_child<GamepadFocus>(services.gamepad_controls(), std::move(wiring));
    _gamepad_events =
        _loop.event_received.connect([gamepad = _gamepad](const engine::InputEvent& event) { gamepad->handle(event); });
    if (window) _cursors = tree.root().emplace_child<CursorSet>(services.assets_dir(), *_gui, _loop.input());

    // The pictures, fonts and tooltips of the screens (and of a watched battle).
    GameManager& game = services.game_manager();
    if (options.screens && !game.is_data_loaded()) return;
    _kit = ScreenKit::open(renderer, services.assets_dir(), &_loop.input());
    if (!_kit) return;
    _tooltips =
        tree.root().emplace_child<TooltipLayer>(services.tooltip_manager(), _kit->tooltip_assets(), &_loop.input());
    _tooltips->set_theme(_kit->theme());
    // The language's text sizes reach every screen, those shown now included.
    auto apply_fonts = [this](const SettingsDisplay::FontSizes& sizes) {
        engine::Theme& theme = *_kit->theme();
        theme.font_scale = static_cast<float>(sizes.default_size) / Settings::DEFAULT_FONT_SIZE;
        engine::Control::theme_edited(_tree.root(), theme);
    };
    apply_fonts(settings.font_sizes());
    _font_sizes = settings.font_sizes_changed.connect(apply_fonts);
    // The overlays' backdrops blur the screen below while the option is on.
    _kit->theme()->blur_backdrops = settings.values().background_blur_enabled;
    _blur = settings.background_blur_changed.connect([this](bool on) { _kit->theme()->blur_backdrops = on; });
    // The one context every screen and overlay is made with (a watched battle's too).
    if (options.screens) _scenes = std::make_unique<GameScenes>(services.scene_transition(), game);
    auto pause = [this](engine::Node& screen) {
        if (_menus) _menus->open_pause_menu(screen);
    };
    _context = std::make_unique<ScreenContext>(
        ScreenContext{tree, services, _kit.get(), _gamepad, _scenes.get(), pause, _tooltips});
    // The screens: the game opens on the main menu, which starts or continues a run.
    if (!options.screens) return;
    add_run_screens(*_scenes, *_context, [this](BattleScene& battle) { _menus->attach_end_screen(battle); });
    _menus =
        std::make_unique<MenuScreens>(*_scenes, services, *_context, MenuScreens::Wiring{[this] { _loop.quit(); }});
    _menus->go_to_main_menu();
}

WatchedBattle* GameApp::watch(Battle::Data data, Squad::DefinitionLookup lookup) {
    if (!_context) return nullptr;
    _watched = _tree.root().add_child(std::make_unique<WatchedBattle>(*_context, std::move(data), std::move(lookup),
                                                                      WatchedBattle::Wiring{[this] { _loop.quit(); }}));
    // Below the interface, as the run's screens are.
    _tree.root().move_child(_watched, 0);
    return _watched;
}

GameApp::~GameApp() {
    // These refer to the services, which go before the tree does.
    _services.settings().attach_display(nullptr);
    engine::Node* scene = _services.scene_transition().current_scene();
    for (engine::Node* node : {scene, static_cast<engine::Node*>(_watched), static_cast<engine::Node*>(_gamepad),
                               static_cast<engine::Node*>(_cursors), static_cast<engine::Node*>(_gui),
                               static_cast<engine::Node*>(_tooltips)}) {
        if (node && node->parent() == &_tree.root()) _tree.root().remove_child(node);
    }
}

}  // namespace game
