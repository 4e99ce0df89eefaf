// Cost of mixing: one 1024-frame stereo buffer with N voices. items_per_second
// counts voice-buffers, so its inverse is the cost of one voice for one buffer.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/media/audio/audio_mixer.h"

namespace {

// Times a stereo mixer with range(0) looping voices on one bus, for mono, mono at another pitch,
// and stereo sounds. Voices share one generated tone and start before the timed loop, so only the
// mix calls are measured.
constexpr int RATE = 44100;
constexpr size_t FRAMES = 1024;

std::shared_ptr<const engine::Sound> tone(int channels) {
    // One second of sound: 44100 samples for mono, 88200 for stereo.
    std::vector<float> samples(static_cast<size_t>(RATE) * static_cast<size_t>(channels));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.1f * std::sin(static_cast<float>(i) * 0.05f);
    return std::make_shared<const engine::Sound>(engine::Wave(RATE, channels, std::move(samples)));
}

void mix_voices(benchmark::State& state, int channels, float pitch) {
    const int voices = static_cast<int>(state.range(0));
    engine::AudioMixer mixer(RATE, 2);
    mixer.set_bus_max_voices(engine::AudioBus::UI, 0);
    auto sound = tone(channels);
    for (int i = 0; i < voices; ++i) {
        engine::AudioMixer::PlayOptions options;
        options.bus = engine::AudioBus::UI;
        options.pitch = pitch;
        // The voices must outlast the run: at pitch 1 the one-second tone would end after about 43
        // buffers (44100 / 1024), and later iterations would mix nothing.
        options.loop = true;
        mixer.play(sound, options);
    }
    // Two floats per frame, 2048 in all, to match the mixer's two channels.
    std::vector<float> out(FRAMES * 2);
    for (auto _ : state) {
        mixer.mix(std::span<float>(out));
        benchmark::DoNotOptimize(out.data());
    }
    // With 16 voices, 1000 iterations count as 16000 items.
    state.SetItemsProcessed(state.iterations() * voices);
}

void BM_MixMonoVoices(benchmark::State& state) {
    mix_voices(state, 1, 1.0f);
}
void BM_MixMonoVoicesResampled(benchmark::State& state) {
    mix_voices(state, 1, 1.17f);
}
void BM_MixStereoVoices(benchmark::State& state) {
    mix_voices(state, 2, 1.0f);
}

BENCHMARK(BM_MixMonoVoices)->Arg(1)->Arg(8)->Arg(16)->Arg(36);
BENCHMARK(BM_MixMonoVoicesResampled)->Arg(1)->Arg(16);
BENCHMARK(BM_MixStereoVoices)->Arg(1)->Arg(16);

}  // namespace

BENCHMARK_MAIN();
