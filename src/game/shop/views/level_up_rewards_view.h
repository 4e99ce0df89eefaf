#pragma once
// The level-up reward panel: the offered cards in a column, the reroll
// button with its count and the hide button; while a reward waits for its
// target, the chosen card in its holder and the line from it to the pointer.
// It shows what the reward choice's rules say and hands the clicks back.

#include <functional>
#include <memory>
#include <vector>

#include "engine/media/line_2d.h"
#include "engine/media/ui/button.h"
#include "engine/media/ui/control.h"
#include "game/shop/shop_presenter.h"
#include "game/shop/views/choice_card.h"

namespace game {

class ScreenKit;
struct ScreenContext;
class TooltipManager;

class LevelUpRewardsView : public engine::Control {
public:
    // The first card's place: the board behind the cards starts below the heads-up display, whose
    // buttons and player panel stay in view and take their clicks while the choice is open.
    static constexpr engine::Vector2 PANEL_POSITION{1000, 160};
    // How far the board behind the cards reaches above the first card (room for the title).
    static constexpr float BOARD_ABOVE = 72;
    static constexpr engine::Vector2 CARD_SIZE{820, 150};

    struct Actions {
        std::function<void(int)> card;
        std::function<void()> reroll;
        std::function<void()> hide;
    };

    LevelUpRewardsView(const ScreenContext& context, Actions actions);

    void show(const ShopPresenter::RewardPanel& panel);
    void choose_target(int index);
    void set_offer_hidden(bool hidden);
    bool is_offer_hidden() const { return !_offer->visible(); }
    bool is_choosing_target() const { return _chosen != nullptr; }
    const std::vector<ChoiceCard*>& cards() const { return _cards; }
    engine::Button& reroll_button() { return *_reroll; }
    engine::Button& hide_button() { return *_hide; }
    // The targeting line's end follows this point (the pointer).
    void set_pointer(engine::Vector2 pointer) { _pointer = pointer; }

    void process(double delta) override;

private:
    ScreenKit* _kit;
    TooltipManager& _manager;
    Actions _actions;
    ShopPresenter::RewardPanel _panel;
    engine::Control* _offer = nullptr;
    engine::Control* _backdrop = nullptr;
    std::vector<ChoiceCard*> _cards;
    engine::Button* _reroll = nullptr;
    engine::Button* _hide = nullptr;
    engine::Control* _holder = nullptr;
    ChoiceCard* _chosen = nullptr;
    engine::Line2D* _shadow = nullptr;
    engine::Line2D* _line = nullptr;
    engine::Vector2 _pointer{0, 0};
    engine::ConnectionList _connections;
};

}  // namespace game
