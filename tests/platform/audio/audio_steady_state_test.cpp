// The audio system's frame runs for every frame of the game: in a steady scene (sources
// playing, moving, firing one-shots) it must not allocate.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "audio_scene_support.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"

namespace {
long gAllocations = 0;

void* countedAllocation(std::size_t size) {
    ++gAllocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
}  // namespace

// Every plain form is replaced, so each allocation and its release pair up in malloc/free.
void* operator new(std::size_t size) {
    return countedAllocation(size);
}
void* operator new[](std::size_t size) {
    return countedAllocation(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++gAllocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace rf {
namespace {

class AudioSteadyState : public test::AudioSceneTest {};

TEST_F(AudioSteadyState, AFrameOfPlayingMovingSourcesAllocatesNothing) {
    SceneObject& camera = scene().createObject("camera");
    camera.addComponent<AudioListener>();
    const AudioClipRef shot("quarter_second");
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 24; ++i) {
        AudioSource& source = *scene().createObject("speaker").addComponent<AudioSource>();
        source.clip = AudioClipRef(i % 2 == 0 ? "two_seconds" : "half_second");
        source.loop = true;
        source.spatial = i % 4 != 0;
        source.play();
        sources.push_back(&source);
    }
    shot.resolve();
    auto frame = [&](int n) {
        camera.transform().setPosition({float(n % 7), 0, 0});
        for (size_t i = 0; i < sources.size(); ++i) {
            AudioSource& source = *sources[i];
            source.transform().setPosition({float(i), 0, float(n % 11)});
            source.volume = 0.5f + 0.5f * float(n % 2);
            if ((n + int(i)) % 10 == 0) {
                source.playOneShot(shot, 0.8f);
            }
        }
        audio.render();
    };
    for (int n = 0; n < 60; ++n) {
        frame(n);
    }

    const long before = gAllocations;
    for (int n = 60; n < 600; ++n) {
        frame(n);
    }
    EXPECT_EQ(gAllocations - before, 0);
}

}  // namespace
}  // namespace rf
