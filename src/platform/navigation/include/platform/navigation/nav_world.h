// NavWorld: the navigation meshes of a scene and the agents that walk on them.
//
// Meshes and agents are reached through small ids passed by value; an id reads as invalid once
// what it names is destroyed, and every call on an invalid id does nothing and returns a neutral
// value. An agent binds to the mesh whose surface is nearest to it (on a tower: its own floor,
// never the one above or below), plans its path at once when given a destination, and moves along
// it in update().
//
//     NavWorld world;
//     const NavMeshId floor = world.createMesh();
//     world.mesh(floor)->build(geometry.vertices, geometry.indices);
//     const NavAgentId enemy = world.createAgent(spawnPoint);
//     world.setDestination(enemy, waypoint);   // remainingDistance(enemy) is the new length now
//     world.update(dt);                        // once per frame
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/math.h"
#include "platform/core/slot_table.h"
#include "platform/navigation/nav_mesh.h"

namespace rf {

// A mesh of a NavWorld. The default value names nothing.
using NavMeshId = SlotId<struct NavMeshTag>;

// An agent of a NavWorld. The default value names nothing.
using NavAgentId = SlotId<struct NavAgentTag>;

// How an agent moves; read and written freely between updates.
struct NavAgentSettings {
    float speed = 3.5f;             // top speed along a path, m/s, >= 0
    float acceleration = 8.0f;      // rate of speeding up and of braking, m/s², > 0
    float angularSpeed = 120.0f;    // turning rate when updateRotation is on, deg/s, >= 0
    float stoppingDistance = 0.0f;  // stops this far short of the path's end, m, >= 0
    bool autoBraking = true;        // brakes in time to stop at the stopping distance; when off,
                                    // runs at full speed and stops dead there
    bool updateRotation = true;     // turns towards its direction of travel at angularSpeed
    bool stopped = false;           // holds still (braking at acceleration), keeping its path
    // Half size of the box searched for the surface point nearest a position or destination, m.
    Vec3 searchExtents = kNavDefaultSearchExtents;
};

// The navigation of one scene: its meshes and the agents walking them.
class NavWorld {
  public:
    NavWorld();
    ~NavWorld();
    NavWorld(const NavWorld&) = delete;
    NavWorld& operator=(const NavWorld&) = delete;

    // --- Meshes ---

    // A new, empty mesh; build it through mesh(id). Agents notice builds on their own.
    NavMeshId createMesh();
    // Agents on the mesh come off it (and bind again if another mesh is within reach).
    void destroyMesh(NavMeshId id);
    bool isValid(NavMeshId id) const;
    // Null when the id is invalid. The pointer stays valid until the mesh is destroyed.
    NavMesh* mesh(NavMeshId id);
    const NavMesh* mesh(NavMeshId id) const;
    // The mesh with the surface point nearest to `point` within searchExtents; none if no mesh
    // has surface in that box.
    NavMeshId findMesh(Vec3 point, Vec3 searchExtents = kNavDefaultSearchExtents) const;

    // --- Agents ---

    // An agent placed on the nearest surface point of the nearest mesh within the settings'
    // search extents. If there is none it waits off the mesh at `position` and binds as soon as
    // a mesh is built within reach (or it is warped onto one).
    NavAgentId createAgent(Vec3 position, const NavAgentSettings& settings = {});
    void destroyAgent(NavAgentId id);
    bool isValid(NavAgentId id) const;
    int agentCount() const;
    // Null when the id is invalid. The pointer stays valid until the next createAgent.
    NavAgentSettings* settings(NavAgentId id);
    bool isOnMesh(NavAgentId id) const;
    NavMeshId meshOf(NavAgentId id) const;

    // Position on the mesh surface (the feet of the agent).
    Vec3 position(NavAgentId id) const;
    // Moves the agent at once to the nearest surface point of the nearest mesh around
    // `position`, stopping it. A path it had on the same mesh is planned again from there; on
    // another mesh it is dropped. Returns false, changing nothing, when no mesh is within reach.
    bool warp(NavAgentId id, Vec3 position);
    // Facing; turned by update() when updateRotation is on, and written by whoever turns the
    // agent's object.
    Quat rotation(NavAgentId id) const;
    void setRotation(NavAgentId id, Quat rotation);
    // Velocity of the last update, m/s. A written velocity replaces the agent's own steering for
    // the next update: the agent then moves by exactly that (along the surface), whatever its
    // speed and path; afterwards it steers on from the velocity it ended with.
    Vec3 velocity(NavAgentId id) const;
    void setVelocity(NavAgentId id, Vec3 velocity);

    // Plans a path from the agent to the nearest surface point of `target` on the agent's mesh.
    // Returns false, keeping any previous path, when the agent is off the mesh, the target has
    // no surface in reach, or no path exists; a target that cannot be reached but lies on the
    // mesh gives a Partial path and true.
    bool setDestination(NavAgentId id, Vec3 target);
    // The destination on the surface; the agent's position when it has no path.
    Vec3 destination(NavAgentId id) const;
    // Drops the path; the agent brakes to rest at its acceleration.
    void resetPath(NavAgentId id);
    bool hasPath(NavAgentId id) const;
    // Paths are planned synchronously: nothing is ever pending.
    bool pathPending(NavAgentId) const { return false; }
    // Invalid when the agent has no path.
    NavPathStatus pathStatus(NavAgentId id) const;
    // Length of what is left of the path, along its corners, m; 0 without a path.
    float remainingDistance(NavAgentId id) const;
    // The corners of what is left of the path, starting at the agent, written into
    // corners[0..capacity) (at most 256); returns how many were written (0 without a path).
    int path(NavAgentId id, Vec3* corners, int capacity) const;
    // A path from the agent to target on its mesh, without changing the agent.
    NavPathResult calculatePath(NavAgentId id, Vec3 target, Vec3* corners, int capacity) const;

    // Moves every agent by one frame of dt seconds: accelerates along its path up to speed,
    // brakes to stop at the stopping distance, follows the surface and turns. dt <= 0 does
    // nothing.
    void update(float dt);

    struct Impl;  // defined in the navigation area's private header

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace rf

// Notes
//
// Movement. Each update an agent steers towards the next corner of its path: its horizontal
// velocity moves towards (corner direction x speed) by at most acceleration x dt. With
// autoBraking the target speed is also capped at sqrt(2 x acceleration x distance left to the
// stop point), so it comes to rest there; the last step is shortened to land on the stop point
// exactly, and with a stopping distance of 0 that is the destination itself, where
// remainingDistance reads 0. The remaining distance is the true distance, so an agent with a
// stopping distance d stops with remainingDistance about d.
//
// The agent keeps to the surface: it slides along edges it runs into and its height follows the
// polygon under it. Agents do not avoid one another.
