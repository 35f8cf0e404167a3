// The audio system's frame runs for every frame of the game: in a steady scene (sources
// playing, moving, firing one-shots) it must not allocate.
#include <gtest/gtest.h>

#include "allocation_counter.h"

#include <cstdlib>
#include <new>
#include <vector>

#include "audio_scene_support.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"

namespace rf {
namespace {

// Runs 24 looping sources through a warm-up of 60 frames, then counts allocations over the next
// 540, which must come to zero. Both phases call the same frame lambda with one running frame
// number, so the measured frames repeat kinds of work that the warm-up has already done.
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
            // A source fires every tenth frame, staggered by its index: in frame 0 sources 0, 10
            // and 20 fire, in frame 5 sources 5 and 15.
            if ((n + int(i)) % 10 == 0) {
                source.playOneShot(shot, 0.8f);
            }
        }
        audio.render();
    };
    for (int n = 0; n < 60; ++n) {
        frame(n);
    }

    // Read after the warm-up, so setup and first-use allocations do not count.
    const long before = test::allocationCount();
    for (int n = 60; n < 600; ++n) {
        frame(n);
    }
    EXPECT_EQ(test::allocationCount() - before, 0);
}

}  // namespace
}  // namespace rf
