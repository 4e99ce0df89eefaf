#pragma once
// What a tooltip panel shows. The headless contents (a text, a link target, a
// hero, a deck, the rarity odds, a shop item) are data built when the tooltip
// opens; the views draw them. Views may also hand in a content of their own.

#include "game/ui/tooltip_text.h"

namespace game {

class TooltipContent {
public:
    virtual ~TooltipContent() = default;
    // Whether the framing panel shows the controller's enable-cursor hint.
    virtual bool show_enable_cursor_label() const { return false; }
    // Called once when its panel closes.
    virtual void closed() {}
};

// A tooltip of one mark-up text (hover texts, hints, the rarity name).
class TextTooltip : public TooltipContent {
public:
    explicit TextTooltip(TooltipText text_) : text(std::move(text_)) {}
    TooltipText text;
};

}  // namespace game
