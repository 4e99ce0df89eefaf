/*
 * Converts WAV bytes to float samples and back. decode() first walks the chunks, then checks the
 * format fields, and converts samples only once those agree; load() reads a whole file and passes
 * it on. Reading failures are logged and come back as an empty optional. Integers are put together
 * and taken apart low byte first, so the host's byte order does not matter.
 */
#include "engine/core/wave.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/assert.h"
#include "engine/core/atomic_file.h"
#include "engine/core/log.h"

namespace engine {

namespace {

constexpr uint16_t FORMAT_PCM = 1;
constexpr uint16_t FORMAT_FLOAT = 3;
constexpr uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

// The bytes 0x34 0x12 give 0x1234.
uint16_t read_u16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t read_u32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

void put_u16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put_u32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}
void put_tag(std::vector<uint8_t>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

// One sample of the given coding at p, as a float in -1..1.
float read_sample(const uint8_t* p, uint16_t format, uint16_t bits) {
    if (format == FORMAT_FLOAT) {
        if (bits == 32) {
            uint32_t u = read_u32(p);
            float f;
            // Copying the bits reinterprets them without breaking the aliasing rules.
            std::memcpy(&f, &u, sizeof f);
            // NaN and infinity become silence, since a single one would spoil sums such as the one
            // in rms().
            return std::isfinite(f) ? f : 0.0f;
        }
        uint64_t u = static_cast<uint64_t>(read_u32(p)) | (static_cast<uint64_t>(read_u32(p + 4)) << 32);
        double d;
        std::memcpy(&d, &u, sizeof d);
        return std::isfinite(d) ? static_cast<float>(d) : 0.0f;
    }
    switch (bits) {
        // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 192 gives
        // 0.5.
        case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
        // Samples of 16 bits and more are signed. Dividing by 32768 maps -32768 to exactly -1,
        // while 32767 stays just below 1.
        case 16: return static_cast<float>(static_cast<int16_t>(read_u16(p))) / 32768.0f;
        case 24: {
            // The three bytes go into the top of a 32-bit word, so that shifting back down by 8
            // copies the sign bit. FF FF FF thus becomes -1 rather than 16777215.
            int32_t v = static_cast<int32_t>(static_cast<uint32_t>(p[0]) << 8 | static_cast<uint32_t>(p[1]) << 16 |
                                             static_cast<uint32_t>(p[2]) << 24) >>
                        8;
            return static_cast<float>(v) / 8388608.0f;
        }
        // Only 32-bit samples get here, because decode() has turned away the other sizes.
        default: return static_cast<float>(static_cast<double>(static_cast<int32_t>(read_u32(p))) / 2147483648.0);
    }
}

}  // namespace

Wave::Wave(int sample_rate, int channels, std::vector<float> samples)
    : _sample_rate(sample_rate), _channels(channels), _samples(std::move(samples)) {
    ENGINE_ASSERT(channels >= 1 && channels <= MAX_CHANNELS, "wave channel count out of range");
    // Interleaving relies on this: with 2 channels, 5 samples would leave a frame without its
    // second channel.
    ENGINE_ASSERT(_samples.size() % static_cast<size_t>(channels) == 0, "samples must hold whole frames");
}

double Wave::seconds() const {
    return _sample_rate > 0 ? static_cast<double>(frames()) / static_cast<double>(_sample_rate) : 0.0;
}

float Wave::peak() const {
    float p = 0.0f;
    for (float s : _samples) p = std::max(p, std::fabs(s));
    return p;
}

float Wave::rms() const {
    if (_samples.empty()) return 0.0f;
    // Summed in double so that small squares are not lost against a large running total in long
    // waves.
    double sum = 0.0;
    for (float s : _samples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(_samples.size())));
}

std::optional<Wave> Wave::decode(std::span<const uint8_t> bytes, std::string_view name) {
    auto fail = [&](std::string_view why) -> std::optional<Wave> {
        log::warning("audio", "{}: not a usable WAV file: {}", name, why);
        return std::nullopt;
    };
    // Twelve bytes hold the RIFF tag, a size and the WAVE tag. The size is not read; the chunk
    // walk goes by the real length of the buffer.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("no RIFF/WAVE header");

    const uint8_t* fmt = nullptr;
    uint32_t fmt_size = 0;
    const uint8_t* data = nullptr;
    uint32_t data_size = 0;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        uint32_t size = read_u32(chunk + 4);
        // The loop condition guarantees at least 8 bytes from pos on, so this subtraction cannot
        // wrap, whereas adding a huge size to pos could where size_t is 32 bits.
        if (size > bytes.size() - pos - 8) {
            return fail(fmt::format("chunk \"{}\" runs past the end of the file",
                                    std::string_view(reinterpret_cast<const char*>(chunk), 4)));
        }
        // The first chunk of each kind counts, in either order; repeats and unknown chunks are
        // stepped over.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && fmt == nullptr) {
            fmt = chunk + 8;
            fmt_size = size;
        } else if (std::memcmp(chunk, "data", 4) == 0 && data == nullptr) {
            data = chunk + 8;
            data_size = size;
        }
        // A chunk of 5 data bytes takes 8 + 5 + 1 = 14 bytes.
        pos += 8 + static_cast<size_t>(size) + (size & 1u);  // chunks are padded to even sizes
    }
    if (fmt == nullptr) return fail("no \"fmt \" chunk");
    if (data == nullptr) return fail("no \"data\" chunk");
    if (fmt_size < 16) return fail("\"fmt \" chunk too short");

    uint16_t format = read_u16(fmt);
    uint16_t channels = read_u16(fmt + 2);
    uint32_t rate = read_u32(fmt + 4);
    uint16_t block_align = read_u16(fmt + 12);
    uint16_t bits = read_u16(fmt + 14);
    if (format == FORMAT_EXTENSIBLE) {
        if (fmt_size < 40) return fail("extensible \"fmt \" chunk too short");
        format = read_u16(fmt + 24);  // first two bytes of the sub-format GUID
    }
    if (format != FORMAT_PCM && format != FORMAT_FLOAT) return fail(fmt::format("unsupported coding {}", format));
    bool bits_ok =
        format == FORMAT_PCM ? (bits == 8 || bits == 16 || bits == 24 || bits == 32) : (bits == 32 || bits == 64);
    if (!bits_ok) return fail(fmt::format("unsupported sample size of {} bits", bits));
    if (channels < 1 || channels > MAX_CHANNELS) return fail(fmt::format("unsupported channel count {}", channels));
    if (rate < MIN_SAMPLE_RATE || rate > MAX_SAMPLE_RATE) return fail(fmt::format("unsupported sample rate {}", rate));
    const uint32_t bytes_per_sample = bits / 8u;
    // 16-bit stereo needs a block of 2 * 2 = 4 bytes. Samples must therefore be tightly packed,
    // and since channels and bits are already checked, the block size is not zero in the division
    // below.
    if (block_align != channels * bytes_per_sample) return fail(fmt::format("block size {} does not fit", block_align));

    // 10 data bytes in blocks of 4 give 2 frames, and the last 2 bytes are ignored.
    const size_t frames = data_size / block_align;  // a trailing partial frame is dropped
    std::vector<float> samples(frames * channels);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = read_sample(data + i * bytes_per_sample, format, bits);
    return Wave(static_cast<int>(rate), channels, std::move(samples));
}

std::optional<Wave> Wave::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::warning("audio", "cannot open {}", path);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(bytes, path);
}

std::vector<uint8_t> Wave::encode_pcm16() const {
    ENGINE_ASSERT(_channels >= 1 && _sample_rate > 0, "encoding a wave without a format");
    // Two bytes per sample make the size even, so the data chunk needs no padding byte.
    const uint32_t data_size = static_cast<uint32_t>(_samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + data_size);
    put_tag(out, "RIFF");
    // The RIFF size counts what follows its own field: 4 bytes of WAVE tag, 24 of the fmt chunk
    // and 8 of the data chunk's header, plus the samples. The 44 reserved above adds the first 8
    // bytes.
    put_u32(out, 36 + data_size);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_u32(out, 16);
    put_u16(out, FORMAT_PCM);
    put_u16(out, static_cast<uint16_t>(_channels));
    put_u32(out, static_cast<uint32_t>(_sample_rate));
    // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400.
    put_u32(out, static_cast<uint32_t>(_sample_rate * _channels * 2));
    put_u16(out, static_cast<uint16_t>(_channels * 2));
    put_u16(out, 16);
    put_tag(out, "data");
    put_u32(out, data_size);
    for (float s : _samples) {
        // Uses the same scale as read_sample(), so 16-bit samples survive decoding and encoding
        // unchanged. 0.5 becomes 16384, while 1.0 becomes 32768 and is clamped to 32767. Clamping
        // has to come before the narrowing cast, which would otherwise wrap loud samples to the
        // opposite sign.
        long v = std::lround(static_cast<double>(s) * 32768.0);
        put_u16(out, static_cast<uint16_t>(static_cast<int16_t>(std::clamp(v, -32768L, 32767L))));
    }
    return out;
}

bool Wave::save_pcm16(const std::string& path) const {
    const auto bytes = encode_pcm16();
    return AtomicFile::write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace engine
