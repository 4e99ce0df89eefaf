/*
 * Checks the sound service by handing it an audio output that plays nothing and remembers what it
 * was asked to do. A test gives the recorder to start, requests sounds, moves time on through
 * process and then reads the recorded voices for file, gain, pitch and whether they were stopped.
 * Guards and fades advance by the time passed to process, so the tests need no real waiting. Fixed
 * random seeds keep the drawn pitches and gains the same from run to run. The last test leaves the
 * recorder aside and looks up the named sounds among the shipped assets.
 */
#include "game/run/sound_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/build_settings.h"
#include "game/run/sound_effects.h"
#include "support/temp_dir.h"

namespace {

using game::AudioOutput;
using game::AudioStream;
using game::SoundEffects;
using game::SoundManager;
using Player = AudioOutput::Player;

// Remembers what the service asked of its players.
struct Recorder : AudioOutput {
    // A voice stays in the map after it is stopped, with playing set to false, so a test can still
    // read its last volume.
    struct Voice {
        Player player;
        std::string file;
        float volume_db;
        float pitch;
        bool loop;
        bool playing = true;
    };
    std::map<Player, int> voices_per_player;
    std::map<Player, std::pair<float, bool>> volume;
    std::map<VoiceId, Voice> voices;
    // Ids only grow, so the last entry of the ordered voices map is the newest voice. Tests rely
    // on this when they read voices.rbegin().
    VoiceId next = 1;

    void create_player(Player player, int count) override { voices_per_player[player] = count; }
    void set_player_volume(Player player, float db, bool muted) override { volume[player] = {db, muted}; }
    VoiceId play(Player player, const std::string& file, float db, float pitch, bool loop) override {
        // The list leaves playing out, so it takes its default of true.
        voices[next] = Voice{player, file, db, pitch, loop};
        return next++;
    }
    // An unknown id, NO_VOICE included, reads as not playing. The two setters below use at()
    // instead, which throws, so a request for a voice that was never started fails the test.
    bool is_playing(VoiceId id) const override {
        auto found = voices.find(id);
        return found != voices.end() && found->second.playing;
    }
    void set_voice_volume(VoiceId id, float db) override { voices.at(id).volume_db = db; }
    void stop(VoiceId id) override { voices.at(id).playing = false; }

    // Counts voices ever started, stopped ones included, since nothing is erased from the map.
    size_t count(Player player) const {
        size_t n = 0;
        for (const auto& [id, v] : voices) n += v.player == player;
        return n;
    }
};

AudioStream stream(const std::string& file) {
    return SoundEffects::sound(file);
}

void run_frames(SoundManager& sound, double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60.0) sound.process(1.0 / 60.0);
}

TEST(SoundManager, CreatesThreePlayersWithTheSavedVolumes) {
    Recorder out;
    SoundManager sound{engine::Random(1)};
    sound.start(&out);
    EXPECT_EQ(out.voices_per_player, (std::map<Player, int>{{Player::UI, 16}, {Player::SFX, 16}, {Player::MUSIC, 4}}));
    // This is the level before any volume is set: 20·log10(0.5) is about -6.02 dB, so the effects
    // start at half volume.
    EXPECT_NEAR(out.volume[Player::SFX].first, -6.0206f, 1e-3);
    sound.set_sfx_volume(1.0);
    sound.set_music_volume(0.0);
    // The interface player has no volume of its own here; it follows the effects volume.
    EXPECT_EQ(out.volume[Player::UI], std::make_pair(0.0f, false));
    EXPECT_EQ(out.volume[Player::SFX], std::make_pair(0.0f, false));
    // Volume 0 mutes at a finite gain, never minus infinity.
    EXPECT_EQ(out.volume[Player::MUSIC], std::make_pair(SoundManager::MIN_DB, true));
    // NaN compares false with any bound, so a plain range check could let it through into the
    // stored volume. Values above 1 are clamped, as 3.0 shows.
    sound.set_music_volume(NAN);
    EXPECT_DOUBLE_EQ(sound.music_volume(), 0.0);
    sound.set_music_volume(3.0);
    EXPECT_DOUBLE_EQ(sound.music_volume(), 1.0);
    // By 20·log10, 1e-9 would come to -180 dB, so the floor applies; 0.1 gives -20 dB.
    EXPECT_EQ(SoundManager::volume_to_db(1e-9), SoundManager::MIN_DB);
    EXPECT_NEAR(SoundManager::volume_to_db(0.1), -20.0f, 1e-4);
}

TEST(SoundManager, WithoutPlayersNothingPlays) {
    SoundManager sound{engine::Random(1)};
    // Starting without an output is allowed. Requests then return NO_VOICE where they return
    // anything, and fading or processing must cope with having no player.
    sound.start(nullptr);
    EXPECT_FALSE(sound.has_players());
    EXPECT_EQ(sound.play_ui_sound(stream("a.wav")), SoundManager::NO_VOICE);
    sound.play_sfx_sound(stream("a.wav"));
    EXPECT_EQ(sound.play_music(stream("m.wav")), SoundManager::NO_VOICE);
    sound.fade_out_music();
    sound.process(1.0);
}

TEST(SoundManager, TheRepeatGuardLetsTheSameEffectPlayOncePerTenthOfASecond) {
    struct Case {
        double gap;
        size_t plays;
    };
    // A gap of 3 frames is still inside the guard, 9 frames are past it, and a gap of 0 repeats
    // the sound within the same frame.
    for (Case c : {Case{0.05, 1}, Case{0.15, 2}, Case{0.0, 1}}) {
        SCOPED_TRACE(c.gap);
        Recorder out;
        SoundManager sound{engine::Random(1)};
        sound.start(&out);
        sound.play_sfx_sound(stream("hit.wav"));
        run_frames(sound, c.gap);
        sound.play_sfx_sound(stream("hit.wav"));
        EXPECT_EQ(out.count(Player::SFX), c.plays);
    }
    // Different sounds in the same frame all play; the interface player has no guard.
    Recorder out;
    SoundManager sound{engine::Random(1)};
    sound.start(&out);
    for (int i = 0; i < 16; ++i) sound.play_sfx_sound(stream("s" + std::to_string(i) + ".wav"));
    for (int i = 0; i < 3; ++i) sound.play_ui_sound(stream("click.wav"));
    EXPECT_EQ(out.count(Player::SFX), 16u);
    EXPECT_EQ(out.count(Player::UI), 3u);
}

TEST(SoundManager, ARandomiserCountsAsOneSoundAndVariesPitchAndGain) {
    test_support::TempDir assets;
    // The text file must not turn up among the variants, which are expected in name order.
    for (const char* name : {"attack_01.wav", "attack_02.wav", "attack_03.wav", "notes.txt"}) {
        test_support::TempDir::write(assets / "sounds/attack" / name, "x");
    }
    SoundEffects effects(assets.path());
    effects.start();
    const AudioStream& attacks = effects.attack_sounds_randomizer();
    EXPECT_EQ(attacks.variants, (std::vector<std::string>{"sounds/attack/attack_01.wav", "sounds/attack/attack_02.wav",
                                                          "sounds/attack/attack_03.wav"}));
    // No heal folder was written, so that group is empty. The armor group has its one variant
    // although no file was written for it either.
    EXPECT_TRUE(effects.heal_sounds_randomizer().empty());
    EXPECT_EQ(effects.armor_hit_randomizer().variants.size(), 1u);

    Recorder out;
    SoundManager sound{engine::Random(7)};
    sound.start(&out);
    // Many attacks in one instant: one is heard.
    for (int i = 0; i < 5; ++i) sound.play_sfx_sound(attacks, 0.0f, 1.0f);
    // The guard goes by the randomiser, not by the file drawn; otherwise up to three different
    // attacks could be heard at once.
    EXPECT_EQ(out.count(Player::SFX), 1u);

    std::set<std::string> files;
    // The starting extremes lie outside the reachable values, so the first voice replaces them.
    float low_pitch = 10, high_pitch = 0, low_db = 100, high_db = -100;
    // Goes through the interface player because the guard would let only the first of these
    // effects through.
    for (int i = 0; i < 400; ++i) {
        sound.play_ui_sound(attacks, -3.0f, 2.0f);
        const auto& v = out.voices.rbegin()->second;
        files.insert(v.file);
        low_pitch = std::min(low_pitch, v.pitch);
        high_pitch = std::max(high_pitch, v.pitch);
        low_db = std::min(low_db, v.volume_db);
        high_db = std::max(high_db, v.volume_db);
    }
    EXPECT_EQ(files.size(), 3u);
    // The caller's pitch times 1/1.3..1.3, the caller's gain ±5 dB, spread over the range.
    EXPECT_GE(low_pitch, 2.0f / 1.3f - 1e-4f);
    EXPECT_LE(high_pitch, 2.0f * 1.3f + 1e-4f);
    // The pitch may run from about 1.54 to 2.6 and the gain from -8 to 2 dB. Coming near both ends
    // shows a real spread, which a fixed factor inside the limits would not.
    EXPECT_LT(low_pitch, 1.65f);
    EXPECT_GT(high_pitch, 2.45f);
    EXPECT_GE(low_db, -8.0f - 1e-4f);
    EXPECT_LE(high_db, 2.0f + 1e-4f);
    EXPECT_LT(low_db, -7.0f);
    EXPECT_GT(high_db, 1.0f);

    // A plain sound keeps the caller's pitch and gain.
    sound.play_ui_sound(stream("click.wav"), -1.5f, 0.9f);
    EXPECT_FLOAT_EQ(out.voices.rbegin()->second.pitch, 0.9f);
    EXPECT_FLOAT_EQ(out.voices.rbegin()->second.volume_db, -1.5f);
}

TEST(SoundManager, AVariedEffectPlaysWithinItsPitchesAndKeepsTheGuard) {
    Recorder out;
    SoundManager sound{engine::Random(3)};
    sound.start(&out);
    float low = 10, high = 0;
    // A new file name each time keeps the guard out of the way, as no time passes between the
    // plays.
    for (int i = 0; i < 200; ++i) {
        sound.play_sfx_sound_varied(stream("s" + std::to_string(i) + ".wav"), 0.8f, 1.2f);
        low = std::min(low, out.voices.rbegin()->second.pitch);
        high = std::max(high, out.voices.rbegin()->second.pitch);
    }
    EXPECT_EQ(out.count(Player::SFX), 200u);
    EXPECT_GE(low, 0.8f);
    EXPECT_LE(high, 1.2f);
    EXPECT_LT(low, 0.82f);
    EXPECT_GT(high, 1.18f);
    // No frame has run since s0.wav was first played, so its guard still holds after 199 other
    // sounds.
    sound.play_sfx_sound_varied(stream("s0.wav"), 0.8f, 1.2f);
    EXPECT_EQ(out.count(Player::SFX), 200u) << "played again within its guard";
}

TEST(SoundManager, MusicFadesOutOverTwoSecondsWhileTheNextSongPlays) {
    Recorder out;
    SoundManager sound{engine::Random(1)};
    sound.start(&out);
    auto first = sound.play_music(stream("music/shop.wav"));
    EXPECT_EQ(sound.current_song(), first);
    EXPECT_TRUE(out.voices.at(first).loop);
    // Changing songs: fade the current one, start the next.
    sound.fade_out_music();
    // The fade gives up the current song at once, while its voice is still sounding. That frees
    // the place for the next song.
    EXPECT_EQ(sound.current_song(), SoundManager::NO_VOICE);
    auto second = sound.play_music(stream("music/battle.wav"));
    EXPECT_EQ(sound.current_song(), second);
    run_frames(sound, 1.0);
    // Halfway the amplitude is one half: about -6 dB.
    EXPECT_NEAR(out.voices.at(first).volume_db, -6.02f, 0.2f);
    EXPECT_TRUE(out.is_playing(first));
    EXPECT_FLOAT_EQ(out.voices.at(second).volume_db, 0.0f);
    // Brings the total to 2.05 seconds, a little past the two-second fade, so rounding in the
    // frame times cannot leave it unfinished.
    run_frames(sound, 1.05);
    EXPECT_FALSE(out.is_playing(first));
    EXPECT_TRUE(out.is_playing(second));

    // Nothing playing: a fade does nothing, and the current song is forgotten.
    sound.stop_music();
    EXPECT_FALSE(out.is_playing(second));
    sound.fade_out_music();
    EXPECT_EQ(sound.current_song(), SoundManager::NO_VOICE);
    EXPECT_FALSE(sound.is_fading(second));
}

TEST(SoundManager, FadingAnInterfaceVoiceNeverTouchesMusic) {
    Recorder out;
    SoundManager sound{engine::Random(1)};
    sound.start(&out);
    auto song = sound.play_music(stream("music/shop.wav"));
    auto tick = sound.play_ui_sound(stream("tick.wav"), -4.0f);
    // A music voice is refused by the interface fade, both with a duration and without one.
    sound.fade_out_ui_sound(song, 0.5);
    sound.fade_out_ui_sound(song);
    EXPECT_FALSE(sound.is_fading(song));
    EXPECT_TRUE(out.is_playing(song));

    sound.fade_out_ui_sound(tick, 0.5);
    // Half of the 0.5 seconds leaves half the amplitude, so the level drops about 6 dB from -4 to
    // roughly -10 dB.
    run_frames(sound, 0.25);
    // Linear in amplitude from the voice's own level.
    EXPECT_NEAR(out.voices.at(tick).volume_db, -4.0f - 6.02f, 0.4f);
    run_frames(sound, 0.3);
    EXPECT_FALSE(out.is_playing(tick));
    EXPECT_TRUE(out.is_playing(song));
    EXPECT_FLOAT_EQ(out.voices.at(song).volume_db, 0.0f);

    auto click = sound.play_ui_sound(stream("click.wav"));
    // Without a duration the voice stops at once, with no frame run in between.
    sound.fade_out_ui_sound(click);
    EXPECT_FALSE(out.is_playing(click));
    // stop_music leaves interface voices alone too.
    auto bell = sound.play_ui_sound(stream("bell.wav"));
    sound.stop_music(bell);
    EXPECT_TRUE(out.is_playing(bell));
}

TEST(SoundManager, VolumesTravelWithTheSettingsDictionary) {
    SoundManager sound{engine::Random(1)};
    // The whole number 2 is accepted and clamped to 1.0. The current_song key is ignored, since a
    // voice id means nothing to a newly made service.
    game::FileHelper::Dictionary data = {{"sfx_volume", 0.25}, {"music_volume", 2}, {"current_song", 5}};
    sound.load_from_file(data);
    EXPECT_DOUBLE_EQ(sound.sfx_volume(), 0.25);
    EXPECT_DOUBLE_EQ(sound.music_volume(), 1.0);
    EXPECT_EQ(sound.current_song(), SoundManager::NO_VOICE);
    game::FileHelper::Dictionary saved = game::FileHelper::Dictionary::object();
    sound.save_to_file(saved);
    // The exact text also fixes the order of the keys and shows that no current song is written.
    EXPECT_EQ(saved.dump(), "{\"sfx_volume\":0.25,\"music_volume\":1.0}");
}

TEST(SoundEffects, EveryNamedSoundIsAShippedFile) {
    std::filesystem::path assets = std::filesystem::path(game::build_settings::ASSETS_DIR);
    std::set<std::string_view> seen;
    // The cast relies on the names being numbered from 0 up to COUNT without gaps.
    for (int i = 0; i < SoundEffects::COUNT; ++i) {
        auto name = static_cast<SoundEffects::Name>(i);
        EXPECT_TRUE(std::filesystem::is_regular_file(assets / SoundEffects::file(name))) << SoundEffects::file(name);
        // insert reports false for a file already seen, so two names sharing one file fail here.
        // The set holds views, so the text behind file() has to outlive the loop.
        EXPECT_TRUE(seen.insert(SoundEffects::file(name)).second) << SoundEffects::file(name);
    }
    SoundEffects effects(assets);
    effects.start();
    for (const AudioStream* group : {&effects.attack_sounds_randomizer(), &effects.heal_sounds_randomizer(),
                                     &effects.footsteps_randomizer(), &effects.armor_hit_randomizer()}) {
        EXPECT_TRUE(group->randomized);
        // An empty group would pass the loop below without checking a single file.
        ASSERT_FALSE(group->empty()) << group->name;
        for (const auto& file : group->variants) EXPECT_TRUE(std::filesystem::is_regular_file(assets / file)) << file;
    }
}

}  // namespace
