/*
 * Keeps a list of voices and sums them into output buffers. play() appends a voice once the bus's
 * repeat guard and voice limit have been applied; the fade and setter methods then find it by id
 * and change state that the next mix() reads. mix() runs each voice through mix_voice(), drops the
 * finished ones, clamps the sum and advances the frame clock by which the repeat guard measures
 * time. Music is made of ordinary voices on the MUSIC bus plus one remembered id.
 */
#include "engine/media/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"

namespace engine {

namespace {
constexpr double MIN_PITCH = 1.0 / 64.0;
constexpr double MAX_PITCH = 64.0;
}  // namespace

AudioMixer::AudioMixer(int sample_rate, int channels) : _sample_rate(sample_rate), _channels(channels) {
    ENGINE_ASSERT(sample_rate > 0, "mixer sample rate must be positive");
    ENGINE_ASSERT(channels >= 1, "mixer needs at least one channel");
    _buses[AudioBus::MUSIC].max_voices = 4;
    _buses[AudioBus::SFX].max_voices = 16;
    _buses[AudioBus::UI].max_voices = 16;
    _buses[AudioBus::SFX].repeat_guard_seconds = DEFAULT_REPEAT_GUARD_SECONDS;
    _voices.reserve(64);
}

// Ids count up and are not reused, so a stale id gives nullptr and not some other voice.
AudioMixer::Voice* AudioMixer::find(VoiceId id) {
    for (auto& v : _voices)
        if (v.id == id && !v.finished) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::find(VoiceId id) const {
    for (const auto& v : _voices)
        if (v.id == id && !v.finished) return &v;
    return nullptr;
}

AudioMixer::VoiceId AudioMixer::play(std::shared_ptr<const Sound> sound, const PlayOptions& options) {
    ENGINE_ASSERT(options.bus >= 0 && options.bus < AudioBus::COUNT, "play on an unknown bus");
    if (!sound || sound->frames() == 0) return NO_VOICE;
    const AudioBus& bus = _buses[options.bus];

    if (bus.repeat_guard_seconds > 0.0) {
        // Time is counted in mixed output frames: 0.1 s at 44100 Hz is 4410 frames, and a repeat
        // exactly 4410 frames later is still refused.
        const auto guard_frames = static_cast<int64_t>(std::llround(bus.repeat_guard_seconds * _sample_rate));
        std::erase_if(_last_start, [&](const auto& entry) { return _frames_mixed - entry.second > guard_frames; });
        const uintptr_t key = options.guard_key != 0 ? options.guard_key : reinterpret_cast<uintptr_t>(sound.get());
        // Keys are per bus: the guard of one bus never holds back a sound on another.
        const uintptr_t bus_key = key * AudioBus::COUNT + static_cast<uintptr_t>(options.bus);
        if (_last_start.contains(bus_key)) return NO_VOICE;
        // Only an accepted start records its time, so a sound requested constantly still gets
        // through once the guard has run out.
        _last_start[bus_key] = _frames_mixed;
    }

    if (bus.max_voices > 0) {
        // The oldest voices of a full bus make room for the new one.
        while (voice_count(options.bus) >= static_cast<size_t>(bus.max_voices)) {
            // New voices go to the back and erasing keeps the order, so the first match is the
            // oldest. The loop condition ensures there is one.
            auto oldest = std::find_if(_voices.begin(), _voices.end(),
                                       [&](const Voice& v) { return v.bus == options.bus && !v.finished; });
            if (oldest->id == _current_music) _current_music = NO_VOICE;
            _voices.erase(oldest);
        }
    }

    Voice voice;
    voice.id = _next_id++;
    voice.sound = std::move(sound);
    voice.bus = options.bus;
    voice.gain = AudioBus::db_to_linear(options.volume_db);
    // std::clamp would let NaN through, so a non-finite pitch becomes 1. The positive lower limit
    // keeps the position moving forwards.
    voice.pitch =
        std::isfinite(options.pitch) ? std::clamp(static_cast<double>(options.pitch), MIN_PITCH, MAX_PITCH) : 1.0;
    voice.loop = options.loop;
    if (options.fade_in_seconds > 0.0) {
        // start_fade() computes its step from the current fade factor, so the 0 must be set first.
        voice.fade = 0.0;
        start_fade(voice, 1.0, options.fade_in_seconds, false);
    }
    _voices.push_back(std::move(voice));
    return _voices.back().id;
}

void AudioMixer::stop(VoiceId id) {
    std::erase_if(_voices, [id](const Voice& v) { return v.id == id; });
}

bool AudioMixer::is_playing(VoiceId id) const {
    return find(id) != nullptr;
}

void AudioMixer::start_fade(Voice& voice, double target, double seconds, bool stop_after) {
    // At least one frame, because the next lines divide by it and mix_voice() takes 0 to mean that
    // no fade is running. Fading from 1 to 0 in 2 s at 44100 Hz takes 88200 steps of -1/88200.
    voice.fade_frames = std::max<int64_t>(1, std::llround(seconds * _sample_rate));
    voice.fade_target = target;
    voice.fade_step = (target - voice.fade) / static_cast<double>(voice.fade_frames);
    voice.stop_after_fade = stop_after;
}

void AudioMixer::fade_out(VoiceId id, double seconds) {
    Voice* voice = find(id);
    if (voice == nullptr) return;
    // Written as a negation so that NaN also stops the voice at once.
    if (!(seconds > 0.0)) {
        stop(id);
        return;
    }
    start_fade(*voice, 0.0, seconds, true);
}

void AudioMixer::set_voice_volume_db(VoiceId id, float db) {
    if (Voice* voice = find(id)) voice->gain = AudioBus::db_to_linear(db);
}

void AudioMixer::set_voice_pitch(VoiceId id, float pitch) {
    if (Voice* voice = find(id); voice && std::isfinite(pitch))
        voice->pitch = std::clamp(static_cast<double>(pitch), MIN_PITCH, MAX_PITCH);
}

float AudioMixer::voice_volume_db(VoiceId id) const {
    const Voice* voice = find(id);
    return voice ? AudioBus::linear_to_db(voice->gain) : NAN;
}

float AudioMixer::voice_pitch(VoiceId id) const {
    const Voice* voice = find(id);
    return voice ? static_cast<float>(voice->pitch) : NAN;
}

size_t AudioMixer::voice_count(AudioBus::Value bus) const {
    return static_cast<size_t>(std::count_if(_voices.begin(), _voices.end(), [bus](const Voice& v) {
        return !v.finished && (bus == AudioBus::COUNT || v.bus == bus);
    }));
}

void AudioMixer::stop_all() {
    _voices.clear();
    _current_music = NO_VOICE;
}

AudioMixer::VoiceId AudioMixer::play_music(std::shared_ptr<const Sound> track, float volume_db,
                                           double crossfade_seconds) {
    if (!track || track->frames() == 0) return NO_VOICE;  // a missing track leaves the song playing
    PlayOptions options;
    options.bus = AudioBus::MUSIC;
    options.volume_db = volume_db;
    options.loop = true;
    if (crossfade_seconds > 0.0 && is_playing(_current_music)) {
        // This must come before _current_music is overwritten. The fading song stays on the bus
        // until its fade ends, so both songs count towards the voice limit meanwhile.
        fade_out(_current_music, crossfade_seconds);
        options.fade_in_seconds = crossfade_seconds;
    }
    _current_music = play(std::move(track), options);
    return _current_music;
}

void AudioMixer::fade_out_music(VoiceId id, double seconds) {
    if (id == NO_VOICE) {
        id = _current_music;
        // The song is forgotten before its fade ends, so a play_music() in the meantime finds
        // nothing to cross-fade from and starts at its full level.
        _current_music = NO_VOICE;
    }
    fade_out(id, seconds);
}

void AudioMixer::stop_music(VoiceId id) {
    if (id == NO_VOICE) {
        id = _current_music;
        _current_music = NO_VOICE;
    }
    stop(id);
}

// Factors multiply where decibels add: a voice at -6 dB on a bus at -6 dB comes out at -12 dB with
// the master at 0 dB. A muted bus gives 0, but its voices still advance.
float AudioMixer::total_gain(const Voice& voice) const {
    return voice.gain * _buses[voice.bus].gain() * _buses[AudioBus::MASTER].gain();
}

// Adds one voice to the buffer, reading between source frames by linear interpolation. `frames`
// must be above 0, as the gain ramp divides by it; mix() returns early otherwise.
void AudioMixer::mix_voice(Voice& voice, float* out, size_t frames) {
    const Sound& sound = *voice.sound;
    const float* data = sound.samples().data();
    const size_t length = sound.frames();
    const bool stereo_source = sound.channels() == 2;
    const size_t out_channels = static_cast<size_t>(_channels);
    // Source frames per output frame: a 22050 Hz sound at pitch 1 on a 44100 Hz output advances by
    // 0.5.
    const double step = voice.pitch * sound.sample_rate() / static_cast<double>(_sample_rate);

    // A gain that changed since the last buffer ramps across this one, so volume changes do not click.
    const float target = total_gain(voice);
    // A negative value marks a voice not mixed before; it starts right at its target gain instead
    // of ramping.
    float gain = voice.applied < 0.0f ? target : voice.applied;
    const float gain_step = (target - gain) / static_cast<float>(frames);
    voice.applied = target;

    for (size_t f = 0; f < frames; ++f) {
        const size_t i = static_cast<size_t>(voice.position);
        const float frac = static_cast<float>(voice.position - static_cast<double>(i));
        size_t j = i + 1;
        // After the last frame a loop blends into its first frame, so the seam is interpolated
        // too; otherwise the last frame is held and nothing is read past the end.
        if (j >= length) j = voice.loop ? 0 : length - 1;
        float left, right;
        if (stereo_source) {
            left = data[2 * i] + (data[2 * j] - data[2 * i]) * frac;
            right = data[2 * i + 1] + (data[2 * j + 1] - data[2 * i + 1]) * frac;
        } else {
            left = right = data[i] + (data[j] - data[i]) * frac;
        }
        const float amp = gain * static_cast<float>(voice.fade);
        float* frame = out + f * out_channels;
        if (out_channels == 1) {
            frame[0] += 0.5f * (left + right) * amp;
        } else {
            frame[0] += left * amp;
            frame[1] += right * amp;
        }
        gain += gain_step;

        if (voice.fade_frames > 0) {
            voice.fade += voice.fade_step;
            if (--voice.fade_frames == 0) {
                // Set exactly, since adding the small step many times leaves a rounding error.
                voice.fade = voice.fade_target;
                if (voice.stop_after_fade) {
                    voice.finished = true;
                    return;
                }
            }
        }
        voice.position += step;
        if (voice.position >= static_cast<double>(length)) {
            if (!voice.loop) {
                voice.finished = true;
                return;
            }
            // One step can pass the end more than once, so a single subtraction would not do: with
            // length 10, position 9 and step 25, 34 wraps to 4.
            voice.position = std::fmod(voice.position, static_cast<double>(length));
        }
    }
}

void AudioMixer::mix(std::span<float> out) {
    ENGINE_ASSERT(out.size() % static_cast<size_t>(_channels) == 0, "mix buffer must hold whole frames");
    std::fill(out.begin(), out.end(), 0.0f);
    const size_t frames = out.size() / static_cast<size_t>(_channels);
    if (frames == 0) return;
    for (auto& voice : _voices)
        if (!voice.finished) mix_voice(voice, out.data(), frames);
    // mix_voice() only flags finished voices; removing them here keeps the vector unchanged while
    // the loop walks it.
    std::erase_if(_voices, [](const Voice& v) { return v.finished; });
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
    // The clock also runs while no voice plays, so repeat guards expire during silence.
    _frames_mixed += static_cast<int64_t>(frames);
}

void AudioMixer::mix(std::span<int16_t> out) {
    _scratch.resize(out.size());
    mix(std::span<float>(_scratch));
    // The float mix is already limited to -1..1, so the result stays within -32767..32767 and
    // fits.
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int16_t>(std::lround(_scratch[i] * 32767.0f));
}

}  // namespace engine
