#pragma once
// PCM audio in memory and its WAV file form. Samples are floats in -1..1,
// interleaved by channel. Reading accepts the common WAV codings (8, 16, 24
// and 32-bit integer, 32 and 64-bit float, plain or extensible header);
// writing always gives 16-bit integer PCM.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Wave {
public:
    static constexpr int MAX_CHANNELS = 8;
    static constexpr int MIN_SAMPLE_RATE = 1000;
    static constexpr int MAX_SAMPLE_RATE = 384000;

    Wave() = default;
    Wave(int sample_rate, int channels, std::vector<float> samples);

    int sample_rate() const { return _sample_rate; }
    int channels() const { return _channels; }
    // Interleaved samples, frames * channels.
    const std::vector<float>& samples() const { return _samples; }
    std::vector<float>& samples() { return _samples; }
    size_t frames() const { return _channels > 0 ? _samples.size() / static_cast<size_t>(_channels) : 0; }
    double seconds() const;
    bool empty() const { return _samples.empty(); }

    // Largest absolute sample, 0 for an empty wave.
    float peak() const;
    // Root mean square over all samples, 0 for an empty wave.
    float rms() const;

    // Parses a WAV file held in memory; `name` only labels the log line on failure.
    static std::optional<Wave> decode(std::span<const uint8_t> bytes, std::string_view name = "wave");
    static std::optional<Wave> load(const std::string& path);

    // 16-bit PCM WAV bytes; samples beyond -1..1 are limited to full scale.
    std::vector<uint8_t> encode_pcm16() const;
    // Writes encode_pcm16() beside the target and renames it into place.
    bool save_pcm16(const std::string& path) const;

    friend bool operator==(const Wave&, const Wave&) = default;

private:
    int _sample_rate = 0;
    int _channels = 0;
    std::vector<float> _samples;
};

}  // namespace engine
