/*
 * Plays sounds through an AudioOutput on three players and keeps the volumes, the running fades
 * and a short block on repeated effects. Every play request ends in play_on, which records the
 * voice it started; fades and stops look a voice up there before touching it. process() must be
 * called regularly with the elapsed time, since it alone moves fades on, lifts the blocks and
 * forgets finished voices. Without an output the volumes can still be set, loaded and saved, and
 * play requests do nothing.
 */
#include "game/run/sound_manager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace game {

namespace {

// Nothing is returned for a missing key, a value that is not a number, or NaN, so the caller keeps
// its current volume.
std::optional<double> read_volume(const FileHelper::Dictionary& data, const char* key) {
    auto found = data.find(key);
    if (found == data.end() || !found->is_number()) return std::nullopt;
    double value = found->get<double>();
    if (std::isnan(value)) return std::nullopt;
    return value;
}

}  // namespace

SoundManager::SoundManager(engine::Random random) : _random(std::move(random)) {}

void SoundManager::start(AudioOutput* output) {
    _output = output;
    if (!_output) return;
    _output->create_player(Player::UI, UI_VOICES);
    _output->create_player(Player::SFX, SFX_VOICES);
    _output->create_player(Player::MUSIC, MUSIC_VOICES);
    // Volumes set or loaded before the output existed reach it here.
    apply_volumes();
}

float SoundManager::volume_to_db(double volume) {
    // Written as a negation so that NaN also lands here; zero must not reach log10, which would
    // give minus infinity.
    if (!(volume > 0.0)) return MIN_DB;
    // Volume 1.0 gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB.
    return std::max(MIN_DB, static_cast<float>(20.0 * std::log10(std::min(volume, 1.0))));
}

void SoundManager::set_sfx_volume(double volume) {
    if (std::isnan(volume)) return;
    _sfx_volume = std::clamp(volume, 0.0, 1.0);
    apply_volumes();
}

void SoundManager::set_music_volume(double volume) {
    if (std::isnan(volume)) return;
    _music_volume = std::clamp(volume, 0.0, 1.0);
    apply_volumes();
}

void SoundManager::apply_volumes() {
    if (!_output) return;
    // The UI player has no volume of its own and follows the effects volume.
    _output->set_player_volume(Player::UI, volume_to_db(_sfx_volume), _sfx_volume <= 0.0);
    _output->set_player_volume(Player::SFX, volume_to_db(_sfx_volume), _sfx_volume <= 0.0);
    _output->set_player_volume(Player::MUSIC, volume_to_db(_music_volume), _music_volume <= 0.0);
}

SoundManager::VoiceId SoundManager::play_on(Player player, const AudioStream& stream, float volume_db,
                                            float pitch_scale, bool loop) {
    if (!_output || stream.empty()) return NO_VOICE;
    const std::string* file = &stream.variants.front();
    double pitch = pitch_scale;
    double gain = volume_db;
    if (stream.randomized) {
        file = &_random.pick(stream.variants);
        // Drawing evenly on a logarithmic scale makes raising and lowering the pitch equally
        // likely: a bound of 1.1 would give factors from 1/1.1 to 1.1, centred on 1.
        double spread = std::log(RANDOM_PITCH);
        pitch *= std::exp(_random.randf_range(-spread, spread));
        gain += _random.randf_range(-RANDOM_VOLUME_DB, RANDOM_VOLUME_DB);
    }
    VoiceId voice = _output->play(player, *file, static_cast<float>(gain), static_cast<float>(pitch), loop);
    // The gain is kept with its random part, so that a later fade starts from the level actually
    // heard.
    if (voice != NO_VOICE) _voices[voice] = VoiceInfo{player, static_cast<float>(gain)};
    return voice;
}

SoundManager::VoiceId SoundManager::play_ui_sound(const AudioStream& stream, float volume_db, float pitch_scale) {
    return play_on(Player::UI, stream, volume_db, pitch_scale, false);
}

void SoundManager::play_sfx_sound(const AudioStream& stream, float volume_db, float pitch_scale) {
    // Checked here as well as in play_on, so that a sound that can't play does not block its name
    // for the timeout.
    if (!_output || stream.empty() || is_guarded(stream)) return;
    _guard[stream.name] = DEFAULT_TIMEOUT;
    play_on(Player::SFX, stream, volume_db, pitch_scale, false);
}

void SoundManager::play_sfx_sound_varied(const AudioStream& stream, float min_pitch, float max_pitch) {
    // The pitch is drawn before the repeat check, so a sound that is held back still uses up a
    // random number.
    play_sfx_sound(stream, 0.0f, static_cast<float>(_random.randf_range(min_pitch, max_pitch)));
}

SoundManager::VoiceId SoundManager::play_music(const AudioStream& music) {
    VoiceId voice = play_on(Player::MUSIC, music, 0.0f, 1.0f, true);
    // Nothing here stops an earlier song; once the new voice takes its place, the earlier one can
    // be ended only by its own id. A failed start leaves the current song as it was.
    if (voice != NO_VOICE) _current_song = voice;
    return voice;
}

// True only with an output present, so callers may use _output and the voice's _voices entry after
// this check.
bool SoundManager::is_voice_of(VoiceId voice, Player player) const {
    auto found = _voices.find(voice);
    return found != _voices.end() && found->second.player == player && _output && _output->is_playing(voice);
}

void SoundManager::fade_out_ui_sound(VoiceId voice, double seconds) {
    if (!is_voice_of(voice, Player::UI)) return;
    if (seconds > 0.0) {
        start_fade(voice, seconds);
    } else {
        _output->stop(voice);
    }
}

void SoundManager::fade_out_music(VoiceId voice) {
    if (voice == NO_VOICE) {
        voice = _current_song;
        // Cleared so that a second call without an id does not find the song already fading.
        _current_song = NO_VOICE;
    }
    if (!is_voice_of(voice, Player::MUSIC)) return;
    start_fade(voice, MUSIC_FADE_SECONDS);
}

void SoundManager::stop_music(VoiceId voice) {
    if (voice == NO_VOICE) voice = _current_song;
    if (!is_voice_of(voice, Player::MUSIC)) return;
    _output->stop(voice);
}

// The voice must be in _voices, as at() throws otherwise, and the length must be above 0 because
// process() divides by it.
void SoundManager::start_fade(VoiceId voice, double seconds) {
    auto running = std::find_if(_fades.begin(), _fades.end(), [voice](const Fade& f) { return f.voice == voice; });
    if (running != _fades.end()) return;  // already on its way out
    _fades.push_back(Fade{voice, _voices.at(voice).volume_db, seconds, 0.0});
}

bool SoundManager::is_fading(VoiceId voice) const {
    return std::any_of(_fades.begin(), _fades.end(), [voice](const Fade& f) { return f.voice == voice; });
}

void SoundManager::save_to_file(FileHelper::Dictionary& data) const {
    data["sfx_volume"] = _sfx_volume;
    data["music_volume"] = _music_volume;
}

void SoundManager::load_from_file(const FileHelper::Dictionary& data) {
    // Going through the setters clamps what the file holds: 3.0 becomes 1.0.
    if (auto volume = read_volume(data, "sfx_volume")) set_sfx_volume(*volume);
    if (auto volume = read_volume(data, "music_volume")) set_music_volume(*volume);
}

void SoundManager::process(double seconds) {
    for (auto it = _guard.begin(); it != _guard.end();) {
        it->second -= seconds;
        it = it->second < 0.0 ? _guard.erase(it) : std::next(it);
    }
    if (!_output) return;
    for (auto it = _fades.begin(); it != _fades.end();) {
        it->elapsed += seconds;
        // The fade is linear in amplitude, not in decibels: half way through, the factor is 0.5
        // and the voice sits about 6 dB below its starting gain.
        double factor = 1.0 - it->elapsed / it->length;
        // A voice that ended by itself needs no stop, only its fade removed.
        if (!_output->is_playing(it->voice)) {
            it = _fades.erase(it);
        } else if (factor <= 0.0) {
            // Stopping at zero also keeps log10 below to positive factors.
            _output->stop(it->voice);
            it = _fades.erase(it);
        } else {
            _output->set_voice_volume(it->voice, it->base_db + static_cast<float>(20.0 * std::log10(factor)));
            ++it;
        }
    }
    // Keeps the map from growing with each sound played.
    std::erase_if(_voices, [this](const auto& entry) { return !_output->is_playing(entry.first); });
}

}  // namespace game
