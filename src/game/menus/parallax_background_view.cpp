/*
 * Draws stacked layers of pictures, each shifted by the offset the rules give for its index at the
 * moment of drawing. Layer i here and scale i in the rules must stay in step, so both come from
 * the same list. A separate full-screen watcher hands mouse positions to a callback.
 */
#include "game/menus/parallax_background_view.h"

#include <variant>

#include "engine/media/draw_context.h"
#include "engine/media/routed_event.h"

namespace game {

namespace {

constexpr engine::Vector2 SCREEN{1920, 1080};

std::vector<engine::Vector2> scales_of(const std::vector<ParallaxBackgroundView::Layer>& layers) {
    std::vector<engine::Vector2> scales;
    for (const auto& layer : layers) scales.push_back(layer.motion_scale);
    return scales;
}

}  // namespace

// _layers is declared before _rules, so it is already filled when scales_of reads it. The
// parameter has been moved from by then.
ParallaxBackgroundView::ParallaxBackgroundView(std::vector<Layer> layers)
    : engine::Control("parallax_background"), _layers(std::move(layers)), _rules(SCREEN, scales_of(_layers)) {
    set_size(SCREEN);
    set_mouse_filter(MouseFilter::IGNORE);
}

void ParallaxBackgroundView::draw(engine::DrawContext& context) {
    for (size_t i = 0; i < _layers.size(); ++i) {
        const engine::Vector2 offset = _rules.offset(i);
        for (const Piece& piece : _layers[i].pieces) {
            // A piece without a texture is skipped, as the draw call dereferences it.
            if (!piece.texture) continue;
            context.draw_texture(*piece.texture, piece.region, piece.position + offset, piece.size, piece.flip_h, false,
                                 engine::Renderer::Blend::NORMAL, piece.tint);
        }
    }
}

ParallaxBackgroundView::PointerWatcher::PointerWatcher(std::function<void(engine::Vector2)> moved)
    : engine::Control("parallax_pointer"), _moved(std::move(moved)) {
    set_size(SCREEN);
    set_mouse_filter(MouseFilter::IGNORE);
}

void ParallaxBackgroundView::PointerWatcher::on_input(engine::RoutedEvent& event) {
    if (!std::holds_alternative<engine::MouseMotionEvent>(event.event)) return;
    if (auto at = event.screen_position(); at && _moved) _moved(*at);
}

}  // namespace game
