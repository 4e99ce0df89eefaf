/*
 * Checks the sound generator from the finished files down to its parts. The GeneratedAssets tests
 * render the real recipes once, then hold that result against the assets folder, a second
 * rendering and limits on level and length. The Synth and Sequencer tests use small tones and
 * songs whose sample counts and pitches can be worked out by hand. The RecipeReader tests hand
 * over faulty input and look for the message in the captured log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include <unistd.h>

#include "engine/core/log.h"
#include "generator.h"
#include "recipe_reader.h"
#include "sequencer.h"
#include "support/build_paths.h"
#include "synth.h"

namespace {

namespace fs = std::filesystem;

const std::string RECIPES = std::string(test_support::SOURCE_DIR) + "/tools/sfx_gen";
const std::string ASSETS = std::string(test_support::SOURCE_DIR) + "/assets";

// A file that cannot be opened gives an empty vector, which the test of the committed files takes
// as missing.
std::vector<uint8_t> read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The suite's set-up renders once and the tests share `_files`, so a test must not change it, or
// the result of another would depend on the order they run in.
class GeneratedAssets : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        auto files = sfx::Generator::render_all(RECIPES);
        ASSERT_TRUE(files.has_value());
        _files = new std::vector<sfx::Rendered>(std::move(*files));
    }
    static void TearDownTestSuite() {
        delete _files;
        _files = nullptr;
    }
    static const sfx::Rendered* find(const std::string& path) {
        for (const auto& f : *_files)
            if (f.path == path) return &f;
        return nullptr;
    }
    static std::vector<sfx::Rendered>* _files;
};
std::vector<sfx::Rendered>* GeneratedAssets::_files = nullptr;

// Compared in both directions: each rendered file must equal its committed copy byte for byte, and
// each committed .wav must be among the rendered ones, so a recipe that is renamed or removed
// shows up too.
TEST_F(GeneratedAssets, CommittedFilesAreExactlyWhatTheToolWrites) {
    // Its own folder: other checkouts may run this test at the same time.
    const fs::path out = fs::temp_directory_path() / ("ninefold_sfx_gen_test_" + std::to_string(::getpid()));
    // A failed ASSERT below skips the clean-up at the end, so a folder from an earlier process
    // with the same id may still be here.
    fs::remove_all(out);
    ASSERT_TRUE(sfx::Generator::write_all(*_files, out.string()));
    std::set<std::string> written;
    for (const auto& f : *_files) {
        written.insert(f.path);
        auto fresh = read_bytes(out / f.path);
        auto committed = read_bytes(fs::path(ASSETS) / f.path);
        ASSERT_FALSE(committed.empty()) << f.path << " is not committed; run sfx_gen";
        EXPECT_TRUE(fresh == committed) << f.path << " differs from a fresh run; run sfx_gen";
    }
    // No stale file that the recipes no longer make.
    for (const char* folder : {"sounds", "music"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(ASSETS) / folder)) {
            if (entry.path().extension() == ".wav") {
                // Made relative to the assets folder to match the form of `path`:
                // assets/sounds/shop/drop.wav is looked up as sounds/shop/drop.wav.
                EXPECT_TRUE(written.contains(fs::relative(entry.path(), ASSETS).string())) << entry.path();
            }
        }
    }
    fs::remove_all(out);
}

// Catches state that carries over from one rendering to the next, such as a random generator that
// is not started again.
TEST_F(GeneratedAssets, RenderingTwiceGivesTheSameBytes) {
    auto again = sfx::Generator::render_all(RECIPES);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->size(), _files->size());
    for (size_t i = 0; i < _files->size(); ++i)
        EXPECT_TRUE((*again)[i].wave.encode_pcm16() == (*_files)[i].wave.encode_pcm16()) << (*_files)[i].path;
}

TEST_F(GeneratedAssets, EverySoundTheGamePlaysExistsAndIsAudible) {
    const std::vector<std::string> sounds = {"shop/drop",
                                             "shop/grab",
                                             "shop/level_up",
                                             "shop/merge_character",
                                             "shop/sell",
                                             "shop/shop_reroll",
                                             "shop/to_battle",
                                             "shop/war_cry",
                                             "shop/buy_slot",
                                             "shop/clock_tick",
                                             "buy/buy_01",
                                             "buy/buy_02",
                                             "buy/buy_03",
                                             "battle/battle_draw",
                                             "battle/battle_win",
                                             "battle/battle_lost",
                                             "battle/woosh",
                                             "battle/shatter",
                                             "battle/poison_bubbles",
                                             "battle/poison_sizzle",
                                             "battle/armor",
                                             "battle/splash_01",
                                             "battle/debuff",
                                             "battle/stack_buff",
                                             "battle/cleanse",
                                             "battle/fire_dmg",
                                             "battle/death_whoosh",
                                             "battle/summon",
                                             "battle/hit_ground",
                                             "battle/freeze",
                                             "battle/freeze_break",
                                             "battle/action_prevented",
                                             "battle/dice_roll",
                                             "battle/poison_cloud",
                                             "battle/poison_ambience",
                                             "interface/on_button_pressed",
                                             "interface/input_error",
                                             "interface/tutorial_complete",
                                             "interface/run_won",
                                             "interface/perfect_run",
                                             "interface/flawless_run",
                                             "interface/life_lost",
                                             "interface/trophy_gained",
                                             "interface/game_start",
                                             "interface/door_open",
                                             "interface/door_close",
                                             "interface/bell",
                                             "attack/attack_01",
                                             "attack/attack_02",
                                             "attack/attack_03",
                                             "attack/attack_04",
                                             "heal/heal_01",
                                             "heal/heal_02",
                                             "heal/heal_03",
                                             "footsteps/footstep_01",
                                             "footsteps/footstep_02",
                                             "footsteps/footstep_03",
                                             "footsteps/footstep_04",
                                             "armor_hit/armor_hit_01"};
    for (const auto& name : sounds) {
        const std::string path = "sounds/" + name + ".wav";
        const sfx::Rendered* f = find(path);
        ASSERT_NE(f, nullptr) << path;
        // Measured on the file as committed, which is what the game loads.
        auto wave = engine::Wave::load(ASSETS + "/" + path);
        ASSERT_TRUE(wave) << path;
        EXPECT_EQ(wave->channels(), 1) << path;
        EXPECT_GT(wave->peak(), 0.1f) << path;   // louder than -20 dBFS at its peak
        EXPECT_GT(wave->rms(), 0.005f) << path;  // and not a lone click
        EXPECT_LT(wave->peak(), 32767.0f / 32768.0f) << path << " clips";
        if (!f->loop) {
            EXPECT_LT(wave->seconds(), 2.0) << path;
            EXPECT_GT(wave->seconds(), 0.02) << path;
        }
    }
}

TEST_F(GeneratedAssets, MusicLoopsAreShortSeamlessAndUnclipped) {
    for (const char* name : {"menu", "shop", "battle", "survival"}) {
        const std::string path = std::string("music/") + name + ".wav";
        const sfx::Rendered* f = find(path);
        ASSERT_NE(f, nullptr) << path;
        const auto& s = f->wave.samples();
        EXPECT_TRUE(f->loop);
        EXPECT_GE(f->wave.seconds(), 8.0) << path;
        EXPECT_LE(f->wave.seconds(), 16.0) << path;
        EXPECT_GT(f->wave.rms(), 0.05f) << path;
        EXPECT_LT(f->wave.peak(), 0.99f) << path;
        // The jump from the last sample back to the first is no larger than the
        // largest step inside the loop, so it plays round without a click.
        float largest_step = 0.0f;
        // With a largest step of 0.2 inside the loop, a last sample of 0.5 and a first of 0.4 pass
        // with a jump of 0.1, while a first of 0.1 would fail with 0.4.
        for (size_t i = 1; i < s.size(); ++i) largest_step = std::max(largest_step, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.front() - s.back()), largest_step) << path;
    }
}

// Counts rising zero crossings: for a steady tone, its frequency times the length.
int rising_crossings(const std::vector<float>& s, size_t from, size_t to) {
    // A sample of exactly zero counts as risen, so -0.1, 0.0, 0.1 is one crossing. The pair that
    // ends at `from` is not looked at, so a tone that starts at zero loses its first rise; the
    // callers allow a difference of one or two.
    int n = 0;
    for (size_t i = from + 1; i < to; ++i)
        if (s[i - 1] < 0.0f && s[i] >= 0.0f) ++n;
    return n;
}

TEST(Synth, OscillatorsSoundAtTheirPitchAndSlidesAndArpeggiosMoveIt) {
    engine::Random random(1);
    const int rate = 22050;
    for (auto shape : {sfx::Layer::SQUARE, sfx::Layer::SAW, sfx::Layer::TRIANGLE, sfx::Layer::SINE}) {
        sfx::Layer tone;
        tone.shape = shape;
        tone.freq = 441.0;
        // No decay and full sustain keep the level flat for the one second of hold, which at 22050
        // samples a second is the size expected below. At 441 Hz a period is 50 samples.
        tone.decay = 0.0;
        tone.sustain = 1.0;
        tone.hold = 1.0;
        std::vector<float> out;
        sfx::Synth::add_layer(out, 0, tone, rate, random);
        ASSERT_EQ(out.size(), 22050u);
        EXPECT_NEAR(rising_crossings(out, 0, out.size()), 441, 2) << shape;
    }
    sfx::Layer slide;
    slide.shape = sfx::Layer::SINE;
    slide.freq = 200.0;
    slide.freq_to = 800.0;  // exponential: 400 Hz at the middle
    slide.decay = 0.0;
    slide.sustain = 1.0;
    slide.hold = 1.0;
    std::vector<float> out;
    sfx::Synth::add_layer(out, 0, slide, rate, random);
    // The 450 samples lie around the middle, 11025, where the pitch is 200 times the square root
    // of 4, or 400 Hz. The integer division gives 8 crossings. A linear slide would be at 500 Hz
    // there and give about 10, which the tolerance of 1 refuses.
    EXPECT_NEAR(rising_crossings(out, 10800, 11250), 400 * 450 / 22050, 1);

    sfx::Layer arp = slide;
    arp.freq_to = 0.0;
    arp.arp = {0, 12};
    arp.arp_step = 0.5;  // 200 Hz, then an octave up
    out.clear();
    sfx::Synth::add_layer(out, 0, arp, rate, random);
    // Half a second at 200 Hz has 100 crossings. Twelve semitones double the pitch, so the second
    // half, at 400 Hz, has 200.
    EXPECT_NEAR(rising_crossings(out, 0, 11025), 100, 1);
    EXPECT_NEAR(rising_crossings(out, 11025, 22050), 200, 1);
}

// The stages last 0.01, 0.01, 0.02 and 0.04 seconds, together 0.08, or 640 samples at 8000 Hz. The
// attack ends at sample 80, the decay at 160, the hold at 320 and the release at 640; the
// positions checked below follow from that.
TEST(Synth, EnvelopeRisesDecaysHoldsAndReleases) {
    engine::Random random(1);
    sfx::Layer l;
    l.shape = sfx::Layer::SINE;
    l.freq = 1000.0;  // eight samples a period at 8000 Hz, one of them on the crest
    l.attack = 0.01;
    l.decay = 0.01;
    l.sustain = 0.5;
    l.hold = 0.02;
    l.release = 0.04;
    std::vector<float> out;
    sfx::Synth::add_layer(out, 0, l, 8000, random);
    ASSERT_EQ(out.size(), 640u);
    // Takes the largest of eight samples, one whole period, so a crest is among them wherever the
    // window starts. On a slope it reads a little high: around 40 it covers samples 36 to 43,
    // where the envelope reaches 0.54 at most, within the 0.06 allowed. `at` must be 4 or more, or
    // the unsigned subtraction wraps.
    auto level = [&](size_t at) {
        float m = 0.0f;
        for (size_t i = at - 4; i < at + 4; ++i) m = std::max(m, std::fabs(out[i]));
        return m;
    };
    EXPECT_NEAR(level(40), 0.5f, 0.06);    // half-way up the attack
    EXPECT_NEAR(level(80), 1.0f, 0.06);    // top
    EXPECT_NEAR(level(120), 0.75f, 0.06);  // half-way down to the sustain level
    EXPECT_NEAR(level(240), 0.5f, 0.06);   // holding
    EXPECT_NEAR(level(480), 0.25f, 0.06);  // half-way through the release
}

TEST(Synth, RecipesFinishAtTheirPeakLevel) {
    sfx::SoundRecipe r;
    r.name = "test";
    r.rate = 8000;
    r.peak_db = -6.0;
    sfx::Layer l;
    l.shape = sfx::Layer::NOISE;
    l.freq = 8000.0;
    l.decay = 0.2;
    r.layers = {l};
    auto wave = sfx::Synth::render(r);
    // -6 dB is 10 to the power of -6/20, about 0.501. The raw peak of noise is not known
    // beforehand, so this needs render() to scale the finished sound.
    EXPECT_NEAR(wave.peak(), 0.501f, 0.002);
    EXPECT_EQ(wave.sample_rate(), 8000);
    EXPECT_LE(wave.seconds(), 0.2);
    // A different seed is a different noise; the same seed the same.
    auto same = sfx::Synth::render(r);
    r.seed = 2;
    auto other = sfx::Synth::render(r);
    EXPECT_EQ(same, wave);
    EXPECT_NE(other, wave);
}

TEST(Sequencer, NoteNames) {
    EXPECT_DOUBLE_EQ(*sfx::Sequencer::note_frequency("A4"), 440.0);
    // C4 lies nine semitones below A4, and 440 times 2 to the power of -9/12 is 261.63.
    EXPECT_NEAR(*sfx::Sequencer::note_frequency("C4"), 261.63, 0.01);
    EXPECT_NEAR(*sfx::Sequencer::note_frequency("A#4"), 466.16, 0.01);
    EXPECT_DOUBLE_EQ(*sfx::Sequencer::note_frequency("Bb4"), *sfx::Sequencer::note_frequency("A#4"));
    EXPECT_DOUBLE_EQ(*sfx::Sequencer::note_frequency("A3"), 220.0);
    // In turn: a letter outside A to G, no octave, an octave out of range, a lower-case letter, a
    // sharp without an octave, two sharps, and nothing at all.
    for (const char* bad : {"H4", "A", "A9", "a4", "C#", "C##4", ""})
        EXPECT_FALSE(sfx::Sequencer::note_frequency(bad)) << bad;
}

TEST(Sequencer, TheLoopHasTheLengthOfItsStepsAndTailsWrapToTheStart) {
    // At 120 beats a minute and two steps a beat, a step lasts 0.25 seconds, or 2000 frames, and
    // the pattern of four steps played twice makes 16000. The notes start at frames 6000 and
    // 14000. The second is held until 16000 and its release of 4000 frames wraps round to the
    // first 4000, so frame 100 is loud, 5000 is silent and 6100 is inside the first note.
    const std::string text = R"({"rate": 8000, "songs": [{"name": "t", "bpm": 120, "steps_per_beat": 2,
        "instruments": {"tone": {"wave": "sine", "d": 0.0, "s": 1, "r": 0.5}},
        "patterns": {"A": {"tone": "- - - A4"}}, "order": ["A", "A"]}]})";
    auto songs = sfx::RecipeReader::read_songs(text, "music.json");
    ASSERT_TRUE(songs);
    auto wave = sfx::Sequencer::render(songs->front());
    // 8 steps of a quarter second.
    EXPECT_EQ(wave.frames(), 16000u);
    auto loudest = [&](size_t from) {
        float m = 0.0f;
        for (size_t i = from; i < from + 40; ++i) m = std::max(m, std::fabs(wave.samples()[i]));
        return m;
    };
    // The last note's release runs past the end and is heard at the start.
    EXPECT_GT(loudest(100), 0.3f);
    EXPECT_LT(loudest(5000), 0.01f);  // silence between the notes
    EXPECT_GT(loudest(6100), 0.3f);   // the first note, at step 3
}

TEST(RecipeReader, BadRecipesAreRefusedWithThePathOfTheFault) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The messages are matched as parts of what is logged, so a case may leave out the file name
    // or the start of the path. Indices count from zero: sounds[1] is the second sound.
    const std::vector<Case> sound_cases = {
        {"{", "sounds.json: not valid JSON"},
        {R"({"sounds": [{"name": "a", "group": "g", "layers": [{"wave": "sqare"}]}]})",
         "sounds.json: sounds[0].layers[0].wave: unknown wave \"sqare\""},
        {R"({"sounds": [{"name": "a", "group": "g", "layers": [{"freq": -5}]}]})",
         "sounds[0].layers[0].freq: must be from"},
        {R"({"sounds": [{"name": "a", "group": "g", "layers": [{"volume": 1}]}]})", "layers[0].volume: unknown key"},
        {R"({"sounds": [{"name": "a", "group": "g", "layers": [{}]}, {"name": "a", "group": "g", "layers": [{}]}]})",
         "sounds[1].name: \"a\" appears twice"},
        {R"({"sounds": [{"name": "../x", "group": "g", "layers": [{}]}]})", "not a plain lower-case name"},
        {R"({"sounds": [{"name": "a", "group": "g", "layers": []}]})", "at least one layer"},
        {R"({"sounds": [{"name": "a", "group": "g", "layers": [{"d": 0}]}]})", "the envelope has no length"},
        {R"({"sounds": [{"name": "a", "group": "g", "layers": [{"vib": [1]}]}]})", "vib: expected two numbers"},
    };
    for (const auto& c : sound_cases) {
        // A fresh capture for each case, so that a message logged for an earlier one cannot
        // satisfy the check.
        engine::log::Capture capture;
        EXPECT_FALSE(sfx::RecipeReader::read_sounds(c.text, "sounds.json")) << c.text;
        EXPECT_TRUE(capture.contains(c.message)) << c.text;
    }
    // Opens a file with one shared instrument, `k`, and a song left unfinished; the text of a case
    // supplies the rest of the song and the closing brackets.
    const std::string head = R"({"instruments": {"k": {"fixed": true}}, "songs": [{"name": "s", )";
    const std::vector<Case> song_cases = {
        {R"({"songs": [{"name": "s", "patterns": {"A": {"k": "x"}}, "order": ["A"]}]})",
         "songs[0].patterns.A.k: no such instrument"},
        {R"("patterns": {"A": {"k": "x Q4"}}, "order": ["A"]}]})", "patterns.A.k[1]: not a note"},
        {R"("instruments": {"j": {}}, "patterns": {"A": {"k": "x x", "j": "x"}}, "order": ["A"]}]})",
         "steps where the pattern's other tracks have"},
        {R"("patterns": {"A": {"k": "x"}}, "order": ["B"]}]})", "names a pattern that does not exist: \"B\""},
        {R"("patterns": {"A": {"k": "x"}}, "order": []}]})", "at least one pattern"},
        {R"("bpm": 1000, "patterns": {"A": {"k": "x"}}, "order": ["A"]}]})", "songs[0].bpm: must be from"},
    };
    for (size_t i = 0; i < song_cases.size(); ++i) {
        // The first case is a whole file by itself: it needs `k` to be unknown, and the head would
        // define it.
        const std::string text = i == 0 ? song_cases[i].text : head + song_cases[i].text;
        engine::log::Capture capture;
        EXPECT_FALSE(sfx::RecipeReader::read_songs(text, "music.json")) << text;
        EXPECT_TRUE(capture.contains(song_cases[i].message)) << text;
    }
}

TEST(RecipeReader, AMissingRecipeFolderIsReported) {
    engine::log::Capture capture;
    // A folder that is not there must give an empty result, and the log must name the full path of
    // the file that was tried.
    EXPECT_FALSE(sfx::Generator::render_all("/nonexistent/recipes"));
    EXPECT_TRUE(capture.contains("cannot open /nonexistent/recipes/sounds.json"));
}

}  // namespace
