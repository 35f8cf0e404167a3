// The navigation surface component: gathering its colliders into triangles, and keeping its mesh
// in the installed system's world while enabled.
#include "platform/navigation/nav_mesh_surface.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/navigation/nav_geometry.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/collider.h"

namespace rf {
namespace {

// Appends one collider's shape to the geometry; a collider whose localShape() fails adds nothing.
// Spheres and capsules go in as their enclosing boxes, so they come out slightly bulkier than they
// are. `indices` is scratch space passed down the whole gather, so mesh colliders can reuse its
// storage.
void addCollider(const Collider& collider, NavGeometry& geometry, std::vector<int>& indices) {
    ColliderShape shape;
    if (!collider.localShape(shape)) {
        return;
    }
    const Mat4& toWorld = collider.transform().localToWorld();
    switch (shape.kind) {
        case ColliderKind::Box:
            geometry.addBox(toWorld, shape.centre, shape.size);
            break;
        case ColliderKind::Sphere: {
            const float d = 2.0f * shape.radius;
            geometry.addBox(toWorld, shape.centre, {d, d, d});
            break;
        }
        case ColliderKind::Capsule: {
            const float d = 2.0f * shape.radius;
            Vec3 size{d, d, d};
            // The box is `height` long on the capsule's axis but never shorter than the diameter:
            // radius 0.5, height 2 and axis 1 give {1, 2, 1}, while height 0.4 gives {1, 1, 1}.
            // The clamp keeps a bad axis from indexing outside the vector.
            size[std::clamp(shape.axis, 0, 2)] = std::max(shape.height, d);
            geometry.addBox(toWorld, shape.centre, size);
            break;
        }
        case ColliderKind::Mesh:
            indices.assign(shape.indices.begin(), shape.indices.end());
            geometry.addTriangles(shape.vertices, indices, toWorld);
            break;
    }
}

// The solid, enabled colliders of active objects from `object` down, leaving out the subtrees
// of other surfaces.
void gather(const SceneObject& object, const NavMeshSurface& surface, NavGeometry& geometry,
            std::vector<int>& indices) {
    // All components are checked before any collider is added, so an object carrying another
    // surface gives nothing whatever the order of its components. Returning here also skips its
    // children.
    for (size_t i = 0; i < object.componentCount(); ++i) {
        const Component* c = object.componentAt(i);
        if (c == nullptr) {
            continue;
        }
        if (c != &surface && dynamic_cast<const NavMeshSurface*>(c) != nullptr) {
            return;
        }
    }
    for (size_t i = 0; i < object.componentCount(); ++i) {
        const auto* collider = dynamic_cast<const Collider*>(object.componentAt(i));
        if (collider != nullptr && collider->enabled() && !collider->isTrigger) {
            addCollider(*collider, geometry, indices);
        }
    }
    // Activity and destruction are tested on children only; the object the gather starts from is
    // taken as it is.
    for (const SceneObject* child : object.children()) {
        if (child->activeInHierarchy() && !child->destroyed()) {
            gather(*child, surface, geometry, indices);
        }
    }
}

}  // namespace

// Read afresh for each build, so a changed field has no effect on the mesh until the next
// buildNow().
NavBuildSettings NavMeshSurface::settingsFromFields() const {
    NavBuildSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentMaxClimb = agentClimb;
    s.agentMaxSlope = agentSlope;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    s.minRegionArea = minRegionArea;
    s.mergeRegionArea = mergeRegionArea;
    s.maxEdgeLength = maxEdgeLength;
    s.maxEdgeError = maxEdgeError;
    s.vertsPerPolygon = vertsPerPolygon;
    s.detailSampleDistance = detailSampleDistance;
    s.detailMaxError = detailMaxError;
    return s;
}

// The mesh lives in the world while the surface is registered and in kept_ otherwise. Enabling and
// disabling move it between the two, so ask again after either instead of holding on to the
// reference.
NavMesh& NavMeshSurface::mesh() {
    NavMesh* inWorld = system_ != nullptr ? system_->world().mesh(meshId_) : nullptr;
    return inWorld != nullptr ? *inWorld : kept_;
}

const NavMesh& NavMeshSurface::mesh() const {
    const NavMesh* inWorld = system_ != nullptr ? system_->world().mesh(meshId_) : nullptr;
    return inWorld != nullptr ? *inWorld : kept_;
}

// Works on a surface without a system too: the result then goes into kept_, and addSurface() moves
// it into the world later.
bool NavMeshSurface::buildNow() {
    NavGeometry geometry;
    std::vector<int> indices;
    gather(object(), *this, geometry, indices);
    // The old mesh is cleared rather than left standing for colliders that are gone.
    if (geometry.indices.empty()) {
        logWarning("Navigation: the surface on \"" + name() +
                   "\" found no solid colliders below it; its mesh is empty");
        mesh().clear();
        return false;
    }
    return mesh().build(geometry.vertices, geometry.indices, settingsFromFields());
}

void NavMeshSurface::clear() {
    mesh().clear();
}

bool NavMeshSurface::isBuilt() const {
    return !mesh().isEmpty();
}

// Registration has to come first: addSurface() moves kept_ into the world, where isBuilt() then
// looks. A surface enabled again with its mesh intact is therefore not rebuilt.
void NavMeshSurface::onEnable() {
    if (NavigationSystem* system = navigationSystem()) {
        system->addSurface(*this);
    }
    if (buildOnEnable && !isBuilt()) {
        buildNow();
    }
}

// A null system_ means there is nothing to hand back: either the surface was never registered, or
// the system's destructor has already returned the mesh to kept_.
void NavMeshSurface::onDisable() {
    if (system_ != nullptr) {
        system_->removeSurface(*this);
    }
}

// A new build setting needs a line here as well as one in settingsFromFields().
void NavMeshSurface::describe(TypeBuilder<NavMeshSurface>& t) {
    t.field("agentRadius", &NavMeshSurface::agentRadius)
        .field("agentHeight", &NavMeshSurface::agentHeight)
        .field("agentClimb", &NavMeshSurface::agentClimb)
        .field("agentSlope", &NavMeshSurface::agentSlope)
        .field("cellSize", &NavMeshSurface::cellSize)
        .field("cellHeight", &NavMeshSurface::cellHeight)
        .field("minRegionArea", &NavMeshSurface::minRegionArea)
        .field("mergeRegionArea", &NavMeshSurface::mergeRegionArea)
        .field("maxEdgeLength", &NavMeshSurface::maxEdgeLength)
        .field("maxEdgeError", &NavMeshSurface::maxEdgeError)
        .field("vertsPerPolygon", &NavMeshSurface::vertsPerPolygon)
        .field("detailSampleDistance", &NavMeshSurface::detailSampleDistance)
        .field("detailMaxError", &NavMeshSurface::detailMaxError)
        .field("buildOnEnable", &NavMeshSurface::buildOnEnable);
    t.op("buildNow", &NavMeshSurface::buildNow);
}

}  // namespace rf
