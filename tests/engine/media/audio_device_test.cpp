#include "engine/media/audio/audio_device.h"

#include <gtest/gtest.h>

namespace {

// Runs on SDL's dummy driver, which every test program is given.
TEST(AudioDevice, TheCallbackRunsTheMixer) {
    auto device = engine::AudioDevice::open();
    ASSERT_TRUE(device) << "no audio device";
    EXPECT_GT(device->sample_rate(), 0);
    engine::AudioMixer::VoiceId id;
    {
        auto lock = device->lock();
        EXPECT_EQ(lock->sample_rate(), device->sample_rate());
        auto tone = std::make_shared<const engine::Sound>(engine::Wave(
            device->sample_rate(), 1, std::vector<float>(static_cast<size_t>(device->sample_rate()) / 10, 0.1f)));
        id = lock->play(tone, {.bus = engine::AudioBus::UI});
        EXPECT_TRUE(lock->is_playing(id));
    }
    // A tenth of a second of sound ends once the device has pulled it through the mixer.
    bool finished = false;
    for (int i = 0; i < 300 && !finished; ++i) {
        SDL_Delay(10);
        auto lock = device->lock();
        finished = !lock->is_playing(id) && lock->time() > 0.1;
    }
    EXPECT_TRUE(finished);
}

TEST(AudioDevice, OpensAgainAfterClosing) {
    for (int i = 0; i < 2; ++i) {
        auto device = engine::AudioDevice::open({.sample_rate = 22050, .buffer_frames = 512});
        ASSERT_TRUE(device);
        EXPECT_FALSE(device->driver().empty());
    }
}

}  // namespace
