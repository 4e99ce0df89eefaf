/*
 * Checks WAV encoding and decoding on byte arrays built in memory, with one trip through a
 * temporary file. Decoder tests start from a RIFF header with its fmt chunk, append further chunks
 * and pass the bytes to Wave::decode; encoder tests look at the bytes or decode them again. A
 * failed decode returns an empty optional and puts its reason in the log, so those tests keep a
 * log capture alive around the call. The sample values are exact in binary, which is why whole
 * vectors can be compared with ==.
 */
#include "engine/core/wave.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include <unistd.h>

#include "engine/core/log.h"

namespace {

// Builds a WAV file by hand: header fields are written as given, so a test can break any of them.
struct WavBytes {
    std::vector<uint8_t> bytes;
    // Copies exactly four characters, so a shorter name needs its trailing space, as in "fmt ".
    void tag(const char* t) { bytes.insert(bytes.end(), t, t + 4); }
    // Low byte first, as RIFF numbers are little-endian: 0x1234 is stored as 34 12.
    void u16(uint16_t v) {
        bytes.push_back(static_cast<uint8_t>(v));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
    }
    void u32(uint32_t v) {
        // Shifts by 0, 8, 16 and 24 bits, so 1000 becomes E8 03 00 00.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void raw(std::initializer_list<uint8_t> b) { bytes.insert(bytes.end(), b); }
};

// Ends right after the fmt chunk, so a test appends its own data chunk or leaves it out. Byte rate
// and frame size follow from the arguments: 2 channels of 16 bits at 8000 Hz give 32000 and 4.
WavBytes header_with_fmt(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits) {
    WavBytes w;
    w.tag("RIFF");
    w.u32(0);  // readers must not trust the RIFF size
    w.tag("WAVE");
    w.tag("fmt ");
    w.u32(16);
    w.u16(format);
    w.u16(channels);
    w.u32(rate);
    w.u32(rate * channels * bits / 8);
    w.u16(static_cast<uint16_t>(channels * bits / 8));
    w.u16(bits);
    return w;
}

TEST(Wave, Pcm16RoundTripKeepsEverySample) {
    std::vector<float> samples;
    // Sixteen values from -1.0 to 0.875 in steps of 0.125. All are multiples of 1/32768, so 16-bit
    // coding loses nothing, and two channels make 8 frames of them.
    for (int i = -8; i < 8; ++i) samples.push_back(static_cast<float>(i * 4096) / 32768.0f);
    engine::Wave wave(22050, 2, samples);
    auto back = engine::Wave::decode(wave.encode_pcm16());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, wave);
    EXPECT_EQ(back->frames(), 8u);
    EXPECT_DOUBLE_EQ(back->seconds(), 8.0 / 22050.0);
}

TEST(Wave, EncodingLimitsToFullScaleAndUsesTheStandardHeader) {
    // The first two samples lie outside full scale. The limits are not symmetric: the positive
    // side ends at 32767, the negative one at -32768.
    engine::Wave wave(44100, 1, {2.0f, -2.0f, 0.5f});
    auto bytes = wave.encode_pcm16();
    ASSERT_EQ(bytes.size(), 44u + 6u);
    EXPECT_EQ(std::memcmp(bytes.data(), "RIFF", 4), 0);
    EXPECT_EQ(bytes[4], 42);  // 36 + data size
    EXPECT_EQ(std::memcmp(bytes.data() + 36, "data", 4), 0);
    // 32767, -32768, 16384 little-endian
    EXPECT_EQ(bytes[44], 0xFF);
    EXPECT_EQ(bytes[45], 0x7F);
    EXPECT_EQ(bytes[46], 0x00);
    EXPECT_EQ(bytes[47], 0x80);
    EXPECT_EQ(bytes[48], 0x00);
    EXPECT_EQ(bytes[49], 0x40);
}

TEST(Wave, ReadsEightBitTwentyFourBitAndFloatCodings) {
    {
        auto w = header_with_fmt(1, 1, 8000, 8);
        w.tag("data");
        // Three bytes and no pad byte after them: an odd data chunk at the very end of the file
        // must still be read.
        w.u32(3);
        // Eight-bit samples are unsigned with silence at 128: (192 - 128) / 128 = 0.5.
        w.raw({0, 128, 192});
        auto wave = engine::Wave::decode(w.bytes);
        ASSERT_TRUE(wave);
        EXPECT_EQ(wave->samples(), (std::vector<float>{-1.0f, 0.0f, 0.5f}));
    }
    {
        auto w = header_with_fmt(1, 1, 8000, 24);
        w.tag("data");
        w.u32(6);
        // Low byte first, these are 0x400000 and 0xC00000. The second comes out negative only if
        // the sign is extended from bit 23.
        w.raw({0x00, 0x00, 0x40, 0x00, 0x00, 0xC0});  // +0.5, -0.5
        auto wave = engine::Wave::decode(w.bytes);
        ASSERT_TRUE(wave);
        EXPECT_EQ(wave->samples(), (std::vector<float>{0.5f, -0.5f}));
    }
    {
        // Coding 3 is IEEE float, so the samples must arrive unscaled.
        auto w = header_with_fmt(3, 1, 8000, 32);
        w.tag("data");
        w.u32(8);
        float values[2] = {0.25f, -0.75f};
        uint8_t raw[8];
        std::memcpy(raw, values, 8);
        w.bytes.insert(w.bytes.end(), raw, raw + 8);
        auto wave = engine::Wave::decode(w.bytes);
        ASSERT_TRUE(wave);
        EXPECT_EQ(wave->samples(), (std::vector<float>{0.25f, -0.75f}));
    }
}

TEST(Wave, SkipsOtherChunksWithTheirPaddingAndDropsAPartialFrame) {
    auto w = header_with_fmt(1, 2, 8000, 16);
    w.tag("LIST");
    // The size leaves out the pad byte. A reader that skipped just 3 bytes would look for the next
    // tag one byte early and miss the data chunk.
    w.u32(3);
    w.raw({1, 2, 3, 0});  // odd size, one pad byte
    w.tag("data");
    w.u32(6);  // one stereo frame and half of another
    // 0x4000 and 0xC000 are 0.5 and -0.5. The last two bytes fill just one channel of a second
    // frame, so they must not appear in samples().
    w.raw({0x00, 0x40, 0x00, 0xC0, 0x11, 0x22});
    auto wave = engine::Wave::decode(w.bytes);
    ASSERT_TRUE(wave);
    EXPECT_EQ(wave->channels(), 2);
    EXPECT_EQ(wave->samples(), (std::vector<float>{0.5f, -0.5f}));
}

TEST(Wave, BrokenFilesGiveNoneWithAClearMessage) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    auto no_data = header_with_fmt(1, 1, 8000, 16);
    auto past_end = header_with_fmt(1, 1, 8000, 16);
    past_end.tag("data");
    past_end.u32(1000);
    past_end.raw({0, 0});
    auto no_channels = header_with_fmt(1, 0, 8000, 16);
    no_channels.tag("data");
    // An empty data chunk is enough here and in the cases below, because the format fields are
    // what gets refused.
    no_channels.u32(0);
    // Four bits a sample is unusual as well, yet the message has to name the coding.
    auto adpcm = header_with_fmt(2, 1, 8000, 4);
    adpcm.tag("data");
    adpcm.u32(0);
    auto odd_bits = header_with_fmt(1, 1, 8000, 12);
    odd_bits.tag("data");
    odd_bits.u32(0);
    auto slow = header_with_fmt(1, 1, 10, 16);
    slow.tag("data");
    slow.u32(0);
    WavBytes text;
    // 13 bytes, one more than a RIFF/WAVE header takes, so this case is about the tags and the
    // empty one about the length.
    text.raw({'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'});
    std::vector<Case> cases = {
        {"empty", {}, "no RIFF/WAVE header"},
        {"text", text.bytes, "no RIFF/WAVE header"},
        {"no data chunk", no_data.bytes, "no \"data\" chunk"},
        {"data past end", past_end.bytes, "runs past the end"},
        {"zero channels", no_channels.bytes, "channel count 0"},
        {"compressed", adpcm.bytes, "unsupported coding 2"},
        {"12-bit", odd_bits.bytes, "12 bits"},
        {"10 Hz", slow.bytes, "sample rate 10"},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so a message from an earlier one cannot satisfy the checks.
        engine::log::Capture capture;
        EXPECT_FALSE(engine::Wave::decode(c.bytes, "broken.wav").has_value()) << c.what;
        EXPECT_TRUE(capture.contains(c.message)) << c.what;
        EXPECT_TRUE(capture.contains("broken.wav")) << c.what;
    }
}

TEST(Wave, SaveAndLoadThroughAFile) {
    engine::Wave wave(8000, 1, {0.0f, 0.25f, -0.25f});
    // Named by process: other checkouts may run this test at the same time.
    auto path = (std::filesystem::temp_directory_path() / ("ninefold_wave_test_" + std::to_string(::getpid()) + ".wav"))
                    .string();
    ASSERT_TRUE(wave.save_pcm16(path));
    auto back = engine::Wave::load(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, wave);
    std::filesystem::remove(path);
    // Starts after the successful load, so it holds only what the failing one logs.
    engine::log::Capture capture;
    EXPECT_FALSE(engine::Wave::load("/nonexistent/dir/x.wav"));
    EXPECT_TRUE(capture.contains("cannot open"));
}

TEST(Wave, PeakAndRms) {
    // Each sample has magnitude 0.5, so both measures agree: sqrt(4 * 0.25 / 4) = 0.5.
    engine::Wave wave(8000, 1, {0.5f, -0.5f, 0.5f, -0.5f});
    EXPECT_FLOAT_EQ(wave.peak(), 0.5f);
    EXPECT_FLOAT_EQ(wave.rms(), 0.5f);
    // With no samples the mean must not become 0 / 0, which is NaN and would fail this comparison.
    EXPECT_EQ(engine::Wave().rms(), 0.0f);
}

}  // namespace
