/*
 * Shows a reward choice in two phases. Calling show rebuilds the cards from the panel data and
 * keeps a copy of it; choose_target then uses that copy to put the picked card alone in the
 * holder, and process draws a curve from it to the pointer on every frame. Clicks go out through
 * the Actions as they come, so the view does not change phase by itself: the owner answers by
 * calling show, choose_target or set_offer_hidden.
 */
#include "game/shop/views/level_up_rewards_view.h"
#include "game/data/text_mark.h"
#include "game/ui/tooltip_manager.h"
#include "game/ui/views/screen_context.h"

#include <string>
#include <utility>

#include "engine/media/draw_context.h"
#include "engine/media/ui/label.h"
#include "game/data/level_up_rewards/levelup_reward_category.h"
#include "game/shop/views/choice_shade.h"
#include "game/ui/views/hud_view.h"

namespace game {

namespace {
constexpr float GAP = 20;
constexpr double CARD_SECONDS = 0.25;
// With the first card at 160 and the board reaching 72 above it, the board starts at 88, so the
// display may be at most 80 high.
static_assert(LevelUpRewardsView::PANEL_POSITION.y - LevelUpRewardsView::BOARD_ABOVE >= HudView::HEIGHT + 8,
              "the panel stands clear of the heads-up display");

// The dark board behind the cards: nothing of the shop shows through it.
class Backdrop : public engine::Control {
public:
    // The view itself ignores the mouse, so the board has to stop clicks that fall between the
    // cards from reaching the shop.
    Backdrop() : engine::Control("backdrop") { set_mouse_filter(MouseFilter::STOP); }

protected:
    void draw(engine::DrawContext& context) override {
        context.draw_rect({0, 0}, size(), engine::Color(0.06f, 0.05f, 0.08f));
        context.draw_rect({0, 0}, {size().x, 4}, engine::Color(0.72f, 0.5f, 0.3f));
    }
};

// A point of the curve from `a` (leaving along `out`) to `b` (arriving along `in`), t in 0..1.
engine::Vector2 bezier(engine::Vector2 a, engine::Vector2 out, engine::Vector2 in, engine::Vector2 b, float t) {
    // The cubic curve's inner control points: the curve leaves `a` towards c1 and reaches `b` from
    // c2. At t = 0 only `a` has weight, at t = 1 only `b`.
    const engine::Vector2 c1 = a + out;
    const engine::Vector2 c2 = b - in;
    const float u = 1 - t;
    return a * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + b * (t * t * t);
}
}  // namespace

LevelUpRewardsView::LevelUpRewardsView(const ScreenContext& context, Actions actions)
    : engine::Control("level_up_rewards"),
      _kit(context.kit),
      _manager(context.services.tooltip_manager()),
      _actions(std::move(actions)) {
    TooltipManager& manager = _manager;
    // The board stays reachable: a target is picked on the squad grid.
    set_mouse_filter(MouseFilter::IGNORE);
    set_rect({0, 0}, {1920, 1080});
    _offer = emplace_child<engine::Control>("offer");
    _offer->set_mouse_filter(MouseFilter::IGNORE);
    _offer->set_rect(PANEL_POSITION, {CARD_SIZE.x, 4 * (CARD_SIZE.y + GAP)});
    // The shop under the heads-up display darkens, so that what the board's edge cuts (an offer's
    // price above it) is seen as part of the shop behind; the display itself stays bright and in use.
    auto* shade = _offer->emplace_child<ChoiceShade>();
    // The shade is a child of the offer, so the panel's position is subtracted to start it at the
    // screen's left edge, just under the display.
    shade->set_rect(engine::Vector2{0, HudView::HEIGHT} - PANEL_POSITION, {1920, 1080 - HudView::HEIGHT});
    _backdrop = _offer->emplace_child<Backdrop>();
    auto* title = _offer->emplace_child<engine::Label>(manager.translate("Level up! Choose a reward"));
    title->set_font_size(34);
    title->set_display(true);
    title->set_outline(4, engine::Color::black());
    title->set_mouse_filter(MouseFilter::IGNORE);
    title->set_rect({0, -56}, {CARD_SIZE.x, 48});
    _reroll = emplace_child<engine::Button>("", "reroll");
    _reroll->set_focus_mode(FocusMode::ALL);
    _reroll->set_display(true);
    // A child of the view and not of the offer, so it stays on screen to bring a hidden offer
    // back.
    _hide = emplace_child<engine::Button>(manager.translate("Hide"), "hide");
    _hide->set_focus_mode(FocusMode::ALL);
    _hide->set_display(true);
    _connections += _reroll->pressed.connect([this] {
        if (_actions.reroll) _actions.reroll();
    });
    _connections += _hide->pressed.connect([this] {
        if (_actions.hide) _actions.hide();
    });
    _holder = emplace_child<engine::Control>("holder");
    _holder->set_mouse_filter(MouseFilter::IGNORE);
    _holder->set_rect(PANEL_POSITION, CARD_SIZE);
    _shadow = emplace_child<engine::Line2D>("shadow");
    _shadow->set_width(14);
    _shadow->set_color(engine::Color(0, 0, 0, 0.45f));
    _line = emplace_child<engine::Line2D>("line");
    _line->set_width(8);
    _line->set_color(engine::Color(1.0f, 0.9f, 0.35f));
}

void LevelUpRewardsView::show(const ShopPresenter::RewardPanel& panel) {
    // Kept because choose_target gets only an index and looks the card up here.
    _panel = panel;
    // The old cards are queued for freeing and their pointers dropped at once, so cards() lists
    // just the new ones.
    for (ChoiceCard* card : _cards) card->queue_free();
    _cards.clear();
    if (_chosen) _chosen->queue_free();
    _chosen = nullptr;
    _offer->set_visible(true);
    _hide->set_visible(true);
    for (size_t i = 0; i < panel.cards.size(); ++i) {
        const auto& card = panel.cards[i];
        ChoiceCard::Look look;
        look.rarity = card.rarity;
        look.icon = std::string(LevelupRewardCategory::ICONS[static_cast<size_t>(card.category)]);
        look.description = card.description;
        auto* view = _offer->add_child(std::make_unique<ChoiceCard>(_kit, _manager, look, CARD_SIZE));
        view->set_position({0, static_cast<float>(i) * (CARD_SIZE.y + GAP)});
        // A fresh offer enters card after card; after a reroll the first comes at once.
        const double first = panel.rerolled ? 0.0 : 0.15;
        // Starts are 0.15 seconds apart: 0.15, 0.30, 0.45 for a fresh offer and 0, 0.15, 0.30
        // after a reroll. A card takes 0.25 seconds, so each sets off before the one above has
        // settled.
        view->enter(first + static_cast<double>(i) * CARD_SECONDS * 0.6, CARD_SECONDS);
        const int index = static_cast<int>(i);
        // The index is captured by value and matches the order of panel.cards, which is also what
        // choose_target expects.
        _connections += view->chosen.connect([this, index] {
            if (_actions.card) _actions.card(index);
        });
        _cards.push_back(view);
    }
    // The buttons' top edge, in the view's coordinates: three cards give 160 + 3 * 170 = 670.
    const float below = PANEL_POSITION.y + static_cast<float>(panel.cards.size()) * (CARD_SIZE.y + GAP);
    // The backdrop lies in the offer's coordinates, so the panel's position is taken off again.
    // The extra 88 below the cards holds the 64 high buttons and a margin of 24.
    _backdrop->set_rect({-24, -BOARD_ABOVE}, {CARD_SIZE.x + 48, below - PANEL_POSITION.y + BOARD_ABOVE + 88});
    std::string reroll =
        fill_text(_manager.translate("Reroll ({used}/{most})"), "{used}", std::to_string(panel.rerolls));
    _reroll->set_text(fill_text(std::move(reroll), "{most}", std::to_string(panel.max_rerolls)));
    // The count is of rerolls already used, so the button goes dead when it reaches the limit; a
    // limit of 0 disables it from the start.
    _reroll->set_disabled(panel.rerolls >= panel.max_rerolls);
    _reroll->set_rect({PANEL_POSITION.x, below}, {300, 64});
    // Right-aligned with the cards: 1000 + 820 - 200 puts it at 1620.
    _hide->set_rect({PANEL_POSITION.x + CARD_SIZE.x - 200, below}, {200, 64});
}

void LevelUpRewardsView::choose_target(int index) {
    // An index outside the last shown panel is ignored and leaves the offer as it is.
    if (index < 0 || static_cast<size_t>(index) >= _panel.cards.size()) return;
    _offer->set_visible(false);
    _hide->set_visible(false);
    _reroll->set_visible(false);
    const auto& card = _panel.cards[static_cast<size_t>(index)];
    ChoiceCard::Look look;
    look.rarity = card.rarity;
    look.icon = std::string(LevelupRewardCategory::ICONS[static_cast<size_t>(card.category)]);
    look.description = card.description;
    // The holder stands at the panel's position, so the card appears in the first card's place,
    // without the slide because enter is not called.
    _chosen = _holder->add_child(std::make_unique<ChoiceCard>(_kit, _manager, look, CARD_SIZE));
    _chosen->set_clickable(false);
    // The card must let the pointer through and take no focus, as the next pick is made on the
    // squad grid.
    _chosen->set_mouse_filter(MouseFilter::IGNORE);
    _chosen->set_focus_mode(FocusMode::NONE);
}

void LevelUpRewardsView::set_offer_hidden(bool hidden) {
    _offer->set_visible(!hidden);
    _reroll->set_visible(!hidden);
    // The caption names what the next press does. The cards are kept while hidden, so showing them
    // again needs no rebuild.
    _hide->set_text(hidden ? _manager.translate("Show") : _manager.translate("Hide"));
}

void LevelUpRewardsView::process(double delta) {
    (void)delta;
    // Set on every frame from _chosen, so the line goes away by itself once show clears the chosen
    // card.
    _line->set_visible(_chosen != nullptr);
    _shadow->set_visible(_chosen != nullptr);
    if (!_chosen) return;
    // The line starts at the middle of the card's width, 20 below its top: (1410, 180).
    const engine::Vector2 start = _holder->position() + engine::Vector2{CARD_SIZE.x / 2, 20};
    const engine::Vector2 end = _pointer + engine::Vector2{24, 32};
    // The bend grows with the distance: for an end 1000 to the left and 500 below, the curve sets
    // out by (-600, 100), mostly sideways.
    const engine::Vector2 out = (end - start) * engine::Vector2{0.6f, 0.2f};
    const engine::Vector2 in{64, 64};
    std::vector<engine::Vector2> points;
    std::vector<engine::Vector2> shadow;
    // Both ends are included, so 25 points make 24 segments.
    for (int i = 0; i <= 24; ++i) {
        const float t = static_cast<float>(i) / 24.0f;
        points.push_back(bezier(start, out, in, end, t));
        // With no outward pull the shadow takes a straighter path than the line, besides lying (6,
        // 8) away from it.
        shadow.push_back(bezier(start, {0, 0}, in, end, t) + engine::Vector2{6, 8});
    }
    _line->set_points(std::move(points));
    _shadow->set_points(std::move(shadow));
}

}  // namespace game
