/*
 * Small helpers that let menus use optional services without testing for null themselves: each
 * falls back to a plain result or does nothing.
 */
#include "game/menu_logic/menu_context.h"

#include "engine/core/scene_tree.h"
#include "game/online/platform_manager.h"
#include "game/run/settings.h"

namespace game {

std::string MenuContext::translate(std::string_view text) const {
    return settings != nullptr ? settings->translate(text) : std::string(text);
}

bool MenuContext::supports_ads() const {
    return platform != nullptr && platform->supports_ads();
}

// Without advertisements `then` runs before this returns, so callers must finish their own state
// changes first. It must hold a callable, as it is invoked untested.
void MenuContext::after_midgame_ad(std::function<void()> then) const {
    if (supports_ads()) {
        if (music) music->stop_music();
        platform->request_midgame_ad(std::move(then));
        return;
    }
    if (music) music->fade_out_music();
    then();
}

bool MenuContext::open_link(std::string_view url) const {
    return platform != nullptr && platform->open_link_in_overlay(url);
}

void MenuContext::set_paused(bool paused) const {
    if (tree) tree->set_paused(paused);
}

}  // namespace game
