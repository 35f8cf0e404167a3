// Small behaviours for the sample scene, which exercises the engine core through the harness:
// a spinner, a spawner that clones a template on a timer, and a counter reached by messages.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace rf::sample {

// Turns its object about its own vertical axis.
class SampleSpinner : public Component {
  public:
    float degreesPerSecond = 90;  // any sign
    void onFrame() override;
    static void describe(TypeBuilder<SampleSpinner>& t) {
        t.field("degreesPerSecond", &SampleSpinner::degreesPerSecond);
    }
};

// Clones `prefab` under itself every `interval` seconds and has each clone destroyed after
// `lifetime` seconds; tells its ancestors "Spawned" each time.
class SampleSpawner : public Component {
  public:
    ObjectRef prefab;
    float interval = 0.5f;  // seconds, > 0
    float lifetime = 1.0f;  // seconds
    int spawned = 0;
    void onStart() override;
    static void describe(TypeBuilder<SampleSpawner>& t) {
        t.field("prefab", &SampleSpawner::prefab).field("interval", &SampleSpawner::interval);
        t.field("lifetime", &SampleSpawner::lifetime).field("spawned", &SampleSpawner::spawned);
    }

  private:
    Task spawnLoop();
};

// Counts "Spawned" messages; "Reset" sets the count back to 0.
class SampleCounter : public Component {
  public:
    int count = 0;
    void Spawned() { ++count; }
    void Reset() { count = 0; }
    static void describe(TypeBuilder<SampleCounter>& t) {
        t.field("count", &SampleCounter::count);
        t.op("Spawned", &SampleCounter::Spawned).op("Reset", &SampleCounter::Reset);
    }
};

void registerSampleTypes();

}  // namespace rf::sample
