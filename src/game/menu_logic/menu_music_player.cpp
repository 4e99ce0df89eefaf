/*
 * Turns track and file names into sounds and remembers the voice of the music last started, so
 * that fading or stopping acts on that voice.
 */
#include "game/menu_logic/menu_music_player.h"

#include "game/run/sound_effects.h"

namespace game {

void MenuMusicPlayer::play_music(std::string_view track) {
    _voice = _sound.play_music(SoundEffects::sound("music/" + std::string(track) + ".wav"));
}

void MenuMusicPlayer::fade_out_music() {
    _sound.fade_out_music(_voice);
    // The handle is dropped at once, so a later stop_music() no longer reaches the fading voice.
    _voice = SoundManager::NO_VOICE;
}

void MenuMusicPlayer::stop_music() {
    _sound.stop_music(_voice);
    _voice = SoundManager::NO_VOICE;
}

void MenuMusicPlayer::play_sound(std::string_view file) {
    _sound.play_sfx_sound(SoundEffects::sound(std::string(file)));
}

}  // namespace game
