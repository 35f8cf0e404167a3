// VexSpawnPoint: a player start. Its children are editing markers, hidden at creation. It is
// full while a "Player" collider stays in its trigger volume, and no longer once that collider
// leaves or is destroyed.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/physics/collider.h"

namespace enemies {

class VexSpawnPoint : public rf::Component {
  public:
    bool isFull = false;
    rf::Ref<rf::Collider> otherCollider;

    void onStart() override;
    void onFrame() override;
    void onTriggerStay(rf::Collider& other) override;
    void onTriggerExit(rf::Collider& other) override;

    static void describe(rf::TypeBuilder<VexSpawnPoint>& t) {
        t.field("isFull", &VexSpawnPoint::isFull);
        t.field("otherCollider", &VexSpawnPoint::otherCollider);
    }
};

}  // namespace enemies
