#pragma once
// One hero of the last battle in the shop's damage panel: its head at its
// level, a number (the damage it dealt) and a bar of its share. Hovering it
// names the hero with its level.

#include <memory>

#include "engine/media/ui/box_container.h"
#include "engine/media/ui/progress_bar.h"
#include "engine/media/ui/rich_text_label.h"
#include "engine/media/ui/texture_rect.h"
#include "game/data/character_data.h"
#include "game/ui/tooltip_text.h"

namespace game {

class TooltipAssets;
class TooltipManager;

class ShopCharStatDisplay : public engine::BoxContainer {
public:
    ShopCharStatDisplay(TooltipManager& manager, TooltipAssets& assets, std::shared_ptr<const CharacterData> char_data,
                        int experience, int value, double progress_value,
                        engine::Color progress_color = engine::Color::white());

    // The hover text: the level link icon followed by the translated name.
    static TooltipText hover_text(const TooltipManager& manager, const CharacterData& data, int experience);
    engine::ProgressBar* bar() const { return _bar; }

private:
    engine::ProgressBar* _bar = nullptr;
};

}  // namespace game
