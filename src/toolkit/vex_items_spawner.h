// VexItemsSpawner: keeps one random pickup on one of its spawn points. A pickup appears
// timeAfterRespawn seconds after start and again that long after each one is taken; with
// spawnOnce one pickup is placed at start and never another. Every point gets a stand (baseMesh)
// and an appearance effect that plays where a pickup appears.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace modes {
class VexPlayerSettings;
}

namespace toolkit {

class VexItemsSpawner : public rf::Component {
  public:
    std::vector<rf::ObjectRef> items;           // pickup templates
    std::vector<rf::ObjectRef> spawnPositions;  // none: pickups appear at the spawner
    rf::ObjectRef spawnedItem;
    rf::Ref<modes::VexPlayerSettings> settings;
    std::vector<std::string> weaponNames;
    bool spawnOnce = false;
    float timeAfterRespawn = 10;
    float timer = 0;
    rf::ObjectRef baseMesh;
    rf::ObjectRef spawnVFX;
    std::vector<rf::ObjectRef> actualSpawnVFX;  // one per spawn point

    void SpawnItem();
    void PlayVFX(int index);

    void onStart() override;
    void onFrame() override;

    static void describe(rf::TypeBuilder<VexItemsSpawner>& t);
};

}  // namespace toolkit
