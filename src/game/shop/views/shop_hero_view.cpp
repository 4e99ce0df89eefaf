/*
 * Extends the battle figure with shop looks and with movement over the screen. Placing, walking
 * and gliding share one tween, one stored callback and one resting place, so starting any of them
 * ends the previous movement, and _rest is the destination from the moment a move begins. Dragged
 * and frozen are kept as flags from which one tint is worked out. The glow and the discount
 * sparkle pulse on a common clock that process() advances.
 */
#include "game/shop/views/shop_hero_view.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "game/shop/views/discount_sparkle.h"

namespace game {

namespace {
constexpr engine::Color FROZEN_OFFER_TINT{0.55f, 0.8f, 1.0f};
constexpr engine::Color DRAGGED_TINT{0.0f, 0.0f, 0.0f, 0.8f};
// The sheet's centre above the feet.
constexpr float SHEET_HALF = 16.0f * ShopHeroView::FIGURE_SCALE;
// Low enough that a benched offer's price stays under the freeze button above it.
constexpr float PRICE_Y = -CharacterVisuals::CELL / 2 - 32.0f;
}  // namespace

ShopHeroView::ShopHeroView(engine::SceneTree& tree, double speed, Services services)
    : CharacterVisuals(tree, speed, services) {
    set_name("hero");
    set_figure_scale(FIGURE_SCALE);
    set_underlines_changed_values(true);
    // The body leans around the feet: it hangs from a pivot there, in its old place among the children.
    engine::Node2D& figure = body();
    // The index is read before the pivot exists, and the pivot is moved there before the figure is
    // taken out. The pivot so inherits the figure's place among its siblings.
    const size_t index = static_cast<size_t>(figure.index_in_parent());
    _rotation_point = emplace_child<engine::Node2D>("rotation_point");
    move_child(_rotation_point, index);
    _rotation_point->set_position({0, FEET_Y});
    _rotation_point->add_child(remove_child(&figure));
    figure.set_position({0, -SHEET_HALF});
    // The glow stands behind the sprite, inside the mirrored body.
    _glow_sprite = figure.emplace_child<engine::Sprite>("glow");
    // First among the body's children, so that it is drawn before the others.
    figure.move_child(_glow_sprite, 0);
    if (services.texture) _glow_sprite->set_texture(services.texture("ui/grid/selection.png"));
    _glow_sprite->set_visible(false);

    _coin = emplace_child<engine::Sprite>("coin");
    if (services.texture) _coin->set_texture(services.texture("sprites/icons/counters/coins.png"));
    _coin->set_scale({3, 3});
    _coin->set_position({-22, PRICE_Y + 20});
    _coin->set_visible(false);
    _price = emplace_child<engine::Label>("", "price");
    if (services.theme) _price->set_theme(services.theme);
    _price->set_font_size(30);
    _price->set_display(true);
    _price->set_outline(4, engine::Color::black());
    _price->set_mouse_filter(engine::Control::MouseFilter::IGNORE);
    _price->set_rect({-4, PRICE_Y}, {60, 40});
    _price->set_visible(false);
    _discount = emplace_child<engine::Sprite>("discount_particles");
    if (services.texture) _discount->set_texture(services.texture(std::string(DISCOUNT_SPARKLE)));
    _discount->set_scale({3, 3});
    _discount->set_position({CharacterVisuals::CELL / 2 - 20, PRICE_Y + 20});
    _discount->set_visible(false);
}

// The discount is read from the hero during this call, so the hero has to be set first. A negative
// price hides label, coin and sparkle and leaves the old text in place; a price of 0 is still
// shown.
void ShopHeroView::set_price(int coins, bool affordable) {
    _price->set_visible(coins >= 0);
    _coin->set_visible(coins >= 0);
    // Only offers are priced; a hero on the grid keeps no discount to show.
    _discount->set_visible(coins >= 0 && !_dragged && _hero && _hero->discount > 0);
    if (coins < 0) return;
    _price->set_text(std::to_string(coins));
    _price->set_font_color(affordable ? engine::Color::white() : engine::Color(0.831f, 0.118f, 0.235f));
}

void ShopHeroView::set_hero(std::shared_ptr<Character> hero) {
    _hero = std::move(hero);
    refresh();
}

void ShopHeroView::refresh() {
    if (!_hero || !_hero->data) return;
    // The shop's heroes are out of battle: their lasting values are the ones shown.
    init_from_character(*_hero, true, Character::AUTO);
    // The tint is put back after the figure has been set up again from the hero.
    _apply_tint();
}

engine::Vector2 ShopHeroView::_home() const {
    // A walking figure is where its walk has taken it.
    return is_walking() ? position() : _rest;
}

// Stops a running move and drops its callback without calling it, unlike finish_walk().
void ShopHeroView::place_at(engine::Vector2 point) {
    if (_walk) _walk->kill();
    _walk_done = nullptr;
    _rest = point;
    _placed = true;
    set_position(point);
}

// A sheet without the wanted animation falls back to idle; with neither, the sprite is left as it
// was.
void ShopHeroView::_play(const char* animation) {
    engine::AnimatedSprite& figure = sprite();
    if (figure.has_animation(animation))
        figure.play(animation);
    else if (figure.has_animation("idle"))
        figure.play("idle");
}

// A replaced move's callback is overwritten and not called. With no points the figure walks to
// where it already stands, so done still comes through the tween.
void ShopHeroView::walk(std::vector<engine::Vector2> points, double seconds_per_cell, std::function<void()> done) {
    if (_walk) _walk->kill();
    _walk_done = std::move(done);
    if (points.empty()) points.push_back(position());
    _rest = points.back();
    _placed = true;
    _walk = create_tween();
    engine::Vector2 from = position();
    for (const engine::Vector2& to : points) {
        const float distance = std::hypot(to.x - from.x, to.y - from.y);
        // A cell counts as 192 units: at 0.22 seconds per cell, a leg of 96 takes 0.11 seconds.
        // The lower bound keeps a leg of no length from getting a duration of zero.
        const double seconds = std::max(0.01, seconds_per_cell * distance / 192.0);
        _walk->property<engine::Vector2>([this] { return position(); },
                                         [this](const engine::Vector2& p) { set_position(p); }, to, seconds);
        from = to;
    }
    _walk->callback([this] {
        _play("idle");
        // Moved into a local first, so that a callback which starts another walk can store its own
        // without destroying the function being run.
        if (auto finished = std::move(_walk_done)) finished();
    });
    _play("run");
}

// Unlike walk(), the time doesn't depend on the distance, and the sprite's animation is left
// alone.
void ShopHeroView::glide_to(engine::Vector2 point, double seconds, std::function<void()> done) {
    if (_walk) _walk->kill();
    _walk_done = std::move(done);
    _rest = point;
    _placed = true;
    _walk = create_tween();
    _walk->set_transition(engine::Easing::Transition::QUAD).set_ease(engine::Easing::Mode::OUT);
    _walk->property<engine::Vector2>([this] { return position(); },
                                     [this](const engine::Vector2& p) { set_position(p); }, point, seconds);
    _walk->callback([this] {
        if (auto finished = std::move(_walk_done)) finished();
    });
}

// Does nothing unless a move is running; a glide counts as one too and also ends in the idle
// animation.
void ShopHeroView::finish_walk() {
    if (!is_walking()) return;
    _walk->kill();
    set_position(_rest);
    _play("idle");
    if (auto finished = std::move(_walk_done)) finished();
}

void ShopHeroView::set_dragged(bool dragged) {
    _dragged = dragged;
    _apply_tint();
}

void ShopHeroView::set_frozen(bool frozen) {
    _frozen = frozen;
    _apply_tint();
}

// Dragged wins over frozen: a frozen offer goes dark while dragged and gets its frosty tint back
// afterwards.
void ShopHeroView::_apply_tint() {
    sprite().set_modulate(_dragged ? DRAGGED_TINT : (_frozen ? FROZEN_OFFER_TINT : engine::Color::white()));
}

// The flag is kept even when there is no texture to show, so has_glow() also answers without
// pictures. Each call restarts the pulse.
void ShopHeroView::set_glow(bool glow) {
    _glow = glow;
    _glow_sprite->set_visible(glow && _glow_sprite->texture() != nullptr);
    _glow_time = 0.0;
}

void ShopHeroView::set_preview_mode(bool preview) {
    if (preview) set_price(-1, true);
    interface_node().set_visible(!preview);
    if (preview) {
        // A preview holds still on its first idle frame.
        sprite().stop();
        sprite().set_frame(0);
    }
}

void ShopHeroView::face_left(bool left) {
    sprite().set_flip_h(left);
}

void ShopHeroView::process(double delta) {
    CharacterVisuals::process(delta);
    if (_glow || _discount->visible()) _glow_time += delta;
    if (_discount->visible()) _discount->set_modulate(engine::Color(1, 1, 0.6f, discount_pulse(_glow_time)));
    if (_glow) {
        // Swings between 0.2 and 1.0, about once every 1.26 seconds.
        const float pulse = 0.6f + 0.4f * static_cast<float>(std::sin(_glow_time * 5.0));
        _glow_sprite->set_modulate(engine::Color(1.0f, 0.95f, 0.3f, pulse));
    }
}

}  // namespace game
