#pragma once
// One mixing bus: a volume in decibels, a mute switch, how many voices may
// play on it at once and how soon the same sound may start again on it.
// Every bus feeds the master bus.

#include <cmath>

namespace engine {

class AudioBus {
public:
    enum Value { MASTER, MUSIC, SFX, UI, COUNT };

    static constexpr float MAX_DB = 24.0f;

    // Linear amplitude factor of a level in decibels; -inf (or NaN) gives 0, above MAX_DB is limited.
    static float db_to_linear(float db) {
        if (!(db > -400.0f)) return 0.0f;
        return std::pow(10.0f, std::fmin(db, MAX_DB) / 20.0f);
    }
    // Decibels of a linear amplitude factor; 0 gives -inf.
    static float linear_to_db(float linear) { return linear > 0.0f ? 20.0f * std::log10(linear) : -INFINITY; }

    float volume_db = 0.0f;
    bool muted = false;
    // Starting one more voice than this stops the bus's oldest voice; 0 means no limit.
    int max_voices = 0;
    // The same sound started again within this many seconds is not played; 0 turns it off.
    double repeat_guard_seconds = 0.0;

    float gain() const { return muted ? 0.0f : db_to_linear(volume_db); }
};

}  // namespace engine
