// NavMesh and NavWorld for builds that have no Recast/Detour (the browser build: its sources are
// not to be had there). No mesh ever builds, so every agent waits off the mesh where it was put,
// exactly as an agent on the desktop does before a mesh is within its reach: destinations are
// ignored, paths are Invalid and nothing moves.
#include <algorithm>

#include "platform/core/log.h"
#include "platform/navigation/nav_world.h"

namespace rf {

// Just enough for settings() and revision() to answer with what the last build() was given and how
// often the mesh was touched.
struct NavMesh::Impl {
    NavBuildSettings settings;
    uint32_t revision = 0;
};

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;
// The source gets a fresh Impl because the other methods dereference impl_ without a check, and a
// surface's kept_ mesh is used again after being moved from.
NavMesh::NavMesh(NavMesh&& other) : impl_(std::move(other.impl_)) {
    other.impl_ = std::make_unique<Impl>();
}
// Swapping leaves both meshes with an Impl and makes self-assignment harmless. The source ends up
// with this mesh's former settings and revision.
NavMesh& NavMesh::operator=(NavMesh&& other) noexcept {
    std::swap(impl_, other.impl_);
    return *this;
}

// Records the settings and counts the attempt, but always reports failure. The static flag is
// shared by all meshes, so the warning appears once per run even though a surface with
// buildOnEnable tries again each time it is enabled.
bool NavMesh::build(std::span<const Vec3>, std::span<const int>, const NavBuildSettings& settings) {
    static bool warned = false;
    if (!warned) {
        warned = true;
        logWarning("navigation: this build has no Recast/Detour, so agents stay where they are");
    }
    impl_->settings = settings;
    ++impl_->revision;
    return false;
}
// There are no polygons to drop; the revision still moves so that anyone comparing it sees a
// change.
void NavMesh::clear() {
    ++impl_->revision;
}
bool NavMesh::isEmpty() const {
    return true;
}
uint32_t NavMesh::revision() const {
    return impl_->revision;
}
const NavBuildSettings& NavMesh::settings() const {
    return impl_->settings;
}
int NavMesh::polygonCount() const {
    return 0;
}
NavPathResult NavMesh::findPath(Vec3, Vec3, Vec3*, int, Vec3) const {
    return {};
}
// Every result is overwritten, so values left from an earlier call can't pass for answers. The
// corner buffer is not written.
void NavMesh::findPaths(std::span<const NavPathRequest>, std::span<NavPathResult> results, Vec3*,
                        int) const {
    std::fill(results.begin(), results.end(), NavPathResult{});
}
bool NavMesh::samplePosition(Vec3, float, NavSample&) const {
    return false;
}
// Answers true with the position at the start of the ray and the other fields at their defaults,
// so a caller sees no progress along it.
bool NavMesh::raycast(Vec3 from, Vec3, NavRayHit& out) const {
    out = {.position = from};
    return true;
}

namespace {
// Holds what callers may set and read back; no path or mesh binding is kept, since there can be
// none.
struct WaitingAgent {
    NavAgentSettings settings;
    Vec3 position;
    Quat rotation;
    Vec3 velocity;
};
}  // namespace

struct NavWorld::Impl {
    SlotTable<std::unique_ptr<NavMesh>, NavMeshId> meshes;
    SlotTable<WaitingAgent, NavAgentId> agents;
};

NavWorld::NavWorld() : impl_(std::make_unique<Impl>()) {}
NavWorld::~NavWorld() = default;

NavMeshId NavWorld::createMesh() {
    return impl_->meshes.add(std::make_unique<NavMesh>());
}
void NavWorld::destroyMesh(NavMeshId id) {
    impl_->meshes.remove(id);
}
bool NavWorld::isValid(NavMeshId id) const {
    return impl_->meshes.contains(id);
}
// The table stores owning pointers, so a lookup first finds the slot and then unwraps it; an id
// without a slot gives null.
NavMesh* NavWorld::mesh(NavMeshId id) {
    auto* slot = impl_->meshes.get(id);
    return slot ? slot->get() : nullptr;
}
const NavMesh* NavWorld::mesh(NavMeshId id) const {
    const auto* slot = impl_->meshes.get(id);
    return slot ? slot->get() : nullptr;
}
NavMeshId NavWorld::findMesh(Vec3, Vec3) const {
    return {};
}

// Rotation and velocity start at their defaults. The position is kept exactly as given, and
// nothing below writes it again.
NavAgentId NavWorld::createAgent(Vec3 position, const NavAgentSettings& settings) {
    return impl_->agents.add({.settings = settings, .position = position});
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
// Points into the stored record, so edits through it take effect without a setter.
NavAgentSettings* NavWorld::settings(NavAgentId id) {
    WaitingAgent* a = impl_->agents.get(id);
    return a ? &a->settings : nullptr;
}
bool NavWorld::isOnMesh(NavAgentId) const {
    return false;
}
NavMeshId NavWorld::meshOf(NavAgentId) const {
    return {};
}
Vec3 NavWorld::position(NavAgentId id) const {
    const WaitingAgent* a = impl_->agents.get(id);
    return a ? a->position : Vec3{};
}
// Refuses for every id and leaves the agent where it is.
bool NavWorld::warp(NavAgentId, Vec3) {
    return false;
}
Quat NavWorld::rotation(NavAgentId id) const {
    const WaitingAgent* a = impl_->agents.get(id);
    return a ? a->rotation : Quat{};
}
void NavWorld::setRotation(NavAgentId id, Quat rotation) {
    if (WaitingAgent* a = impl_->agents.get(id)) {
        a->rotation = rotation;
    }
}
Vec3 NavWorld::velocity(NavAgentId id) const {
    const WaitingAgent* a = impl_->agents.get(id);
    return a ? a->velocity : Vec3{};
}
// The value can be read back through velocity() but moves nothing, because update() is empty.
void NavWorld::setVelocity(NavAgentId id, Vec3 velocity) {
    if (WaitingAgent* a = impl_->agents.get(id)) {
        a->velocity = velocity;
    }
}
bool NavWorld::setDestination(NavAgentId, Vec3) {
    return false;
}
// No destination is ever accepted, so the agent's goal is the place where it stands, in keeping
// with a remaining distance of zero.
Vec3 NavWorld::destination(NavAgentId id) const {
    return position(id);
}
void NavWorld::resetPath(NavAgentId) {}
bool NavWorld::hasPath(NavAgentId) const {
    return false;
}
NavPathStatus NavWorld::pathStatus(NavAgentId) const {
    return NavPathStatus::Invalid;
}
float NavWorld::remainingDistance(NavAgentId) const {
    return 0.0f;
}
int NavWorld::path(NavAgentId, Vec3*, int) const {
    return 0;
}
NavPathResult NavWorld::calculatePath(NavAgentId, Vec3, Vec3*, int) const {
    return {};
}

void NavWorld::update(float) {}

}  // namespace rf
