#pragma once
// The menus' music on the game's sound service: a track name is a file of
// the music folder ("menu" plays "music/menu.wav").

#include "game/menu_logic/menu_context.h"
#include "game/run/sound_manager.h"

namespace game {

class MenuMusicPlayer : public MenuMusic {
public:
    explicit MenuMusicPlayer(SoundManager& sound) : _sound(sound) {}

    void play_music(std::string_view track) override;
    void fade_out_music() override;
    void stop_music() override;
    void play_sound(std::string_view file) override;

private:
    SoundManager& _sound;
    SoundManager::VoiceId _voice = SoundManager::NO_VOICE;
};

}  // namespace game
