// Per-frame cost of the audio components: the system's frame over a stress scene's sources
// (fields compared, spatial positions followed, the clock advanced), beside the same work done
// straight on the device, so that the cost of the component layer shows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/assembly/engine_builder.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_registration.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "synth/wav_writer.h"

namespace rf {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPlaying = 24;  // own clips playing: below the 32 channels, like a busy mission

// A folder holding "hum.wav", one second of tone.
std::filesystem::path benchSounds() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "rotorfall-bench";
    std::filesystem::create_directories(dir);
    std::vector<int16_t> samples(44100);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = int16_t(8000 * std::sin(0.06 * double(i)));
    }
    std::string error;
    synth::writeMonoWav((dir / "hum.wav").string(), samples, 44100, error);
    return dir;
}

// N spatial sources on moving objects, kPlaying of them looping, one listener.
void BM_AudioSystemFrame(benchmark::State& state) {
    registerAudioTypes();
    BuiltEngine built =
        buildEngine({.systems = {EngineSystemKind::Audio}, .sounds = benchSounds()});
    Engine& engine = built.engine();
    AudioSystem& audio = *built.audio();
    engine.scene().createObject("camera").addComponent<AudioListener>();
    std::vector<AudioSource*> sources;
    for (int i = 0; i < state.range(0); ++i) {
        AudioSource& source = *engine.scene().createObject("enemy").addComponent<AudioSource>();
        source.clip = AudioClipRef("hum");
        source.loop = true;
        source.spatial = true;
        if (i < kPlaying) {
            source.play();
        }
        sources.push_back(&source);
    }
    float t = 0;
    for (auto _ : state) {
        t += kFrame;
        for (size_t i = 0; i < sources.size(); ++i) {
            sources[i]->transform().setPosition({float(i), 0, t});
        }
        audio.render();
    }
}
BENCHMARK(BM_AudioSystemFrame)->Arg(100)->Arg(500);

// The same frame written against the device directly.
void BM_DeviceFrame(benchmark::State& state) {
    AudioDevice device({.backend = AudioBackend::Silent});
    const AudioClipId hum = device.loadClip((benchSounds() / "hum.wav").string());
    std::vector<AudioSourceId> sources;
    for (int i = 0; i < state.range(0); ++i) {
        sources.push_back(device.createSource({.clip = hum, .loop = true, .spatial = true}));
        if (i < kPlaying) {
            device.play(sources.back());
        }
    }
    float t = 0;
    for (auto _ : state) {
        t += kFrame;
        for (size_t i = 0; i < sources.size(); ++i) {
            device.setPosition(sources[i], {float(i), 0, t});
        }
        device.update(kFrame);
    }
}
BENCHMARK(BM_DeviceFrame)->Arg(100)->Arg(500);

}  // namespace
}  // namespace rf
