// Private to the navigation area: how a NavWorld keeps its meshes and agents.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "nav_mesh_impl.h"
#include "platform/navigation/nav_world.h"

namespace rf {

// What an agent sees of its path ahead: the next corner to steer at and the distance to the end
// along the first few corners.
struct NavLookAhead {
    Vec3 next;                // the next corner not yet reached
    bool nextIsEnd = false;   // `next` is where the path ends
    bool endInSight = false;  // the distances below reach the end (else they fall short)
    float toEnd = 0.0f;       // along the corners, m
    float toEndFlat = 0.0f;   // the same measured horizontally, m
};

struct NavAgentState {
    NavAgentSettings settings;
    NavMeshId mesh;  // null while off every mesh
    // The mesh's surface when the agent bound to it: its polygons and its revision. Either
    // changing (a rebuild, or another mesh moved into the slot) makes the polygons stale.
    const NavMesh::Impl* meshSurface = nullptr;
    uint32_t meshRevision = 0;
    uint64_t failedBindStamp = 0;  // meshes as they were when binding last failed
    bool warnedOffMesh = false;    // told the log once that its destinations are ignored
    Vec3 position;
    Quat rotation;
    Vec3 velocity;
    bool velocityWritten = false;

    bool hasPath = false;
    NavPathStatus status = NavPathStatus::Invalid;
    Vec3 destination;  // surface point nearest the requested target
    Vec3 pathEnd;      // the destination, or the reachable point nearest it on a partial path

    // Derived from position and path; dropped whenever either changes.
    NavLookAhead ahead;
    bool aheadKnown = false;
    float remaining = 0.0f;
    bool remainingKnown = false;

    // Polygons from the one under the agent to the one holding pathEnd; just the first while
    // the agent has no path.
    int corridorCount = 0;
    dtPolyRef corridor[kNavMaxPathPolys];

    void forgetDerived() { aheadKnown = remainingKnown = false; }
};

struct NavWorld::Impl {
    SlotTable<std::unique_ptr<NavMesh>, NavMeshId> meshes;  // null in a free slot
    SlotTable<NavAgentState, NavAgentId> agents;

    NavMesh* meshOf(NavMeshId id) const;
    // Changes whenever a mesh is created, destroyed, built or cleared.
    uint64_t meshStamp() const;
    // The mesh whose surface is nearest to p within the box, with that polygon and point.
    NavMeshId nearestMesh(Vec3 p, Vec3 halfExtents, dtPolyRef& ref, Vec3& nearest) const;

    // The live agent of an id, its binding brought up to date with the meshes; null if invalid.
    NavAgentState* agent(NavAgentId id);
    void refreshBinding(NavAgentState& a);
    // Puts the agent on the nearest surface around p, without a path. False: nothing in reach.
    bool bind(NavAgentState& a, Vec3 p);
    // Plans from the agent's position to the surface nearest target; false keeps the old path.
    bool planTo(NavAgentState& a, Vec3 target);
    const NavLookAhead& lookAhead(NavAgentState& a);
    float remainingDistance(NavAgentState& a);
    // One frame of movement; in nav_agent_motion.cpp.
    void step(NavAgentState& a, float dt);
    // Moves to the surface point reached from the agent towards target, keeping the corridor.
    void moveOnSurface(NavAgentState& a, Vec3 target);
};

}  // namespace rf
