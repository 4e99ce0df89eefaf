/*
 * Plays the sound service's requests on the shared mixer. play() fetches the file through load(),
 * which caches it, and starts a voice on the bus that bus_of() picks; the voice id it returns is
 * what the later volume, stop and is_playing() calls take. Each call locks the device around its
 * mixer work, but that lock does not cover the _sounds cache, so calls to play() must not overlap.
 */
#include "game/run/views/mixer_audio_output.h"

#include <utility>

namespace game {

MixerAudioOutput::MixerAudioOutput(engine::AudioDevice& device, std::filesystem::path assets_dir)
    : _device(device), _assets_dir(std::move(assets_dir)) {}

engine::AudioBus::Value MixerAudioOutput::bus_of(Player player) {
    switch (player) {
        case Player::UI: return engine::AudioBus::UI;
        case Player::SFX: return engine::AudioBus::SFX;
        case Player::MUSIC: return engine::AudioBus::MUSIC;
    }
    return engine::AudioBus::SFX;
}

void MixerAudioOutput::create_player(Player player, int voices) {
    auto lock = _device.lock();
    lock->set_bus_max_voices(bus_of(player), voices);
    // The sound service keeps its own guard, counted in game time.
    lock->set_bus_repeat_guard(bus_of(player), 0.0);
}

void MixerAudioOutput::set_player_volume(Player player, float volume_db, bool muted) {
    // One lock spans both calls, so the mixer cannot run between the new volume and the new mute
    // state.
    auto lock = _device.lock();
    lock->set_bus_volume_db(bus_of(player), volume_db);
    lock->set_bus_muted(bus_of(player), muted);
}

std::shared_ptr<const engine::Sound> MixerAudioOutput::load(const std::string& file) {
    auto found = _sounds.find(file);
    if (found != _sounds.end()) return found->second;
    auto sound = engine::Sound::load_wav((_assets_dir / file).string());
    _sounds.emplace(file, sound);
    // A failed load is stored as null too, and play() turns it into NO_VOICE.
    return sound;
}

AudioOutput::VoiceId MixerAudioOutput::play(Player player, const std::string& file, float volume_db, float pitch,
                                            bool loop) {
    auto sound = load(file);
    if (!sound) return NO_VOICE;
    engine::AudioMixer::PlayOptions options;
    options.bus = bus_of(player);
    options.volume_db = volume_db;
    options.pitch = pitch;
    options.loop = loop;
    // Taken only after load(), so reading a file from disk does not hold up the mixer.
    auto lock = _device.lock();
    return lock->play(std::move(sound), options);
}

bool MixerAudioOutput::is_playing(VoiceId voice) const {
    auto lock = const_cast<engine::AudioDevice&>(_device).lock();
    return lock->is_playing(voice);
}

void MixerAudioOutput::set_voice_volume(VoiceId voice, float volume_db) {
    auto lock = _device.lock();
    lock->set_voice_volume_db(voice, volume_db);
}

void MixerAudioOutput::stop(VoiceId voice) {
    auto lock = _device.lock();
    lock->stop(voice);
}

}  // namespace game
