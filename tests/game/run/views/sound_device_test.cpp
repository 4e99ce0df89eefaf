// The sound service on the engine's mixer, playing into SDL's dummy audio
// device: the players' buses, the repeat guard, the randomisers' pitch and a
// cross-fade between two songs.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "engine/media/audio/audio_device.h"
#include "game/build_settings.h"
#include "game/run/sound_effects.h"
#include "game/run/sound_manager.h"
#include "game/run/views/mixer_audio_output.h"

namespace game {
namespace {

using engine::AudioBus;

// Fixture with an open audio device, the mixer output built on it, and the sound service playing
// through that output. Tests act through sound and then look at the mixer through device->lock().
class SoundDevice : public ::testing::Test {
protected:
    void SetUp() override {
        device = engine::AudioDevice::open();
        ASSERT_TRUE(device) << "no audio device (SDL_AUDIODRIVER=dummy)";
        output = std::make_unique<MixerAudioOutput>(*device, assets);
        effects.start();
        sound.start(output.get());
    }
    // The output was built on the device, so it goes first. After a failed SetUp both pointers are
    // null and the resets do nothing.
    void TearDown() override {
        output.reset();
        device.reset();
    }

    std::filesystem::path assets = std::filesystem::path(build_settings::ASSETS_DIR);
    std::unique_ptr<engine::AudioDevice> device;
    std::unique_ptr<MixerAudioOutput> output;
    SoundEffects effects{assets};
    // The fixed seed makes the random picks and pitches the same on each run.
    SoundManager sound{engine::Random(5)};
};

TEST_F(SoundDevice, ThePlayersAreTheMixersBusesWithTheSavedVolumes) {
    sound.set_sfx_volume(0.25);
    sound.set_music_volume(0.0);
    auto lock = device->lock();
    // A quarter of full volume is 20 * log10(0.25) = -12.04 dB. The effects volume also sets the
    // UI bus.
    EXPECT_NEAR(lock->bus(AudioBus::SFX).volume_db, -12.04f, 0.01f);
    EXPECT_NEAR(lock->bus(AudioBus::UI).volume_db, -12.04f, 0.01f);
    EXPECT_FALSE(lock->bus(AudioBus::SFX).muted);
    EXPECT_TRUE(lock->bus(AudioBus::MUSIC).muted);
    // Zero volume has no finite decibel value (log10(0) is minus infinity), so silence comes from
    // the muted flag while volume_db stays a number.
    EXPECT_TRUE(std::isfinite(lock->bus(AudioBus::MUSIC).volume_db));
    EXPECT_EQ(lock->bus(AudioBus::MUSIC).max_voices, 4);
    EXPECT_EQ(lock->bus(AudioBus::SFX).max_voices, 16);
    EXPECT_EQ(lock->bus(AudioBus::UI).max_voices, 16);
}

TEST_F(SoundDevice, ASequenceOfEffectsUnderTheRepeatGuard) {
    // A long sound, so that nothing ends while the test looks.
    const AudioStream long_sound = SoundEffects::sound("music/survival.wav");
    // Locks the mixer just for the count, so no lock is held while the next sound is started.
    auto sfx_voices = [this] { return device->lock()->voice_count(AudioBus::SFX); };
    sound.play_sfx_sound(long_sound);
    sound.play_sfx_sound(long_sound);
    EXPECT_EQ(sfx_voices(), 1u);
    sound.process(0.05);
    sound.play_sfx_sound(long_sound);
    EXPECT_EQ(sfx_voices(), 1u);
    // 0.05 s after the first play the same sound was still refused; now 0.05 + 0.06 = 0.11 s have
    // passed and it is let through.
    sound.process(0.06);
    sound.play_sfx_sound(long_sound);
    EXPECT_EQ(sfx_voices(), 2u);
    // Many attacks in one instant: one attack sound; the interface player has no guard.
    for (int i = 0; i < 3; ++i) sound.play_ui_sound(SoundEffects::sound("music/menu.wav"));
    // Two long voices are already on the SFX bus, so one attack out of four makes 3.
    for (int i = 0; i < 4; ++i) sound.play_sfx_sound(effects.attack_sounds_randomizer());
    auto lock = device->lock();
    EXPECT_EQ(lock->voice_count(AudioBus::SFX), 3u);
    EXPECT_EQ(lock->voice_count(AudioBus::UI), 3u);
}

TEST_F(SoundDevice, RandomisedVoicesPlayWithinThePitchRange) {
    // Start values outside the pitch range, so the first measured voice replaces both.
    float low = 10, high = 0;
    for (int i = 0; i < 60; ++i) {
        auto voice = sound.play_ui_sound(effects.footsteps_randomizer());
        ASSERT_NE(voice, SoundManager::NO_VOICE);
        auto lock = device->lock();
        float pitch = lock->voice_pitch(voice);
        if (std::isnan(pitch)) continue;  // already over
        low = std::min(low, pitch);
        high = std::max(high, pitch);
    }
    EXPECT_GE(low, 1.0f / 1.3f - 1e-4f);
    EXPECT_LE(high, 1.3f + 1e-4f);
    // The range alone would also hold for a constant pitch of 1; these two bounds prove that the
    // pitch really varies both ways.
    EXPECT_LT(low, 0.95f);
    EXPECT_GT(high, 1.05f);
}

TEST_F(SoundDevice, MusicCrossFades) {
    auto shop = sound.play_music(SoundEffects::sound("music/shop.wav"));
    ASSERT_NE(shop, SoundManager::NO_VOICE);
    // Must come before the next play_music, so that the fade takes hold of the shop song and not
    // the battle song.
    sound.fade_out_music();
    auto battle = sound.play_music(SoundEffects::sound("music/battle.wav"));
    ASSERT_NE(battle, SoundManager::NO_VOICE);
    sound.process(1.0);
    {
        auto lock = device->lock();
        // Halfway through the two-second fade the amplitude is one half: 20 * log10(0.5) = -6.02
        // dB. The new song is at full volume from the start.
        EXPECT_NEAR(lock->voice_volume_db(shop), -6.02f, 0.05f);
        EXPECT_NEAR(lock->voice_volume_db(battle), 0.0f, 1e-4f);
        EXPECT_EQ(lock->voice_count(AudioBus::MUSIC), 2u);
    }
    sound.process(1.0);
    auto lock = device->lock();
    EXPECT_FALSE(lock->is_playing(shop));
    EXPECT_TRUE(lock->is_playing(battle));
}

}  // namespace
}  // namespace game
