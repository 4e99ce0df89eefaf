#include "engine/media/ui/modal_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/image_blur.h"
#include "engine/media/draw_context.h"

namespace engine {

namespace {
// The blurred copy is this many times smaller than the layer each way; drawn
// scaled up with linear filtering it looks the same, at a sixteenth of the memory.
constexpr int BLUR_SCALE = 4;
}  // namespace

ModalLayer::ModalLayer(Color dim, std::string name) : Control(std::move(name)), _dim(dim) {
    add_to_group(GROUP);
    set_mouse_filter(MouseFilter::STOP);
    // Shown again over what may have changed meanwhile.
    _shown = visibility_changed.connect([this] { _blurred.reset(); });
}

void ModalLayer::on_enter_tree() {
    Control::on_enter_tree();
    if (!uses_anchors() && parent_control()) set_full_rect();
}

bool ModalLayer::gui_input(const InputEvent& event, Vector2 local) {
    (void)local;
    if (const auto* button = std::get_if<MouseButtonEvent>(&event); button && button->pressed) {
        outside_clicked.emit();
    }
    return true;
}

bool ModalLayer::hides_screen(const Transform2D& to_screen, Color modulate, Vector2 screen) const {
    if (!_blurred || !_backdrop || !theme().blur_backdrops || modulate.a < 1.0f) return false;
    const Vector2 top_left = to_screen.xform({});
    const Vector2 top_right = to_screen.xform({size().x, 0});
    const Vector2 bottom_left = to_screen.xform({0, size().y});
    const Vector2 bottom_right = to_screen.xform(size());
    // Upright, not turned: then its corners span the screen.
    const bool upright = top_right.y == top_left.y && bottom_left.x == top_left.x;
    return upright && top_left.x <= 0 && top_left.y <= 0 && bottom_right.x >= screen.x && bottom_right.y >= screen.y;
}

void ModalLayer::_capture(DrawContext& context) {
    Renderer& renderer = context.renderer();
    // What this frame has drawn so far is what lies below the layer.
    std::optional<Image> frame = renderer.read_pixels();
    if (!frame) return;
    // The logical screen sits letterboxed in the output.
    const float lw = static_cast<float>(renderer.logical_width());
    const float lh = static_cast<float>(renderer.logical_height());
    const float scale = std::min(frame->width() / lw, frame->height() / lh);
    const float ox = (frame->width() - lw * scale) / 2;
    const float oy = (frame->height() - lh * scale) / 2;
    const Vector2 at = context.transform.xform(Vector2{});
    const Vector2 end = context.transform.xform(size());
    const RectI area{static_cast<int>(std::lround(ox + at.x * scale)), static_cast<int>(std::lround(oy + at.y * scale)),
                     static_cast<int>(std::lround((end.x - at.x) * scale)),
                     static_cast<int>(std::lround((end.y - at.y) * scale))};
    const Image blurred = blurred_copy(*frame, area, std::max(1, static_cast<int>(size().x) / BLUR_SCALE),
                                       std::max(1, static_cast<int>(size().y) / BLUR_SCALE));
    if (blurred.empty()) return;
    _blurred = Texture::from_image(renderer, blurred, Texture::Filter::LINEAR);
}

void ModalLayer::draw(DrawContext& context) {
    _blur_shown = false;
    if (_backdrop && theme().blur_backdrops) {
        if (!_blurred) _capture(context);
        if (_blurred) {
            context.draw_texture(*_blurred, {}, {}, size());
            _blur_shown = true;
        }
    }
    if (_dim.a > 0) context.draw_rect({}, size(), _dim);
}

}  // namespace engine
