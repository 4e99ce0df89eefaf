/*
 * Builds the audio streams that other code plays, without playing anything. The constructor fills
 * the single-file sounds from a table indexed by the enum, which needs no disk access. The
 * randomised streams stay empty until start() fills them, three by listing folders and one from a
 * fixed path.
 */
#include "game/run/sound_effects.h"

#include <algorithm>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace game {

namespace {

// Indexed by SoundEffects::Name, so the order must match the enum exactly. A new sound goes at the
// same position in both; a missing last entry would still compile and leave an empty path.
constexpr std::array<std::string_view, SoundEffects::COUNT> FILES = {
    "sounds/shop/drop.wav",
    "sounds/shop/grab.wav",
    "sounds/shop/level_up.wav",
    "sounds/shop/merge_character.wav",
    "sounds/shop/sell.wav",
    "sounds/battle/battle_draw.wav",
    "sounds/battle/battle_win.wav",
    "sounds/battle/battle_lost.wav",
    "sounds/battle/woosh.wav",
    "sounds/battle/shatter.wav",
    "sounds/battle/poison_bubbles.wav",
    "sounds/battle/poison_sizzle.wav",
    "sounds/battle/armor.wav",
    "sounds/battle/splash_01.wav",
    "sounds/battle/debuff.wav",
    "sounds/battle/stack_buff.wav",
    "sounds/battle/cleanse.wav",
    "sounds/battle/fire_dmg.wav",
    "sounds/battle/death_whoosh.wav",
    "sounds/battle/summon.wav",
    "sounds/battle/hit_ground.wav",
    "sounds/battle/freeze.wav",
    "sounds/battle/freeze_break.wav",
    "sounds/battle/action_prevented.wav",
    "sounds/battle/dice_roll.wav",
    "sounds/battle/poison_cloud.wav",
    "sounds/shop/shop_reroll.wav",
    "sounds/shop/to_battle.wav",
    "sounds/shop/war_cry.wav",
    "sounds/interface/on_button_pressed.wav",
    "sounds/interface/run_won.wav",
    "sounds/interface/perfect_run.wav",
    "sounds/interface/flawless_run.wav",
    "sounds/interface/life_lost.wav",
    "sounds/interface/trophy_gained.wav",
    "sounds/shop/buy_slot.wav",
    "sounds/interface/input_error.wav",
    "sounds/interface/tutorial_complete.wav",
};

}  // namespace

SoundEffects::SoundEffects(std::filesystem::path assets_dir) : _assets_dir(std::move(assets_dir)) {
    for (int i = 0; i < COUNT; ++i) _sounds[i] = sound(std::string(FILES[i]));
}

std::string_view SoundEffects::file(Name name) {
    return FILES[name];
}

// The file doubles as the stream's name, which SoundManager uses as the key for holding back
// repeats.
AudioStream SoundEffects::sound(std::string file) {
    AudioStream stream;
    stream.name = file;
    stream.variants.push_back(std::move(file));
    return stream;
}

AudioStream SoundEffects::group(std::string name, std::string_view folder) const {
    AudioStream stream;
    stream.name = std::move(name);
    stream.randomized = true;
    std::error_code ec;
    // With the error code, a folder that can't be opened gives an empty range instead of an
    // exception, and the warning below follows.
    for (const auto& item : std::filesystem::directory_iterator(_assets_dir / folder, ec)) {
        // The extension must match exactly, so "hit.WAV" is passed over.
        if (item.is_regular_file(ec) && item.path().extension() == ".wav") {
            // Stored relative to the asset folder with forward slashes, the same form as the paths
            // in FILES.
            stream.variants.push_back(std::string(folder) + "/" + item.path().filename().string());
        }
    }
    // Directory order is unspecified; sorting makes the same random pick mean the same file on
    // every machine.
    std::sort(stream.variants.begin(), stream.variants.end());
    if (stream.variants.empty()) engine::log::warning("audio", "no sounds in {}; {} stays silent", folder, stream.name);
    return stream;
}

void SoundEffects::start() {
    _attack = group("attack_sounds_randomizer", ATTACK_SOUNDS);
    _heal = group("heal_sounds_randomizer", HEAL_SOUNDS);
    _footsteps = group("footsteps_randomizer", FOOTSTEPS);
    // One variant is enough here: marking it randomised still varies pitch and gain on each play.
    _armor_hit.name = "armor_hit_randomizer";
    _armor_hit.randomized = true;
    _armor_hit.variants = {std::string(ARMOR_HIT_SOUND)};
}

}  // namespace game
