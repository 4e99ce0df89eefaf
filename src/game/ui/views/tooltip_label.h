#pragma once
// A rich-text label showing a tooltip text: its runs in their styles, icons as
// inline pictures, link regions whose hover opens a child tooltip through the
// manager, and the hover box of each link kept up to date as it is drawn.

#include "engine/media/ui/rich_text_label.h"
#include "game/ui/tooltip_text.h"

namespace game {

class TooltipAssets;
class TooltipManager;

class TooltipLabel : public engine::RichTextLabel {
public:
    // `theme` is set before the text goes in, for a label built before it joins the tree.
    TooltipLabel(TooltipManager& manager, TooltipAssets& assets, TooltipText text,
                 std::shared_ptr<engine::Theme> theme = nullptr);
    ~TooltipLabel() override;

    const TooltipText& text() const { return _text; }

protected:
    void on_exit_tree() override;

private:
    TooltipManager& _manager;
    TooltipText _text;
    std::vector<engine::Connection> _connections;
};

}  // namespace game
