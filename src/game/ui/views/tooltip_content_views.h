#pragma once
// The views of the headless tooltip contents: text, link target, hero, hero
// definition, rarity odds, deck and shop item. Each is built once, from the
// data the content holds, when its panel opens.

#include <memory>

#include "engine/media/ui/control.h"
#include "game/ui/tooltip_content.h"

namespace game {

class TooltipLayer;

// Null for a content kind without a view.
std::unique_ptr<engine::Control> make_tooltip_content_view(TooltipLayer& layer, TooltipContent& content);

}  // namespace game
