#pragma once
// What every screen and overlay is made with, handed down whole by the one
// who wires the screens (GameApp, or a test wired as the game is): the
// game's services as a screen may reach them, the screen kit (renderer, fonts, theme and the one
// texture cache), the focus root of controller play, and where the screens
// lead (the registry) with the pause menu it opens over them.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/scene_tree.h"
#include "game/menu_logic/menu_context.h"
#include "game/ui/views/menu_view_kit.h"
#include "game/ui/views/screen_services.h"

namespace engine {
class Node;
class Random;
}  // namespace engine

namespace game {

class ButtonFeedback;
class GamepadFocus;
class MenuScenes;
class RunScenes;
class ScreenKit;
class Services;
class TooltipLayer;

struct ScreenContext {
    engine::SceneTree& tree;
    // What the screen reads of the services, drives itself, and hands its controller.
    ScreenServices services;
    // The window's pictures and fonts; none draws nothing (headless runs).
    ScreenKit* kit = nullptr;
    // The focus root of controller play; none plays by pointer alone.
    GamepadFocus* focus = nullptr;
    // Where the end of a turn or a battle leads; none stays where it is.
    RunScenes* scenes = nullptr;
    // Opens the pause menu over a screen (its heads-up display's pause button); none opens nothing.
    std::function<void(engine::Node& screen)> open_pause_menu;
    // The tooltips' layer, which squad views over a screen are drawn with; none draws none.
    TooltipLayer* tooltip_layer = nullptr;
    // The menus' ways out (the run's screens, the main menu, out of the game), their music and the
    // click of their buttons; filled in by the menus for what they open, none elsewhere.
    MenuScenes* menus = nullptr;
    MenuMusic* music = nullptr;
    ButtonFeedback* buttons = nullptr;

    // The only generator a screen draws from: the cosmetic one, never the rules'.
    engine::Random& cosmetic() const;
};

// What menus and pop-ups over a screen draw with, from its context: the kit's theme, pictures and
// tooltip pictures (none without a kit), the tooltips, their layer, the focus root and the click.
MenuViewKit menu_view_kit(const ScreenContext& context);

// Makes a menu's controller from its view's context: the services' part, then the menus' ways out,
// their music and the tree. The view keeps the controller it is handed, never what the controller
// reaches, so that what changes the run goes through the rules alone.
class MenuRules {
public:
    explicit MenuRules(const ScreenContext& context);

    template <class Rules, class... Args>
    Rules make(Args&&... args) const {
        static_assert(!std::is_same_v<std::remove_cvref_t<Rules>, MenuContext>, "a view takes no MenuContext");
        return Rules(_rules, std::forward<Args>(args)...);
    }
    template <class Rules, class... Args>
    std::unique_ptr<Rules> make_owned(Args&&... args) const {
        static_assert(!std::is_same_v<std::remove_cvref_t<Rules>, MenuContext>, "a view takes no MenuContext");
        return std::make_unique<Rules>(_rules, std::forward<Args>(args)...);
    }

private:
    MenuContext _rules;
};

}  // namespace game
