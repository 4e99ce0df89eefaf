/*
 * Keeps colour stops sorted by offset and blends between the two neighbours of a sampled offset.
 */
#include "engine/media/color_ramp.h"

#include <algorithm>

namespace engine {

ColorRamp::ColorRamp(std::vector<Stop> stops) : _stops(std::move(stops)) {
    // Stable, so stops sharing an offset keep their given order and form a hard step from the
    // first to the last.
    std::stable_sort(_stops.begin(), _stops.end(), [](const Stop& a, const Stop& b) { return a.offset < b.offset; });
}

void ColorRamp::add_stop(float offset, Color color) {
    // Goes after stops of equal offset, matching the constructor's order.
    auto at = std::upper_bound(_stops.begin(), _stops.end(), offset,
                               [](float value, const Stop& stop) { return value < stop.offset; });
    _stops.insert(at, Stop{offset, color});
}

Color ColorRamp::sample(float offset) const {
    if (_stops.empty()) return Color::white();
    if (offset <= _stops.front().offset) return _stops.front().color;
    if (offset >= _stops.back().offset) return _stops.back().color;
    for (size_t i = 1; i < _stops.size(); ++i) {
        const Stop& b = _stops[i];
        if (offset <= b.offset) {
            const Stop& a = _stops[i - 1];
            float span = b.offset - a.offset;
            // With stops at 0.2 and 0.6, offset 0.3 blends a quarter of the way.
            return span <= 0 ? b.color : a.color.lerp(b.color, (offset - a.offset) / span);
        }
    }
    return _stops.back().color;
}

}  // namespace engine
