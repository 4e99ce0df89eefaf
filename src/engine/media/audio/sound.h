#pragma once
// A sound ready for the mixer: float PCM, mono or stereo, at its own sample
// rate (the mixer resamples while it plays, together with the pitch).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/wave.h"

namespace engine {

class Sound {
public:
    // Mono and stereo waves are kept as they are; more channels are mixed down to mono.
    Sound(const Wave& wave, std::string name = {});

    // Loads a WAV file; a missing or broken file logs one line and gives nullptr.
    static std::shared_ptr<const Sound> load_wav(const std::string& path);

    int sample_rate() const { return _sample_rate; }
    int channels() const { return _channels; }
    size_t frames() const { return _frames; }
    double seconds() const { return static_cast<double>(_frames) / static_cast<double>(_sample_rate); }
    const std::string& name() const { return _name; }
    // Interleaved samples, frames * channels.
    const std::vector<float>& samples() const { return _samples; }

private:
    int _sample_rate = 0;
    int _channels = 0;
    size_t _frames = 0;
    std::string _name;
    std::vector<float> _samples;
};

}  // namespace engine
