#pragma once
// A playable sound as the rules see it: one sound file, or a randomiser that
// picks one of several files on every play and varies its pitch and gain.

#include <string>
#include <vector>

namespace game {

struct AudioStream {
    // What the repeat guard knows it by; a randomiser counts as one sound.
    std::string name;
    // Sound files, relative to the asset folder; one for a plain sound.
    std::vector<std::string> variants;
    bool randomized = false;

    bool empty() const { return variants.empty(); }
};

}  // namespace game
