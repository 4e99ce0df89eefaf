#pragma once
// A badge with a tag's name on the tag's colour.

#include "engine/media/ui/panel_container.h"
#include "game/data/character_data.h"

namespace game {

class TooltipManager;

class TagDisplay : public engine::PanelContainer {
public:
    TagDisplay(const TooltipManager& manager, CharacterData::Tag tag);
    CharacterData::Tag tag() const { return _tag; }

private:
    CharacterData::Tag _tag;
};

}  // namespace game
