/*
 * Moves one orb along its flight: process() advances it, _place() turns its position and scale
 * into a rectangle, and draw() fills that rectangle until the landing, when the points are handed
 * over and the view frees itself.
 */
#include "game/menus/exp_icon_view.h"

#include <string>

#include "engine/media/draw_context.h"
#include "game/ui/views/menu_widgets.h"

namespace game {

ExpIconView::ExpIconView(std::shared_ptr<const engine::Texture> orb, ExpIconFlight flight,
                         std::function<ExpIconTarget*()> target)
    : engine::Control("exp_icon"), _orb(std::move(orb)), _flight(flight), _target(std::move(target)) {
    set_mouse_filter(MouseFilter::IGNORE);
    // One point is the plain orb.
    if (_flight.amount() > 1) {
        _number = add_label(*this, std::to_string(_flight.amount()), 22, menu_colors::TEXT);
        _number->set_outline(3, engine::Color(0.1f, 0.05f, 0.2f));
        _number->set_align(engine::TextLayout::Align::CENTER);
    }
    _place();
}

void ExpIconView::_place() {
    const float side = SIZE * static_cast<float>(_flight.scale());
    const engine::Vector2 centre = _flight.position();
    // The flight gives the centre, a rectangle needs its corner. At scale 0.5 the side is 18, so
    // centre (100, 100) puts the corner at (91, 91); the number is still hidden then, as it needs
    // more than 0.5.
    set_rect(centre - engine::Vector2{side / 2, side / 2}, {side, side});
    if (_number) {
        _number->set_visible(_flight.scale() > 0.5);
        _number->set_rect({0, side - 10}, {side, 24});
    }
}

void ExpIconView::process(double delta) {
    engine::Control::process(delta);
    if (_flight.advance(delta)) {
        if (ExpIconTarget* target = _target ? _target() : nullptr) target->add_displayed_exp(_flight.amount());
        queue_free();
        return;
    }
    _place();
}

void ExpIconView::draw(engine::DrawContext& context) {
    if (_orb && !_flight.landed()) context.draw_texture(*_orb, {}, {}, size());
}

}  // namespace game
