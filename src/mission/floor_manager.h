// FloorManager: sits on each floor of a tower (a direct child of the tower). When the floor is
// created, with the tower's clone, it builds the floor's navigation mesh at once so the floor's
// enemies can walk on it, and 2 s later it activates the group that holds those enemies, which
// the template keeps inactive. All floors of a tower wake together, 2 s after the tower was
// cloned, before the mission run starts counting enemies at 2.5 s.
#pragma once

#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/type_registry.h"
#include "platform/navigation/nav_mesh_surface.h"

class FloorManager : public rf::Component {
  public:
    // The group holding the floor's enemies; inactive in the template, activated after 2 s.
    rf::ObjectRef Enemies;
    // The navigation surface covering this floor (best with its buildOnEnable off, so the
    // floor's build is the only one).
    rf::Ref<rf::NavMeshSurface> nm;

    void onCreate() override;

    static void describe(rf::TypeBuilder<FloorManager>& t) {
        t.field("Enemies", &FloorManager::Enemies).field("nm", &FloorManager::nm);
    }

  private:
    rf::Task wakeEnemies();
};
