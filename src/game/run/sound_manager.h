#pragma once
// Plays the game's sounds on three players (interface, effects, music),
// applies the two saved volumes, keeps an effect from piling up when many
// heroes trigger it in the same instant, and fades voices out. Its time runs
// on while the game is paused: process() is called every frame regardless.

#include <map>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "game/run/audio_output.h"
#include "game/run/audio_stream.h"
#include "game/run/file_helper.h"

namespace game {

class SoundManager {
public:
    using VoiceId = AudioOutput::VoiceId;
    using Player = AudioOutput::Player;
    static constexpr VoiceId NO_VOICE = AudioOutput::NO_VOICE;

    static constexpr int UI_VOICES = 16;
    static constexpr int SFX_VOICES = 16;
    static constexpr int MUSIC_VOICES = 4;
    // How long an effect stays guarded after it played.
    static constexpr double DEFAULT_TIMEOUT = 0.1;
    static constexpr double MUSIC_FADE_SECONDS = 2.0;
    // The quietest gain a volume above 0 gets; volume 0 mutes instead.
    static constexpr float MIN_DB = -80.0f;
    // A randomiser plays between 1/RANDOM_PITCH and RANDOM_PITCH times the pitch,
    // up to RANDOM_VOLUME_DB louder or quieter.
    static constexpr double RANDOM_PITCH = 1.3;
    static constexpr double RANDOM_VOLUME_DB = 5.0;

    // `random` is the cosmetic generator: drawing a sound never changes a battle.
    explicit SoundManager(engine::Random random);

    // Creates the three players on the output and applies the volumes; with
    // none (no display) nothing is ever played.
    void start(AudioOutput* output);
    bool has_players() const { return _output != nullptr; }

    // Gain in decibels of a volume 0..1: 20 log10 of it, at least MIN_DB.
    static float volume_to_db(double volume);

    double sfx_volume() const { return _sfx_volume; }
    double music_volume() const { return _music_volume; }
    // Clamped to 0..1 (NaN is refused) and applied to the players at once.
    void set_sfx_volume(double volume);
    void set_music_volume(double volume);

    // Plays on the interface player, without the repeat guard.
    VoiceId play_ui_sound(const AudioStream& stream, float volume_db = 0.0f, float pitch_scale = 1.0f);
    // Fades an interface voice out linearly over `seconds` and stops it; 0 stops it at once.
    void fade_out_ui_sound(VoiceId voice, double seconds = 0.0);
    // Plays on the effects player unless the sound is guarded.
    void play_sfx_sound(const AudioStream& stream, float volume_db = 0.0f, float pitch_scale = 1.0f);
    // The same at a pitch drawn between the two from the sounds' own generator, so that what a
    // screen shows never depends on whether it is heard.
    void play_sfx_sound_varied(const AudioStream& stream, float min_pitch, float max_pitch);
    // Plays on the music player and makes the voice the current song; an earlier song plays on.
    VoiceId play_music(const AudioStream& music);
    // Fades a music voice out over 2 s; NO_VOICE means the current song, which is then forgotten.
    void fade_out_music(VoiceId voice = NO_VOICE);
    // Stops a music voice at once; NO_VOICE means the current song.
    void stop_music(VoiceId voice = NO_VOICE);
    VoiceId current_song() const { return _current_song; }

    // Whether the sound is held back by the repeat guard now.
    bool is_guarded(const AudioStream& stream) const { return _guard.contains(stream.name); }
    // Whether a fade is running on the voice.
    bool is_fading(VoiceId voice) const;

    // Adds "sfx_volume" and "music_volume" to the settings being saved.
    void save_to_file(FileHelper::Dictionary& data) const;
    // Takes the two volumes from the settings' dictionary; other keys are not ours.
    void load_from_file(const FileHelper::Dictionary& data);

    // One frame of `seconds` real time: the guard's times run down and the fades advance.
    void process(double seconds);

private:
    struct Fade {
        VoiceId voice = NO_VOICE;
        float base_db = 0.0f;
        double length = 0.0;
        double elapsed = 0.0;
    };

    VoiceId play_on(Player player, const AudioStream& stream, float volume_db, float pitch_scale, bool loop);
    bool is_voice_of(VoiceId voice, Player player) const;
    void start_fade(VoiceId voice, double seconds);
    void apply_volumes();

    AudioOutput* _output = nullptr;
    engine::Random _random;
    double _sfx_volume = 0.5;
    double _music_volume = 0.5;
    VoiceId _current_song = NO_VOICE;
    // Sound name -> seconds left before it may play again on the effects player.
    std::map<std::string, double, std::less<>> _guard;
    struct VoiceInfo {
        Player player;
        float volume_db;
    };
    // Voices started here, so that a fade or stop touches only its own player's.
    std::map<VoiceId, VoiceInfo> _voices;
    std::vector<Fade> _fades;
};

}  // namespace game
