#pragma once
// What the menu views draw with, handed in by whoever builds them: the
// interface theme (fonts and glyph pages), pictures by asset path, the
// tooltips for mark-up and hover texts, and the controller's focus contexts.
// Any of the last three may be missing (tests of one view).

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/media/texture.h"
#include "engine/media/ui/theme.h"
#include "game/ui/tooltip_manager.h"

namespace engine {
class Input;
class Renderer;
}  // namespace engine

namespace game {

class ButtonFeedback;
class GamepadFocus;
class TooltipAssets;
class TooltipLayer;

struct MenuViewKit {
    std::shared_ptr<engine::Theme> theme;
    // A picture under assets/; null when it cannot be read.
    std::function<std::shared_ptr<const engine::Texture>(const std::string& path)> texture;
    TooltipManager* tooltips = nullptr;
    TooltipAssets* tooltip_assets = nullptr;
    GamepadFocus* gamepad = nullptr;
    // The click of the menus' buttons; none: silent.
    ButtonFeedback* buttons = nullptr;
    // Where squad views are drawn from (the final squad of the end screen).
    TooltipLayer* tooltip_layer = nullptr;
    // Makes textures of pictures that arrive at run time (the platform's avatar); none: not shown.
    engine::Renderer* renderer = nullptr;
    // The controller's sticks and the pointer; none: the screens do without them.
    const engine::Input* input = nullptr;

    // A text of the interface in the player's language (through the tooltips' translation).
    std::string tr(std::string_view text) const { return tooltips ? tooltips->translate(text) : std::string(text); }
    std::string tr_plural(std::string_view singular, std::string_view plural, uint64_t n) const {
        if (tooltips) return tooltips->translate_plural(singular, plural, n);
        return std::string(n == 1 ? singular : plural);
    }

    std::shared_ptr<const engine::Texture> picture(const std::string& path) const {
        return texture && !path.empty() ? texture(path) : nullptr;
    }
};

}  // namespace game
