/*
 * Picks one image by the button's draw mode, draws it stretched or centred, then adds the focus
 * mark on top. The NORMAL image is both the fallback for the other modes and the source of the
 * minimum size.
 */
#include "engine/media/ui/texture_button.h"

#include <cmath>

#include "engine/media/draw_context.h"

namespace engine {

void TextureButton::set_texture(State state, std::shared_ptr<const Texture> texture) {
    _textures[static_cast<size_t>(state)] = std::move(texture);
    // Only the NORMAL image feeds content_minimum_size, so changing another one leaves the minimum
    // size as it was.
    if (state == State::NORMAL) minimum_size_changed();
}

const Texture* TextureButton::current_texture() const {
    auto pick = [&](State state) { return _textures[static_cast<size_t>(state)].get(); };
    const Texture* chosen = nullptr;
    switch (draw_mode()) {
        case DrawMode::DISABLED: chosen = pick(State::DISABLED); break;
        case DrawMode::PRESSED:
        case DrawMode::HOVER_PRESSED: chosen = pick(State::PRESSED); break;
        case DrawMode::HOVER: chosen = pick(State::HOVER); break;
        default: break;
    }
    // Null only when the NORMAL image is missing too; draw then paints no image.
    return chosen ? chosen : pick(State::NORMAL);
}

Vector2 TextureButton::content_minimum_size() const {
    const auto& normal = _textures[static_cast<size_t>(State::NORMAL)];
    return normal ? Vector2{float(normal->width()), float(normal->height())} : Vector2{};
}

void TextureButton::draw(DrawContext& context) {
    auto place = [&](const Texture& texture) {
        if (_stretch) {
            context.draw_texture(texture, {}, {}, size());
            return;
        }
        Vector2 natural{float(texture.width()), float(texture.height())};
        // Floored to whole pixels: a 50 wide image in a 101 wide button starts at 25, not 25.5.
        context.draw_texture(texture, {},
                             {std::floor((size().x - natural.x) / 2), std::floor((size().y - natural.y) / 2)}, natural);
    };
    if (const Texture* texture = current_texture()) place(*texture);
    // Drawn last, over the state's image; without a FOCUSED image draw_focus marks it instead.
    if (has_focus()) {
        if (const auto& focus = _textures[static_cast<size_t>(State::FOCUSED)])
            place(*focus);
        else
            draw_focus(context);
    }
}

}  // namespace engine
