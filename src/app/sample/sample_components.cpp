/*
 * Drives the sample scene's spinner each frame and its spawner through a coroutine begun in
 * onStart().
 */
#include "app/sample/sample_components.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace rf::sample {

void SampleSpinner::onFrame() {
    transform().rotate(Vec3::up(), degreesPerSecond * Time::deltaTime());
}

void SampleSpawner::onStart() {
    startCoroutine(spawnLoop());
}

// `interval` is tested before each wait, so setting it to 0 ends the loop for good. With 0.5 and a
// `lifetime` of 1, about two clones exist at a time.
Task SampleSpawner::spawnLoop() {
    const MessageId spawnedMessage = messageId("Spawned");
    while (interval > 0) {
        co_await waitSeconds(interval);
        if (SceneObject* p = prefab.get()) {
            SceneObject& clone = instantiate(*p, &object());
            destroy(clone, lifetime);
            ++spawned;
            sendMessageUpwards(spawnedMessage);
        }
    }
}

void registerSampleTypes() {
    TypeRegistry& r = TypeRegistry::global();
    r.add<SampleSpinner>("SampleSpinner");
    r.add<SampleSpawner>("SampleSpawner");
    r.add<SampleCounter>("SampleCounter");
}

}  // namespace rf::sample
