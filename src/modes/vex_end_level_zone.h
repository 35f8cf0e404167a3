// VexEndLevelZone: a trigger volume below the game setup's object. Every physics step a
// "Player" collider stays inside, it sends "PlayerReachedEndZone" upwards with that character's
// playerNmb; the game setup ignores it until the objectives are clear.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace modes {

class VexEndLevelZone : public rf::Component {
  public:
    void onTriggerStay(rf::Collider& other) override;

    static void describe(rf::TypeBuilder<VexEndLevelZone>& t);
};

}  // namespace modes
