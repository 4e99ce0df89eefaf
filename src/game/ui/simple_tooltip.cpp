/*
 * Builds the tooltip's content once, at construction, with the manager's translation and parsing.
 */
#include "game/ui/simple_tooltip.h"

#include "game/ui/tooltip_manager.h"

namespace game {

SimpleTooltip::SimpleTooltip(const TooltipManager& manager, const TooltipLinkTarget& target)
    : SimpleTooltip(manager, target.icon, target.title, target.content) {}

SimpleTooltip::SimpleTooltip(const TooltipManager& manager, std::string icon_, std::string title_,
                             const std::vector<std::string>& content_strings)
    : icon(std::move(icon_)), title(manager.translate(title_)) {
    // Each content line is parsed separately and keeps its order; an empty list leaves lines
    // empty, which icon_visible tests.
    for (const auto& line : content_strings) lines.push_back(manager.parse_tooltip(line));
}

}  // namespace game
