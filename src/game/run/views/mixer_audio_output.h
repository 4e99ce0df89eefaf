#pragma once
// The sound service's players on the engine's mixer: the interface, effects
// and music players are the mixer's buses of those names, and sound files are
// loaded from the asset folder on first use and kept.

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/media/audio/audio_device.h"
#include "engine/media/audio/audio_mixer.h"
#include "engine/media/audio/sound.h"
#include "game/run/audio_output.h"

namespace game {

class MixerAudioOutput : public AudioOutput {
public:
    MixerAudioOutput(engine::AudioDevice& device, std::filesystem::path assets_dir);

    void create_player(Player player, int voices) override;
    void set_player_volume(Player player, float volume_db, bool muted) override;
    VoiceId play(Player player, const std::string& file, float volume_db, float pitch, bool loop) override;
    bool is_playing(VoiceId voice) const override;
    void set_voice_volume(VoiceId voice, float volume_db) override;
    void stop(VoiceId voice) override;

    static engine::AudioBus::Value bus_of(Player player);

private:
    std::shared_ptr<const engine::Sound> load(const std::string& file);

    engine::AudioDevice& _device;
    std::filesystem::path _assets_dir;
    // Null for a file that did not load, so that it is tried (and logged) once.
    std::map<std::string, std::shared_ptr<const engine::Sound>, std::less<>> _sounds;
};

}  // namespace game
