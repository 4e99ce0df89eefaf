/*
 * Turns a screen's context into what its menus draw with and what their rules are made from.
 */
#include "game/ui/views/screen_context.h"

#include "game/services.h"
#include "game/ui/views/screen_kit.h"

namespace game {

engine::Random& ScreenContext::cosmetic() const {
    return services.cosmetic_random();
}

MenuViewKit menu_view_kit(const ScreenContext& context) {
    MenuViewKit menu;
    // Without a kit these fields keep their defaults. The texture lambda holds the bare pointer,
    // so the kit must outlive the result.
    if (ScreenKit* kit = context.kit) {
        menu.theme = kit->theme();
        menu.texture = [kit](const std::string& path) { return kit->texture(path); };
        menu.tooltip_assets = &kit->tooltip_assets();
        menu.renderer = &kit->renderer();
        menu.input = kit->input();
    }
    menu.tooltips = &context.services.tooltip_manager();
    menu.gamepad = context.focus;
    menu.tooltip_layer = context.tooltip_layer;
    menu.buttons = context.buttons;
    return menu;
}

// Starts from the services' menu context, then adds what only the screen's context knows.
MenuRules::MenuRules(const ScreenContext& context) : _rules(context.services.menu_rules()) {
    _rules.scenes = context.menus;
    _rules.music = context.music;
    _rules.tree = &context.tree;
}

}  // namespace game
