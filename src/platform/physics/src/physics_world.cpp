// PhysicsWorld's construction, world settings, layers and the step.
#include <cmath>

#include "bullet_convert.h"
#include "platform/core/log.h"
#include "world_state.h"

namespace rf {
namespace {

// Room reserved up front so that small scenes never grow the tables during play.
constexpr size_t kReservedSlots = 64;

// Guards both the array indices and the shifts by a layer number in the functions below.
bool validLayer(int layer) {
    return layer >= 0 && layer < kPhysicsLayerCount;
}

}  // namespace

PhysicsWorld::Impl::Impl() {
    world.setGravity(gravity);
    // Static colliders get their bounds refreshed when they move, not every step.
    world.setForceUpdateAllAabbs(false);
    // The pair cache keeps this pointer and makes no copy, so pairRules has to live as long as the
    // world uses it.
    world.getPairCache()->setOverlapFilterCallback(&pairRules);
    // Pairs collide until setLayerCollision clears their bits.
    layerRows.fill(kAllLayers);
    installChildPairRules();
    installMaterialCombiner();
    colliders.reserve(kReservedSlots);
    bodies.reserve(kReservedSlots);
    rawHits.reserve(kReservedSlots);
    touchPoints.reserve(kReservedSlots);
    touching.reserve(kReservedSlots);
    touchingBefore.reserve(kReservedSlots);
    predicted.reserve(kReservedSlots);
    predictedBefore.reserve(kReservedSlots);
}

PhysicsWorld::Impl::~Impl() {
    // Bullet's world must not outlive its objects' registration: take everything out first.
    joints.forEach([&](uint32_t, JointRecord& j) { world.removeConstraint(j.constraint.get()); });
    // Joints are already out at this point: a constraint refers to its bodies, so it has to leave
    // before they do.
    colliders.forEach([&](uint32_t, ColliderRecord& c) { removeObject(c); });
    bodies.forEach([&](uint32_t, BodyRecord& b) { world.removeRigidBody(b.rigidBody.get()); });
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
// Deleting the Impl needs its full type, which world_state.h brings in here.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setGravity(Vec3 g) {
    if (!g.isFinite()) {
        logWarningOnce("Physics: ignoring a non-finite gravity");
        return;
    }
    Impl& w = *impl_;
    w.gravity = toBt(g);
    w.world.setGravity(w.gravity);
    // Bullet passes a new world gravity on only to bodies that are awake, so the settings of every
    // body are applied again.
    w.bodies.forEach([&](uint32_t, BodyRecord& b) { w.applyBodySettings(b); });
}

Vec3 PhysicsWorld::gravity() const {
    return toVec3(impl_->gravity);
}

void PhysicsWorld::setLayerName(int layer, std::string_view name) {
    if (!validLayer(layer)) {
        logWarningOnce("Physics: a layer number outside 0..31 was named");
        return;
    }
    impl_->layerNames[layer] = name;
}

std::string_view PhysicsWorld::layerName(int layer) const {
    return validLayer(layer) ? std::string_view(impl_->layerNames[layer]) : std::string_view();
}

// When two layers share a name the lower number wins. An empty name gives -1 and so cannot match
// an unnamed layer.
int PhysicsWorld::layerFromName(std::string_view name) const {
    for (int i = 0; i < kPhysicsLayerCount; ++i) {
        if (!name.empty() && impl_->layerNames[i] == name) {
            return i;
        }
    }
    return -1;
}

void PhysicsWorld::setLayerCollision(int a, int b, bool collide) {
    if (!validLayer(a) || !validLayer(b)) {
        logWarningOnce("Physics: a layer number outside 0..31 was given to the collision matrix");
        return;
    }
    Impl& w = *impl_;
    // Bit b of row a and bit a of row b change together, so comparing row a alone shows whether
    // anything changed. For layers 2 and 5 that is bit 5 of row 2 and bit 2 of row 5. Setting a
    // pair to the value it already has skips the refresh.
    const uint32_t before = w.layerRows[a];
    if (collide) {
        w.layerRows[a] |= 1u << b;
        w.layerRows[b] |= 1u << a;
    } else {
        w.layerRows[a] &= ~(1u << b);
        w.layerRows[b] &= ~(1u << a);
    }
    if (w.layerRows[a] != before) {
        w.refreshAllFilters();
    }
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    return validLayer(a) && validLayer(b) && (impl_->layerRows[a] >> b & 1u) != 0;
}

void PhysicsWorld::step(float dt) {
    if (!std::isfinite(dt) || !(dt > 0)) {
        logWarningOnce("Physics: ignoring a step with a zero, negative or non-finite length");
        return;
    }
    Impl& w = *impl_;
    // The lists are emptied in place, so references handed out by the accessors below show the new
    // step's contents from here on.
    w.contactEvents.clear();
    w.triggerEvents.clear();
    w.brokenJoints.clear();

    // Bullet breaks a constraint by impulse, not force, so the threshold depends on the step
    // length: a break force of 500 at a step of 0.02 gives 10. Joints with an infinite break force
    // are left alone.
    if (dt != w.stepDt) {
        w.stepDt = dt;
        w.joints.forEach([&](uint32_t, JointRecord& j) {
            if (std::isfinite(j.breakForce)) {
                j.constraint->setBreakingImpulseThreshold(j.breakForce * dt);
            }
        });
    }

    w.bodies.forEach([&](uint32_t, BodyRecord& b) {
        if (b.kinematic) {
            return;
        }
        BodyObject& rb = *b.rigidBody;
        if (rb.isActive()) {
            // Dividing, rather than subtracting a share, cannot reverse the velocity however large
            // the drag is. Drag 2 at a step of 0.02 divides by 1.04.
            if (b.drag > 0) {
                rb.setLinearVelocity(rb.getLinearVelocity() / (1 + b.drag * dt));
            }
            if (b.angularDrag > 0) {
                rb.setAngularVelocity(rb.getAngularVelocity() / (1 + b.angularDrag * dt));
            }
        }
        // Taken after drag and before the solver changes the velocities. Sleeping bodies are
        // recorded too, kinematic ones are not.
        b.velocityBeforeStep = rb.getLinearVelocity();
        b.angularVelocityBeforeStep = rb.getAngularVelocity();
    });

    // With zero substeps allowed, Bullet advances once by exactly dt instead of saving up time for
    // fixed steps.
    w.world.stepSimulation(dt, 0, dt);

    if (w.objectsOnBodies > 0) {
        w.bodies.forEach([&](uint32_t, BodyRecord& b) { w.moveAttachedTriggers(b, false); });
    }
    // Bullet computed the bounds before moving the bodies; queries after the step need the new
    // ones.
    w.world.updateAabbs();

    w.joints.forEach([&](uint32_t i, JointRecord& j) {
        // Bullet disables a constraint when its threshold is exceeded. The broken flag makes sure
        // that each joint is reported in one step only.
        if (!j.broken && !j.constraint->isEnabled()) {
            j.broken = true;
            w.brokenJoints.push_back(w.joints.idAt(i));
        }
    });
    w.collectTouches();
}

const std::vector<ContactEvent>& PhysicsWorld::contactEvents() const {
    return impl_->contactEvents;
}

const std::vector<TriggerEvent>& PhysicsWorld::triggerEvents() const {
    return impl_->triggerEvents;
}

const std::vector<JointId>& PhysicsWorld::brokenJoints() const {
    return impl_->brokenJoints;
}

}  // namespace rf
