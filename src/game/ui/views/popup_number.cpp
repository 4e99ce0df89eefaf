#include "game/ui/views/popup_number.h"

#include <algorithm>

#include "engine/core/tween.h"
#include "engine/media/sprite.h"
#include "engine/media/ui/label.h"

namespace game {

PopupNumber::PopupNumber(engine::SceneTree& tree, std::shared_ptr<engine::Theme> theme)
    : engine::Node2D("PopupNumber"), _tree(tree), _theme(std::move(theme)) {}

void PopupNumber::spawn(const Look& look, float drift) {
    _text = look.text;
    _color = look.color;
    const double s = std::clamp(look.speed, 1.0, 5.0);
    const double life = LIFE_SECONDS / s;
    set_position(look.start_position);
    set_scale(look.popup_scale);
    set_z_index(50);
    float icon_width = 0;
    if (look.texture) {
        auto* icon = emplace_child<engine::Sprite>("icon");
        icon->set_texture(look.texture);
        icon->set_scale({3, 3});
        icon_width = static_cast<float>(look.texture->width()) * 3 + 4;
        icon->set_position({-icon_width / 2 - 20, 0});
    }
    if (_theme && _theme->fonts) {
        auto* label = emplace_child<engine::Label>(look.text, "text");
        label->set_theme(_theme);
        label->set_font_size(FONT_SIZE);
        label->set_display(true);
        label->set_outline(5, engine::Color::black());
        label->set_font_color(look.color);
        label->set_mouse_filter(engine::Control::MouseFilter::IGNORE);
        label->set_rect({icon_width / 2 - 40, -FONT_SIZE * 0.65f}, {120, FONT_SIZE * 1.4f});
    }
    const engine::Vector2 to = look.start_position + engine::Vector2{drift * look.spread, -look.height} * (1.0f / s);
    auto tween = _tree.create_tween();
    tween->bind_node(this);
    tween->set_parallel();
    tween->method<engine::Vector2>([this](const engine::Vector2& p) { set_position(p); }, look.start_position, to, life)
        .set_ease(engine::Easing::Mode::OUT);
    tween->method<float>(
             [this](const float& a) {
                 set_modulate({1, 1, 1, a});
             },
             1.0f, 0.0f, life * 0.35)
        .set_delay(life * 0.65);
    tween->chain().callback([this] { queue_free(); });
}

}  // namespace game
