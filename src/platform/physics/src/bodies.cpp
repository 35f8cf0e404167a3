// Rigid bodies: creation, the shape built from their colliders, pose, velocity and settings.
#include <algorithm>
#include <cmath>
#include <utility>

#include "bullet_convert.h"
#include "platform/core/log.h"
#include "world_state.h"

namespace rf {
namespace {

// Bullet takes a mass of zero to mean a body that cannot move, so a dynamic body's mass is kept
// above it. A mass of 0 or -5 ends up as this value.
constexpr float kSmallestMass = 1e-7f;
// Bodies slower than these for two seconds fall asleep (metres and radians per second).
constexpr btScalar kSleepLinearSpeed = 0.1f;
constexpr btScalar kSleepAngularSpeed = 0.1f;
// Swept motion starts when a step moves a body further than the radius that fits inside it, or
// than kSweptMotionStart, so that falling bodies meet the ground without sinking into it. It
// sweeps a sphere a little smaller than the body (by a fifth of the radius, at most
// kSweptSphereGap) so that sliding along a surface does not stop it; a landing body sinks that
// much and is pushed back out.
constexpr btScalar kSweptMotionStart = 0.05f;
constexpr btScalar kSweptSphereGap = 0.02f;
// Inertia of a body with no solid collider, per kilogram: a solid ball of radius 0.5.
constexpr btScalar kEmptyBodyUnitInertia = 0.1f;

// Gives 0 for an axis whose freeze bit is set and 1 for the others, so multiplying a velocity by
// it removes the frozen part. With the Y bit set the result is (1, 0, 1).
btVector3 factor(uint8_t freeze, uint8_t xBit, uint8_t yBit, uint8_t zBit) {
    return {(freeze & xBit) ? 0.0f : 1.0f, (freeze & yBit) ? 0.0f : 1.0f,
            (freeze & zBit) ? 0.0f : 1.0f};
}

btVector3 linearFactor(uint8_t freeze) {
    return factor(freeze, kFreezePositionX, kFreezePositionY, kFreezePositionZ);
}

btVector3 angularFactor(uint8_t freeze) {
    return factor(freeze, kFreezeRotationX, kFreezeRotationY, kFreezeRotationZ);
}

// NaN and infinity become 1 kg with a warning, while zero and negative values are raised silently.
// The stored mass is thus finite and positive, which applyBodySettings and the per-kilogram pushes
// rely on when they multiply by it.
float sanitisedMass(float mass) {
    if (!std::isfinite(mass)) {
        logWarningOnce("Physics: ignoring a non-finite body mass; using 1 kg");
        return 1.0f;
    }
    return std::max(mass, kSmallestMass);
}

// A negative drag would speed a body up, so it is raised to 0; NaN and infinity also become 0,
// with a warning.
float sanitisedDrag(float drag) {
    if (!std::isfinite(drag)) {
        logWarningOnce("Physics: ignoring a non-finite body drag; using 0");
        return 0.0f;
    }
    return std::max(drag, 0.0f);
}

bool poseIsFinite(const PhysicsPose& p) {
    return p.position.isFinite() && p.rotation.isFinite();
}

// Callers test poseIsFinite first, since normalising cannot repair a NaN. The result is the pose
// of the body's origin; callers multiply it by centreOfMass to get the transform that Bullet
// holds.
btTransform toBt(const PhysicsPose& p) {
    return rf::toBt(p.position, p.rotation.normalized());
}

}  // namespace

// Shares the lookup and the warnings of the const overload. Casting the const away is sound
// because this overload is reached through a non-const Impl, whose records are not const.
BodyRecord* PhysicsWorld::Impl::body(BodyId id) {
    return const_cast<BodyRecord*>(std::as_const(*this).body(id));
}

// Returns nullptr for a null or a destroyed handle and logs each case once, so callers need just
// the null test. The pointer is for use at once, not for keeping across the removal of the body.
const BodyRecord* PhysicsWorld::Impl::body(BodyId id) const {
    if (const BodyRecord* b = bodies.get(id)) {
        return b;
    }
    logWarningOnce(id.isNull() ? "Physics: a null body handle was used"
                               : "Physics: a destroyed body handle was used");
    return nullptr;
}

BodyId PhysicsWorld::Impl::bodyId(int32_t slot) const {
    return bodies.idAt(static_cast<uint32_t>(slot));
}

// Bullet's transform sits at the centre of mass, while the engine speaks of the object's origin.
// rebuildBody sets the first to origin * centreOfMass, and this undoes it: with the centre one
// metre above an unrotated object at (5, 0, 0), Bullet holds (5, 1, 0) and the result is (5, 0,
// 0).
btTransform PhysicsWorld::Impl::bodyOrigin(const BodyRecord& b) const {
    return b.rigidBody->getWorldTransform() * b.centreOfMass.inverse();
}

// Sums up the live solid colliders for filtering by body. Layers and collision rows are or-ed
// together, so solids on layers 3 and 5 give layer bits 8 + 32 = 40: a test against them can pass
// for a body of which one collider would fail, and a per-collider test must follow.
FilterInfo PhysicsWorld::Impl::bodyFilter(int32_t slot) const {
    const BodyRecord& b = bodies[slot];
    FilterInfo f;
    f.body = slot;
    f.motion = b.kinematic ? Motion::Kinematic : Motion::Dynamic;
    int solids = 0;
    for (int32_t s : b.colliders) {
        const ColliderRecord& c = colliders[s];
        if (isLive(c) && !c.trigger) {
            f.layerBits |= 1u << c.layer;
            f.collideMask |= layerRows[c.layer];
            f.collider = s;
            ++solids;
        }
    }
    // A single collider can stand for the body. With none or several there is no one to name, and
    // readers such as gatherPieces go through the body's collider list instead.
    if (solids != 1) {
        f.collider = -1;
    }
    return f;
}

// Makes the body's shape, centre of mass and inertia anew from its colliders and enters it in the
// world again, leaving the object's pose as it was. It must run whenever the set, pose or shape of
// the solid colliders changes, or the body goes between kinematic and dynamic; for other settings
// applyBodySettings is enough.
void PhysicsWorld::Impl::rebuildBody(int32_t slot) {
    BodyRecord& b = bodies[slot];
    BodyObject& rb = *b.rigidBody;
    // Has to be read before centreOfMass is replaced below. Worked out afterwards it would mix the
    // old Bullet transform with the new centre, and the object would jump by the difference.
    const btTransform origin = bodyOrigin(b);
    // There is no broadphase handle on the first call, from createBody, when the body has not been
    // added yet. Taking it out while the shape is replaced also drops its old collision pairs, so
    // that adding it again makes them with the new filter.
    if (rb.getBroadphaseHandle() != nullptr) {
        world.removeRigidBody(&rb);
    }
    // The compound is kept for reuse but emptied even if the body now has one solid or none: it
    // holds plain pointers to the colliders' shapes, which it does not own. Removing from the end
    // leaves the indices of the other children alone.
    if (b.compound) {
        while (b.compound->getNumChildShapes() > 0) {
            b.compound->removeChildShapeByIndex(b.compound->getNumChildShapes() - 1);
        }
    }

    // A working list that lives in Impl so that its memory is reused. One rebuild at a time may
    // use it, so nothing called from here may start another.
    std::vector<int32_t>& solids = bodySolids;
    solids.clear();
    for (int32_t s : b.colliders) {
        ColliderRecord& c = colliders[s];
        // Cleared for each attached collider first, so triggers and colliders that are not live
        // end up with -1 and just those that take part in the shape name this body.
        c.shapeOfBody = -1;
        if (isLive(c) && !c.trigger) {
            solids.push_back(s);
            c.shapeOfBody = slot;
        }
    }

    btCollisionShape* shape = &emptyShape;
    btTransform centre = btTransform::getIdentity();
    // Used as it stands when there are no solids. It must not be zero, as Bullet reads a zero
    // inertia as an axis about which nothing can turn. The ball formula gives 0.4 x 0.5 x 0.5 =
    // 0.1.
    btVector3 unitInertia(kEmptyBodyUnitInertia, kEmptyBodyUnitInertia, kEmptyBodyUnitInertia);
    btScalar inscribed = 0;
    if (solids.size() == 1) {
        // One collider is the body's shape itself, which keeps Bullet's swept motion available.
        const ColliderRecord& c = colliders[solids[0]];
        shape = c.bulletShape.get();
        // The shape is used without a child transform, so the body's frame has to be the shape's
        // own frame: the collider's pose on the object, then the shape's offset.
        centre = toBt(c.pose.position, c.pose.rotation) * shapeOffset(c);
        // Computed for one kilogram, so that a change of mass just scales it in applyBodySettings
        // and needs no rebuild.
        shape->calculateLocalInertia(1, unitInertia);
        inscribed = inscribedRadius(c.scaled);
    } else if (solids.size() > 1) {
        if (!b.compound) {
            b.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(solids.size()));
        }
        std::vector<btScalar>& masses = childMasses;
        masses.clear();
        btScalar totalVolume = 0;
        // Mass is shared out by volume, as if all solids had the same density: volumes 1 and 3 get
        // 0.25 and 0.75. If no shape has a volume the shares are equal. Either way they add up to
        // 1, which makes the inertia below a value per kilogram.
        for (int32_t s : solids) {
            totalVolume += shapeVolume(colliders[s].scaled);
        }
        for (int32_t s : solids) {
            ColliderRecord& c = colliders[s];
            b.compound->addChildShape(toBt(c.pose.position, c.pose.rotation) * shapeOffset(c),
                                      c.bulletShape.get());
            masses.push_back(totalVolume > 0 ? shapeVolume(c.scaled) / totalVolume
                                             : btScalar(1) / static_cast<btScalar>(solids.size()));
        }
        // Yields the common centre of mass together with a rotation to the axes about which the
        // inertia is a plain vector, so `centre` may be turned as well as shifted against the
        // object.
        b.compound->calculatePrincipalAxisTransform(masses.data(), centre, unitInertia);
        // The children were placed relative to the object and must now be relative to the centre.
        // Two equal shapes at x = 0 and x = 4 have their centre at 2 and move to -2 and 2. The
        // bounds are left alone in the loop and computed once after it.
        const btTransform toCentre = centre.inverse();
        for (int i = 0; i < b.compound->getNumChildShapes(); ++i) {
            b.compound->updateChildTransform(i, toCentre * b.compound->getChildTransform(i), false);
        }
        b.compound->recalculateLocalAabb();
        shape = b.compound.get();
    }

    b.centreOfMass = centre;
    b.unitInertia = unitInertia;
    b.inscribed = inscribed;
    rb.setCollisionShape(shape);
    // The object's origin is unchanged, so the Bullet transform follows the new centre. Setting
    // the interpolation transform to the same value keeps Bullet from reading the shift of the
    // centre as motion of a kinematic body.
    const btTransform t = origin * centre;
    rb.setWorldTransform(t);
    rb.setInterpolationWorldTransform(t);
    // Filter and settings come before addRigidBody, which looks at the collision flags and can
    // create pairs at once; set later, the body would enter the world with its old ones.
    rb.filter = bodyFilter(slot);
    applyBodySettings(b);
    world.addRigidBody(&rb, kBulletGroup, kBulletMask);
    // A sleeping body would hang in place if the new shape no longer touches its support. A
    // kinematic one is kept awake by its activation state instead.
    if (!b.kinematic) {
        rb.activate(true);
    }
}

// Pushes the record's settings to Bullet without touching shape, pose or velocity, so setters can
// call it at any time on a body that stays in the world. It takes unitInertia and inscribed as the
// last rebuild left them.
void PhysicsWorld::Impl::applyBodySettings(BodyRecord& b) {
    BodyObject& rb = *b.rigidBody;
    if (b.kinematic) {
        // Zero mass means that contacts and joints cannot move a kinematic body, however hard they
        // push.
        rb.setMassProps(0, btVector3(0, 0, 0));
    } else {
        rb.setMassProps(b.mass, b.unitInertia * b.mass);
    }
    // setMassProps marks a massless body static; a kinematic one must not be.
    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    rb.setCollisionFlags(flags);
    // setMassProps changes the inertia in the body's own axes; the inverse tensor in world axes
    // that the solver uses is refreshed here.
    rb.updateInertiaTensor();
    rb.setLinearFactor(linearFactor(b.freeze));
    rb.setAngularFactor(angularFactor(b.freeze));
    // Without this flag addRigidBody would overwrite the body's gravity with the world's, and a
    // body with useGravity off would fall after its next rebuild.
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(b.useGravity && !b.kinematic ? gravity : btVector3(0, 0, 0));
    // Bullet's own damping stays off because drag is kept in the record; that is why setDrag and
    // setAngularDrag do not call this method.
    rb.setDamping(0, 0);
    rb.setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
    // `inscribed` is 0 for a body with no solid or with several, so those move without sweeping; a
    // threshold of 0 switches it off in Bullet. A radius of 0.5 gives a threshold of 0.05 and a
    // sphere of 0.5 - 0.02 = 0.48, and a radius of 0.05 gives 0.05 and 0.05 - 0.01 = 0.04.
    const bool swept = !b.kinematic && b.continuous && b.inscribed > 0;
    rb.setCcdMotionThreshold(swept ? std::min(b.inscribed, kSweptMotionStart) : 0);
    rb.setCcdSweptSphereRadius(swept ? b.inscribed - std::min(b.inscribed * 0.2f, kSweptSphereGap)
                                     : 0);
    // The state has to be forced on the way back too, as Bullet's ordinary setter refuses to leave
    // DISABLE_DEACTIVATION and the body could not fall asleep again. Other states are left alone,
    // so changing a setting does not wake a sleeping body here.
    if (b.kinematic) {
        rb.forceActivationState(DISABLE_DEACTIVATION);
    } else if (rb.getActivationState() == DISABLE_DEACTIVATION) {
        rb.forceActivationState(ACTIVE_TAG);
    }
}

// Colliders with a collision object of their own in the world are not part of the body's shape, so
// Bullet does not carry them along; each is put at origin * collider pose * shape offset. Without
// updateBounds their broadphase boxes stay where they were and the caller must see to them. The
// counter saves the walk when no such object exists.
void PhysicsWorld::Impl::moveAttachedTriggers(const BodyRecord& b, bool updateBounds) {
    if (objectsOnBodies == 0) {
        return;
    }
    const btTransform origin = bodyOrigin(b);
    for (int32_t s : b.colliders) {
        ColliderRecord& c = colliders[s];
        if (c.objectInWorld) {
            const btTransform t = origin * toBt(c.pose.position, c.pose.rotation) * shapeOffset(c);
            c.object->setWorldTransform(t);
            c.object->setInterpolationWorldTransform(t);
            if (updateBounds) {
                world.updateSingleAabb(c.object.get());
            }
        }
    }
}

// rebuildBody deals with the solid colliders; triggers have to be placed again separately when the
// body changes between kinematic and dynamic.
void PhysicsWorld::Impl::replaceAttachedTriggers(const BodyRecord& b) {
    for (int32_t s : b.colliders) {
        if (colliders[s].trigger) {
            place(s);
        }
    }
}

// Velocity of the body's material at a world point; a negative slot means no body and stands
// still. For a dynamic body it uses the values saved before the step, since the solver may have
// changed Bullet's own by now. Moving at (1, 0, 0) and turning at (0, 2, 0), a point with arm (0,
// 0, 3) has (1, 0, 0) + (6, 0, 0) = (7, 0, 0).
btVector3 PhysicsWorld::Impl::velocityAt(int32_t slot, const btVector3& point) const {
    if (slot < 0) {
        return {0, 0, 0};
    }
    const BodyRecord& b = bodies[slot];
    const btVector3 arm = point - b.rigidBody->getCenterOfMassPosition();
    if (b.kinematic) {
        return b.rigidBody->getVelocityInLocalPoint(arm);
    }
    return b.velocityBeforeStep + b.angularVelocityBeforeStep.cross(arm);
}

// Returns a usable body whatever the numbers in the description are, as bad ones are replaced
// rather than refused. The body starts with the empty shape and gets its real one when colliders
// are attached and it is rebuilt.
BodyId PhysicsWorld::createBody(const BodyDesc& desc) {
    Impl& w = *impl_;
    const BodyId id = w.bodies.add();
    const auto slot = static_cast<int32_t>(id.index);
    BodyRecord& b = w.bodies[slot];
    b.mass = sanitisedMass(desc.mass);
    b.drag = sanitisedDrag(desc.drag);
    b.angularDrag = sanitisedDrag(desc.angularDrag);
    b.useGravity = desc.useGravity;
    b.kinematic = desc.kinematic;
    b.continuous = desc.continuousCollision;
    b.freeze = desc.freeze;
    b.userData = desc.userData;
    PhysicsPose pose = desc.pose;
    if (!poseIsFinite(pose)) {
        logWarningOnce(
            "Physics: a body was created with a non-finite pose; placing it at the origin");
        pose = {};
    }
    btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, &w.emptyShape);
    b.rigidBody = std::make_unique<BodyObject>(info);
    // Makes Bullet report new contacts of this body to the contact-added callback.
    // applyBodySettings clears just the static and kinematic flags, so this one lasts.
    b.rigidBody->setCollisionFlags(b.rigidBody->getCollisionFlags() |
                                   btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    b.rigidBody->setWorldTransform(toBt(pose));
    w.rebuildBody(slot);
    // Set after the rebuild and through the public setters, so that frozen axes, the finite check
    // and the kinematic rule hold here as well: a kinematic body ignores the velocities of its
    // description.
    if (desc.velocity != Vec3::zero()) {
        setVelocity(id, desc.velocity);
    }
    if (desc.angularVelocity != Vec3::zero()) {
        setAngularVelocity(id, desc.angularVelocity);
    }
    return id;
}

void PhysicsWorld::destroyBody(BodyId id) {
    Impl& w = *impl_;
    BodyRecord* b = w.body(id);
    if (b == nullptr) {
        return;
    }
    const auto slot = static_cast<int32_t>(id.index);
    // Joints on either end go first, so that none is left naming a slot that is about to be freed.
    w.joints.forEach([&](uint32_t j, const JointRecord& joint) {
        if (joint.bodyA == slot || joint.bodyB == slot) {
            destroyJoint(w.joints.idAt(j));
        }
    });
    // Its colliders stay behind as static colliders where they are now.
    const PhysicsPose origin = bodyPose(id);
    // A copy, because the callback erases from the body's own list while the loop runs.
    const std::vector<int32_t> attached = b->colliders;
    for (int32_t s : attached) {
        w.reshape(s, [&](ColliderRecord& c) {
            std::erase(w.bodies[slot].colliders, s);
            c.body = -1;
            // The pose was relative to the body and becomes a world pose, as a collider without a
            // body needs. On an unrotated body at (10, 0, 0), a collider at (0, 1, 0) ends at (10,
            // 1, 0).
            c.pose.position = origin.position + origin.rotation * c.pose.position;
            c.pose.rotation = (origin.rotation * c.pose.rotation).normalized();
            c.movedByCode = false;
        });
    }
    btVector3 lo, hi;
    b->rigidBody->getAabb(lo, hi);
    // Bullet keeps a plain pointer to the body, so it has to leave the world before the record
    // that owns it is removed.
    w.world.removeRigidBody(b->rigidBody.get());
    w.wakeBodiesIn(lo, hi);
    w.bodies.remove(id);
}

bool PhysicsWorld::isValid(BodyId id) const {
    return impl_->bodies.contains(id);
}

// The pose of the object, not of the centre of mass. It is read from Bullet's current transform,
// so after setBodyPose or moveBody it gives the new pose without waiting for a step.
PhysicsPose PhysicsWorld::bodyPose(BodyId id) const {
    const Impl& w = *impl_;
    const BodyRecord* b = w.body(id);
    if (b == nullptr) {
        return {};
    }
    const btTransform origin = w.bodyOrigin(*b);
    return {toVec3(origin.getOrigin()), toQuat(origin.getRotation())};
}

// Teleports. Both transforms are set, so a kinematic body gets no velocity from the jump, unlike
// in moveBody; a dynamic one keeps the velocity it had and is woken. The bounds are refreshed at
// once so that queries before the next step, such as a character move, find the body at its new
// place.
void PhysicsWorld::setBodyPose(BodyId id, const PhysicsPose& pose) {
    Impl& w = *impl_;
    BodyRecord* b = w.body(id);
    if (b == nullptr) {
        return;
    }
    if (!poseIsFinite(pose)) {
        logWarningOnce("Physics: ignoring a non-finite body pose");
        return;
    }
    BodyObject& rb = *b->rigidBody;
    const btTransform t = toBt(pose) * b->centreOfMass;
    rb.setWorldTransform(t);
    rb.setInterpolationWorldTransform(t);
    if (!b->kinematic) {
        rb.activate(true);
    }
    w.world.updateSingleAabb(&rb);
    w.moveAttachedTriggers(*b, true);
}

// Sweeps a kinematic body by leaving its interpolation transform where it was. Moved 0.1 m before
// a step of 0.02 s it counts as going 5 m/s and pushes others accordingly. A dynamic body is
// teleported.
void PhysicsWorld::moveBody(BodyId id, const PhysicsPose& pose) {
    Impl& w = *impl_;
    BodyRecord* b = w.body(id);
    if (b == nullptr) {
        return;
    }
    if (!b->kinematic) {
        setBodyPose(id, pose);
        return;
    }
    if (!poseIsFinite(pose)) {
        logWarningOnce("Physics: ignoring a non-finite body pose");
        return;
    }
    // Bullet derives a kinematic body's velocity from where it was at the last step to here.
    b->rigidBody->setWorldTransform(toBt(pose) * b->centreOfMass);
    w.world.updateSingleAabb(b->rigidBody.get());
    w.moveAttachedTriggers(*b, true);
}

Vec3 PhysicsWorld::centreOfMass(BodyId id) const {
    const BodyRecord* b = impl_->body(id);
    return b != nullptr ? toVec3(b->rigidBody->getCenterOfMassPosition()) : Vec3{};
}

Vec3 PhysicsWorld::velocity(BodyId id) const {
    const BodyRecord* b = impl_->body(id);
    return b != nullptr ? toVec3(b->rigidBody->getLinearVelocity()) : Vec3{};
}

void PhysicsWorld::setVelocity(BodyId id, Vec3 v) {
    BodyRecord* b = impl_->body(id);
    if (b == nullptr || b->kinematic) {
        return;
    }
    if (!v.isFinite()) {
        logWarningOnce("Physics: ignoring a non-finite body velocity");
        return;
    }
    // Bullet's setter does not apply the body's linear factor, so frozen axes are removed here.
    // Waking is needed because a sleeping body is not moved, whatever its velocity.
    b->rigidBody->setLinearVelocity(toBt(v) * linearFactor(b->freeze));
    b->rigidBody->activate(true);
}

Vec3 PhysicsWorld::angularVelocity(BodyId id) const {
    const BodyRecord* b = impl_->body(id);
    return b != nullptr ? toVec3(b->rigidBody->getAngularVelocity()) : Vec3{};
}

void PhysicsWorld::setAngularVelocity(BodyId id, Vec3 v) {
    BodyRecord* b = impl_->body(id);
    if (b == nullptr || b->kinematic) {
        return;
    }
    if (!v.isFinite()) {
        logWarningOnce("Physics: ignoring a non-finite body angular velocity");
        return;
    }
    b->rigidBody->setAngularVelocity(toBt(v) * angularFactor(b->freeze));
    b->rigidBody->activate(true);
}

void PhysicsWorld::setMass(BodyId id, float mass) {
    if (BodyRecord* b = impl_->body(id)) {
        b->mass = sanitisedMass(mass);
        impl_->applyBodySettings(*b);
    }
}

// The value in use, which may differ from the one given: after setMass(id, 0) it is kSmallestMass.
// A kinematic body reports its stored mass, although Bullet has zero for it.
float PhysicsWorld::mass(BodyId id) const {
    const BodyRecord* b = impl_->body(id);
    return b != nullptr ? b->mass : 0.0f;
}

void PhysicsWorld::setDrag(BodyId id, float drag) {
    if (BodyRecord* b = impl_->body(id)) {
        b->drag = sanitisedDrag(drag);
    }
}

float PhysicsWorld::drag(BodyId id) const {
    const BodyRecord* b = impl_->body(id);
    return b != nullptr ? b->drag : 0.0f;
}

void PhysicsWorld::setAngularDrag(BodyId id, float angularDrag) {
    if (BodyRecord* b = impl_->body(id)) {
        b->angularDrag = sanitisedDrag(angularDrag);
    }
}

float PhysicsWorld::angularDrag(BodyId id) const {
    const BodyRecord* b = impl_->body(id);
    return b != nullptr ? b->angularDrag : 0.0f;
}

void PhysicsWorld::setUseGravity(BodyId id, bool useGravity) {
    if (BodyRecord* b = impl_->body(id)) {
        b->useGravity = useGravity;
        impl_->applyBodySettings(*b);
    }
}

bool PhysicsWorld::usesGravity(BodyId id) const {
    const BodyRecord* b = impl_->body(id);
    return b != nullptr && b->useGravity;
}

void PhysicsWorld::setKinematic(BodyId id, bool kinematic) {
    Impl& w = *impl_;
    BodyRecord* b = w.body(id);
    if (b == nullptr || b->kinematic == kinematic) {
        return;
    }
    // The old velocity is cleared directly because setVelocity ignores kinematic bodies. The
    // rebuild then reads the new `kinematic` value for filter, mass and flags, so the field has to
    // be set before it.
    b->kinematic = kinematic;
    if (kinematic) {
        b->rigidBody->setLinearVelocity(btVector3(0, 0, 0));
        b->rigidBody->setAngularVelocity(btVector3(0, 0, 0));
    }
    const auto slot = static_cast<int32_t>(id.index);
    w.rebuildBody(slot);
    w.replaceAttachedTriggers(w.bodies[slot]);
}

bool PhysicsWorld::isKinematic(BodyId id) const {
    const BodyRecord* b = impl_->body(id);
    return b != nullptr && b->kinematic;
}

void PhysicsWorld::setFreeze(BodyId id, uint8_t freezeBits) {
    if (BodyRecord* b = impl_->body(id)) {
        b->freeze = freezeBits;
        impl_->applyBodySettings(*b);
        BodyObject& rb = *b->rigidBody;
        // The factors set above act on later pushes and contacts, not on motion the body already
        // has. Freezing Y at a velocity of (3, -2, 0) therefore leaves (3, 0, 0).
        rb.setLinearVelocity(rb.getLinearVelocity() * linearFactor(freezeBits));
        rb.setAngularVelocity(rb.getAngularVelocity() * angularFactor(freezeBits));
    }
}

uint8_t PhysicsWorld::freeze(BodyId id) const {
    const BodyRecord* b = impl_->body(id);
    return b != nullptr ? b->freeze : uint8_t{0};
}

void PhysicsWorld::setContinuousCollision(BodyId id, bool continuous) {
    if (BodyRecord* b = impl_->body(id)) {
        b->continuous = continuous;
        impl_->applyBodySettings(*b);
    }
}

void PhysicsWorld::setBodyUserData(BodyId id, uint64_t userData) {
    if (BodyRecord* b = impl_->body(id)) {
        b->userData = userData;
    }
}

uint64_t PhysicsWorld::bodyUserData(BodyId id) const {
    const BodyRecord* b = impl_->body(id);
    return b != nullptr ? b->userData : 0;
}

// True once Bullet has put the body to sleep, not while it is merely slow enough to be waiting for
// it. Kinematic bodies and bad handles give false.
bool PhysicsWorld::isSleeping(BodyId id) const {
    const BodyRecord* b = impl_->body(id);
    return b != nullptr && b->rigidBody->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsWorld::wakeUp(BodyId id) {
    BodyRecord* b = impl_->body(id);
    if (b != nullptr && !b->kinematic) {
        b->rigidBody->activate(true);
    }
}

}  // namespace rf
