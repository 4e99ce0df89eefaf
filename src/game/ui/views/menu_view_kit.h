#pragma once
// What the menu views draw with, handed in by whoever builds them: the
// interface theme (fonts and glyph pages), pictures by asset path, the
// tooltips for mark-up and hover texts, and the controller's focus contexts.
// Any of the last three may be missing (tests of one view).

#include <functional>
#include <memory>
#include <string>

#include "engine/media/texture.h"
#include "engine/media/ui/theme.h"

namespace game {

class ButtonFeedback;
class GamepadFocus;
class TooltipAssets;
class TooltipLayer;
class TooltipManager;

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

    std::shared_ptr<const engine::Texture> picture(const std::string& path) const {
        return texture && !path.empty() ? texture(path) : nullptr;
    }
};

}  // namespace game
