/*
 * Generates samples for layers and finishes the mix. Synth::render draws each layer's repeats into
 * one growing buffer, adds the echo, then either folds the result into a loop or trims its tail.
 * The sequencer uses the same building blocks for its notes. Layers add to what the buffer already
 * holds, and random values come from the caller's generator, so the order of calls shapes the
 * result.
 */
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sfx {

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;

// Band-limits the jump of a square or saw at a phase wrap, so bright waves do not alias harshly.
double poly_blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Each stage subtracts its length before the next is tested. A stage of length 0 fails its test,
// so it is skipped and never divided by. With attack 0.1, decay 0.1 and sustain 0.5, t = 0.15 is
// halfway through the decay and gives 0.75. The release falls from the sustain level.
double envelope(const Layer& l, double t) {
    if (t < l.attack) return t / l.attack;
    t -= l.attack;
    if (t < l.decay) return 1.0 - (1.0 - l.sustain) * (t / l.decay);
    t -= l.decay;
    if (t < l.hold) return l.sustain;
    t -= l.hold;
    if (t < l.release) return l.sustain * (1.0 - t / l.release);
    return 0.0;
}

// A resonant low-pass in the topology-preserving state-variable form: stable under fast sweeps.
class LowPass {
public:
    // Changes only the coefficients and leaves the filter's memory alone, so it can be called for
    // each sample of a sweep. The cutoff stops at 0.45 of the rate because the tangent grows
    // without bound towards half the rate.
    void set(double cutoff, double resonance, int rate) {
        double fc = std::clamp(cutoff, 20.0, 0.45 * rate);
        double g = std::tan(std::numbers::pi * fc / rate);
        // Damping runs from 2.05 without resonance down to 0.15 at 0.95, and so stays above 0.
        double k = 2.0 * (1.0 - std::clamp(resonance, 0.0, 0.95)) + 0.05;
        _a1 = 1.0 / (1.0 + g * (g + k));
        _a2 = g * _a1;
        _a3 = g * _a2;
    }
    double process(double v0) {
        double v3 = v0 - _ic2;
        double v1 = _a1 * _ic1 + _a2 * v3;
        double v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
        _ic1 = 2.0 * v1 - _ic1;
        _ic2 = 2.0 * v2 - _ic2;
        return v2;
    }

private:
    double _a1 = 0, _a2 = 0, _a3 = 0, _ic1 = 0, _ic2 = 0;
};

class HighPass {
public:
    void set(double cutoff, int rate) {
        double rc = 1.0 / (TWO_PI * std::max(cutoff, 1.0));
        double dt = 1.0 / rate;
        _a = rc / (rc + dt);
    }
    double process(double x) {
        // _x still holds the previous input here, so it may only be updated afterwards.
        _y = _a * (_y + x - _x);
        _x = x;
        return _y;
    }

private:
    double _a = 1.0, _x = 0.0, _y = 0.0;
};

}  // namespace

// Adds one sounding of the layer from frame `at`, growing the buffer when needed. Start and
// repeats are left to add_layer_repeats.
void Synth::add_layer(std::vector<float>& out, size_t at, const Layer& l, int rate, engine::Random& random,
                      double semitones, double gain) {
    const size_t frames = static_cast<size_t>(std::ceil(l.length() * rate));
    if (frames == 0) return;
    if (out.size() < at + frames) out.resize(at + frames, 0.0f);
    const double length = l.length();
    const double shift = std::pow(2.0, semitones / 12.0);
    LowPass lowpass;
    HighPass highpass;
    // Square waves off half duty carry a constant offset; a gentle high-pass removes it.
    HighPass dc_block;
    dc_block.set(20.0, rate);
    if (l.lowpass > 0.0) lowpass.set(l.lowpass, l.resonance, rate);
    if (l.highpass > 0.0) highpass.set(l.highpass, rate);
    // The noise value is drawn for all shapes, so each sounding with at least one frame advances
    // the generator.
    double phase = 0.0, fm_phase = 0.0, noise = random.randf_range(-1.0, 1.0);

    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double progress = t / length;
        double f = l.freq * shift;
        // Multiplying by a ratio shifts the end of the slide by the same interval as its start.
        // From 440 to 880 Hz the midpoint is about 622 Hz.
        if (l.freq_to > 0.0) f *= std::pow(l.freq_to / l.freq, progress);
        if (!l.arp.empty()) {
            size_t step = static_cast<size_t>(t / l.arp_step);
            // With two steps of 0.05 s, t = 0.12 gives index 2: looping turns it into 0, holding
            // into 1.
            step = l.arp_loop ? step % l.arp.size() : std::min(step, l.arp.size() - 1);
            f *= std::pow(2.0, l.arp[step] / 12.0);
        }
        if (l.vibrato_depth > 0.0) f *= std::pow(2.0, l.vibrato_depth * std::sin(TWO_PI * l.vibrato_rate * t) / 12.0);
        // Capped at one cycle per sample, so the single subtraction at the wrap below is enough to
        // bring the phase under 1.
        const double dt = std::min(f / rate, 1.0);
        const double env = envelope(l, t);

        double s = 0.0;
        switch (l.shape) {
            case Layer::SQUARE: {
                double duty = l.duty_to >= 0.0 ? l.duty + (l.duty_to - l.duty) * progress : l.duty;
                duty = std::clamp(duty, 0.02, 0.98);
                // A square jumps twice per cycle: up at phase 0 and down at the duty point. The
                // second correction shifts the phase so that the duty point falls on 0.
                s = (phase < duty ? 1.0 : -1.0) + poly_blep(phase, dt) -
                    poly_blep(std::fmod(phase + 1.0 - duty, 1.0), dt);
                break;
            }
            case Layer::SAW: s = 2.0 * phase - 1.0 - poly_blep(phase, dt); break;
            case Layer::TRIANGLE: s = 1.0 - 4.0 * std::fabs(phase - 0.5); break;
            case Layer::SINE: {
                double mod = 0.0;
                if (l.fm_ratio > 0.0) {
                    // The envelope scales the modulation too, so the tone loses overtones as it
                    // fades.
                    mod = l.fm_index * env * std::sin(TWO_PI * fm_phase);
                    fm_phase = std::fmod(fm_phase + f * l.fm_ratio / rate, 1.0);
                }
                s = std::sin(TWO_PI * phase + mod);
                break;
            }
            case Layer::NOISE: s = noise; break;
        }
        phase += dt;
        if (phase >= 1.0) {
            phase -= 1.0;
            if (l.shape == Layer::NOISE) noise = random.randf_range(-1.0, 1.0);
        }

        if (l.lowpass > 0.0) {
            if (l.lowpass_to > 0.0)
                lowpass.set(l.lowpass * std::pow(l.lowpass_to / l.lowpass, progress), l.resonance, rate);
            s = lowpass.process(s);
        }
        if (l.highpass > 0.0) s = highpass.process(s);
        double amp = env * l.gain * gain;
        // The factor swings between 1 and 1 - depth, so tremolo only lowers the level.
        if (l.tremolo_depth > 0.0) amp *= 1.0 - l.tremolo_depth * 0.5 * (1.0 + std::sin(TWO_PI * l.tremolo_rate * t));
        out[at + i] += static_cast<float>(dc_block.process(s * amp));
    }
}

void Synth::add_layer_repeats(std::vector<float>& out, const Layer& l, int rate, engine::Random& random) {
    double gain = 1.0;
    for (int r = 0; r < l.repeat; ++r) {
        double when = l.start + r * l.every;
        // Jitter is added to the nominal time of each repeat and does not accumulate. Each option
        // draws a random number only when it is in use, so switching one on changes the draws that
        // follow.
        if (l.jitter > 0.0) when += random.randf_range(0.0, l.jitter);
        double semitones = l.repeat_pitch > 0.0 ? random.randf_range(-l.repeat_pitch, l.repeat_pitch) : 0.0;
        add_layer(out, static_cast<size_t>(std::llround(when * rate)), l, rate, random, semitones, gain);
        // With a repeat gain of 0.5 three repeats play at 1, 0.5 and 0.25.
        gain *= l.repeat_gain;
    }
}

void Synth::add_echo(std::vector<float>& samples, int rate, double delay, double feedback) {
    if (delay <= 0.0 || feedback <= 0.0) return;
    const size_t d = std::max<size_t>(1, static_cast<size_t>(std::llround(delay * rate)));
    // Repeats until the echo has fallen by 60 dB.
    const double repeats = std::ceil(std::log(0.001) / std::log(std::min(feedback, 0.9)));
    samples.resize(samples.size() + d * static_cast<size_t>(repeats), 0.0f);
    // Runs forward in place, so the sample one delay back already contains its own echoes and a
    // single pass creates all the repeats.
    for (size_t i = d; i < samples.size(); ++i) samples[i] += static_cast<float>(feedback * samples[i - d]);
}

void Synth::wrap_into_loop(std::vector<float>& samples, size_t frames) {
    if (samples.size() < frames) samples.resize(frames, 0.0f);
    // The modulo lets a tail longer than the loop wrap round several times.
    for (size_t i = frames; i < samples.size(); ++i) samples[i % frames] += samples[i];
    samples.resize(frames);
}

void Synth::normalise(std::vector<float>& samples, double peak_db) {
    if (samples.empty()) return;
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    // Silence is left as it is, since the scale would divide by 0.
    if (peak <= 0.0f) return;
    const double scale = std::pow(10.0, peak_db / 20.0) / peak;
    for (float& s : samples) s = static_cast<float>(s * scale);
}

// Cuts the end where it lies more than 60 dB below the peak, then fades the last samples down to
// exactly 0 to avoid a click. At 22050 Hz the fade covers 110 samples.
void Synth::trim_tail(std::vector<float>& samples, int rate) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    size_t end = samples.size();
    while (end > 0 && std::fabs(samples[end - 1]) < peak * 0.001f) --end;
    samples.resize(end);
    const size_t fade = std::min(end, static_cast<size_t>(rate / 200));  // 5 ms
    for (size_t i = 0; i < fade; ++i) samples[end - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

engine::Wave Synth::render(const SoundRecipe& recipe) {
    engine::Random random(recipe.seed);
    std::vector<float> samples;
    for (const Layer& layer : recipe.layers) add_layer_repeats(samples, layer, recipe.rate, random);
    add_echo(samples, recipe.rate, recipe.echo_delay, recipe.echo_feedback);
    // A loop is not trimmed, because a cut or fade at its end would change its length and break
    // the seam.
    if (recipe.loop > 0.0) {
        wrap_into_loop(samples, static_cast<size_t>(std::llround(recipe.loop * recipe.rate)));
        normalise(samples, recipe.peak_db);
    } else {
        normalise(samples, recipe.peak_db);
        trim_tail(samples, recipe.rate);
    }
    return engine::Wave(recipe.rate, 1, std::move(samples));
}

}  // namespace sfx
