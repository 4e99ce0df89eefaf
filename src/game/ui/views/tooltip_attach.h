#pragma once
// One call gives a control a tooltip: when the pointer enters it (or the
// controller's focus lands on it, which moves the pointer there) the content
// that `make` builds opens through the manager; when the control leaves the
// screen its tooltip closes. Nested sources (inside another tooltip) use
// NESTED; hero sprites, items, relics, stacks and shop buttons use NEW.
//
//     attach_tooltip(*button, services.tooltip_manager(), [&] {
//         auto tip = std::make_unique<ShopItemTooltip>();
//         tip->init_from_item(services.tooltip_manager(), item);
//         return tip;
//     });

#include <functional>
#include <memory>
#include <string>

#include "engine/media/ui/control.h"
#include "game/ui/tooltip_manager.h"

namespace game {

enum class TooltipOpen { NEW, NESTED };

struct TooltipAttachOptions {
    TooltipOpen open = TooltipOpen::NEW;
    int draw_order = TooltipManager::DEFAULT_DRAW_ORDER;
    bool focusable_when_dragged = false;
    // None: a button's glyph is that of its shortcut's first key.
    std::string hotkey_glyph;
    // The rectangle the tooltip belongs to; none: the control's screen rectangle.
    TooltipSource::RectFunc rect;
    // Beside the control rather than above it (see TooltipSource::beside).
    bool beside = false;
    // See TooltipSource::hero_on_grid.
    bool hero_on_grid = false;
};

// The source of a control: its address and (unless given) its screen rectangle.
TooltipSource tooltip_source_of(engine::Control& control, const TooltipAttachOptions& options = {});

void attach_tooltip(engine::Control& control, TooltipManager& manager,
                    std::function<std::unique_ptr<TooltipContent>()> make, TooltipAttachOptions options = {});
// A hero definition tooltip, nested above the tooltip the control sits in.
void attach_definition_tooltip(engine::Control& control, TooltipManager& manager,
                               std::shared_ptr<const CharacterData> data,
                               int draw_order = TooltipManager::DEFAULT_DRAW_ORDER);
// A mark-up hover text (hints, captions).
void attach_tooltip_text(engine::Control& control, TooltipManager& manager, std::string markup,
                         TooltipAttachOptions options = {});

}  // namespace game
