#pragma once
// A thin line between rows (horizontal) or between neighbours in a row (vertical).

#include "engine/core/color.h"
#include "engine/media/ui/control.h"

namespace engine {

class Separator : public Control {
public:
    explicit Separator(bool vertical = false, std::string name = {});

    void set_color(Color color) { _color = color; }
    // Line thickness; the room it takes across is the thickness plus a margin on each side.
    void set_thickness(float thickness, float margin = 2);

protected:
    Vector2 content_minimum_size() const override;
    void draw(DrawContext& context) override;

private:
    bool _vertical;
    float _thickness = 2;
    float _margin = 2;
    Color _color = Color(1, 1, 1, 0.25f);
};

}  // namespace engine
