/*
 * Opens SDL's default audio output and feeds it from an AudioMixer. open() records each resource
 * in the object as it is acquired, so an early return lets the destructor undo just what was done.
 * Once the device is unpaused, SDL calls fill() for each buffer, and fill() hands that memory to
 * the mixer.
 */
#include "engine/media/audio/audio_device.h"

#include <span>

#include "engine/core/log.h"

namespace engine {

std::unique_ptr<AudioDevice> AudioDevice::open(const Config& config) {
    std::unique_ptr<AudioDevice> device(new AudioDevice());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warning("audio", "no audio: {}", SDL_GetError());
        return nullptr;
    }
    device->_subsystem = true;

    SDL_AudioSpec want{};
    want.freq = config.sample_rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(config.buffer_frames);
    want.callback = &AudioDevice::fill;
    // The raw pointer stays valid when the unique_ptr is returned to the caller, since the object
    // itself does not move.
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // Format and channels stay ours (SDL converts); rate and buffer size may follow the device.
    device->_id = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                      SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (device->_id == 0) {
        log::warning("audio", "cannot open the audio device: {}", SDL_GetError());
        return nullptr;
    }
    device->_sample_rate = have.freq;
    device->_buffer_frames = have.samples;
    const char* driver = SDL_GetCurrentAudioDriver();
    device->_driver = driver != nullptr ? driver : "";
    // The callback only starts on unpause, so the mixer exists before it first runs.
    device->_mixer = std::make_unique<AudioMixer>(have.freq, 2);
    log::info("audio", "audio on \"{}\" at {} Hz, {} frames a buffer", device->_driver, have.freq, have.samples);
    SDL_PauseAudioDevice(device->_id, 0);
    return device;
}

// Closing the device comes before the members are destroyed, so no callback can reach a mixer that
// is gone.
AudioDevice::~AudioDevice() {
    if (_id != 0) SDL_CloseAudioDevice(_id);  // waits for a running callback
    if (_subsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::fill(void* self, Uint8* stream, int length) {
    auto* device = static_cast<AudioDevice*>(self);
    auto* samples = reinterpret_cast<float*>(stream);
    // SDL gives the length in bytes: 1024 stereo frames are 8192 bytes, so the span holds 2048
    // floats.
    device->_mixer->mix(std::span<float>(samples, static_cast<size_t>(length) / sizeof(float)));
}

}  // namespace engine
