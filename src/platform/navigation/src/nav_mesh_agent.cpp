// The navigation agent component: its place in the installed system's world and the link
// between the agent and its object's placement.
#include "platform/navigation/nav_mesh_agent.h"

#include "platform/core/scene_object.h"
#include "platform/navigation/navigation_system.h"

namespace rf {
namespace {

// Below this (metres) a position read back is the one last written.
constexpr float kSamePosition = 1e-4f;

}  // namespace

// searchExtents keeps its NavAgentSettings default, as no field here feeds it; updatePosition is
// left out because placeObject applies it itself.
NavAgentSettings NavMeshAgent::settingsFromFields() const {
    NavAgentSettings s;
    s.speed = speed;
    s.acceleration = acceleration;
    s.angularSpeed = angularSpeed;
    s.stoppingDistance = stoppingDistance;
    s.autoBraking = autoBraking;
    s.updateRotation = updateRotation;
    s.stopped = isStopped;
    return s;
}

// Saves searchExtents around the assignment, which would otherwise reset it to the default. Needs
// system_ to be set, and does nothing when the world has no settings for id_.
void NavMeshAgent::pushSettings() const {
    if (NavAgentSettings* s = system_->world().settings(id_)) {
        const Vec3 extents = s->searchExtents;
        *s = settingsFromFields();
        s->searchExtents = extents;
    }
}

// Carries a move made from outside into the world. placeObject records the change count after its
// own writes, so those are not taken for an outside move here.
void NavMeshAgent::followObject() {
    const Transform& t = transform();
    if (t.changeCount() == seenChange_) {
        return;
    }
    NavWorld& world = system_->world();
    const Vec3 p = t.position();
    // The count can change without a real move, so the position decides whether to warp; both
    // sides are squared to spare a root. The rotation is passed on either way.
    if ((p - seenPosition_).sqrLength() > kSamePosition * kSamePosition) {
        // The world keeps feet positions: with baseOffset 1, an object at height 3 has its feet at
        // 2, and placeObject adds the 1 back.
        const Vec3 feet = p - Vec3::up() * baseOffset;
        if (!world.warp(id_, feet) && !world.isOnMesh(id_)) {
            // An agent waiting off every mesh waits where its object now is instead.
            world.destroyAgent(id_);
            // id_ changes here, so a copy taken before followObject must not be used after it.
            id_ = world.createAgent(feet, settingsFromFields());
        }
    }
    world.setRotation(id_, t.rotation());
    seenChange_ = t.changeCount();
    seenPosition_ = p;
}

// Carries the agent's place back to the object while the agent is on a mesh. Equal values are not
// written, so a resting agent does not touch the transform.
void NavMeshAgent::placeObject() {
    Transform& t = transform();
    const NavWorld& world = system_->world();
    if (world.isOnMesh(id_)) {
        const Vec3 p = world.position(id_) + Vec3::up() * baseOffset;
        if (updatePosition && (p - t.position()).sqrLength() > 0) {
            t.setPosition(p);
        }
        const Quat r = world.rotation(id_);
        if (updateRotation && !(r == t.rotation())) {
            t.setRotation(r);
        }
    }
    // Has to come after the writes above: otherwise the next followObject would see this placement
    // as an outside move and warp the agent to it.
    seenPosition_ = t.position();
    seenChange_ = t.changeCount();
}

// The order counts: followObject first brings the agent to the object and may replace id_, then
// pushSettings applies the current fields to that agent, and only then is the target set.
bool NavMeshAgent::setDestination(Vec3 target) {
    if (system_ == nullptr) {
        return false;
    }
    followObject();
    pushSettings();
    return system_->world().setDestination(id_, target);
}

Vec3 NavMeshAgent::destination() const {
    return system_ != nullptr ? system_->world().destination(id_) : feetPosition();
}

bool NavMeshAgent::hasPath() const {
    return system_ != nullptr && system_->world().hasPath(id_);
}

NavPathStatus NavMeshAgent::pathStatus() const {
    return system_ != nullptr ? system_->world().pathStatus(id_) : NavPathStatus::Invalid;
}

float NavMeshAgent::remainingDistance() const {
    return system_ != nullptr ? system_->world().remainingDistance(id_) : 0.0f;
}

int NavMeshAgent::path(Vec3* corners, int capacity) const {
    return system_ != nullptr ? system_->world().path(id_, corners, capacity) : 0;
}

NavPathResult NavMeshAgent::calculatePath(Vec3 target, Vec3* corners, int capacity) const {
    return system_ != nullptr ? system_->world().calculatePath(id_, target, corners, capacity)
                              : NavPathResult{};
}

void NavMeshAgent::resetPath() {
    if (system_ != nullptr) {
        system_->world().resetPath(id_);
    }
}

Vec3 NavMeshAgent::velocity() const {
    return system_ != nullptr ? system_->world().velocity(id_) : Vec3::zero();
}

void NavMeshAgent::setVelocity(Vec3 velocity) {
    if (system_ != nullptr) {
        system_->world().setVelocity(id_, velocity);
    }
}

// position is that of the feet, as in followObject; placeObject then adds baseOffset for the
// object. When the world refuses, the object is left alone.
bool NavMeshAgent::warp(Vec3 position) {
    if (system_ == nullptr || !system_->world().warp(id_, position)) {
        return false;
    }
    placeObject();
    return true;
}

bool NavMeshAgent::isOnNavMesh() const {
    return system_ != nullptr && system_->world().isOnMesh(id_);
}

Vec3 NavMeshAgent::feetPosition() const {
    return system_ != nullptr ? system_->world().position(id_)
                              : transform().position() - Vec3::up() * baseOffset;
}

// Asks the installed system, not system_, so it does not depend on an enabled agent. findMesh
// chooses one mesh and only that one is sampled.
bool NavMeshAgent::samplePosition(Vec3 point, float maxDistance, NavSample& hit) {
    NavigationSystem* system = navigationSystem();
    if (system == nullptr || !(maxDistance > 0)) {
        return false;
    }
    const NavWorld& world = system->world();
    const NavMeshId id = world.findMesh(point, {maxDistance, maxDistance, maxDistance});
    const NavMesh* mesh = world.mesh(id);
    return mesh != nullptr && mesh->samplePosition(point, maxDistance, hit);
}

void NavMeshAgent::onEnable() {
    if (NavigationSystem* system = navigationSystem()) {
        system->addAgent(*this);
    }
}

// Uses system_ rather than navigationSystem(), so the agent leaves the system it holds even if
// another is installed by now.
void NavMeshAgent::onDisable() {
    if (system_ != nullptr) {
        system_->removeAgent(*this);
    }
}

void NavMeshAgent::describe(TypeBuilder<NavMeshAgent>& t) {
    t.field("speed", &NavMeshAgent::speed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("autoBraking", &NavMeshAgent::autoBraking)
        .field("updatePosition", &NavMeshAgent::updatePosition)
        .field("updateRotation", &NavMeshAgent::updateRotation)
        .field("isStopped", &NavMeshAgent::isStopped)
        .field("radius", &NavMeshAgent::radius)
        .field("height", &NavMeshAgent::height)
        .field("baseOffset", &NavMeshAgent::baseOffset);
    t.op("resetPath", &NavMeshAgent::resetPath);
}

}  // namespace rf
