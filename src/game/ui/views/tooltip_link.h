#pragma once
// A link placed in a layout: a link target's icon and/or title; hovering it
// opens the target's explanation. The player display shows the rating with one.

#include <memory>
#include <string>

#include "engine/media/ui/box_container.h"
#include "engine/media/ui/rich_text_label.h"
#include "engine/media/ui/texture_rect.h"
#include "game/data/tooltip_link_target.h"

namespace game {

class TooltipAssets;
class TooltipManager;

class TooltipLink : public engine::BoxContainer {
public:
    enum class DisplayType { ICON, TEXT, ICON_TEXT };

    TooltipLink(TooltipManager& manager, TooltipAssets& assets);

    // Each change shows at once.
    void set_title(std::string title);
    void set_tooltip_target(std::shared_ptr<const TooltipLinkTarget> target);
    void set_display_type(DisplayType type);
    const std::string& title() const { return _title; }
    DisplayType display_type() const { return _display_type; }

private:
    void _update();

    TooltipManager& _manager;
    TooltipAssets& _assets;
    std::string _title;
    std::shared_ptr<const TooltipLinkTarget> _target;
    DisplayType _display_type = DisplayType::ICON;
    engine::TextureRect* _icon = nullptr;
    engine::RichTextLabel* _label = nullptr;
};

}  // namespace game
