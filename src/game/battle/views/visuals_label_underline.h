#pragma once
// Marks a hero's stat number in the shop whose battle value differs from its
// lasting one: a dark line under the number with a lighter line over it.
// Outside the shop it never changes.

#include "engine/core/color.h"
#include "engine/media/ui/control.h"
#include "engine/media/ui/label.h"

namespace game {

class VisualsLabelUnderline : public engine::Control {
public:
    static constexpr engine::Color LINE{0.1f, 0.08f, 0.02f, 1.0f};
    static constexpr engine::Color INNER{1.0f, 0.9f, 0.2f, 1.0f};

    // Sits under `label`, a sibling drawn after it.
    explicit VisualsLabelUnderline(engine::Label& label);

    // Shown exactly when the values differ, and only in the shop.
    void update(bool in_shop, int battle_value, int lasting_value);

protected:
    void draw(engine::DrawContext& context) override;

private:
    engine::Label& _label;
    // The inner line's end, short of the outer line's.
    float _inner_width = 0;
};

}  // namespace game
