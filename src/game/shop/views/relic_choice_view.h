#pragma once
// The relic choice overlay: up to three relic cards side by side, the skip
// button that takes a coin instead, and the hide button that lets the board
// be seen. It shows the relic choice's cards and hands the clicks back.

#include <functional>
#include <string_view>
#include <vector>

#include "engine/media/ui/button.h"
#include "engine/media/ui/control.h"
#include "game/data/text_mark.h"
#include "game/shop/shop_presenter.h"
#include "game/shop/views/choice_card.h"

namespace game {

class ScreenKit;
struct ScreenContext;
class TooltipManager;

class RelicChoiceView : public engine::Control {
public:
    static constexpr engine::Vector2 CARD_SIZE{560, 220};
    // Owned once at most; offered only while the player keeps losing.
    static constexpr std::string_view UNIQUE_TAG = mark_text("Unique");
    static constexpr std::string_view LOSING_STREAK_TAG = mark_text("Losing streak");

    struct Actions {
        std::function<void(int)> card;
        std::function<void()> skip;
        std::function<void()> hide;
    };

    RelicChoiceView(const ScreenContext& context, const std::vector<ShopPresenter::RelicCard>& cards, Actions actions);

    void set_hidden(bool hidden);
    bool is_hidden() const { return !_offer->visible(); }
    const std::vector<ChoiceCard*>& cards() const { return _cards; }
    engine::Button& skip_button() { return *_skip; }
    engine::Button& hide_button() { return *_hide; }

private:
    TooltipManager& _manager;
    Actions _actions;
    engine::Control* _shade = nullptr;
    engine::Control* _offer = nullptr;
    std::vector<ChoiceCard*> _cards;
    engine::Button* _skip = nullptr;
    engine::Button* _hide = nullptr;
    engine::ConnectionList _connections;
};

}  // namespace game
