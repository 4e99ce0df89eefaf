/*
 * Places the notes of a song's patterns on a timeline and mixes them into one loop. Step tokens go
 * through the same parser when the recipe is checked and when it is played, so both agree on what
 * is valid. Each instrument gets a track of its own, filled by Synth::add_layer and given its
 * echo; the tracks are then summed, folded to the loop length and normalised. One random generator
 * runs through all tracks, so the order of instruments affects the noise they draw.
 */
#include "sequencer.h"

#include <cmath>

#include "synth.h"

namespace sfx {

namespace {

// An empty frequency list means a hit at the instrument's own pitch; several entries form a chord.
// Notes without an accent use the default velocity.
struct Hit {
    std::vector<double> freqs;
    double velocity = 0.8;
};

// A parsed step: a hit, a continuation (none, not rest) or a rest.
struct Step {
    std::optional<Hit> hit;
    bool rest = false;
};

std::optional<Step> parse_step(std::string_view token) {
    Step step;
    if (token == ".") return step;
    if (token == "-") {
        step.rest = true;
        return step;
    }
    Hit hit;
    if (token == "x" || token == "X" || token == "o") {
        hit.velocity = token == "X" ? 1.0 : token == "x" ? 0.7 : 0.35;
        step.hit = hit;
        return step;
    }
    // The accent is removed before the chord is split, so in "C4+E4!" it applies to both notes.
    if (!token.empty() && token.back() == '!') {
        hit.velocity = 1.0;
        token.remove_suffix(1);
    }
    while (!token.empty()) {
        size_t plus = token.find('+');
        auto f = Sequencer::note_frequency(token.substr(0, plus));
        if (!f) return std::nullopt;
        hit.freqs.push_back(*f);
        if (plus == std::string_view::npos) break;
        token.remove_prefix(plus + 1);
    }
    if (hit.freqs.empty()) return std::nullopt;
    step.hit = hit;
    return step;
}

}  // namespace

std::optional<double> Sequencer::note_frequency(std::string_view note) {
    static constexpr int OFFSETS[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (note.size() < 2 || note[0] < 'A' || note[0] > 'G') return std::nullopt;
    int semitone = OFFSETS[note[0] - 'A'];
    size_t pos = 1;
    if (note[pos] == '#') {
        ++semitone;
        ++pos;
    } else if (note[pos] == 'b') {
        --semitone;
        ++pos;
    }
    if (pos + 1 != note.size() || note[pos] < '0' || note[pos] > '8') return std::nullopt;
    // A4 gives 12 * (4 + 1) + 9 = 69, the 440 Hz reference. Accidentals may cross the octave: Cb4
    // gives 60 - 1 = 59, the same as B3.
    const int midi = 12 * (note[pos] - '0' + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

std::string Sequencer::check_token(std::string_view token) {
    return parse_step(token) ? std::string() : "not a note, hit, \".\" or \"-\": \"" + std::string(token) + "\"";
}

engine::Wave Sequencer::render(const Song& song) {
    engine::Random random(song.seed);
    const double step_seconds = song.step_seconds();
    std::vector<float> mix;
    size_t total_steps = 0;
    for (const auto& name : song.order) total_steps += song.patterns.at(name).begin()->second.size();
    // At 120 bpm and 4 steps per beat a step lasts 0.125 s, so 16 steps at 22050 Hz make 44100
    // frames.
    const size_t loop_frames = static_cast<size_t>(std::llround(total_steps * step_seconds * song.rate));

    // Tracks render one instrument at a time, in name order, so each can carry its own echo.
    for (const auto& [instrument_name, instrument] : song.instruments) {
        std::vector<float> track;
        size_t step_base = 0;
        for (const auto& pattern_name : song.order) {
            const auto& pattern = song.patterns.at(pattern_name);
            const size_t steps = pattern.begin()->second.size();
            auto line = pattern.find(instrument_name);
            if (line != pattern.end()) {
                const auto& tokens = line->second;
                for (size_t i = 0; i < tokens.size(); ++i) {
                    auto step = parse_step(tokens[i]);
                    if (!step->hit) continue;
                    // Counts the step itself and the "." steps after it. The count ends with the
                    // pattern, so a note is not prolonged into the next one.
                    size_t length = 1;
                    while (i + length < tokens.size() && tokens[i + length] == ".") ++length;
                    Layer layer = instrument.layer;
                    if (!instrument.fixed)
                        layer.hold = std::max(0.0, length * step_seconds - layer.attack - layer.decay);
                    // Rounded from the absolute step number, so errors do not add up over the
                    // song.
                    const size_t at = static_cast<size_t>(std::llround((step_base + i) * step_seconds * song.rate));
                    if (step->hit->freqs.empty()) {
                        Synth::add_layer(track, at, layer, song.rate, random, 0.0, step->hit->velocity);
                        continue;
                    }
                    for (double f : step->hit->freqs) {
                        const double semitones = 12.0 * std::log2(f / layer.freq);
                        Synth::add_layer(track, at, layer, song.rate, random, semitones, step->hit->velocity);
                    }
                }
            }
            // Advances even when this instrument has no line in the pattern, which keeps the
            // tracks aligned.
            step_base += steps;
        }
        Synth::add_echo(track, song.rate, instrument.echo_delay, instrument.echo_feedback);
        if (mix.size() < track.size()) mix.resize(track.size(), 0.0f);
        for (size_t i = 0; i < track.size(); ++i) mix[i] += track[i];
    }
    // Folding adds samples together and can raise the peak, so it comes before normalising.
    Synth::wrap_into_loop(mix, loop_frames);
    Synth::normalise(mix, song.peak_db);
    return engine::Wave(song.rate, 1, std::move(mix));
}

}  // namespace sfx
