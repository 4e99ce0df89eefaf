#pragma once
// The mixing core: voices (a sound with gain, pitch, loop and fade) summed
// through buses into an interleaved output buffer. No device and no locking:
// the audio device calls mix() from its callback under its lock, tests call
// it directly and check the output sample by sample.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "engine/media/audio/audio_bus.h"
#include "engine/media/audio/sound.h"

namespace engine {

class AudioMixer {
public:
    using VoiceId = int64_t;
    static constexpr VoiceId NO_VOICE = -1;
    // The length of a music fade-out or cross-fade.
    static constexpr double MUSIC_FADE_SECONDS = 2.0;
    // How soon the same effect may start again on the effects bus.
    static constexpr double DEFAULT_REPEAT_GUARD_SECONDS = 0.1;

    struct PlayOptions {
        AudioBus::Value bus = AudioBus::SFX;
        float volume_db = 0.0f;
        float pitch = 1.0f;
        bool loop = false;
        // Seconds over which the voice rises from silence; 0 starts at full volume.
        double fade_in_seconds = 0.0;
        // What the repeat guard compares; 0 uses the sound itself. A picker of variants
        // passes one key for all of them, so that it counts as one sound.
        uintptr_t guard_key = 0;
    };

    // Buses start at 0 dB; music holds 4 voices, effects and interface 16 each,
    // and the effects bus refuses the same sound within DEFAULT_REPEAT_GUARD_SECONDS.
    explicit AudioMixer(int sample_rate, int channels = 2);

    int sample_rate() const { return _sample_rate; }
    int channels() const { return _channels; }
    // Seconds of output mixed so far.
    double time() const { return static_cast<double>(_frames_mixed) / static_cast<double>(_sample_rate); }

    // Starts a voice; NO_VOICE when the sound is null or its bus's repeat guard holds it back.
    VoiceId play(std::shared_ptr<const Sound> sound, const PlayOptions& options);
    VoiceId play(std::shared_ptr<const Sound> sound) { return play(std::move(sound), PlayOptions{}); }
    void stop(VoiceId id);
    bool is_playing(VoiceId id) const;
    // Fades the voice linearly in amplitude from its current level to silence, then stops it.
    // A time of 0 or less stops it at once.
    void fade_out(VoiceId id, double seconds);
    void set_voice_volume_db(VoiceId id, float db);
    void set_voice_pitch(VoiceId id, float pitch);
    // The voice's own volume and pitch as set; NaN when it is not playing.
    float voice_volume_db(VoiceId id) const;
    float voice_pitch(VoiceId id) const;
    // Voices playing on a bus, or on all buses for COUNT.
    size_t voice_count(AudioBus::Value bus = AudioBus::COUNT) const;
    void stop_all();

    const AudioBus& bus(AudioBus::Value bus) const { return _buses[bus]; }
    void set_bus_volume_db(AudioBus::Value bus, float db) { _buses[bus].volume_db = db; }
    void set_bus_muted(AudioBus::Value bus, bool muted) { _buses[bus].muted = muted; }
    void set_bus_max_voices(AudioBus::Value bus, int voices) { _buses[bus].max_voices = voices; }
    void set_bus_repeat_guard(AudioBus::Value bus, double seconds) { _buses[bus].repeat_guard_seconds = seconds; }

    // Starts a looping track on the music bus and makes it the current song. With a
    // cross-fade time above 0, the earlier song fades out while this one fades in;
    // otherwise the earlier song is left alone.
    VoiceId play_music(std::shared_ptr<const Sound> track, float volume_db = 0.0f, double crossfade_seconds = 0.0);
    // Fades a music voice out over `seconds`; NO_VOICE means the current song, which is then forgotten.
    void fade_out_music(VoiceId id = NO_VOICE, double seconds = MUSIC_FADE_SECONDS);
    // Stops a music voice at once; NO_VOICE means the current song.
    void stop_music(VoiceId id = NO_VOICE);
    VoiceId current_music() const { return _current_music; }

    // Fills `out` (interleaved, channels() samples a frame) with the mix of every voice,
    // limited to -1..1, and advances the voices and the clock.
    void mix(std::span<float> out);
    // The same mix as 16-bit samples.
    void mix(std::span<int16_t> out);

private:
    struct Voice {
        VoiceId id = NO_VOICE;
        std::shared_ptr<const Sound> sound;
        AudioBus::Value bus = AudioBus::SFX;
        float gain = 1.0f;      // the voice's own volume
        float applied = -1.0f;  // total gain used at the end of the last buffer, -1 before the first
        double pitch = 1.0;
        double position = 0.0;  // in frames of the sound
        bool loop = false;
        double fade = 1.0;         // fade factor now
        double fade_step = 0.0;    // change of the fade factor per output frame
        double fade_target = 1.0;  // where the running fade ends
        int64_t fade_frames = 0;   // output frames left in the running fade
        bool stop_after_fade = false;
        bool finished = false;
    };

    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    void start_fade(Voice& voice, double target, double seconds, bool stop_after);
    float total_gain(const Voice& voice) const;
    void mix_voice(Voice& voice, float* out, size_t frames);

    int _sample_rate;
    int _channels;
    int64_t _frames_mixed = 0;
    VoiceId _next_id = 1;
    VoiceId _current_music = NO_VOICE;
    std::array<AudioBus, AudioBus::COUNT> _buses;
    std::vector<Voice> _voices;                // oldest first
    std::map<uintptr_t, int64_t> _last_start;  // guard key -> output frame of its last start
    std::vector<float> _scratch;               // float mix for the 16-bit path
};

}  // namespace engine
