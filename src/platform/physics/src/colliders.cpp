// Colliders: creation, shape, pose, body, layer, trigger and enabled state, and where each one
// lives in the Bullet world.
#include <algorithm>
#include <utility>

#include "bullet_convert.h"
#include "platform/core/log.h"
#include "world_state.h"

namespace rf {
namespace {

// Turns collider descriptions into records and Bullet shapes, and decides where each shape takes
// part in the simulation. A live collider with no body, or one that is a trigger, gets a collision
// object of its own; a live solid one on a body is handed to rebuildBody(). Input is first stored
// in the record, rebuildColliderShape() then builds the Bullet shape or marks the record
// degenerate, and place() acts on the result, so that order matters. Slots, not pointers, link
// colliders and bodies, with -1 for no body.
bool poseIsFinite(const ColliderPose& p) {
    return p.position.isFinite() && p.rotation.isFinite() && p.scale.isFinite();
}

bool samePose(const ColliderPose& a, const ColliderPose& b) {
    return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale;
}

ColliderPose normalisedPose(ColliderPose p) {
    p.rotation = p.rotation.normalized();
    return p;
}

// Copies a mesh's triangles into the record; a bad triangle list leaves no mesh. The new mesh is
// built before the old one goes, since `shape` may point into it.
void storeShape(ColliderRecord& c, const ColliderShape& shape) {
    std::unique_ptr<MeshData> mesh;
    if (shape.kind == ColliderKind::Mesh) {
        // Tested at unit scale, since only the triangles matter here; rebuildColliderShape() tests
        // again with the pose's real scale.
        if (const char* problem = shapeProblem(shape, Vec3::one())) {
            logWarningOnce(problem);
        } else {
            mesh = buildMesh(shape.vertices, shape.indices);
        }
    }
    // This also copies the caller's spans, so the next two lines must point them at the record's
    // own mesh, or at nothing.
    c.shape = shape;
    c.shape.vertices = mesh ? std::span<const Vec3>(mesh->vertices) : std::span<const Vec3>();
    c.shape.indices = mesh ? std::span<const uint32_t>(mesh->indices) : std::span<const uint32_t>();
    // Moves ownership only: the MeshData stays where it is, so the spans set above remain valid.
    // The Bullet shape made from the old mesh has to be rebuilt after this.
    c.mesh = std::move(mesh);
}

struct WakeDynamicBodies : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // upcast() gives null for collision objects that are not rigid bodies; static and
        // kinematic bodies do not fall asleep on a support, so they are left alone.
        if (btRigidBody::upcast(object) != nullptr && !object->isStaticOrKinematicObject()) {
            object->activate(true);
        }
        return true;
    }
};

}  // namespace

ColliderRecord* PhysicsWorld::Impl::collider(ColliderId id) {
    // Shares the lookup and warning of the const overload. The const taken away here was only
    // added by as_const.
    return const_cast<ColliderRecord*>(std::as_const(*this).collider(id));
}

// Warns when the lookup fails, so callers just return on null. isValid() asks the table directly
// and stays silent.
const ColliderRecord* PhysicsWorld::Impl::collider(ColliderId id) const {
    if (const ColliderRecord* c = colliders.get(id)) {
        return c;
    }
    logWarningOnce(id.isNull() ? "Physics: a null collider handle was used"
                               : "Physics: a destroyed collider handle was used");
    return nullptr;
}

ColliderId PhysicsWorld::Impl::colliderId(int32_t slot) const {
    return colliders.idAt(static_cast<uint32_t>(slot));
}

// `enabled` is the caller's choice, `degenerate` means the pose or shape cannot be simulated, and
// the shape must exist because addObject() passes it to Bullet.
bool PhysicsWorld::Impl::isLive(const ColliderRecord& c) const {
    return c.enabled && !c.degenerate && c.bulletShape != nullptr;
}

void PhysicsWorld::Impl::rebuildColliderShape(ColliderRecord& c) {
    // Dropped first, so that each early return leaves no stale shape. Bullet holds shapes by raw
    // pointer, so nothing in the world may still be using this one.
    c.bulletShape.reset();
    const char* problem = nullptr;
    if (!poseIsFinite(c.pose)) {
        problem = "Physics: ignoring a collider with a non-finite pose";
    } else if (c.shape.kind == ColliderKind::Mesh) {
        if (c.body >= 0) {
            problem =
                "Physics: ignoring a mesh collider attached to a body (meshes are static only)";
        } else if (c.mesh == nullptr) {
            c.degenerate = true;  // already reported when the triangles were given
            return;
        }
    }
    if (problem == nullptr) {
        problem = shapeProblem(c.shape, c.pose.scale);
    }
    if (problem != nullptr) {
        logWarningOnce(problem);
        c.degenerate = true;
        return;
    }
    c.degenerate = false;
    // The scale is baked into `scaled`, so the transforms built later need only rotation and
    // translation.
    c.scaled = scaleShape(c.shape, c.pose.scale);
    c.bulletShape = makeBulletShape(c.scaled, c.mesh.get());
    // The pointer and slot let materialOf() get from a contact back to this record. They belong to
    // the shape, so each rebuild must set them again.
    c.bulletShape->setUserPointer(this);
    c.bulletShape->setUserIndex(static_cast<int>(colliders.slotOf(c)));
}

// Works out the collider's place afresh from its record, so call it after a change to the trigger,
// layer or enabled state. Example: a solid collider on body 3 becomes a trigger. It gets its own
// object, body 3 is rebuilt without it as a solid part, and the second rebuild is skipped.
void PhysicsWorld::Impl::place(int32_t slot) {
    ColliderRecord& c = colliders[slot];
    removeObject(c);
    const bool live = isLive(c);
    if (live && (c.body < 0 || c.trigger)) {
        addObject(slot);
    }
    const int32_t previousBody = c.shapeOfBody;
    // Cleared before the rebuilds, since this method does not write it again after them.
    c.shapeOfBody = -1;
    if (previousBody >= 0) {
        rebuildBody(previousBody);
    }
    // The last test avoids rebuilding one body twice: a move from body 2 to 5 rebuilds both, a
    // layer change on body 2 rebuilds it once.
    if (live && c.body >= 0 && !c.trigger && c.body != previousBody) {
        rebuildBody(c.body);
    }
}

// Does nothing when called twice, thanks to the two flags. The object itself stays allocated for
// addObject() to use again.
void PhysicsWorld::Impl::removeObject(ColliderRecord& c) {
    if (c.objectInWorld) {
        world.removeCollisionObject(c.object.get());
        c.objectInWorld = false;
    }
    // objectOnBody remembers whether this object was counted when it was added, so the count stays
    // paired even if c.body has changed since.
    if (c.objectOnBody) {
        c.objectOnBody = false;
        --objectsOnBodies;
    }
}

// Needs a live collider whose object is not in the world, as place() ensures.
void PhysicsWorld::Impl::addObject(int32_t slot) {
    ColliderRecord& c = colliders[slot];
    if (!c.object) {
        c.object = std::make_unique<ColliderObject>();
    }
    ColliderObject& o = *c.object;
    // The filter is worked out only when the object is added, which is why a layer change has to
    // go through place().
    o.filter = objectFilter(slot);
    o.setCollisionShape(c.bulletShape.get());
    // Objects the owner moves are kinematic to Bullet, so that they stay awake and wake what
    // they touch; the others are static and asleep.
    const bool fixed = o.filter.motion == Motion::Fixed;
    int flags =
        fixed ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
    if (c.trigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    // Bullet calls the contact-added hook only for objects with this flag; without it on either
    // side, combineMaterials() would not run.
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    o.setCollisionFlags(flags);
    const btTransform t = shapeToWorld(c);
    o.setWorldTransform(t);
    // Kept equal to the world transform, so a reused object carries no earlier pose.
    o.setInterpolationWorldTransform(t);
    world.addCollisionObject(&o, kBulletGroup, kBulletMask);
    // Forced, because setActivationState() refuses to leave DISABLE_DEACTIVATION, which a reused
    // object may still have from when it was kinematic.
    o.forceActivationState(fixed ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    c.objectInWorld = true;
    if (c.body >= 0) {
        c.objectOnBody = true;
        ++objectsOnBodies;
    }
}

FilterInfo PhysicsWorld::Impl::objectFilter(int32_t slot) const {
    const ColliderRecord& c = colliders[slot];
    FilterInfo f;
    // The shift and the row lookup need a layer in 0..31, which createCollider() and
    // setColliderLayer() keep. Layer 5 gives 1 << 5 = 32.
    f.layerBits = 1u << c.layer;
    f.collideMask = layerRows[c.layer];
    f.trigger = c.trigger;
    f.collider = slot;
    if (c.body >= 0) {
        f.body = c.body;
        f.motion = bodies[c.body].kinematic ? Motion::Kinematic : Motion::Dynamic;
    } else {
        // A collider without a body counts as fixed until setColliderPose() first moves it.
        f.motion = c.movedByCode ? Motion::Moving : Motion::Fixed;
    }
    return f;
}

btTransform PhysicsWorld::Impl::shapeOffset(const ColliderRecord& c) const {
    return btTransform(btQuaternion::getIdentity(), c.scaled.centre);
}

btTransform PhysicsWorld::Impl::shapeToWorld(const ColliderRecord& c) const {
    // Applied right to left: shape centre, then the collider's pose, then the body. With centre
    // (1, 0, 0), a quarter turn about Z and position (0, 2, 0), the centre lands at (0, 3, 0) in
    // the body's space, or in the world's if there is no body.
    const btTransform local = toBt(c.pose.position, c.pose.rotation) * shapeOffset(c);
    return c.body < 0 ? local : bodyOrigin(bodies[c.body]) * local;
}

// Call this while the collider is still live: afterwards it returns at once, and bodies asleep on
// it would stay hanging.
void PhysicsWorld::Impl::wakeBodiesTouching(const ColliderRecord& c) {
    if (!isLive(c)) {
        return;
    }
    btVector3 lo, hi;
    shapeBounds(c.scaled, c.mesh.get(), shapeToWorld(c), lo, hi);
    // Resting bodies may hover slightly off the surface, so the box grows on each side: 0..1
    // becomes -0.05..1.05.
    const btVector3 margin(0.05f, 0.05f, 0.05f);
    wakeBodiesIn(lo - margin, hi + margin);
}

void PhysicsWorld::Impl::wakeBodiesIn(const btVector3& min, const btVector3& max) {
    WakeDynamicBodies wake;
    broadphase.aabbTest(min, max, wake);
}

ColliderId PhysicsWorld::createCollider(const ColliderDesc& desc) {
    Impl& w = *impl_;
    const ColliderId id = w.colliders.add();
    const auto slot = static_cast<int32_t>(id.index);
    // A stale body handle still yields a collider, just one with no body.
    int32_t bodySlot = -1;
    if (!desc.body.isNull()) {
        if (BodyRecord* b = w.body(desc.body)) {
            bodySlot = static_cast<int32_t>(desc.body.index);
            // The body's list and the record's `body` must name each other; setColliderBody() and
            // destroyCollider() keep both in step too.
            b->colliders.push_back(slot);
        }
    }
    ColliderRecord& c = w.colliders[slot];
    // A non-finite position or scale is not refused here: the collider is created, and
    // rebuildColliderShape() marks it degenerate.
    c.pose = normalisedPose(desc.pose);
    c.body = bodySlot;
    c.layer = desc.layer;
    if (desc.layer < 0 || desc.layer >= kPhysicsLayerCount) {
        logWarningOnce("Physics: a collider's layer is outside 0..31; using layer 0");
        c.layer = 0;
    }
    c.trigger = desc.trigger;
    c.enabled = desc.enabled;
    c.userData = desc.userData;
    c.creationOrder = w.nextCreationOrder++;
    c.material = desc.material;
    // Finite values are clamped in place, so friction -1 becomes 0 and bounciness 1.5 becomes 1;
    // only non-finite ones bring the default.
    if (!sanitiseMaterial(c.material)) {
        logWarningOnce("Physics: ignoring a non-finite collider material; using the default");
        c.material = {};
    }
    storeShape(c, desc.shape);
    w.rebuildColliderShape(c);
    w.place(slot);
    return id;
}

void PhysicsWorld::destroyCollider(ColliderId id) {
    Impl& w = *impl_;
    ColliderRecord* c = w.collider(id);
    if (c == nullptr) {
        return;
    }
    const auto slot = static_cast<int32_t>(id.index);
    w.wakeBodiesTouching(*c);
    // The next collectTouches() would look up this slot's record to send End events, so its pairs
    // must go now. No End is sent for a destroyed collider.
    w.forgetTouches(slot);
    w.forgetIgnoredPairs(slot);
    c->degenerate = true;  // takes it out of the simulation before its record goes
    w.place(slot);
    if (c->body >= 0) {
        std::erase(w.bodies[c->body].colliders, slot);
    }
    // Comes last, as `c` is used up to here.
    w.colliders.remove(id);
}

bool PhysicsWorld::isValid(ColliderId id) const {
    return impl_->colliders.contains(id);
}

void PhysicsWorld::setColliderShape(ColliderId id, const ColliderShape& shape) {
    Impl& w = *impl_;
    if (w.collider(id) == nullptr) {
        return;
    }
    w.reshape(static_cast<int32_t>(id.index), [&](ColliderRecord& c) { storeShape(c, shape); });
}

// The result is unscaled, and a mesh's spans point into the record, so they last only until the
// shape is replaced or the collider destroyed.
ColliderShape PhysicsWorld::colliderShape(ColliderId id) const {
    const ColliderRecord* c = impl_->collider(id);
    return c != nullptr ? c->shape : ColliderShape{};
}

void PhysicsWorld::setColliderPose(ColliderId id, const ColliderPose& newPose) {
    Impl& w = *impl_;
    ColliderRecord* c = w.collider(id);
    if (c == nullptr) {
        return;
    }
    if (!poseIsFinite(newPose)) {
        logWarningOnce("Physics: ignoring a non-finite collider pose");
        return;
    }
    const ColliderPose pose = normalisedPose(newPose);
    if (samePose(pose, c->pose) && !c->degenerate) {
        return;
    }
    const auto slot = static_cast<int32_t>(id.index);
    const bool firstMove = c->body < 0 && !c->movedByCode;
    // A new scale needs a new shape, and a first move turns a static object into a kinematic one,
    // so both need the full reshape. Later moves take the cheaper path below.
    if (!(pose.scale == c->pose.scale) || c->degenerate || firstMove) {
        w.reshape(slot, [&](ColliderRecord& r) {
            r.pose = pose;
            r.movedByCode = r.body < 0;
        });
        return;
    }
    c->pose = pose;
    if (c->objectInWorld) {
        const btTransform t = w.shapeToWorld(*c);
        c->object->setWorldTransform(t);
        c->object->setInterpolationWorldTransform(t);
        // The broadphase still holds the box of the old pose until this call.
        w.world.updateSingleAabb(c->object.get());
    } else if (c->shapeOfBody >= 0) {
        w.rebuildBody(c->shapeOfBody);
    }
}

ColliderPose PhysicsWorld::colliderPose(ColliderId id) const {
    const ColliderRecord* c = impl_->collider(id);
    return c != nullptr ? c->pose : ColliderPose{};
}

void PhysicsWorld::setColliderBody(ColliderId id, BodyId bodyId, const ColliderPose& newPose) {
    Impl& w = *impl_;
    if (w.collider(id) == nullptr) {
        return;
    }
    int32_t bodySlot = -1;
    if (!bodyId.isNull()) {
        // A stale handle leaves the collider as it was, while a null one detaches it.
        if (w.body(bodyId) == nullptr) {
            return;
        }
        bodySlot = static_cast<int32_t>(bodyId.index);
    }
    if (!poseIsFinite(newPose)) {
        logWarningOnce("Physics: ignoring a non-finite collider pose");
        return;
    }
    const auto slot = static_cast<int32_t>(id.index);
    w.reshape(slot, [&](ColliderRecord& c) {
        // Removed before being added, so attaching to the same body again does not list the slot
        // twice.
        if (c.body >= 0) {
            std::erase(w.bodies[c.body].colliders, slot);
        }
        c.body = bodySlot;
        if (bodySlot >= 0) {
            w.bodies[bodySlot].colliders.push_back(slot);
        }
        c.pose = normalisedPose(newPose);
        // A detached collider starts out fixed again, until its next move.
        c.movedByCode = false;
    });
}

BodyId PhysicsWorld::colliderBody(ColliderId id) const {
    const ColliderRecord* c = impl_->collider(id);
    return c != nullptr && c->body >= 0 ? impl_->bodyId(c->body) : BodyId{};
}

void PhysicsWorld::setColliderLayer(ColliderId id, int layer) {
    Impl& w = *impl_;
    ColliderRecord* c = w.collider(id);
    if (c == nullptr) {
        return;
    }
    // The old layer stays, whereas createCollider() has none to keep and uses 0.
    if (layer < 0 || layer >= kPhysicsLayerCount) {
        logWarningOnce("Physics: ignoring a collider layer outside 0..31");
        return;
    }
    if (c->layer != layer) {
        c->layer = layer;
        w.place(static_cast<int32_t>(id.index));
    }
}

int PhysicsWorld::colliderLayer(ColliderId id) const {
    const ColliderRecord* c = impl_->collider(id);
    return c != nullptr ? c->layer : 0;
}

void PhysicsWorld::setColliderTrigger(ColliderId id, bool trigger) {
    Impl& w = *impl_;
    ColliderRecord* c = w.collider(id);
    if (c == nullptr || c->trigger == trigger) {
        return;
    }
    const auto slot = static_cast<int32_t>(id.index);
    // Stored pairs carry the trigger flag and an order that depends on it. With them gone no End
    // is sent, and a lasting overlap begins anew as the other kind of event.
    w.forgetTouches(slot);
    c->trigger = trigger;
    w.place(slot);
}

bool PhysicsWorld::colliderIsTrigger(ColliderId id) const {
    const ColliderRecord* c = impl_->collider(id);
    return c != nullptr && c->trigger;
}

void PhysicsWorld::setColliderEnabled(ColliderId id, bool enabled) {
    Impl& w = *impl_;
    ColliderRecord* c = w.collider(id);
    if (c == nullptr || c->enabled == enabled) {
        return;
    }
    const auto slot = static_cast<int32_t>(id.index);
    if (!enabled) {
        // Must come before `enabled` changes, since wakeBodiesTouching() ignores colliders that
        // are not live.
        w.wakeBodiesTouching(*c);
        w.forgetTouches(slot);
    }
    c->enabled = enabled;
    w.place(slot);
}

bool PhysicsWorld::colliderIsEnabled(ColliderId id) const {
    const ColliderRecord* c = impl_->collider(id);
    return c != nullptr && c->enabled;
}

void PhysicsWorld::setColliderUserData(ColliderId id, uint64_t userData) {
    if (ColliderRecord* c = impl_->collider(id)) {
        c->userData = userData;
    }
}

uint64_t PhysicsWorld::colliderUserData(ColliderId id) const {
    const ColliderRecord* c = impl_->collider(id);
    return c != nullptr ? c->userData : 0;
}

Bounds PhysicsWorld::colliderBounds(ColliderId id) const {
    const Impl& w = *impl_;
    const ColliderRecord* c = w.collider(id);
    // `enabled` is not tested, so a disabled collider still reports its bounds.
    if (c == nullptr || c->degenerate || c->bulletShape == nullptr) {
        return {};
    }
    btVector3 lo, hi;
    shapeBounds(c->scaled, c->mesh.get(), w.shapeToWorld(*c), lo, hi);
    // Centre and half size: corners (1, 0, 0) and (3, 4, 6) give (2, 2, 3) and (1, 2, 3).
    return {toVec3((lo + hi) * 0.5f), toVec3((hi - lo) * 0.5f)};
}

}  // namespace rf
