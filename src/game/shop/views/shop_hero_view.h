#pragma once
// A hero's figure on the shop screen: the hero visual of the battle board
// (sprite, numbers, level icon, stacks, charges and every replay animation),
// plus the looks only the shop asks for: walking along a path, the dark tint
// while it is dragged, the frosty tint of a frozen offer, the glow of an offer
// that would level a squad hero, and an offer's price. Outside a replay it
// shows its hero's values; during one it shows what has been played so far.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"
#include "engine/core/vector2.h"
#include "engine/media/node_2d.h"
#include "engine/media/sprite.h"
#include "engine/media/ui/label.h"
#include "game/battle/views/character_visuals.h"
#include "game/data/character.h"

namespace game {

class ShopHeroView : public CharacterVisuals {
public:
    // The figure is drawn as on the battle board, so that both screens show one hero alike.
    static constexpr float FIGURE_SCALE = CharacterVisuals::FIGURE_SCALE;
    // Normal-speed time of one walked step of GRID_SPACING.
    static constexpr double WALK_SECONDS_PER_CELL = 0.22;

    // Without textures and frames the figure has no pictures (headless runs).
    ShopHeroView(engine::SceneTree& tree, double speed, Services services);

    // Shows the hero's values, sheet of its level and numbers.
    void set_hero(std::shared_ptr<Character> hero);
    const std::shared_ptr<Character>& hero() const { return _hero; }
    // Re-reads the shown values from the hero (not while a replay plays on the figure).
    void refresh();

    // Puts the figure at its place at once.
    void place_at(engine::Vector2 point);
    // Whether it was ever put somewhere, and the place it rests at.
    bool is_placed() const { return _placed; }
    engine::Vector2 rest() const { return _rest; }
    // Walks through the points in turn at `seconds_per_cell`; done at the last. A new walk replaces a running one.
    void walk(std::vector<engine::Vector2> points, double seconds_per_cell, std::function<void()> done = {});
    // Glides to a point in a fixed time (the bench move).
    void glide_to(engine::Vector2 point, double seconds, std::function<void()> done = {});
    bool is_walking() const { return _walk && _walk->is_valid(); }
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
    // The point the figure leans around while it is dragged (its feet).
    engine::Node2D& rotation_point() { return *_rotation_point; }

    void process(double delta) override;

protected:
    engine::Vector2 _home() const override;

private:
    void _apply_tint();
    void _play(const char* animation);

    std::shared_ptr<Character> _hero;
    engine::Node2D* _rotation_point = nullptr;
    engine::Sprite* _glow_sprite = nullptr;
    engine::Label* _price = nullptr;
    engine::Sprite* _coin = nullptr;
    std::shared_ptr<engine::Tween> _walk;
    std::function<void()> _walk_done;
    engine::Vector2 _rest{0, 0};
    bool _placed = false;
    bool _dragged = false;
    bool _frozen = false;
    bool _glow = false;
    double _glow_time = 0.0;
};

}  // namespace game
