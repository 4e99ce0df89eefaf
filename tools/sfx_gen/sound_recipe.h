#pragma once
// The recipe of one sound effect: where it goes, its seed and level, and its layers.

#include <cstdint>
#include <string>
#include <vector>

#include "layer.h"

namespace sfx {

struct SoundRecipe {
    std::string name;
    std::string group;  // folder under assets/sounds
    uint64_t seed = 1;
    int rate = 22050;
    double peak_db = -3.0;  // the finished sound's peak, dB below full scale
    double loop = 0.0;      // above 0: a seamless loop of this many seconds
    double echo_delay = 0.0;
    double echo_feedback = 0.0;
    std::vector<Layer> layers;
};

}  // namespace sfx
