// NavWorld: id bookkeeping for meshes and agents, binding agents to meshes, and path planning.

#include "platform/navigation/nav_world.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "nav_world_impl.h"
#include "platform/core/log.h"

namespace rf {
namespace {

// Corners an agent examines ahead of itself each frame: its own position and the next four.
constexpr int kLookAheadCorners = 5;
// A corner nearer than this, horizontally, counts as reached.
constexpr float kCornerReached = 0.01f;

// Ignores height: from (0, 0, 0) to (3, 10, 4) is 5.
float flatDistance(Vec3 a, Vec3 b) {
    return Vec2{b.x - a.x, b.z - a.z}.length();
}

// Gives a mutable Impl even for a const mesh, because queries write into buffers it owns, such as
// pathPolys and cornerFloats. Those are shared by all agents on the mesh, so copy results out
// before the next query.
NavMesh::Impl& detourOf(const NavMesh& mesh) {
    return NavMeshAccess::of(mesh);
}

// Very large coordinates are cut off at 63 characters instead of overrunning the buffer.
std::string describe(Vec3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

}  // namespace

// --- Impl: meshes ---

NavMesh* NavWorld::Impl::meshOf(NavMeshId id) const {
    const std::unique_ptr<NavMesh>* mesh = meshes.get(id);
    return mesh != nullptr ? mesh->get() : nullptr;
}

// Folds the slot count and each slot's generation and revision into one number, wrapping on
// overflow. The added 1 tells a mesh at revision 0 from an empty slot: one slot of generation 1
// gives 1000007000013 with such a mesh and 1000007000012 without. With no slots the stamp is 0,
// which is also the initial failedBindStamp, so there is no search to make.
uint64_t NavWorld::Impl::meshStamp() const {
    uint64_t stamp = meshes.slotCount();
    for (uint32_t i = 0; i < meshes.slotCount(); ++i) {
        stamp = stamp * 1000003u + meshes.generationAt(i);
        stamp = stamp * 1000003u + (meshes[i] ? meshes[i]->revision() + 1u : 0u);
    }
    return stamp;
}

NavMeshId NavWorld::Impl::nearestMesh(Vec3 p, Vec3 halfExtents, dtPolyRef& ref,
                                      Vec3& nearest) const {
    // `ref` and `nearest` are written only when a mesh is found, so callers must check for a null
    // id before using them.
    NavMeshId best;
    float bestDistance = std::numeric_limits<float>::infinity();
    // Non-finite input is turned away here, before it reaches Detour or the distance comparison.
    if (!p.isFinite() || !halfExtents.isFinite()) {
        return best;
    }
    for (uint32_t i = 0; i < meshes.slotCount(); ++i) {
        const std::unique_ptr<NavMesh>& mesh = meshes[i];
        if (!mesh || mesh->isEmpty()) {
            continue;
        }
        Vec3 point;
        const dtPolyRef found = detourOf(*mesh).nearestPoly(p, halfExtents, point);
        const float d = (point - p).sqrLength();
        // `found` is needed too, because without a polygon the point is not on any surface. The
        // strict comparison lets the lower slot win a tie.
        if (found && d < bestDistance) {
            bestDistance = d;
            best = meshes.idAt(i);
            ref = found;
            nearest = point;
        }
    }
    return best;
}

// --- Impl: agents ---

NavAgentState* NavWorld::Impl::agent(NavAgentId id) {
    // Nearly every public agent method comes through here, so stale bindings are repaired on
    // demand and not just in update(). Even a const getter such as position() can therefore move
    // an agent to a new surface or drop its path.
    NavAgentState* a = agents.get(id);
    if (a != nullptr) {
        refreshBinding(*a);
    }
    return a;
}

void NavWorld::Impl::refreshBinding(NavAgentState& a) {
    // A bound agent costs only these comparisons while its mesh is unchanged. Polygon references
    // from an older build must not reach a query, so any mismatch drops the binding.
    if (!a.mesh.isNull()) {
        const NavMesh* mesh = meshOf(a.mesh);
        if (mesh && &detourOf(*mesh) == a.meshSurface && mesh->revision() == a.meshRevision) {
            return;
        }
        // Its mesh was rebuilt or destroyed: stand again where it is, and keep going where it
        // was going if it lands on the same mesh.
        const NavMeshId old = a.mesh;
        // Read before the resets below, which clear hasPath.
        const bool hadPath = a.hasPath;
        const Vec3 destination = a.destination;
        // Everything tied to the old polygons goes before the new attempt, because a failed bind()
        // leaves the agent as it finds it and would otherwise keep stale references.
        a.mesh = {};
        a.hasPath = false;
        a.status = NavPathStatus::Invalid;
        a.corridorCount = 0;
        a.velocity = Vec3::zero();
        a.forgetDerived();
        // If planning fails, the agent simply stands on the new surface without a path.
        if (bind(a, a.position) && hadPath && a.mesh == old) {
            planTo(a, destination);
        }
        // Remembering the stamp spares an unreachable agent a new search on each call until some
        // mesh changes.
        if (a.mesh.isNull()) {
            a.failedBindStamp = meshStamp();
        }
        return;
    }
    const uint64_t stamp = meshStamp();
    // The stamp is compared first, so the costlier polygon search runs only after a change in the
    // meshes.
    if (stamp != a.failedBindStamp && !bind(a, a.position)) {
        a.failedBindStamp = stamp;
    }
}

// Writes nothing until a polygon is found, so false leaves the agent untouched. On success the
// agent snaps to the surface point and loses its path and velocity.
bool NavWorld::Impl::bind(NavAgentState& a, Vec3 p) {
    dtPolyRef ref = 0;
    Vec3 nearest;
    const NavMeshId id = nearestMesh(p, a.settings.searchExtents, ref, nearest);
    if (id.isNull()) {
        return false;
    }
    a.mesh = id;
    // Taken together with the polygon reference; refreshBinding() later compares both to decide
    // whether that reference still holds.
    a.meshSurface = &detourOf(*meshOf(id));
    a.meshRevision = meshOf(id)->revision();
    a.position = nearest;
    a.velocity = Vec3::zero();
    a.velocityWritten = false;
    a.hasPath = false;
    a.status = NavPathStatus::Invalid;
    a.corridor[0] = ref;
    // The first corridor entry is the polygon underfoot, which planTo() needs as its starting
    // point even when there is no path.
    a.corridorCount = 1;
    // Allows the off-mesh warning again if the agent later loses its mesh.
    a.warnedOffMesh = false;
    a.forgetDerived();
    return true;
}

bool NavWorld::Impl::planTo(NavAgentState& a, Vec3 target) {
    // Expects a binding already brought up to date, since corridor[0] goes straight into the
    // query. Nothing in the agent changes before the search has succeeded.
    NavMesh* mesh = meshOf(a.mesh);
    if (!mesh || !target.isFinite()) {
        return false;
    }
    NavMesh::Impl& m = detourOf(*mesh);
    Vec3 end;
    const dtPolyRef endRef = m.nearestPoly(target, a.settings.searchExtents, end);
    if (!endRef) {
        return false;
    }
    if (a.hasPath && a.status == NavPathStatus::Complete &&
        a.corridor[a.corridorCount - 1] == endRef) {
        // The goal moved within the polygon the path already ends in: same corridor.
        a.destination = a.pathEnd = end;
        a.forgetDerived();
        return true;
    }
    float startPos[3], endPos[3];
    toDetour(a.position, startPos);
    toDetour(end, endPos);
    int count = 0;
    // The search writes into the mesh's shared buffer, so a failure can't damage the agent's
    // current corridor. An empty result counts as failure because the last polygon is read below.
    if (dtStatusFailed(m.query->findPath(a.corridor[0], endRef, startPos, endPos, &m.filter,
                                         m.pathPolys, &count, kNavMaxPathPolys)) ||
        count == 0) {
        return false;
    }
    std::memcpy(a.corridor, m.pathPolys, sizeof(dtPolyRef) * static_cast<size_t>(count));
    a.corridorCount = count;
    a.hasPath = true;
    a.destination = end;
    a.pathEnd = end;
    a.status = NavPathStatus::Complete;
    // When the goal can't be reached, Detour returns the way to the polygon it found closest. If
    // the goal lies in polygon 30 and the corridor is 12, 15, 18, the path is Partial and pathEnd
    // is the point of 18 nearest the goal, while `destination` keeps the goal itself.
    if (a.corridor[count - 1] != endRef) {
        a.status = NavPathStatus::Partial;
        m.query->closestPointOnPoly(a.corridor[count - 1], endPos, endPos, nullptr);
        a.pathEnd = fromDetour(endPos);
    }
    a.forgetDerived();
    return true;
}

const NavLookAhead& NavWorld::Impl::lookAhead(NavAgentState& a) {
    // The answer holds until forgetDerived(), so any code that changes the position, corridor or
    // pathEnd must call that. The agent must be bound and have a path.
    if (a.aheadKnown) {
        return a.ahead;
    }
    NavLookAhead& ahead = a.ahead;
    // The fallback is to steer straight at pathEnd. It is filled in and marked known before the
    // query, so it also serves when the query fails or no corner lies far enough ahead.
    ahead = {a.pathEnd, true, true, 0.0f, 0.0f};
    a.aheadKnown = true;
    NavMesh::Impl& m = detourOf(*meshOf(a.mesh));
    float startPos[3], endPos[3], corners[kLookAheadCorners * 3];
    unsigned char flags[kLookAheadCorners];
    int count = 0;
    toDetour(a.position, startPos);
    toDetour(a.pathEnd, endPos);
    const dtStatus status =
        m.query->findStraightPath(startPos, endPos, a.corridor, a.corridorCount, corners, flags,
                                  nullptr, &count, kLookAheadCorners);
    if (dtStatusFailed(status) || count == 0) {
        ahead.toEnd = distance(a.position, a.pathEnd);
        ahead.toEndFlat = flatDistance(a.position, a.pathEnd);
        return ahead;
    }
    // Without the end flag on the last corner, the look-ahead ran out of room and the distances
    // cover only its first part.
    ahead.endInSight = (flags[count - 1] & DT_STRAIGHTPATH_END) != 0;
    bool nextFound = false;
    Vec3 previous = a.position;
    // Corner 0 is the agent's own place, so the legs start at 1. For corners (0, 0, 0), (3, 0, 4)
    // and (3, 0, 10) the total is 5 + 6 = 11 and the next corner is (3, 0, 4).
    for (int i = 1; i < count; ++i) {
        const Vec3 corner = fromDetour(&corners[i * 3]);
        ahead.toEnd += distance(previous, corner);
        ahead.toEndFlat += flatDistance(previous, corner);
        previous = corner;
        // Measured from the agent and not from the previous corner, so a corner it already stands
        // on is passed over as a target while its leg still counts towards the total.
        if (!nextFound && flatDistance(a.position, corner) > kCornerReached) {
            nextFound = true;
            ahead.next = corner;
            ahead.nextIsEnd = i == count - 1 && ahead.endInSight;
        }
    }
    return ahead;
}

float NavWorld::Impl::remainingDistance(NavAgentState& a) {
    if (!a.hasPath) {
        return 0.0f;
    }
    if (a.remainingKnown) {
        return a.remaining;
    }
    const NavLookAhead& ahead = lookAhead(a);
    a.remainingKnown = true;
    // The look-ahead's figure is stored first, so it remains the answer if the longer query below
    // fails.
    a.remaining = ahead.toEnd;
    if (ahead.endInSight) {
        return a.remaining;
    }
    // The end is further than the look-ahead: walk the whole corridor.
    NavMesh::Impl& m = detourOf(*meshOf(a.mesh));
    float startPos[3], endPos[3];
    int count = 0;
    toDetour(a.position, startPos);
    toDetour(a.pathEnd, endPos);
    const dtStatus status =
        m.query->findStraightPath(startPos, endPos, a.corridor, a.corridorCount, m.cornerFloats,
                                  nullptr, nullptr, &count, kNavMaxCorners);
    if (dtStatusFailed(status) || count == 0) {
        return a.remaining;
    }
    float length = 0.0f;
    for (int i = 1; i < count; ++i) {
        length +=
            distance(fromDetour(&m.cornerFloats[(i - 1) * 3]), fromDetour(&m.cornerFloats[i * 3]));
    }
    // A full buffer ends the corner list early. The rest is added as one straight line to pathEnd,
    // which is a low estimate wherever the path still bends.
    if (dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) {
        length += distance(fromDetour(&m.cornerFloats[(count - 1) * 3]), a.pathEnd);
    }
    a.remaining = length;
    return length;
}

// --- NavWorld: meshes ---

NavWorld::NavWorld() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, because destroying the unique_ptr requires it.
NavWorld::~NavWorld() = default;

NavMeshId NavWorld::createMesh() {
    return impl_->meshes.add(std::make_unique<NavMesh>());
}

// Agents on the mesh are not told; each one finds out when refreshBinding() next looks the id up.
void NavWorld::destroyMesh(NavMeshId id) {
    impl_->meshes.remove(id);
}

bool NavWorld::isValid(NavMeshId id) const {
    return impl_->meshOf(id) != nullptr;
}
NavMesh* NavWorld::mesh(NavMeshId id) {
    return impl_->meshOf(id);
}
const NavMesh* NavWorld::mesh(NavMeshId id) const {
    return impl_->meshOf(id);
}

NavMeshId NavWorld::findMesh(Vec3 point, Vec3 searchExtents) const {
    dtPolyRef ref = 0;
    Vec3 nearest;
    return impl_->nearestMesh(point, searchExtents, ref, nearest);
}

// --- NavWorld: agents ---

NavAgentId NavWorld::createAgent(Vec3 position, const NavAgentSettings& settings) {
    // Binding rejects non-finite points, so an agent left at one could never get onto a mesh.
    if (!position.isFinite()) {
        logWarning(
            "NavWorld: an agent was created at a non-finite position; it starts at the "
            "origin");
        position = Vec3::zero();
    }
    const NavAgentId id = impl_->agents.add();
    NavAgentState& state = impl_->agents[id.index];
    state.settings = settings;
    state.position = position;
    // The agent exists whether or not it binds. Off the mesh it keeps the given position and tries
    // again once the stamp changes; on it, the position becomes the nearest surface point.
    if (!impl_->bind(state, position)) {
        state.failedBindStamp = impl_->meshStamp();
    }
    return id;
}

void NavWorld::destroyAgent(NavAgentId id) {
    impl_->agents.remove(id);
}

bool NavWorld::isValid(NavAgentId id) const {
    return impl_->agents.contains(id);
}

int NavWorld::agentCount() const {
    return static_cast<int>(impl_->agents.size());
}

// Points into the agent's record. A new searchExtents is used from the next bind or plan on and
// does not disturb the current binding.
NavAgentSettings* NavWorld::settings(NavAgentId id) {
    NavAgentState* a = impl_->agent(id);
    return a ? &a->settings : nullptr;
}

bool NavWorld::isOnMesh(NavAgentId id) const {
    const NavAgentState* a = impl_->agent(id);
    return a && !a->mesh.isNull();
}

NavMeshId NavWorld::meshOf(NavAgentId id) const {
    const NavAgentState* a = impl_->agent(id);
    return a ? a->mesh : NavMeshId{};
}

Vec3 NavWorld::position(NavAgentId id) const {
    const NavAgentState* a = impl_->agent(id);
    return a ? a->position : Vec3::zero();
}

bool NavWorld::warp(NavAgentId id, Vec3 position) {
    NavAgentState* a = impl_->agent(id);
    if (!a) {
        return false;
    }
    // A copy is moved, so a warp with no surface in reach leaves the agent and its path as they
    // were.
    NavAgentState moved = *a;
    if (!impl_->bind(moved, position)) {
        return false;
    }
    // The old goal is kept only on the same mesh. If no new path to it is found, the warp still
    // succeeds and the agent stands without one.
    if (a->hasPath && moved.mesh == a->mesh) {
        impl_->planTo(moved, a->destination);
    }
    *a = moved;
    return true;
}

Quat NavWorld::rotation(NavAgentId id) const {
    const NavAgentState* a = impl_->agent(id);
    return a ? a->rotation : Quat::identity();
}

void NavWorld::setRotation(NavAgentId id, Quat rotation) {
    NavAgentState* a = impl_->agent(id);
    // Non-finite rotations are dropped silently; others are stored at unit length.
    if (a && rotation.isFinite()) {
        a->rotation = rotation.normalized();
    }
}

Vec3 NavWorld::velocity(NavAgentId id) const {
    const NavAgentState* a = impl_->agent(id);
    return a ? a->velocity : Vec3::zero();
}

void NavWorld::setVelocity(NavAgentId id, Vec3 velocity) {
    NavAgentState* a = impl_->agent(id);
    if (!a) {
        return;
    }
    if (!velocity.isFinite()) {
        logWarningOnce("NavWorld: a non-finite agent velocity was ignored");
        return;
    }
    a->velocity = velocity;
    // Marks the velocity as set by the caller; bind() clears the mark along with the velocity.
    a->velocityWritten = true;
}

bool NavWorld::setDestination(NavAgentId id, Vec3 target) {
    NavAgentState* a = impl_->agent(id);
    if (!a) {
        return false;
    }
    if (a->mesh.isNull()) {
        // Logged once per spell off the mesh, as callers may set a destination every frame.
        if (!a->warnedOffMesh) {
            a->warnedOffMesh = true;
            logWarning("NavWorld: an agent at " + describe(a->position) +
                       " is off every navigation mesh; its destinations are ignored");
        }
        return false;
    }
    return impl_->planTo(*a, target);
}

Vec3 NavWorld::destination(NavAgentId id) const {
    const NavAgentState* a = impl_->agent(id);
    if (!a) {
        return Vec3::zero();
    }
    return a->hasPath ? a->destination : a->position;
}

void NavWorld::resetPath(NavAgentId id) {
    NavAgentState* a = impl_->agent(id);
    if (!a || !a->hasPath) {
        return;
    }
    a->hasPath = false;
    a->status = NavPathStatus::Invalid;
    // Keeps the polygon underfoot, from which the next planTo() starts.
    a->corridorCount = 1;
    a->forgetDerived();
}

bool NavWorld::hasPath(NavAgentId id) const {
    const NavAgentState* a = impl_->agent(id);
    return a && a->hasPath;
}

NavPathStatus NavWorld::pathStatus(NavAgentId id) const {
    const NavAgentState* a = impl_->agent(id);
    return a && a->hasPath ? a->status : NavPathStatus::Invalid;
}

float NavWorld::remainingDistance(NavAgentId id) const {
    NavAgentState* a = impl_->agent(id);
    return a ? impl_->remainingDistance(*a) : 0.0f;
}

int NavWorld::path(NavAgentId id, Vec3* corners, int capacity) const {
    NavAgentState* a = impl_->agent(id);
    if (!a || !a->hasPath || corners == nullptr || capacity <= 0) {
        return 0;
    }
    // A path implies a binding, and agent() has just refreshed it, so the mesh lookup can't be
    // null here.
    NavMesh::Impl& m = detourOf(*impl_->meshOf(a->mesh));
    float startPos[3], endPos[3];
    int count = 0;
    toDetour(a->position, startPos);
    toDetour(a->pathEnd, endPos);
    // The list starts with the agent's own position. A path with more corners than `capacity` or
    // kNavMaxCorners is cut short and still returned, since Detour does not treat a full buffer as
    // failure.
    if (dtStatusFailed(m.query->findStraightPath(startPos, endPos, a->corridor, a->corridorCount,
                                                 m.cornerFloats, nullptr, nullptr, &count,
                                                 std::min(capacity, kNavMaxCorners)))) {
        return 0;
    }
    for (int i = 0; i < count; ++i) {
        corners[i] = fromDetour(&m.cornerFloats[i * 3]);
    }
    return count;
}

NavPathResult NavWorld::calculatePath(NavAgentId id, Vec3 target, Vec3* corners,
                                      int capacity) const {
    NavAgentState* a = impl_->agent(id);
    // Only asks the mesh; the agent's own path and destination stay as they are.
    const NavMesh* mesh = a ? impl_->meshOf(a->mesh) : nullptr;
    if (!mesh) {
        return {};
    }
    return mesh->findPath(a->position, target, corners, capacity, a->settings.searchExtents);
}

void NavWorld::update(float dt) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative steps.
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        return;
    }
    impl_->agents.forEach([&](uint32_t, NavAgentState& agent) {
        // Must precede step(), which would otherwise work with polygons of a mesh that was rebuilt
        // or destroyed since the last frame.
        impl_->refreshBinding(agent);
        if (!agent.mesh.isNull()) {
            impl_->step(agent, dt);
        }
    });
}

}  // namespace rf
