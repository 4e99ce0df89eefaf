/*
 * Sets up a gold, dark-outlined label that lets the mouse through, sits tilted and carries its own
 * bounce component.
 */
#include "game/ui/views/coming_soon_label.h"

#include <numbers>

#include "game/ui/views/control_animation.h"

namespace game {

ComingSoonLabel::ComingSoonLabel(std::string text, int font_size) : engine::Label(std::move(text), "coming_soon") {
    set_font_size(font_size);
    set_display(true);
    set_font_color(engine::Color(1.0f, 0.86f, 0.3f));
    set_outline(3, engine::Color(0.12f, 0.06f, 0.02f));
    set_mouse_filter(MouseFilter::IGNORE);
    // The rotation is given in radians: -8 degrees becomes about -0.14.
    set_rotation(TILT_DEGREES * std::numbers::pi_v<float> / 180.0f);
    // Its bounce loop.
    add_bouncing(*this, {.time = 0.8, .scale_target = 1.12f});
}

}  // namespace game
