/*
 * Checks how sounds are made from WAV files in the fixtures folder and from a wave in memory. A
 * file that loads keeps its sample rate and its one or two channels and gives float samples. One
 * that fails gives a null pointer, and the log then holds both the reason and the file name.
 */
#include "engine/media/audio/sound.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "support/build_paths.h"

namespace {

std::string fixture(const char* name) {
    return std::string(test_support::FIXTURES_DIR) + "/audio/" + name;
}

TEST(AudioSound, LoadsMonoAndStereoFilesIntoFloatSamples) {
    auto mono = engine::Sound::load_wav(fixture("mono16.wav"));
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->channels(), 1);
    EXPECT_EQ(mono->sample_rate(), 8000);
    EXPECT_EQ(mono->samples(), (std::vector<float>{0.0f, 0.5f, -0.5f, 0.25f}));
    EXPECT_DOUBLE_EQ(mono->seconds(), 4.0 / 8000.0);

    auto stereo = engine::Sound::load_wav(fixture("stereo_float.wav"));
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->channels(), 2);
    EXPECT_EQ(stereo->sample_rate(), 22050);
    EXPECT_EQ(stereo->frames(), 2u);
    EXPECT_EQ(stereo->samples(), (std::vector<float>{0.25f, -0.25f, 1.0f, -1.0f}));
}

TEST(AudioSound, BrokenFilesGiveNullAndNameTheFile) {
    struct Case {
        const char* file;
        const char* reason;
    };
    // A well-formed result is not enough: a file without samples is refused just like a damaged
    // one.
    for (const Case& c : {Case{"truncated.wav", "runs past the end"}, Case{"not_a_wave.wav", "no RIFF/WAVE header"},
                          Case{"empty.wav", "holds no samples"}, Case{"missing.wav", "cannot open"}}) {
        engine::log::Capture capture;
        EXPECT_EQ(engine::Sound::load_wav(fixture(c.file)), nullptr) << c.file;
        EXPECT_TRUE(capture.contains(c.reason)) << c.file;
        EXPECT_TRUE(capture.contains(c.file)) << c.file;
    }
}

TEST(AudioSound, MoreThanTwoChannelsAreMixedDownToMono) {
    // Two frames of four channels, each reduced to its mean: (1 + 0 + 0.5 + 0.5) / 4 = 0.5 and (-1
    // - 1 + 0 + 0) / 4 = -0.5.
    engine::Wave quad(8000, 4, {1.0f, 0.0f, 0.5f, 0.5f, -1.0f, -1.0f, 0.0f, 0.0f});
    engine::Sound sound(quad, "quad");
    EXPECT_EQ(sound.channels(), 1);
    EXPECT_EQ(sound.samples(), (std::vector<float>{0.5f, -0.5f}));
}

}  // namespace
