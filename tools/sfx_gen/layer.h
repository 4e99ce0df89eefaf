#pragma once
// One voice of a synthesised sound: an oscillator with its pitch movement,
// envelope, filters and repeats. Every field has a neutral default, so a
// recipe names only what it changes.

#include <vector>

namespace sfx {

struct Layer {
    enum Shape { SQUARE, SAW, TRIANGLE, SINE, NOISE };

    Shape shape = SQUARE;
    double freq = 440.0;    // Hz; for noise, how often a new random value is drawn
    double freq_to = 0.0;   // end of an exponential slide over the layer, 0 for none
    double duty = 0.5;      // square only
    double duty_to = -1.0;  // end of a duty slide, below 0 for none
    // Envelope, seconds and sustain level: attack, decay to sustain, hold, release.
    double attack = 0.0, decay = 0.1, sustain = 0.0, hold = 0.0, release = 0.0;
    double vibrato_depth = 0.0;  // semitones
    double vibrato_rate = 0.0;   // Hz
    double tremolo_depth = 0.0;  // 0..1 of the amplitude
    double tremolo_rate = 0.0;   // Hz
    std::vector<double> arp;     // semitone steps, one every arp_step seconds
    double arp_step = 0.05;
    bool arp_loop = false;    // cycle the steps instead of holding the last
    double fm_ratio = 0.0;    // sine only: modulator frequency over carrier, 0 for no FM
    double fm_index = 0.0;    // modulation depth, scaled by the envelope
    double lowpass = 0.0;     // Hz, 0 for none
    double lowpass_to = 0.0;  // end of a cutoff slide, 0 for none
    double resonance = 0.0;   // 0..0.95
    double highpass = 0.0;    // Hz, 0 for none
    double gain = 1.0;
    double start = 0.0;  // seconds after the sound's start
    // Repeats: the layer sounds `repeat` times, `every` seconds apart, each shifted by up to
    // `jitter` seconds and `repeat_pitch` semitones at random, and scaled by `repeat_gain`.
    int repeat = 1;
    double every = 0.1;
    double jitter = 0.0;
    double repeat_pitch = 0.0;
    double repeat_gain = 1.0;

    double length() const { return attack + decay + hold + release; }
};

}  // namespace sfx
