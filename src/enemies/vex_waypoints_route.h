// VexWaypointsRoute: an ordered list of points that enemies patrol. It has no behaviour of its
// own: an enemy that takes the route copies its points and its wait at creation.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace enemies {

class VexWaypointsRoute : public rf::Component {
  public:
    std::vector<rf::ObjectRef> waypoints;  // in walking order
    float timeToWait = 3;                  // seconds at each point, copied into each enemy
    bool oneWayPath = false;               // drawing only: no closing leg back to the first

    static void describe(rf::TypeBuilder<VexWaypointsRoute>& t) {
        t.field("waypoints", &VexWaypointsRoute::waypoints);
        t.field("timeToWait", &VexWaypointsRoute::timeToWait);
        t.field("oneWayPath", &VexWaypointsRoute::oneWayPath);
    }
};

}  // namespace enemies
