// Per-frame cost of the audio device: the clock over a mission's worth of sources, and the
// one-shot path that guns and footsteps hit every frame (with channel stealing once full).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/audio/audio_device.h"

namespace rf {
namespace {

AudioClipId makeClip(AudioDevice& device, float seconds) {
    std::vector<int16_t> samples(size_t(seconds * 44100));
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = int16_t(8000 * std::sin(0.06 * double(i)));
    }
    return device.createClip("bench", samples, 1, 44100);
}

AudioBackend backendOf(const benchmark::State& state) {
    return state.range(0) == 0 ? AudioBackend::Silent : AudioBackend::Loopback;
}

// 500 sources (a stress scene's enemies), 32 of them looping, all channels busy.
void BM_UpdateManySources(benchmark::State& state) {
    AudioDevice device({.backend = backendOf(state)});
    const AudioClipId loop = makeClip(device, 1.0f);
    std::vector<AudioSourceId> sources;
    for (int i = 0; i < 500; ++i) {
        sources.push_back(device.createSource({.clip = loop, .loop = true}));
        if (i % 16 == 0) {
            device.play(sources.back());
        }
    }
    for (auto _ : state) {
        device.update(1.0f / 60.0f);
    }
    state.SetLabel(audioBackendName(device.backend()));
}
BENCHMARK(BM_UpdateManySources)->Arg(0)->Arg(1);

// A one-shot into a full pool: steals the oldest one-shot each time.
void BM_PlayOneShotStealing(benchmark::State& state) {
    AudioDevice device({.backend = backendOf(state)});
    const AudioClipId shot = makeClip(device, 0.5f);
    const AudioSourceId source = device.createSource();
    for (int i = 0; i < device.channelCount(); ++i) {
        device.playOneShot(source, shot);
    }
    for (auto _ : state) {
        device.playOneShot(source, shot, 0.8f);
    }
    state.SetLabel(audioBackendName(device.backend()));
}
BENCHMARK(BM_PlayOneShotStealing)->Arg(0)->Arg(1);

// Raising a burning tank's pitch every frame.
void BM_SetPitchWhilePlaying(benchmark::State& state) {
    AudioDevice device({.backend = backendOf(state)});
    const AudioSourceId source =
        device.createSource({.clip = makeClip(device, 1.0f), .loop = true});
    device.play(source);
    float pitch = 1.0f;
    for (auto _ : state) {
        pitch = pitch > 3.0f ? 1.0f : pitch + 0.001f;
        device.setPitch(source, pitch);
    }
    state.SetLabel(audioBackendName(device.backend()));
}
BENCHMARK(BM_SetPitchWhilePlaying)->Arg(0)->Arg(1);

}  // namespace
}  // namespace rf
