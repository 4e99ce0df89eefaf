/*
 * Builds an overlay from a list of cards and passes clicks on its cards and two buttons to the
 * callbacks it was given. The constructor does the whole layout for a 1920 by 1080 screen. The
 * cards, the title and the skip button hang under one offer node, while the shade and the hide
 * button are its siblings, so set_hidden() can take the offer away and leave the way back on
 * screen.
 */
#include "game/shop/views/relic_choice_view.h"
#include "game/ui/tooltip_manager.h"
#include "game/ui/views/screen_context.h"

#include <string>
#include <utility>

#include "engine/media/draw_context.h"
#include "engine/media/ui/label.h"
#include "game/shop/views/choice_shade.h"

namespace game {

namespace {
constexpr float GAP = 36;

}  // namespace

RelicChoiceView::RelicChoiceView(const ScreenContext& context, const std::vector<ShopPresenter::RelicCard>& cards,
                                 Actions actions)
    : engine::Control("relic_choice"), _manager(context.services.tooltip_manager()), _actions(std::move(actions)) {
    ScreenKit* kit = context.kit;
    TooltipManager& manager = _manager;
    set_mouse_filter(MouseFilter::IGNORE);
    set_rect({0, 0}, {1920, 1080});
    _shade = emplace_child<ChoiceShade>();
    _offer = emplace_child<engine::Control>("offer");
    _offer->set_mouse_filter(MouseFilter::IGNORE);
    // Three cards take 3 * 560 + 2 * 36 = 1752, so the row starts at x = 84 and is centred on the
    // screen.
    const float width = static_cast<float>(cards.size()) * CARD_SIZE.x + static_cast<float>(cards.size() - 1) * GAP;
    const engine::Vector2 origin{(1920 - width) / 2, 380};
    _offer->set_rect({0, 0}, {1920, 1080});
    auto* title = _offer->emplace_child<engine::Label>(manager.translate("Choose a relic"));
    title->set_font_size(40);
    title->set_display(true);
    title->set_outline(4, engine::Color::black());
    title->set_align(engine::TextLayout::Align::CENTER);
    title->set_mouse_filter(MouseFilter::IGNORE);
    title->set_rect({0, origin.y - 90}, {1920, 56});
    for (size_t i = 0; i < cards.size(); ++i) {
        const auto& card = cards[i];
        ChoiceCard::Look look;
        // A card without a relic keeps the default look and still gets its description below.
        if (card.relic) {
            look.rarity = card.relic->rarity;
            look.title = card.relic->name;
            look.icon = card.relic->get_icon();
            if (card.relic->unique) look.tags.emplace_back(UNIQUE_TAG);
            if (card.relic->requires_losing_streak) look.tags.emplace_back(LOSING_STREAK_TAG);
            look.cost = card.relic->cost;
        }
        look.description = card.description;
        auto* view = _offer->add_child(std::make_unique<ChoiceCard>(kit, manager, look, CARD_SIZE));
        view->set_position(origin + engine::Vector2{static_cast<float>(i) * (CARD_SIZE.x + GAP), 0});
        // The first argument grows by 0.12 per card: 0.1, 0.22, 0.34.
        view->enter(0.1 + static_cast<double>(i) * 0.12, 0.3);
        // The index is captured by value, because the loop variable is gone by the time a click
        // arrives.
        const int index = static_cast<int>(i);
        _connections += view->chosen.connect([this, index] {
            if (_actions.card) _actions.card(index);
        });
        _cards.push_back(view);
    }
    _skip = _offer->emplace_child<engine::Button>(manager.translate("Skip (+1 coin)"), "skip");
    _skip->set_focus_mode(FocusMode::ALL);
    _skip->set_display(true);
    _skip->set_rect({1920 / 2 - 320, origin.y + CARD_SIZE.y + 60}, {300, 64});
    _hide = emplace_child<engine::Button>(manager.translate("Hide"), "hide");
    // A child of the overlay itself, not of the offer, or it would vanish together with the cards
    // it has to bring back.
    _hide->set_focus_mode(FocusMode::ALL);
    _hide->set_display(true);
    _hide->set_rect({1920 / 2 + 20, origin.y + CARD_SIZE.y + 60}, {300, 64});
    _connections += _skip->pressed.connect([this] {
        if (_actions.skip) _actions.skip();
    });
    _connections += _hide->pressed.connect([this] {
        if (_actions.hide) _actions.hide();
    });
}

// The hidden state has no flag of its own: is_hidden() reads the offer's visibility, so both must
// change here.
void RelicChoiceView::set_hidden(bool hidden) {
    _offer->set_visible(!hidden);
    _shade->set_visible(!hidden);
    _hide->set_text(hidden ? _manager.translate("Show") : _manager.translate("Hide"));
}

}  // namespace game
