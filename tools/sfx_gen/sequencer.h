#pragma once
// Plays a song's text patterns through its instruments into one seamless loop.
//
// A track is a line of steps separated by spaces ("|" between bars is ignored):
//   C4, F#3, Bb5    a note (several joined by "+" make a chord; a trailing "!" accents it)
//   x, X, o         a hit at the instrument's own pitch: normal, accented, ghost
//   .               the previous note goes on
//   -               silence

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/wave.h"
#include "song.h"

namespace sfx {

class Sequencer {
public:
    // Frequency of a note name such as "A4" (440 Hz) or "C#3"; none for anything else.
    static std::optional<double> note_frequency(std::string_view note);
    // Checks one step token; an empty string when it is good, else what is wrong.
    static std::string check_token(std::string_view token);
    // Renders every pattern of the order, with the tails of the last notes folded onto the start.
    static engine::Wave render(const Song& song);
};

}  // namespace sfx
