/*
 * Builds one choice card in two halves that share their geometry: the constructor lays out the
 * child labels from a Look, and draw paints the panel, icon, gem and boxes that belong around
 * them. The tag boxes read their place back from the labels, but the cost box computes its corner
 * in both halves, so a change to one must be made in the other. Presses reach the owner through
 * the chosen signal.
 */
#include "game/shop/views/choice_card.h"

#include <utility>

#include "engine/media/draw_context.h"
#include "game/shop/views/pixel_panel.h"
#include "game/ui/tooltip_manager.h"
#include "game/ui/views/control_animation.h"
#include "game/ui/views/screen_kit.h"
#include "game/ui/views/tooltip_label.h"

namespace game {

namespace {
constexpr float TAG_HEIGHT = 30;
constexpr float TAG_WIDTH = 170;
constexpr engine::Vector2 COST_SIZE{84, 36};
const engine::Color TAG_FILL(0.08f, 0.07f, 0.12f, 0.85f);
const engine::Color TAG_EDGE(0.85f, 0.72f, 0.38f);
}  // namespace

ChoiceCard::ChoiceCard(ScreenKit* kit, TooltipManager& manager, const Look& look, engine::Vector2 size)
    : engine::BaseButton("card") {
    set_focus_mode(FocusMode::ALL);
    set_size(size);
    // Without a kit the textures stay null and no description is added; draw then falls back to a
    // flat rectangle and skips the missing pictures.
    if (kit) {
        // The rarity indexes PANELS here and ICONS below, so it must be a value that both tables
        // cover.
        _panel = kit->texture("ui/panels/" + std::string(Rarity::PANELS[static_cast<size_t>(look.rarity)]) + ".png");
        if (!look.icon.empty()) _icon = kit->texture(look.icon);
        _gem = kit->texture(std::string(Rarity::ICONS[static_cast<size_t>(look.rarity)]));
        if (look.cost > 0) _coin = kit->texture("sprites/icons/counters/coins.png");
    }
    const float text_left = 120;
    const bool costs = look.cost > 0;
    if (!look.title.empty()) {
        auto* title = emplace_child<engine::Label>(manager.translate(look.title), "title");
        title->set_font_size(28);
        title->set_display(true);
        title->set_outline(3, engine::Color::black());
        title->set_mouse_filter(MouseFilter::IGNORE);
        // Keeps the title clear of the gem and, when there is one, the cost box: a card 820 wide
        // leaves 644 for it, or 552 with a cost.
        title->set_rect({text_left, 12}, {size.x - text_left - 56 - (costs ? COST_SIZE.x + 8 : 0.0f), 40});
    }
    if (costs) {
        // Right of the coin, inside the box drawn beside the gem.
        _cost = emplace_child<engine::Label>(std::to_string(look.cost), "cost");
        _cost->set_font_size(24);
        _cost->set_display(true);
        _cost->set_outline(3, engine::Color::black());
        _cost->set_mouse_filter(MouseFilter::IGNORE);
        _cost->set_vertical_center(true);
        // On a card 820 wide the box spans 676 to 760 and the coin ends at 710, so the number gets
        // 714 to 756.
        _cost->set_rect({size.x - 60 - COST_SIZE.x + 38, 12}, {COST_SIZE.x - 42, COST_SIZE.y});
    }
    for (size_t i = 0; i < look.tags.size(); ++i) {
        auto* tag = emplace_child<engine::Label>(manager.translate(look.tags[i]), "tag");
        tag->set_font_size(18);
        tag->set_font_color(TAG_EDGE);
        tag->set_outline(2, engine::Color::black());
        tag->set_align(engine::TextLayout::Align::CENTER);
        tag->set_vertical_center(true);
        tag->set_mouse_filter(MouseFilter::IGNORE);
        // Tags run left to right from the text's edge, 178 apart: 120, 298, 476. Nothing wraps
        // them, so their number must suit the card's width.
        tag->set_rect({text_left + static_cast<float>(i) * (TAG_WIDTH + 8), size.y - TAG_HEIGHT - 14},
                      {TAG_WIDTH, TAG_HEIGHT});
        _tags.push_back(tag);
    }
    if (kit) {
        auto* text = add_child(std::make_unique<TooltipLabel>(manager, kit->tooltip_assets(),
                                                              manager.parse_tooltip(look.description), kit->theme()));
        text->set_mouse_filter(MouseFilter::IGNORE);
        // The card's width, not the widest tooltip's, wraps the text.
        text->set_custom_minimum_size({0, 0});
        text->set_wrap(true);
        const float top = look.title.empty() ? 20.0f : 56.0f;
        const float bottom = look.tags.empty() ? 12.0f : TAG_HEIGHT + 20;
        // The text takes what the title and tags leave: of a height of 150, 118 with neither and
        // 44 with both.
        text->set_rect({text_left, top}, {size.x - text_left - 24, size.y - top - bottom});
    }
}

void ChoiceCard::enter(double delay, double seconds) {
    AnimationComponent::Settings entrance =
        AnimationComponent::entrance(seconds, delay, engine::Easing::Transition::BACK, engine::Easing::Mode::OUT);
    // The card's pivot stays where its layout put it.
    entrance.centered = false;
    // The card starts shifted right and fully transparent, and both settle together.
    entrance.enter.position = {SLIDE_DISTANCE, 0};
    entrance.enter.modulate = engine::Color::white().with_alpha(0.0f);
    add_animation(*this, entrance);
}

void ChoiceCard::on_pressed() {
    if (_clickable) chosen.emit();
}

void ChoiceCard::draw(engine::DrawContext& context) {
    const engine::Vector2 s = size();
    const bool lit = _clickable && is_hovered();
    const engine::Color tint = lit ? engine::Color(1.15f, 1.15f, 1.15f) : engine::Color::white();
    if (_panel)
        draw_pixel_panel(context, *_panel, {0, 0}, s, 6, 4.0f, tint);
    else
        context.draw_rect({0, 0}, s, engine::Color(0.2f, 0.2f, 0.26f));
    if (_icon) context.draw_texture(*_icon, {}, {24, (s.y - 72) / 2}, {72, 72});
    if (_gem) context.draw_texture(*_gem, {}, {s.x - 52, 12}, {36, 36});
    for (const engine::Label* tag : _tags) {
        const engine::Vector2 at = tag->position();
        // The border is a full box in the edge colour with a fill inset by 2 on each side; the
        // fill is slightly transparent, so it takes on a little of that colour.
        context.draw_rect(at, tag->size(), TAG_EDGE);
        context.draw_rect(at + engine::Vector2{2, 2}, tag->size() - engine::Vector2{4, 4}, TAG_FILL);
    }
    if (_cost) {
        // The same corner the constructor used to place the cost label.
        const engine::Vector2 at{s.x - 60 - COST_SIZE.x, 12};
        context.draw_rect(at, COST_SIZE, engine::Color(0.9f, 0.75f, 0.3f));
        context.draw_rect(at + engine::Vector2{2, 2}, COST_SIZE - engine::Vector2{4, 4}, TAG_FILL);
        if (_coin) context.draw_texture(*_coin, {}, at + engine::Vector2{6, 4}, {28, 28});
    }
    draw_focus(context);
}

}  // namespace game
