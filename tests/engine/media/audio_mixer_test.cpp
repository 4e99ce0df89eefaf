/*
 * Checks the audio mixer without a device: tests play sounds into a mixer, pull samples out with
 * mix() and compare them with levels worked out by hand. Constant sounds make the gain readable
 * from a single sample, and counting the samples that are not zero gives a sound's length. The
 * mixer's clock moves with the frames mixed, so fades and the repeat guard are tested by mixing
 * more buffers, not by waiting. Gains set before a voice is first mixed hold from its first frame,
 * while later changes ramp over one buffer.
 */
#include "engine/media/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::AudioBus;
using engine::AudioMixer;
using engine::Sound;

// At this rate 100 frames last 12.5 ms, and index RATE in a mono result is one second after its
// start.
constexpr int RATE = 8000;

// A sound holding one value for the given number of frames.
std::shared_ptr<const Sound> constant(float value, size_t frames, int rate = RATE) {
    return std::make_shared<const Sound>(engine::Wave(rate, 1, std::vector<float>(frames, value)));
}

// Returns interleaved samples, frames * channels of them, so out[i] is frame i only with a mono
// mixer.
std::vector<float> mix(AudioMixer& mixer, size_t frames) {
    std::vector<float> out(frames * static_cast<size_t>(mixer.channels()));
    mixer.mix(std::span<float>(out));
    return out;
}

// Mixes in buffers of 100 frames (as a device would) until the mixer's clock reaches `seconds`.
std::vector<float> mix_until(AudioMixer& mixer, double seconds) {
    std::vector<float> all;
    // The small tolerance keeps a rounding error in the clock from adding one more buffer. Whole
    // buffers are mixed, so the result can run up to 99 frames past the time asked for.
    while (mixer.time() + 1e-9 < seconds) {
        auto part = mix(mixer, 100);
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Counts samples, so the result equals frames only for a mono mixer. The comparison with zero is
// exact: even a tiny remainder counts as sound.
size_t sounding_frames(const std::vector<float>& out) {
    size_t n = 0;
    for (float s : out)
        if (s != 0.0f) ++n;
    return n;
}

AudioMixer::PlayOptions on(AudioBus::Value bus) {
    AudioMixer::PlayOptions o;
    o.bus = bus;
    return o;
}

TEST(AudioMixer, PitchAndSampleRateChangeTheLengthByResampling) {
    struct Case {
        float pitch;
        int sound_rate;
        size_t expected_frames;
    };
    // One second of sound: pitch 2 halves it, pitch 0.5 doubles it, a sound at half the
    // mixer's rate lasts twice as many output frames.
    for (const Case& c : {Case{1.0f, RATE, 8000}, Case{2.0f, RATE, 4000}, Case{0.5f, RATE, 16000},
                          Case{1.0f, RATE / 2, 8000}, Case{2.0f, RATE / 2, 4000}}) {
        AudioMixer mixer(RATE, 1);
        auto options = on(AudioBus::UI);
        options.pitch = c.pitch;
        // The sound holds sound_rate frames, always one second. Each output frame advances it by
        // pitch * sound_rate / RATE, so the last case gives 4000 / (2 * 4000 / 8000) = 4000
        // frames.
        auto id = mixer.play(constant(0.5f, static_cast<size_t>(c.sound_rate), c.sound_rate), options);
        // More than the longest case needs (16000), so each voice ends within this call and must
        // be gone afterwards.
        auto out = mix(mixer, 20000);
        EXPECT_EQ(sounding_frames(out), c.expected_frames) << c.pitch << " at " << c.sound_rate;
        EXPECT_FLOAT_EQ(out[0], 0.5f);
        EXPECT_FALSE(mixer.is_playing(id));
        EXPECT_EQ(mixer.voice_count(), 0u);
    }
}

TEST(AudioMixer, ResamplingInterpolatesBetweenFrames) {
    AudioMixer mixer(RATE, 1);
    auto ramp = std::make_shared<const Sound>(engine::Wave(RATE, 1, {0.0f, 0.2f, 0.4f, 0.6f}));
    auto options = on(AudioBus::UI);
    // Half speed reads the ramp at 0, 0.5, 1, 1.5 and so on, so each odd output is the midpoint of
    // two frames. Position 3.5 has no later frame to blend with and holds 0.6.
    options.pitch = 0.5f;
    mixer.play(ramp, options);
    auto out = mix(mixer, 8);
    const float expected[8] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.6f};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(out[i], expected[i], 1e-6) << i;
}

TEST(AudioMixer, BusesAndVoicesSetTheLevelInDecibels) {
    struct Case {
        AudioBus::Value bus;
        float bus_db;
        float master_db;
        float voice_db;
        float factor;
    };
    // -6 dB is an amplitude factor of 10^(-6/20) = 0.501; the stages multiply.
    for (const Case& c :
         {Case{AudioBus::SFX, -6.0f, 0.0f, 0.0f, 0.501f}, Case{AudioBus::UI, -6.0f, 0.0f, 0.0f, 0.501f},
          Case{AudioBus::MUSIC, -6.0f, 0.0f, 0.0f, 0.501f}, Case{AudioBus::SFX, 0.0f, -6.0f, 0.0f, 0.501f},
          Case{AudioBus::SFX, 0.0f, 0.0f, -6.0f, 0.501f}, Case{AudioBus::SFX, -6.0f, -6.0f, 0.0f, 0.251f},
          Case{AudioBus::UI, -20.0f, 0.0f, 0.0f, 0.1f}, Case{AudioBus::UI, 0.0f, 0.0f, 0.0f, 1.0f}}) {
        AudioMixer mixer(RATE, 2);
        mixer.set_bus_volume_db(c.bus, c.bus_db);
        // Applies on top of the voice's own bus: -6 dB on both gives 0.501 * 0.501 = 0.251.
        mixer.set_bus_volume_db(AudioBus::MASTER, c.master_db);
        auto options = on(c.bus);
        options.volume_db = c.voice_db;
        mixer.play(constant(0.8f, 100), options);
        auto out = mix(mixer, 50);
        EXPECT_NEAR(out[0] / 0.8f, c.factor, 0.002) << c.bus << " " << c.bus_db << " " << c.master_db;
        // 50 stereo frames are 100 samples: index 0 is the first channel of the first frame, 99
        // the second channel of the last.
        EXPECT_EQ(out[0], out[99]);  // both channels, steady
    }
}

TEST(AudioMixer, MuteSilencesABusOrEverything) {
    AudioMixer mixer(RATE, 1);
    // The levels differ so that the sum tells which voices are heard. Both sounds hold 1000 frames
    // and the test mixes 500, so neither ends on its own.
    mixer.play(constant(0.25f, 1000), on(AudioBus::SFX));
    mixer.play(constant(0.5f, 1000), on(AudioBus::UI));
    // Muted before the first mix, so there is no earlier gain to ramp down from and out[0] is
    // already without this voice.
    mixer.set_bus_muted(AudioBus::UI, true);
    auto out = mix(mixer, 100);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    mixer.set_bus_muted(AudioBus::MASTER, true);
    mix(mixer, 100);  // the change ramps over one buffer
    out = mix(mixer, 100);
    EXPECT_EQ(sounding_frames(out), 0u);
    EXPECT_EQ(mixer.voice_count(), 2u);  // muted voices still run on
    mixer.set_bus_muted(AudioBus::MASTER, false);
    mixer.set_bus_muted(AudioBus::UI, false);
    // Uses up the ramp back to full level, so the next buffer is steady at 0.25 + 0.5.
    mix(mixer, 100);
    out = mix(mixer, 100);
    EXPECT_FLOAT_EQ(out[0], 0.75f);
}

TEST(AudioMixer, AGainChangeRampsAcrossOneBuffer) {
    AudioMixer mixer(RATE, 1);
    mixer.play(constant(0.5f, 1000), on(AudioBus::UI));
    // One buffer at full gain gives the ramp its starting point.
    mix(mixer, 100);
    // Minus infinity in decibels is a factor of exactly 0, so the buffer after the ramp can be
    // compared with true silence.
    mixer.set_bus_volume_db(AudioBus::UI, -INFINITY);
    auto out = mix(mixer, 100);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    // The factor falls by 1/100 a frame, so frame 50 has 0.5 * 0.5 = 0.25. Frame 0 still has the
    // old gain, and zero is first reached in the next buffer.
    EXPECT_NEAR(out[50], 0.25f, 1e-5);
    for (int i = 1; i < 100; ++i) EXPECT_LT(out[i], out[i - 1]);
    out = mix(mixer, 100);
    EXPECT_EQ(sounding_frames(out), 0u);
}

TEST(AudioMixer, TheSameEffectWithinATenthOfASecondPlaysOnce) {
    AudioMixer mixer(RATE, 1);
    // 4000 frames are 0.5 s, so the first voice is still sounding when the third attempt starts a
    // second one at 0.15 s. Without options a sound goes to the SFX bus, which has the guard.
    auto hit = constant(0.1f, 4000);
    EXPECT_NE(mixer.play(hit), AudioMixer::NO_VOICE);
    mix_until(mixer, 0.05);
    EXPECT_EQ(mixer.play(hit), AudioMixer::NO_VOICE);
    mix_until(mixer, 0.15);
    EXPECT_NE(mixer.play(hit), AudioMixer::NO_VOICE);
    EXPECT_EQ(mixer.voice_count(AudioBus::SFX), 2u);

    // The interface bus has no guard; other sounds are not held back.
    EXPECT_NE(mixer.play(hit, on(AudioBus::UI)), AudioMixer::NO_VOICE);
    EXPECT_NE(mixer.play(hit, on(AudioBus::UI)), AudioMixer::NO_VOICE);
    // A new Sound object counts as another sound even though its samples are the same.
    EXPECT_NE(mixer.play(constant(0.1f, 4000)), AudioMixer::NO_VOICE);
}

TEST(AudioMixer, VariantsSharingAGuardKeyCountAsOneSound) {
    AudioMixer mixer(RATE, 1);
    auto options = on(AudioBus::SFX);
    // The key stands in for the sound itself in the guard, so two different sounds started at the
    // same time are taken as a repeat and the second is refused.
    options.guard_key = 42;
    EXPECT_NE(mixer.play(constant(0.1f, 100), options), AudioMixer::NO_VOICE);
    EXPECT_EQ(mixer.play(constant(0.2f, 100), options), AudioMixer::NO_VOICE);
}

TEST(AudioMixer, AFullBusStopsItsOldestVoice) {
    AudioMixer mixer(RATE, 1);
    std::vector<AudioMixer::VoiceId> ids;
    // Each call builds a new Sound, so the repeat guard lets all 17 through. The bus holds 16
    // voices, and the last one pushes out ids[0].
    for (int i = 0; i < 17; ++i) ids.push_back(mixer.play(constant(0.01f, 1000)));
    EXPECT_EQ(mixer.voice_count(AudioBus::SFX), 16u);
    EXPECT_FALSE(mixer.is_playing(ids[0]));
    EXPECT_TRUE(mixer.is_playing(ids[1]));
    EXPECT_TRUE(mixer.is_playing(ids[16]));
    auto out = mix(mixer, 1);
    // 16 voices of 0.01 each; a 17th still sounding would give 0.17.
    EXPECT_NEAR(out[0], 0.16f, 1e-6);
}

TEST(AudioMixer, MusicFadeOutIsLinearAndSilentAtTwoSeconds) {
    AudioMixer mixer(RATE, 1);
    // 300 frames are 37.5 ms, so the track has to loop to be heard at one second.
    auto song = mixer.play_music(constant(0.5f, 300));
    EXPECT_EQ(mixer.current_music(), song);
    mix_until(mixer, 1.0);  // a looping track keeps playing
    EXPECT_TRUE(mixer.is_playing(song));

    // Without an argument the fade takes 2 s. The song stops being the current one at once, though
    // its voice sounds until the fade ends.
    mixer.fade_out_music();
    EXPECT_EQ(mixer.current_music(), AudioMixer::NO_VOICE);
    auto out = mix_until(mixer, 3.0);
    EXPECT_NEAR(out[0], 0.5f, 1e-6);
    // The output starts where the fade does, so this index is 0.5 s into it: 0.5 * (1 - 0.25) =
    // 0.375.
    EXPECT_NEAR(out[RATE / 2], 0.375f, 1e-4);  // a quarter of the way
    EXPECT_NEAR(out[RATE], 0.25f, 1e-4);
    EXPECT_LT(out[2 * RATE - 1], 0.001f);
    for (size_t i = 2 * RATE; i < out.size(); ++i) ASSERT_EQ(out[i], 0.0f) << i;
    EXPECT_FALSE(mixer.is_playing(song));
}

TEST(AudioMixer, FadingOrStoppingWithNoSongDoesNothing) {
    AudioMixer mixer(RATE, 1);
    // A voice on another bus shows that the music calls leave it alone.
    auto tick = mixer.play(constant(0.5f, 1000), on(AudioBus::UI));
    mixer.fade_out_music();
    mixer.stop_music();
    EXPECT_EQ(mixer.current_music(), AudioMixer::NO_VOICE);
    EXPECT_TRUE(mixer.is_playing(tick));
}

TEST(AudioMixer, StopMusicEndsTheSongAtOnce) {
    AudioMixer mixer(RATE, 1);
    auto song = mixer.play_music(constant(0.5f, 300));
    mix(mixer, 10);
    // Unlike a fade or a gain change this has no ramp: the next buffer is silent from its first
    // frame.
    mixer.stop_music();
    EXPECT_FALSE(mixer.is_playing(song));
    EXPECT_EQ(mixer.current_music(), AudioMixer::NO_VOICE);
    EXPECT_EQ(sounding_frames(mix(mixer, 10)), 0u);
}

TEST(AudioMixer, PlayMusicWithoutCrossFadeLeavesTheEarlierSong) {
    AudioMixer mixer(RATE, 1);
    auto first = mixer.play_music(constant(0.25f, 300));
    auto second = mixer.play_music(constant(0.5f, 300));
    EXPECT_TRUE(mixer.is_playing(first));
    EXPECT_EQ(mixer.current_music(), second);
    // 0.25 + 0.5: both songs sound at full level. current_music() no longer names the first, so
    // the caller needs its id to end it.
    EXPECT_FLOAT_EQ(mix(mixer, 1)[0], 0.75f);
}

TEST(AudioMixer, CrossFadeKeepsTheSumAndEndsOnTheNewSong) {
    AudioMixer mixer(RATE, 1);
    auto old_song = mixer.play_music(constant(0.5f, 300));
    mix_until(mixer, 0.5);
    // The last argument is the length of the cross-fade in seconds. Both tracks hold 0.5, so half
    // way through each adds 0.25.
    auto new_song = mixer.play_music(constant(0.5f, 300), 0.0f, 2.0);
    EXPECT_EQ(mixer.current_music(), new_song);
    auto out = mix_until(mixer, 3.5);
    // Old 1 -> 0 and new 0 -> 1 in straight lines: the sum stays where it was.
    for (size_t i = 0; i < out.size(); i += 97) ASSERT_NEAR(out[i], 0.5f, 1e-4) << i;
    // The fade ran from 0.5 s to 2.5 s and mixing went on to 3.5 s, so the old voice has been
    // removed by now.
    EXPECT_FALSE(mixer.is_playing(old_song));
    EXPECT_TRUE(mixer.is_playing(new_song));

    // A track that failed to load changes nothing.
    EXPECT_EQ(mixer.play_music(nullptr, 0.0f, 2.0), AudioMixer::NO_VOICE);
    // The null track is refused before the running song is faded or replaced.
    EXPECT_EQ(mixer.current_music(), new_song);
    EXPECT_FLOAT_EQ(mix(mixer, 1)[0], 0.5f);
}

TEST(AudioMixer, FadingAnInterfaceVoiceLeavesTheMusic) {
    AudioMixer mixer(RATE, 1);
    auto song = mixer.play_music(constant(0.25f, 300));
    // 100000 frames are 12.5 s, so it is the fade that ends this voice within the second mixed
    // below, not the end of its sound.
    auto tick = mixer.play(constant(0.5f, 100000), on(AudioBus::UI));
    mixer.fade_out(tick, 0.5);
    auto out = mix_until(mixer, 1.0);
    EXPECT_FALSE(mixer.is_playing(tick));
    EXPECT_TRUE(mixer.is_playing(song));
    EXPECT_FLOAT_EQ(out.back(), 0.25f);
    auto other = mixer.play(constant(0.5f, 1000), on(AudioBus::UI));
    mixer.fade_out(other, 0.0);  // no time: stops at once
    EXPECT_FALSE(mixer.is_playing(other));
}

TEST(AudioMixer, FadeInRisesFromSilence) {
    AudioMixer mixer(RATE, 1);
    auto options = on(AudioBus::UI);
    options.fade_in_seconds = 1.0;
    // The sound lasts only 12.5 ms and must repeat to be heard through the whole fade.
    options.loop = true;
    mixer.play(constant(0.5f, 100), options);
    auto out = mix_until(mixer, 2.0);
    EXPECT_EQ(out[0], 0.0f);
    // Half of the one-second fade: 0.5 * 0.5 = 0.25.
    EXPECT_NEAR(out[RATE / 2], 0.25f, 1e-4);
    EXPECT_FLOAT_EQ(out[RATE + 10], 0.5f);
}

TEST(AudioMixer, StereoKeepsItsSidesMonoFeedsBoth) {
    AudioMixer mixer(RATE, 2);
    auto stereo = std::make_shared<const Sound>(engine::Wave(RATE, 2, {0.25f, -0.5f, 0.25f, -0.5f}));
    mixer.play(stereo, on(AudioBus::UI));
    // The mono value is added to both sides: 0.25 + 0.125 = 0.375 and -0.5 + 0.125 = -0.375. Both
    // sounds hold two frames, so the third frame is silent.
    mixer.play(constant(0.125f, 2), on(AudioBus::UI));
    auto out = mix(mixer, 3);
    EXPECT_EQ(out, (std::vector<float>{0.375f, -0.375f, 0.375f, -0.375f, 0.0f, 0.0f}));

    AudioMixer mono_out(RATE, 1);
    mono_out.play(stereo, on(AudioBus::UI));
    // A stereo sound in a mono mixer becomes the mean of its sides: (0.25 - 0.5) / 2 = -0.125.
    EXPECT_FLOAT_EQ(mix(mono_out, 1)[0], -0.125f);
}

TEST(AudioMixer, LoopsWrapAndTheSumIsLimitedToFullScale) {
    AudioMixer mixer(RATE, 1);
    auto options = on(AudioBus::UI);
    options.loop = true;
    mixer.play(std::make_shared<const Sound>(engine::Wave(RATE, 1, {0.1f, 0.2f, 0.3f})), options);
    auto out = mix(mixer, 7);
    EXPECT_EQ(out, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f}));

    AudioMixer loud(RATE, 1);
    loud.play(constant(0.8f, 10), on(AudioBus::UI));
    loud.play(constant(0.8f, 10), on(AudioBus::UI));
    std::vector<int16_t> pcm(2);
    // 0.8 + 0.8 = 1.6 would be about 52429, more than int16_t can hold, so the sum has to be
    // limited before it is converted.
    loud.mix(std::span<int16_t>(pcm));
    EXPECT_EQ(pcm[0], 32767);
    loud.play(constant(-0.5f, 10), on(AudioBus::UI));
    // Removes the two loud voices and the one just added, so the next buffer holds the last voice
    // alone: -0.5 * 32768 = -16384.
    loud.stop_all();
    loud.play(constant(-0.5f, 10), on(AudioBus::UI));
    loud.mix(std::span<int16_t>(pcm));
    EXPECT_EQ(pcm[0], -16384);
}

TEST(AudioMixer, NullOrEmptySoundsAndBadPitchesAreHandled) {
    AudioMixer mixer(RATE, 1);
    EXPECT_EQ(mixer.play(nullptr), AudioMixer::NO_VOICE);
    auto options = on(AudioBus::UI);
    // Comparisons such as < and > are false for NaN, so a clamp built on them can let it through
    // to the read position.
    options.pitch = std::nanf("");
    auto id = mixer.play(constant(0.5f, 10), options);
    EXPECT_EQ(sounding_frames(mix(mixer, 20)), 10u);  // NaN falls back to 1
    EXPECT_FALSE(mixer.is_playing(id));
    mixer.stop(12345);  // unknown ids are ignored
    mixer.set_voice_pitch(12345, 2.0f);
}

}  // namespace
