// VexReachTarget: a trigger volume an objective watches. As a reach zone it sends "ObjComplete"
// (true) upwards when the first "Player" collider enters, however many players there are. As a
// resist zone (set by a Wait objective) it counts actualTimer down only while totalPlayers
// players stand inside, and sends "ObjComplete" once the time is held.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace modes {

class VexReachTarget : public rf::Component {
  public:
    bool isResistZone = false;
    float actualTimer = 0;    // remaining hold time, seconds
    bool countTimer = false;  // every player is inside
    int32_t playerCount = 0;  // "Player" colliders inside
    int32_t totalPlayers = 1;
    bool timeReached = false;
    rf::ObjectRef textInfo;  // a 3D text, hidden at creation
    std::string textInfoContent;

    // A player joining while the zone is held: the count waits for them as well.
    void SetTotalPlayers(int32_t count);

    void onCreate() override;
    void onFrame() override;
    void onTriggerEnter(rf::Collider& other) override;
    void onTriggerExit(rf::Collider& other) override;

    static void describe(rf::TypeBuilder<VexReachTarget>& t);
};

}  // namespace modes
