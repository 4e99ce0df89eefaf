#pragma once
// The menus' parallax background on screen: layers of pictures, each drawn
// at the offset the rules give it as the pointer moves. A watcher above
// everything else reports the pointer without taking any event.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/image.h"
#include "engine/media/texture.h"
#include "engine/media/ui/control.h"
#include "game/menu_logic/parallax_background.h"

namespace game {

class ParallaxBackgroundView : public engine::Control {
public:
    struct Piece {
        std::shared_ptr<const engine::Texture> texture;
        engine::RectI region;  // empty: all of it
        engine::Vector2 position;
        engine::Vector2 size;
        engine::Color tint = engine::Color::white();
        bool flip_h = false;
    };
    struct Layer {
        engine::Vector2 motion_scale;
        std::vector<Piece> pieces;
    };

    explicit ParallaxBackgroundView(std::vector<Layer> layers);

    const ParallaxBackground& rules() const { return _rules; }
    void pointer_moved(engine::Vector2 screen_position) { _rules.mouse_moved(screen_position); }

    // Sees every pointer movement over `host` first and passes it on untouched.
    class PointerWatcher : public engine::Control {
    public:
        explicit PointerWatcher(std::function<void(engine::Vector2)> moved);

    protected:
        void on_input(engine::RoutedEvent& event) override;

    private:
        std::function<void(engine::Vector2)> _moved;
    };

protected:
    void draw(engine::DrawContext& context) override;

private:
    std::vector<Layer> _layers;
    ParallaxBackground _rules;
};

}  // namespace game
