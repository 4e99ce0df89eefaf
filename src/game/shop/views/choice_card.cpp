#include "game/shop/views/choice_card.h"

#include <utility>

#include "engine/media/draw_context.h"
#include "game/shop/views/pixel_panel.h"
#include "game/ui/tooltip_manager.h"
#include "game/ui/views/control_animation.h"
#include "game/ui/views/screen_kit.h"
#include "game/ui/views/tooltip_label.h"

namespace game {

ChoiceCard::ChoiceCard(ScreenKit* kit, TooltipManager& manager, const Look& look, engine::Vector2 size)
    : engine::BaseButton("card") {
    set_focus_mode(FocusMode::ALL);
    set_size(size);
    if (kit) {
        _panel = kit->texture("ui/panels/" + std::string(Rarity::PANELS[static_cast<size_t>(look.rarity)]) + ".png");
        if (!look.icon.empty()) _icon = kit->texture(look.icon);
        _gem = kit->texture(std::string(Rarity::ICONS[static_cast<size_t>(look.rarity)]));
    }
    const float text_left = 120;
    if (!look.title.empty()) {
        auto* title = emplace_child<engine::Label>(manager.translate(look.title), "title");
        title->set_font_size(28);
        title->set_outline(3, engine::Color::black());
        title->set_mouse_filter(MouseFilter::IGNORE);
        title->set_rect({text_left, 12}, {size.x - text_left - 56, 40});
    }
    if (kit) {
        auto* text = add_child(std::make_unique<TooltipLabel>(manager, kit->tooltip_assets(),
                                                              manager.parse_tooltip(look.description), kit->theme()));
        text->set_mouse_filter(MouseFilter::IGNORE);
        // The card's width, not the widest tooltip's, wraps the text.
        text->set_custom_minimum_size({0, 0});
        text->set_wrap(true);
        const float top = look.title.empty() ? 20.0f : 56.0f;
        text->set_rect({text_left, top}, {size.x - text_left - 24, size.y - top - 12});
    }
}

void ChoiceCard::enter(double delay, double seconds) {
    AnimationComponent::Settings entrance =
        AnimationComponent::entrance(seconds, delay, engine::Easing::Transition::BACK, engine::Easing::Mode::OUT);
    // The card's pivot stays where its layout put it.
    entrance.centered = false;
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
    draw_focus(context);
}

}  // namespace game
