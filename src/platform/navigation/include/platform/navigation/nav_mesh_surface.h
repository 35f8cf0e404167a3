// NavMeshSurface: the walkable surface built from the colliders under its scene object, one per
// floor. buildNow() is immediate and synchronous: the mesh is ready when it returns, even when
// called from a creation hook of an object being cloned.
//
// The build gathers the solid, enabled colliders of active objects from the surface's object
// down, stopping at any descendant that carries a surface of its own, so two floors 2.5 m apart
// each get only their own geometry. Boxes and meshes count as they are; spheres and capsules as
// the boxes around them. Walls and obstacles carve the floor by their footprint plus agentRadius.
//
// While the component is enabled on an active object and a NavigationSystem is installed, its
// mesh is part of the system's NavWorld and agents bind to it; a built mesh is kept while the
// component is disabled and comes back with it. Without a system the surface still builds and
// answers through mesh(), and agents have nothing to walk on.
//
// By name (scene data, messages): buildNow.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/navigation/nav_mesh.h"
#include "platform/navigation/nav_world.h"

namespace rf {

class NavigationSystem;

class NavMeshSurface : public Component {
  public:
    float agentRadius = 0.5f;      // clearance kept from walls and drops, metres, >= 0
    float agentHeight = 2.0f;      // headroom needed to stand, metres, > 0
    float agentClimb = 0.4f;       // highest step walked up or down, metres, >= 0
    float agentSlope = 45.0f;      // steepest walkable slope, degrees, 0..89
    float cellSize = 1.0f / 6.0f;  // horizontal sampling step, metres, > 0; finer is slower
    // The rest of the build's settings, with the units and limits of NavBuildSettings
    // (nav_mesh.h): cellHeight in metres, region areas in m², maxEdgeLength in metres,
    // maxEdgeError and detailSampleDistance in cells, detailMaxError in cell heights.
    float cellHeight = 0.05f;
    float minRegionArea = 1.0f;
    float mergeRegionArea = 4.0f;
    float maxEdgeLength = 12.0f;
    float maxEdgeError = 1.3f;
    int vertsPerPolygon = 6;
    float detailSampleDistance = 6.0f;
    float detailMaxError = 1.0f;
    // Build when first enabled if not built yet, as a surface baked with its scene would be.
    bool buildOnEnable = true;

    // Builds the mesh now from the colliders below; false (with a warning) when nothing walkable
    // was found, leaving the mesh empty.
    bool buildNow();
    void clear();
    bool isBuilt() const;
    // The surface's mesh, wherever it lives now (never null).
    NavMesh& mesh();
    const NavMesh& mesh() const;
    // The mesh's id in the installed system's world; none while out of it.
    NavMeshId meshId() const { return meshId_; }

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeBuilder<NavMeshSurface>& t);

  private:
    friend class NavigationSystem;
    NavBuildSettings settingsFromFields() const;

    NavigationSystem* system_ = nullptr;
    NavMeshId meshId_;
    NavMesh kept_;  // the mesh while out of a world
};

}  // namespace rf
