#pragma once
// The catalogue of the game's sound effects: one named sound per use, and
// four randomisers that play one of several variants (attacks, heals,
// footsteps, armour hits) with a random pitch and gain.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "game/run/audio_stream.h"

namespace game {

class SoundEffects {
public:
    enum Name : int {
        DROP,
        GRAB,
        LEVEL_UP,
        MERGE_CHARACTER,
        SELL,
        BATTLE_DRAW,
        BATTLE_WIN,
        BATTLE_LOST,
        WOOSH,
        SHATTER,
        POISON_BUBBLES,
        POISON_SIZZLE,
        ARMOR,
        SPLASH_01,
        DEBUFF,
        STACK_BUFF,
        CLEANSE,
        FIRE_DMG,
        DEATH_WHOOSH,
        SUMMON,
        HIT_GROUND,
        FREEZE,
        FREEZE_BREAK,
        ACTION_PREVENTED,
        DICE_ROLL,
        POISON_CLOUD,
        SHOP_REROLL,
        TO_BATTLE,
        WAR_CRY,
        ON_BUTTON_PRESSED,
        RUN_WON,
        PERFECT_RUN,
        FLAWLESS_RUN,
        LIFE_LOST,
        TROPHY_GAINED,
        BUY_SLOT,
        INPUT_ERROR,
        TUTORIAL_COMPLETE,
        COUNT
    };

    // The folders (below the asset folder) whose files the randomisers play.
    static constexpr std::string_view ATTACK_SOUNDS = "sounds/attack";
    static constexpr std::string_view HEAL_SOUNDS = "sounds/heal";
    static constexpr std::string_view FOOTSTEPS = "sounds/footsteps";
    static constexpr std::string_view ARMOR_HIT_SOUND = "sounds/armor_hit/armor_hit_01.wav";

    // The catalogue over the game's asset folder; nothing is read until start().
    explicit SoundEffects(std::filesystem::path assets_dir);

    // Builds the randomisers from their folders, variants in name order. A missing
    // folder leaves its randomiser silent (one logged line).
    void start();

    // The sound file of a constant, relative to the asset folder.
    static std::string_view file(Name name);
    // A plain sound of one file (music, or a screen's own sound).
    static AudioStream sound(std::string file);

    const AudioStream& get(Name name) const { return _sounds[name]; }
    const AudioStream& attack_sounds_randomizer() const { return _attack; }
    const AudioStream& heal_sounds_randomizer() const { return _heal; }
    const AudioStream& footsteps_randomizer() const { return _footsteps; }
    const AudioStream& armor_hit_randomizer() const { return _armor_hit; }

private:
    AudioStream group(std::string name, std::string_view folder) const;

    std::filesystem::path _assets_dir;
    std::array<AudioStream, COUNT> _sounds;
    AudioStream _attack;
    AudioStream _heal;
    AudioStream _footsteps;
    AudioStream _armor_hit;
};

}  // namespace game
