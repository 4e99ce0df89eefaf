#pragma once
// A music loop: instruments, patterns of text steps and the order they play in.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "layer.h"

namespace sfx {

struct Instrument {
    Layer layer;         // freq is the pitch of a plain hit ("x"); notes replace it
    bool fixed = false;  // drums: keep the envelope's own length instead of the note's
    double echo_delay = 0.0;
    double echo_feedback = 0.0;
};

struct Song {
    std::string name;
    double bpm = 120.0;
    int steps_per_beat = 4;
    int rate = 22050;
    uint64_t seed = 1;
    double peak_db = -3.0;
    std::map<std::string, Instrument> instruments;
    // pattern name -> instrument name -> the step tokens
    std::map<std::string, std::map<std::string, std::vector<std::string>>> patterns;
    std::vector<std::string> order;

    double step_seconds() const { return 60.0 / bpm / steps_per_beat; }
};

}  // namespace sfx
