#pragma once
// One card of a choice overlay (a level-up reward, a relic): its rarity's
// panel, an icon, the rarity gem, a title, the description in tooltip
// mark-up, optional tags along its foot and a cost box beside the gem. A
// click (press and release on the card) announces `chosen`; it slides in when
// asked to enter.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/signal.h"
#include "engine/media/texture.h"
#include "engine/media/ui/base_button.h"
#include "engine/media/ui/label.h"
#include "game/data/rarity.h"

namespace game {

class ScreenKit;
class TooltipManager;

class ChoiceCard : public engine::BaseButton {
public:
    struct Look {
        Rarity::Value rarity = Rarity::COMMON;
        std::string icon;
        std::string title;
        // Tooltip mark-up.
        std::string description;
        // Short captions along the card's foot ("Unique"), translated by the card.
        std::vector<std::string> tags;
        // Coins the choice costs; the box is hidden at 0 or less.
        int cost = 0;
    };

    // How far to the right an entering card starts.
    static constexpr float SLIDE_DISTANCE = 160;

    ChoiceCard(ScreenKit* kit, TooltipManager& manager, const Look& look, engine::Vector2 size);

    // Slides in from the right after `delay` seconds, once it is on screen.
    void enter(double delay, double seconds);
    // A card that only shows (the chosen card in its holder).
    void set_clickable(bool clickable) { _clickable = clickable; }

    // The captions of its tags, in order, and its cost box (none when hidden).
    const std::vector<engine::Label*>& tags() const { return _tags; }
    const engine::Label* cost_label() const { return _cost; }

    engine::Signal<> chosen;

protected:
    void on_pressed() override;
    void draw(engine::DrawContext& context) override;

private:
    std::shared_ptr<const engine::Texture> _panel;
    std::shared_ptr<const engine::Texture> _icon;
    std::shared_ptr<const engine::Texture> _gem;
    std::shared_ptr<const engine::Texture> _coin;
    std::vector<engine::Label*> _tags;
    engine::Label* _cost = nullptr;
    bool _clickable = true;
};

}  // namespace game
