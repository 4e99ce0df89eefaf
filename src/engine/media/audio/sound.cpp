/*
 * Copies a Wave into the one- or two-channel float layout that the mixer reads, averaging any
 * larger number of channels into one. load_wav() gives nullptr both when loading fails and when
 * the wave is empty.
 */
#include "engine/media/audio/sound.h"

#include "engine/core/log.h"

namespace engine {

Sound::Sound(const Wave& wave, std::string name)
    : _sample_rate(wave.sample_rate()), _frames(wave.frames()), _name(std::move(name)) {
    if (wave.channels() <= 2) {
        _channels = wave.channels();
        _samples = wave.samples();
        return;
    }
    _channels = 1;
    _samples.resize(_frames);
    const auto& in = wave.samples();
    const size_t c = static_cast<size_t>(wave.channels());
    for (size_t f = 0; f < _frames; ++f) {
        float sum = 0.0f;
        for (size_t ch = 0; ch < c; ++ch) sum += in[f * c + ch];
        // Averaging keeps the result within the input's range: 0.9, 0.3, 0 and 0 become 0.3.
        _samples[f] = sum / static_cast<float>(c);
    }
}

std::shared_ptr<const Sound> Sound::load_wav(const std::string& path) {
    auto wave = Wave::load(path);
    if (!wave) return nullptr;
    if (wave->empty()) {
        log::warning("audio", "{}: the sound holds no samples", path);
        return nullptr;
    }
    return std::make_shared<const Sound>(*wave, path);
}

}  // namespace engine
