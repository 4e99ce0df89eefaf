#pragma once
// An experience orb on screen: the orb (with its number when it carries more
// than one point) following its flight, handing its points to the player's
// panel as it lands and leaving then.

#include <functional>
#include <memory>

#include "engine/media/texture.h"
#include "engine/media/ui/control.h"
#include "engine/media/ui/label.h"
#include "game/ui/exp_icon_flight.h"

namespace game {

class ExpIconView : public engine::Control {
public:
    static constexpr float SIZE = 36;

    // `target` is asked again on landing: the panel may be gone by then.
    ExpIconView(std::shared_ptr<const engine::Texture> orb, ExpIconFlight flight,
                std::function<ExpIconTarget*()> target);

    const ExpIconFlight& flight() const { return _flight; }

    void process(double delta) override;

protected:
    void draw(engine::DrawContext& context) override;

private:
    void _place();

    std::shared_ptr<const engine::Texture> _orb;
    ExpIconFlight _flight;
    std::function<ExpIconTarget*()> _target;
    engine::Label* _number = nullptr;
};

}  // namespace game
