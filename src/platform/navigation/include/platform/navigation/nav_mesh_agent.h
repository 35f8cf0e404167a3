// NavMeshAgent: walks its scene object along paths on the navigation surfaces. It binds to the
// surface nearest to its feet (on a tower: its own floor, never the one above or below) and moves
// the object once per frame in the NavigationSystem's pass (see navigation_system.h).
//
// The agent is in the NavWorld while enabled on an active object and a NavigationSystem is
// installed; enabling it places it (and its object) on the nearest surface point. Paths are
// planned synchronously: after setDestination, remainingDistance and path are those of the new
// path at once. A fresh agent with no path reports remainingDistance 0. Moving the object by code
// warps the agent there (keeping its path when it stays on the same surface); turning it by code
// turns the agent.
//
// The object's origin is `baseOffset` above the agent's feet. The fields are live: the pass
// pushes them every frame, and setDestination pushes them first. Without a NavigationSystem the
// agent does nothing: no path, zero distances and velocity.
//
// By name (scene data, messages): resetPath.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_world.h"

namespace rf {

class NavigationSystem;

class NavMeshAgent : public Component {
  public:
    float speed = 3.5f;             // top speed along a path, m/s, >= 0
    float acceleration = 8.0f;      // speeding up and braking, m/s², > 0
    float angularSpeed = 120.0f;    // turning rate when updateRotation is on, deg/s, >= 0
    float stoppingDistance = 0.0f;  // stops this far short of the path's end, metres, >= 0
    bool autoBraking = true;        // brakes in time to stop there; off: full speed, dead stop
    bool updatePosition = true;     // the agent moves its object; off: it moves alone
    bool updateRotation = true;     // the agent turns its object towards its direction of travel
    bool isStopped = false;         // holds still (braking), keeping its path
    // Size of the agent, metres. The surface's agentRadius and agentHeight decide the clearance
    // of the mesh; these are kept for scene data (agents do not avoid one another).
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f;  // height of the object's origin above the agent's feet, metres

    // Plans a path to the surface point nearest `target` on the agent's surface. False, keeping
    // any previous path, when the agent is off the mesh, the target has no surface in reach or
    // no path exists; an unreachable target on the surface gives a Partial path and true.
    bool setDestination(Vec3 target);
    // The path's end on the surface; the agent's position when it has no path.
    Vec3 destination() const;
    bool hasPath() const;
    // Paths are planned at once: never pending.
    bool pathPending() const { return false; }
    // Invalid when there is no path.
    NavPathStatus pathStatus() const;
    // Metres along what is left of the path; 0 without a path.
    float remainingDistance() const;
    // The corners of what is left of the path, from the agent on, into corners[0..capacity);
    // returns how many were written.
    int path(Vec3* corners, int capacity) const;
    // A path from the agent to `target` without changing the agent.
    NavPathResult calculatePath(Vec3 target, Vec3* corners, int capacity) const;
    // Drops the path; the agent brakes to rest.
    void resetPath();

    // m/s, of the last frame. A written velocity moves the agent by exactly that in the next
    // frame (along the surface), whatever its speed and path.
    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);

    // Moves the agent and its object at once to the nearest surface point around `position`,
    // stopping it; false, changing nothing, when no surface is in reach.
    bool warp(Vec3 position);
    bool isOnNavMesh() const;
    // The agent's feet on the surface.
    Vec3 feetPosition() const;

    // The nearest point of any surface in the installed system within maxDistance (metres) of
    // `point`; false when there is none.
    static bool samplePosition(Vec3 point, float maxDistance, NavSample& hit);

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeBuilder<NavMeshAgent>& t);

  private:
    friend class NavigationSystem;
    NavAgentSettings settingsFromFields() const;
    void pushSettings() const;
    // Warps or turns the agent after its object was moved or turned by code.
    void followObject();
    // Puts the object where the agent is (as the fields allow) and remembers the placement.
    void placeObject();

    NavigationSystem* system_ = nullptr;
    NavAgentId id_;
    int registryIndex_ = -1;
    uint32_t seenChange_ = 0;  // the transform's change count as last read or written
    Vec3 seenPosition_;        // the object's position then
};

}  // namespace rf
