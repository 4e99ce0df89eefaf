#pragma once
// A bar filled from the left in proportion to a value within a range.

#include <optional>

#include "engine/media/ui/control.h"
#include "engine/media/ui/style_box.h"

namespace engine {

class ProgressBar : public Control {
public:
    explicit ProgressBar(std::string name = {});

    double min_value() const { return _min; }
    double max_value() const { return _max; }
    void set_range(double min, double max);
    double value() const { return _value; }
    // Clamped to the range.
    void set_value(double value);
    // Share of the range filled, 0 to 1 (0 for an empty range).
    double ratio() const;
    void set_fill_style(StyleBox style) { _fill = std::move(style); }
    // The background's borders are the bar's minimum size; the next layout sees a new one.
    void set_background_style(StyleBox style) {
        _background = std::move(style);
        invalidate_minimum_size();
    }

protected:
    Vector2 content_minimum_size() const override;
    void draw(DrawContext& context) override;

private:
    double _min = 0, _max = 100, _value = 0;
    std::optional<StyleBox> _fill, _background;
};

}  // namespace engine
