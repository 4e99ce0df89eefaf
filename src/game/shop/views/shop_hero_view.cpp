#include "game/shop/views/shop_hero_view.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "game/run/views/screen_kit.h"

namespace game {

namespace {
constexpr engine::Color ATTACK_COLOR{1.0f, 0.78f, 0.25f};
constexpr engine::Color HEALTH_COLOR{1.0f, 0.35f, 0.35f};
constexpr engine::Color FROZEN_TINT{0.55f, 0.8f, 1.0f};
constexpr engine::Color DRAGGED_TINT{0.0f, 0.0f, 0.0f, 0.8f};
// The numbers stand under the figure's feet, left attack and right health.
constexpr float NUMBER_Y = 70.0f;
constexpr float NUMBER_X = 44.0f;
constexpr float NUMBER_WIDTH = 60.0f;

engine::Label* number(engine::Node2D& parent, float x, engine::Color color) {
    auto* label = parent.emplace_child<engine::Label>("", "number");
    label->set_font_size(34);
    label->set_font_color(color);
    label->set_outline(4, engine::Color::black());
    label->set_align(engine::TextLayout::Align::CENTER);
    label->set_mouse_filter(engine::Control::MouseFilter::IGNORE);
    label->set_rect({x - NUMBER_WIDTH / 2, NUMBER_Y}, {NUMBER_WIDTH, 40});
    return label;
}
}  // namespace

ShopHeroView::ShopHeroView(ScreenKit* kit) : engine::Node2D("hero"), _kit(kit) {
    _rotation_point = emplace_child<engine::Node2D>("rotation_point");
    // The figure turns around its feet.
    _rotation_point->set_position({0, 80});
    auto* body = _rotation_point->emplace_child<engine::Node2D>("body");
    body->set_position({0, -80});
    _glow_sprite = body->emplace_child<engine::Sprite>("glow");
    if (_kit) _glow_sprite->set_texture(_kit->texture("ui/grid/selection.png"));
    _glow_sprite->set_scale({SCALE, SCALE});
    _glow_sprite->set_visible(false);
    _sprite = body->emplace_child<engine::AnimatedSprite>("sprite");
    _sprite->set_scale({SCALE, SCALE});
    _badge = emplace_child<engine::Sprite>("level");
    _badge->set_scale({4, 4});
    _badge->set_position({0, NUMBER_Y + 20});
    _attack = number(*this, -NUMBER_X, ATTACK_COLOR);
    _health = number(*this, NUMBER_X, HEALTH_COLOR);
    _coin = emplace_child<engine::Sprite>("coin");
    if (_kit) _coin->set_texture(_kit->texture("sprites/icons/counters/coins.png"));
    _coin->set_scale({3, 3});
    _coin->set_position({-22, -92});
    _coin->set_visible(false);
    _price = emplace_child<engine::Label>("", "price");
    _price->set_font_size(30);
    _price->set_outline(4, engine::Color::black());
    _price->set_mouse_filter(engine::Control::MouseFilter::IGNORE);
    _price->set_rect({-4, -112}, {60, 40});
    _price->set_visible(false);
}

void ShopHeroView::set_price(int coins, bool affordable) {
    _price->set_visible(coins >= 0);
    _coin->set_visible(coins >= 0);
    if (coins < 0) return;
    _price->set_text(std::to_string(coins));
    _price->set_font_color(affordable ? engine::Color::white() : engine::Color(0.831f, 0.118f, 0.235f));
}

void ShopHeroView::set_hero(std::shared_ptr<Character> hero) {
    _hero = std::move(hero);
    _shown_level = 0;
    refresh();
}

void ShopHeroView::refresh() {
    if (!_hero || !_hero->data) return;
    // A damaged save can hold experience outside the badges' range.
    const int experience = std::clamp(_hero->get_experience(), 0, Character::MAX_EXPERIENCE);
    const int level = CharacterData::get_level(experience);
    if (_kit && level != _shown_level) {
        _sprite->set_sprite_frames(_kit->hero_frames(*_hero->data, level));
        _play("idle");
    }
    _shown_level = level;
    if (_kit) _badge->set_texture(_kit->texture("sprites/icons/levels/exp_" + std::to_string(experience) + ".png"));
    _attack->set_text(std::to_string(_hero->get_attack()));
    _health->set_text(std::to_string(_hero->get_health()));
}

void ShopHeroView::_play(const char* animation) {
    if (_sprite->has_animation(animation))
        _sprite->play(animation);
    else if (_sprite->has_animation("idle"))
        _sprite->play("idle");
}

void ShopHeroView::walk(std::vector<engine::Vector2> points, double seconds_per_cell, std::function<void()> done) {
    if (_tween) _tween->kill();
    _walk_done = std::move(done);
    if (points.empty()) points.push_back(position());
    _walk_end = points.back();
    _tween = create_tween();
    engine::Vector2 from = position();
    for (const engine::Vector2& to : points) {
        const float distance = std::hypot(to.x - from.x, to.y - from.y);
        const double seconds = std::max(0.01, seconds_per_cell * distance / 192.0);
        _tween->property<engine::Vector2>([this] { return position(); },
                                          [this](const engine::Vector2& p) { set_position(p); }, to, seconds);
        from = to;
    }
    _tween->callback([this] {
        _play("idle");
        if (auto done = std::move(_walk_done)) done();
    });
    _play("run");
}

void ShopHeroView::glide_to(engine::Vector2 point, double seconds, std::function<void()> done) {
    if (_tween) _tween->kill();
    _walk_done = std::move(done);
    _walk_end = point;
    _tween = create_tween();
    _tween->set_transition(engine::Easing::Transition::QUAD).set_ease(engine::Easing::Mode::OUT);
    _tween->property<engine::Vector2>([this] { return position(); },
                                      [this](const engine::Vector2& p) { set_position(p); }, point, seconds);
    _tween->callback([this] {
        if (auto done = std::move(_walk_done)) done();
    });
}

void ShopHeroView::finish_walk() {
    if (!is_walking()) return;
    _tween->kill();
    set_position(_walk_end);
    _play("idle");
    if (auto done = std::move(_walk_done)) done();
}

void ShopHeroView::set_dragged(bool dragged) {
    _dragged = dragged;
    _apply_tint();
}

void ShopHeroView::set_frozen(bool frozen) {
    _frozen = frozen;
    _apply_tint();
}

void ShopHeroView::_apply_tint() {
    _sprite->set_modulate(_dragged ? DRAGGED_TINT : (_frozen ? FROZEN_TINT : engine::Color::white()));
}

void ShopHeroView::set_glow(bool glow) {
    _glow = glow;
    _glow_sprite->set_visible(glow);
    _glow_time = 0.0;
}

void ShopHeroView::set_preview_mode(bool preview) {
    if (preview) set_price(-1, true);
    _attack->set_visible(!preview);
    _health->set_visible(!preview);
    _badge->set_visible(!preview);
    if (preview) {
        // A preview holds still on its first idle frame.
        _sprite->stop();
        _sprite->set_frame(0);
    }
}

void ShopHeroView::face_left(bool left) {
    _left = left;
    _sprite->set_flip_h(left);
}

void ShopHeroView::process(double delta) {
    if (_glow) {
        _glow_time += delta;
        const float pulse = 0.6f + 0.4f * static_cast<float>(std::sin(_glow_time * 5.0));
        _glow_sprite->set_modulate(engine::Color(1.0f, 0.95f, 0.3f, pulse));
    }
}

}  // namespace game
