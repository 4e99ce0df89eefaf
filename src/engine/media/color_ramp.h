#pragma once
// Colours at offsets from 0 to 1, blended linearly in between: how a particle
// changes over its life, or a line along its length.

#include <vector>

#include "engine/core/color.h"

namespace engine {

class ColorRamp {
public:
    struct Stop {
        float offset;
        Color color;
    };

    ColorRamp() = default;
    // A ramp from one colour to another.
    ColorRamp(Color from, Color to) : _stops{{0, from}, {1, to}} {}
    // Stops in any order; they are kept sorted by offset.
    explicit ColorRamp(std::vector<Stop> stops);

    void add_stop(float offset, Color color);
    const std::vector<Stop>& stops() const { return _stops; }
    bool empty() const { return _stops.empty(); }
    // White without stops; the first or last colour outside the stops.
    Color sample(float offset) const;

private:
    std::vector<Stop> _stops;
};

}  // namespace engine
