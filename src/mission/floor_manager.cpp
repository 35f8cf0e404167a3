/*
 * Creation builds the navigation mesh before starting the coroutine that wakes the enemies. That
 * coroutine starts even without a surface, so the enemies still become active but cannot walk.
 */
#include "mission/floor_manager.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace {

constexpr float kWakeDelaySeconds = 2.0f;

}  // namespace

void FloorManager::onCreate() {
    if (rf::NavMeshSurface* surface = nm.get()) {
        surface->buildNow();
    } else {
        rf::logWarningOnce("FloorManager on \"" + object().name() +
                           "\" has no navigation surface: its enemies cannot walk");
    }
    startCoroutine(wakeEnemies());
}

rf::Task FloorManager::wakeEnemies() {
    co_await rf::waitSeconds(kWakeDelaySeconds);
    // Looked up only after the wait, so the reference's value at that moment counts.
    if (rf::SceneObject* group = Enemies.get()) {
        group->setActive(true);
    } else {
        rf::logWarningOnce("FloorManager on \"" + object().name() + "\" has no Enemies to wake");
    }
}
