#pragma once
// A link target's explanation: its icon and title, then one text per content line.

#include <string>
#include <vector>

#include "game/data/tooltip_link_target.h"
#include "game/ui/tooltip_content.h"

namespace game {

class TooltipManager;

class SimpleTooltip : public TooltipContent {
public:
    std::string icon;  // asset path
    std::string title;
    std::vector<TooltipText> lines;

    SimpleTooltip() = default;
    // The target's icon, translated title and parsed content lines.
    SimpleTooltip(const TooltipManager& manager, const TooltipLinkTarget& target);
    SimpleTooltip(const TooltipManager& manager, std::string icon, std::string title,
                  const std::vector<std::string>& content_strings);

    // Without content lines the icon is hidden.
    bool icon_visible() const { return !lines.empty() && !icon.empty(); }
};

}  // namespace game
