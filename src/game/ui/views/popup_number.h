#pragma once
// A short rising number or word with an optional icon: it drifts up by
// `height` and sideways by up to `spread` either way, then fades and frees
// itself. Faster animation speeds shorten its life and its travel alike.

#include <limits>
#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/core/vector2.h"
#include "engine/media/node_2d.h"
#include "engine/media/texture.h"
#include "engine/media/ui/text_layout.h"
#include "engine/media/ui/theme.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace game {

class PopupNumber : public engine::Node2D {
public:
    static constexpr engine::Color RED{0.831f, 0.118f, 0.235f, 1.0f};
    static constexpr engine::Color BLUE{0.181f, 0.121f, 0.824f, 1.0f};
    static constexpr engine::Color GREEN{0.196f, 0.804f, 0.196f, 1.0f};
    static constexpr engine::Color DEFAULT{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color FIREBRICK{0.698f, 0.133f, 0.133f, 1.0f};
    // The life of a popup at normal speed.
    static constexpr double LIFE_SECONDS = 0.9;
    static constexpr int FONT_SIZE = 34;

    struct Look {
        std::string text = "placeholder";
        engine::Vector2 start_position;
        engine::Color color = DEFAULT;
        float height = 10.0f;
        float spread = 10.0f;
        std::shared_ptr<const engine::Texture> texture;
        engine::Vector2 popup_scale{1, 1};
        // The animation factor (1, 2 or 5); 1 for popups that keep their pace.
        double speed = 1.0;
        // Its drawn box keeps between these for its whole rise: it starts moved sideways as far as
        // needed, so that pop-ups kept to lanes apart never meet.
        float min_x = -std::numeric_limits<float>::infinity();
        float max_x = std::numeric_limits<float>::infinity();
        // It starts moved up clear of the pop-ups beside it under the same parent, so that numbers
        // shown at once (a hero hit twice in a row) never run into each other as they rise.
        bool keep_clear = false;
    };
    // The room kept between pop-ups that keep clear.
    static constexpr float CLEARANCE = 4.0f;

    PopupNumber(engine::SceneTree& tree, std::shared_ptr<engine::Theme> theme);

    // Starts rising at once; `drift` is the sideways share, -1 to 1 (from the cosmetic generator).
    void spawn(const Look& look, float drift);
    const std::string& text() const { return _text; }
    // What it draws (icon and text) where it stands now, in its parent's coordinates.
    engine::TextRect drawn_box() const;
    engine::Color color() const { return _color; }

private:
    // The drawn box at the node's origin, scaled.
    engine::TextRect _local_box() const;

    engine::SceneTree& _tree;
    std::shared_ptr<engine::Theme> _theme;
    std::string _text;
    engine::Color _color;
    engine::Sprite* _icon = nullptr;
    engine::Label* _label = nullptr;
    bool _spawned = false;
    // How far it may still drift sideways, either way.
    float _drift_room = 0;
};

}  // namespace game
