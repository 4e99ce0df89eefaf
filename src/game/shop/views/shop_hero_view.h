#pragma once
// A hero's figure on the shop screen: its idle sprite at six times scale,
// its attack and health under it, its level badge, and the looks the shop
// asks for: walking along a path, the dark tint while it is dragged, the
// frosty tint of a frozen offer, and the glow of an offer that would level a
// squad hero. It shows a hero; it decides nothing.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/tween.h"
#include "engine/core/vector2.h"
#include "engine/media/animated_sprite.h"
#include "engine/media/node_2d.h"
#include "engine/media/sprite.h"
#include "engine/media/ui/label.h"
#include "game/data/character.h"

namespace game {

class ScreenKit;

class ShopHeroView : public engine::Node2D {
public:
    static constexpr float SCALE = 6.0f;
    // Normal-speed time of one walked step of GRID_SPACING.
    static constexpr double WALK_SECONDS_PER_CELL = 0.22;

    // Without a kit the figure has no pictures (headless runs).
    explicit ShopHeroView(ScreenKit* kit);

    // Shows the hero's sheet of its level, its numbers and its badge.
    void set_hero(std::shared_ptr<Character> hero);
    const std::shared_ptr<Character>& hero() const { return _hero; }
    // Re-reads the numbers and the level from the hero.
    void refresh();

    // Walks through the points in turn at `seconds_per_cell`; done at the last. A new walk replaces a running one.
    void walk(std::vector<engine::Vector2> points, double seconds_per_cell, std::function<void()> done = {});
    // Glides to a point in a fixed time (the bench move).
    void glide_to(engine::Vector2 point, double seconds, std::function<void()> done = {});
    bool is_walking() const { return _tween && _tween->is_valid(); }
    // Ends a running walk at once at its last point (its done is called).
    void finish_walk();

    // The figure left behind while its hero is dragged is dark.
    void set_dragged(bool dragged);
    bool is_dragged() const { return _dragged; }
    void set_frozen(bool frozen);
    bool is_frozen() const { return _frozen; }
    void set_glow(bool glow);
    bool has_glow() const { return _glow; }
    // An offer's price above its head, red when the coins fall short; below 0 shows none.
    void set_price(int coins, bool affordable);
    // A preview follows the pointer and shows no numbers.
    void set_preview_mode(bool preview);

    // Turns toward the left (offers face the squad) or the right (the squad faces the battle).
    void face_left(bool left);
    engine::AnimatedSprite& sprite() { return *_sprite; }
    // The point the figure leans around while it is dragged (its feet).
    engine::Node2D& rotation_point() { return *_rotation_point; }

    void process(double delta) override;

private:
    void _apply_tint();
    void _play(const char* animation);

    ScreenKit* _kit;
    std::shared_ptr<Character> _hero;
    engine::Node2D* _rotation_point = nullptr;
    engine::Sprite* _glow_sprite = nullptr;
    engine::AnimatedSprite* _sprite = nullptr;
    engine::Sprite* _badge = nullptr;
    engine::Label* _attack = nullptr;
    engine::Label* _health = nullptr;
    engine::Label* _price = nullptr;
    engine::Sprite* _coin = nullptr;
    std::shared_ptr<engine::Tween> _tween;
    std::function<void()> _walk_done;
    engine::Vector2 _walk_end;
    bool _dragged = false;
    bool _frozen = false;
    bool _glow = false;
    bool _left = false;
    double _glow_time = 0.0;
    int _shown_level = 0;
};

}  // namespace game
