/*
 * Places a randomly chosen pickup at one of several points, or at the spawner itself when none are
 * set, and brings out another some time after the last is gone. One index ties it together:
 * onStart keeps an actualSpawnVFX slot for each spawnPositions entry, SpawnItem draws the index
 * and PlayVFX uses it in that list. While spawnedItem is set, onFrame waits; with spawnOnce, it
 * does nothing.
 */
#include "toolkit/vex_items_spawner.h"

#include "enemies/vex_destroy_timer.h"
#include "modes/player_settings.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/render/particle_system.h"
#include "toolkit/vex_pickup_object.h"

namespace toolkit {

void VexItemsSpawner::describe(rf::TypeBuilder<VexItemsSpawner>& t) {
    using S = VexItemsSpawner;
    t.field("items", &S::items).field("spawnPositions", &S::spawnPositions);
    t.field("spawnedItem", &S::spawnedItem).field("settings", &S::settings);
    t.field("weaponNames", &S::weaponNames).field("spawnOnce", &S::spawnOnce);
    t.field("timeAfterRespawn", &S::timeAfterRespawn).field("timer", &S::timer);
    t.field("baseMesh", &S::baseMesh).field("spawnVFX", &S::spawnVFX);
    t.field("actualSpawnVFX", &S::actualSpawnVFX);
    t.op("SpawnItem", &S::SpawnItem).op("PlayVFX", &S::PlayVFX);
}

void VexItemsSpawner::onStart() {
    // The first item waits the full delay as well, unless spawnOnce brings it out at once.
    timer = timeAfterRespawn;
    if (spawnOnce) {
        SpawnItem();
    }
    if (const rf::SceneObject* stand = baseMesh.get()) {
        actualSpawnVFX.clear();
        for (const rf::ObjectRef& point : spawnPositions) {
            rf::SceneObject* at = point.get();
            if (!at) {
                // An empty slot keeps the indices aligned: with {A, null, B} the effect of B stays
                // at index 2.
                actualSpawnVFX.emplace_back();
                continue;
            }
            const rf::Transform& place = at->transform();
            rf::instantiate(*stand, place.position(), place.rotation(), at);
            rf::ObjectRef effect;
            if (const rf::SceneObject* vfx = spawnVFX.get()) {
                rf::SceneObject& clone = rf::instantiate(*vfx, place.position() + rf::Vec3{0, 1, 0},
                                                         place.rotation(), at);
                // Kept hidden and reused by PlayVFX, so a spawn does not need to clone the effect
                // again.
                clone.setActive(false);
                effect = clone.ref();
            }
            actualSpawnVFX.push_back(effect);
        }
    }
    // Clones made once at start so that the pickups' resources are loaded before the first
    // appearance; they time out unseen.
    for (const rf::ObjectRef& item : items) {
        if (const rf::SceneObject* source = item.get()) {
            rf::SceneObject& clone =
                rf::instantiate(*source, transform().position(), transform().rotation());
            clone.setActive(false);
            clone.addComponent<enemies::VexDestroyTimer>();
        }
    }
}

void VexItemsSpawner::onFrame() {
    if (spawnOnce || spawnedItem) {
        return;
    }
    // Time runs only while no item is out. With a delay of 10 s and an item taken after lying
    // there for 60, the next appears about 10 s later.
    if (timer >= 0) {
        timer -= rf::Time::deltaTime();
    } else {
        SpawnItem();
    }
}

void VexItemsSpawner::SpawnItem() {
    if (items.empty()) {
        return;
    }
    // The upper bound must be exclusive, as the result is used directly as an index: three points
    // give 0 to 2. -1 means there are no points.
    const int index =
        spawnPositions.empty() ? -1 : rf::random::range(0, static_cast<int>(spawnPositions.size()));
    const rf::SceneObject* source =
        items[static_cast<size_t>(rf::random::range(0, static_cast<int>(items.size())))].get();
    if (!source) {
        // An empty item slot costs a full delay instead of a new draw on the next frame.
        timer = timeAfterRespawn;
        return;
    }
    const rf::SceneObject* point =
        index >= 0 ? spawnPositions[static_cast<size_t>(index)].get() : nullptr;
    // A chosen point whose object is gone falls back to the spawner's own place.
    const rf::Transform& place = point ? point->transform() : transform();
    rf::SceneObject& item = rf::instantiate(*source, place.position(), place.rotation());
    spawnedItem = item.ref();
    if (index >= 0 && spawnVFX && !actualSpawnVFX.empty()) {
        PlayVFX(index);
    }
    item.setParent(&object(), true);
    timer = timeAfterRespawn;
    if (settings) {
        if (auto* pickup = item.getComponent<VexPickupObject>()) {
            // Both fields are filled in before Initialize runs, so that it can work with them.
            pickup->ColorSetup = settings;
            pickup->weaponNames = weaponNames;
            pickup->Initialize();
        }
    }
}

void VexItemsSpawner::PlayVFX(int index) {
    // The list can be shorter than spawnPositions, for instance empty when there is no baseMesh,
    // and this method is also registered as an operation, so the index is checked here.
    if (index < 0 || index >= static_cast<int>(actualSpawnVFX.size())) {
        return;
    }
    rf::SceneObject* effect = actualSpawnVFX[static_cast<size_t>(index)].get();
    if (!effect) {
        return;
    }
    // Activation comes first, because particle systems on an inactive object would not play.
    effect->setActive(true);
    std::vector<rf::ParticleSystem*> systems;
    effect->getComponentsInChildren(systems);
    for (rf::ParticleSystem* system : systems) {
        system->play();
    }
}

}  // namespace toolkit
