#pragma once
// The players the sound service plays on: the mixer and the audio device in
// the game, a recorder in tests.

#include <cstdint>
#include <string>

namespace game {

class AudioOutput {
public:
    using VoiceId = int64_t;
    static constexpr VoiceId NO_VOICE = -1;

    enum class Player : int { UI = 0, SFX = 1, MUSIC = 2 };

    virtual ~AudioOutput() = default;
    // Sets up a player that plays this many voices at once; a further one stops its oldest.
    virtual void create_player(Player player, int voices) = 0;
    // The player's gain; muted plays nothing whatever the gain.
    virtual void set_player_volume(Player player, float volume_db, bool muted) = 0;
    // Starts a sound file (relative to the asset folder); NO_VOICE when it cannot be played.
    virtual VoiceId play(Player player, const std::string& file, float volume_db, float pitch, bool loop) = 0;
    virtual bool is_playing(VoiceId voice) const = 0;
    virtual void set_voice_volume(VoiceId voice, float volume_db) = 0;
    virtual void stop(VoiceId voice) = 0;
};

}  // namespace game
