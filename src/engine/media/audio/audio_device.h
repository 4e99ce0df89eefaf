#pragma once
// The SDL audio device, playing what an AudioMixer mixes. The device's
// callback runs the mixer on SDL's audio thread; every other use of the
// mixer goes through a Lock, which holds the device lock while it lives.

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/media/audio/audio_mixer.h"

namespace engine {

class AudioDevice {
public:
    struct Config {
        int sample_rate = 44100;
        // Frames per callback: smaller answers sooner, larger is safer against gaps.
        int buffer_frames = 1024;
    };

    // Opens the default output (stereo float, the device's own rate if it differs) and
    // starts playing; nullptr with one logged line when there is no audio.
    static std::unique_ptr<AudioDevice> open(const Config& config);
    static std::unique_ptr<AudioDevice> open() { return open(Config{}); }
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    class Lock {
    public:
        explicit Lock(AudioDevice& device) : _device(device) { SDL_LockAudioDevice(device._id); }
        ~Lock() { SDL_UnlockAudioDevice(_device._id); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        AudioMixer& mixer() { return *_device._mixer; }
        AudioMixer* operator->() { return _device._mixer.get(); }

    private:
        AudioDevice& _device;
    };

    // Access to the mixer, safe against the audio thread while the Lock lives.
    Lock lock() { return Lock(*this); }
    int sample_rate() const { return _sample_rate; }
    int buffer_frames() const { return _buffer_frames; }
    const std::string& driver() const { return _driver; }

private:
    AudioDevice() = default;
    static void fill(void* self, Uint8* stream, int length);

    SDL_AudioDeviceID _id = 0;
    bool _subsystem = false;
    int _sample_rate = 0;
    int _buffer_frames = 0;
    std::string _driver;
    std::unique_ptr<AudioMixer> _mixer;
};

}  // namespace engine
