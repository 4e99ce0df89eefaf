#pragma once
// A counter of the heads-up display explained by its link target: the
// target's icon and (unless ICON) a label; hovering it opens the target's
// explanation. The label swells green on a gain and shrinks red on a loss.
// TooltipHudRarity shows the rarity odds instead, with an icon set by the display.

#include <memory>
#include <string>

#include "engine/media/ui/box_container.h"
#include "engine/media/ui/rich_text_label.h"
#include "engine/media/ui/texture_rect.h"
#include "game/data/tooltip_link_target.h"

namespace game {

class TooltipAssets;
class TooltipManager;

class TooltipHud : public engine::BoxContainer {
public:
    enum class DisplayType { ICON_TEXT, ICON };
    static constexpr engine::Color POPUP_GREEN{0.196f, 0.804f, 0.196f};
    static constexpr engine::Color POPUP_RED{0.831f, 0.118f, 0.235f};

    TooltipHud(TooltipManager& manager, TooltipAssets& assets, std::shared_ptr<const TooltipLinkTarget> target,
               DisplayType display_type = DisplayType::ICON);

    const std::string& title() const { return _title; }
    void set_title(std::string title);
    void set_icon(const std::string& path);
    void play_gain_animation() { _play(true); }
    void play_lose_animation() { _play(false); }
    engine::RichTextLabel* label() const { return _label; }

protected:
    // The content its hover opens.
    virtual std::unique_ptr<class TooltipContent> get_tooltip_content();
    TooltipManager& _manager;

private:
    void _play(bool gain);

    TooltipAssets& _assets;
    std::shared_ptr<const TooltipLinkTarget> _target;
    engine::TextureRect* _icon = nullptr;
    engine::RichTextLabel* _label = nullptr;
    std::string _title;
};

class TooltipHudRarity : public TooltipHud {
public:
    TooltipHudRarity(TooltipManager& manager, TooltipAssets& assets)
        : TooltipHud(manager, assets, nullptr, DisplayType::ICON) {}

protected:
    std::unique_ptr<TooltipContent> get_tooltip_content() override;
};

}  // namespace game
