/*
 * Shows a short text, with an optional icon, that rises, fades and then frees itself. Spawning
 * builds the icon and label, measures them together, moves the start into the allowed lane and, if
 * asked, above pop-ups already there, and only then starts the tween. Later pop-ups under the same
 * parent read this one's drawn box and drift room to stay clear of it.
 */
#include "game/ui/views/popup_number.h"

#include <algorithm>
#include <cmath>

#include "engine/core/tween.h"
#include "engine/media/sprite.h"
#include "engine/media/ui/label.h"

namespace game {

PopupNumber::PopupNumber(engine::SceneTree& tree, std::shared_ptr<engine::Theme> theme)
    : engine::Node2D("PopupNumber"), _tree(tree), _theme(std::move(theme)) {}

void PopupNumber::spawn(const Look& look, float drift) {
    _text = look.text;
    _color = look.color;
    // Speed divides the life, the rise and the drift alike: at 2 the pop-up travels half as far in
    // half the time, so its pace stays the same. Values below 1 count as 1.
    const double s = std::clamp(look.speed, 1.0, 5.0);
    const double life = LIFE_SECONDS / s;
    set_position(look.start_position);
    set_scale(look.popup_scale);
    set_z_index(50);
    float icon_width = 0;
    if (look.texture) {
        _icon = emplace_child<engine::Sprite>("icon");
        _icon->set_texture(look.texture);
        _icon->set_scale({3, 3});
        // A texture 16 wide gives 16 * 3 + 4 = 52, which puts the icon's centre at -46 and the
        // label's left edge at -14.
        icon_width = static_cast<float>(look.texture->width()) * 3 + 4;
        _icon->set_position({-icon_width / 2 - 20, 0});
    }
    if (_theme && _theme->fonts) {
        _label = emplace_child<engine::Label>(look.text, "text");
        _label->set_theme(_theme);
        _label->set_font_size(FONT_SIZE);
        _label->set_display(true);
        _label->set_outline(5, engine::Color::black());
        _label->set_font_color(look.color);
        _label->set_mouse_filter(engine::Control::MouseFilter::IGNORE);
        _label->set_rect({icon_width / 2 - 40, -FONT_SIZE * 0.65f}, {120, FONT_SIZE * 1.4f});
    }
    engine::Vector2 start = look.start_position;
    const float sideways = drift * look.spread / static_cast<float>(s);
    // Measured only now because it needs the scale, icon and label set above.
    const engine::TextRect box = _local_box();
    // The whole rise's sweep, kept to the lane (by its lower bound where the lane is too narrow).
    const float left = box.position.x + std::min(sideways, 0.0f);
    const float right = box.position.x + box.size.x + std::max(sideways, 0.0f);
    if (start.x + right > look.max_x) start.x = look.max_x - right;
    if (start.x + left < look.min_x) start.x = look.min_x - left;
    if (look.keep_clear && parent()) {
        // Above the others: all rise alike and slow down, so an earlier one is left behind below.
        for (size_t round = 0; round < parent()->child_count(); ++round) {
            bool moved = false;
            for (size_t i = 0; i < parent()->child_count(); ++i) {
                const auto* other = dynamic_cast<const PopupNumber*>(parent()->child(i));
                if (!other || other == this || !other->_spawned || other->is_queued_for_deletion()) continue;
                const engine::TextRect o = other->drawn_box();
                // The other may sit anywhere along its drift, so its box is widened by that room
                // on both sides.
                const bool across = start.x + left < o.position.x + o.size.x + other->_drift_room + CLEARANCE &&
                                    o.position.x - other->_drift_room - CLEARANCE < start.x + right;
                const bool along = start.y + box.position.y < o.position.y + o.size.y + CLEARANCE &&
                                   o.position.y - CLEARANCE < start.y + box.position.y + box.size.y;
                if (across && along) {
                    // Puts this box's bottom edge CLEARANCE above the other's top; `start` is the
                    // node's origin, hence the box's offset and height are taken off.
                    start.y = o.position.y - CLEARANCE - box.position.y - box.size.y;
                    moved = true;
                }
            }
            if (!moved) break;
        }
    }
    set_position(start);
    _spawned = true;
    _drift_room = std::abs(sideways);
    const engine::Vector2 to = start + engine::Vector2{sideways, -look.height / static_cast<float>(s)};
    auto tween = _tree.create_tween();
    // The steps below capture `this`, so the tween is tied to the node's life.
    tween->bind_node(this);
    tween->set_parallel();
    tween->method<engine::Vector2>([this](const engine::Vector2& p) { set_position(p); }, start, to, life)
        .set_ease(engine::Easing::Mode::OUT);
    // The fade waits for 65% of the life and takes the other 35%, so it ends together with the
    // rise.
    tween->method<float>(
             [this](const float& a) {
                 set_modulate({1, 1, 1, a});
             },
             1.0f, 0.0f, life * 0.35)
        .set_delay(life * 0.65);
    // Chained, so it waits for both parallel steps before freeing the node.
    tween->chain().callback([this] { queue_free(); });
}

// The box around icon and label relative to the node's position, with its scale applied. `any`
// lets the first rectangle replace the starting zeros, which would otherwise stretch the box to
// the origin. With neither part the box is empty.
engine::TextRect PopupNumber::_local_box() const {
    float left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    auto add = [&](engine::Vector2 a, engine::Vector2 b) {
        left = any ? std::min(left, a.x) : a.x;
        top = any ? std::min(top, a.y) : a.y;
        right = any ? std::max(right, b.x) : b.x;
        bottom = any ? std::max(bottom, b.y) : b.y;
        any = true;
    };
    if (_icon) {
        // The x scale serves both axes because spawn scales the icon evenly.
        const engine::Vector2 half = _icon->size() * _icon->scale().x / 2;
        add(_icon->position() - half, _icon->position() + half);
    }
    if (_label) {
        const engine::Vector2 at = _label->position() + _label->text_origin();
        add(at, at + _label->measure(0));
    }
    const engine::Vector2 s = scale();
    return {{left * s.x, top * s.y}, {(right - left) * s.x, (bottom - top) * s.y}};
}

// Uses the current position, so during the rise it gives where the pop-up is now, not where it
// started.
engine::TextRect PopupNumber::drawn_box() const {
    engine::TextRect box = _local_box();
    box.position = box.position + position();
    return box;
}

}  // namespace game
