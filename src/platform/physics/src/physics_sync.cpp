// Keeping the world and the scene in step: what changed in the scene goes into the world before
// a step, and the moving bodies' poses come back after it.
#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_joint.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace rf {
namespace {

// Poses computed from transforms carry rounding noise; a pose within these of the pushed one
// is the same pose (re-pushing it would rebuild the body's shape for nothing).
constexpr float kSamePosition = 1e-5f;
constexpr float kSameRotation = 1e-6f;  // 1 - |dot| of the two quaternions
constexpr float kSameScale = 1e-6f;

bool nearlySame(const ColliderPose& a, const ColliderPose& b) {
    return (a.position - b.position).sqrLength() <= kSamePosition * kSamePosition &&
           1.0f - std::fabs(dot(a.rotation, b.rotation)) <= kSameRotation &&
           (a.scale - b.scale).sqrLength() <= kSameScale * kSameScale;
}

bool sameShape(const ColliderShape& a, const ColliderShape& b) {
    return a.kind == b.kind && a.centre == b.centre && a.size == b.size && a.radius == b.radius &&
           a.height == b.height && a.axis == b.axis && a.vertices.data() == b.vertices.data() &&
           a.indices.data() == b.indices.data();
}

}  // namespace

Rigidbody* PhysicsSystem::ownerBody(const Collider& c) const {
    for (const SceneObject* o = &c.object(); o != nullptr; o = o->parent()) {
        Rigidbody* body = o->getComponent<Rigidbody>();
        if (body != nullptr && body->system_ == this) {
            return body;
        }
    }
    return nullptr;
}

ColliderPose PhysicsSystem::colliderPose(const Collider& c, const Rigidbody* body) {
    const Transform& t = c.transform();
    ColliderPose pose;
    pose.scale = t.lossyScale();
    if (body == nullptr) {
        pose.position = t.position();
        pose.rotation = t.rotation();
        return pose;
    }
    const Transform& bt = body->transform();
    const Quat toBody = bt.rotation().inverse();
    pose.position = toBody * (t.position() - bt.position());
    pose.rotation = (toBody * t.rotation()).normalized();
    return pose;
}

int PhysicsSystem::depthOf(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* o = object.parent(); o != nullptr; o = o->parent()) {
        ++depth;
    }
    return depth;
}

void PhysicsSystem::attach(Collider& c, Rigidbody* body) {
    if (c.body_ != nullptr && c.body_ != body) {
        std::erase(c.body_->colliders_, &c);
    }
    const ColliderPose pose = colliderPose(c, body);
    world_.setColliderBody(c.id_, body != nullptr ? body->id_ : BodyId{}, pose);
    if (body != nullptr && c.body_ != body) {
        body->colliders_.push_back(&c);
    }
    c.body_ = body;
    c.pushedPose_ = pose;
    c.seenChange_ = c.transform().changeCount();
    c.seenChain_ = chainStamp(c);
    watchIfStatic(c);
}

void PhysicsSystem::watchIfStatic(Collider& c) {
    const bool watch = c.body_ == nullptr;
    if (watch == c.watched_) {
        return;
    }
    if (watch) {
        moved_.watch(c.transform());
    } else {
        moved_.unwatch(c.transform());
    }
    c.watched_ = watch;
}

uint64_t PhysicsSystem::chainStamp(const Collider& c) {
    if (c.body_ == nullptr) {
        return 0;
    }
    // Which objects lie between the two and how often each was placed: any local move, new
    // parent or new object in between changes it.
    const SceneObject* stop = &c.body_->object();
    uint64_t stamp = 1469598103934665603ull;
    for (const SceneObject* o = &c.object(); o != stop; o = o->parent()) {
        if (o == nullptr) {
            return 0;  // the body is no longer above it
        }
        stamp = (stamp ^ (reinterpret_cast<uintptr_t>(o) + o->transform().localChangeCount())) *
                1099511628211ull;
    }
    return stamp;
}

void PhysicsSystem::syncCollider(Collider& c) {
    syncColliderPose(c);
    syncColliderFields(c);
}

void PhysicsSystem::syncColliderPose(Collider& c) {
    if (c.body_ != nullptr) {
        // The body carries it along; only a move between the two (or a new parent) places it.
        if (c.seenChain_ == 0 || chainStamp(c) != c.seenChain_) {
            placeCollider(c);
        }
        return;
    }
    if (c.transform().changeCount() != c.seenChange_) {
        placeCollider(c);
    }
}

void PhysicsSystem::placeCollider(Collider& c) {
    // A move may also be a new parent, and so a new body.
    Rigidbody* owner = ownerBody(c);
    if (owner != c.body_) {
        attach(c, owner);
        return;
    }
    const ColliderPose pose = colliderPose(c, owner);
    if (!nearlySame(pose, c.pushedPose_)) {
        world_.setColliderPose(c.id_, pose);
        c.pushedPose_ = pose;
    }
    c.seenChange_ = c.transform().changeCount();
    c.seenChain_ = chainStamp(c);
}

void PhysicsSystem::syncColliderFields(Collider& c) {
    ColliderShape shape;
    if (c.localShape(shape) && !sameShape(shape, c.pushedShape_)) {
        world_.setColliderShape(c.id_, shape);
        c.pushedShape_ = shape;
    }
    const PhysicsMaterial material = c.material();
    if (!(material == c.pushedMaterial_)) {
        world_.setColliderMaterial(c.id_, material);
        c.pushedMaterial_ = material;
    }
    if (c.isTrigger != c.pushedTrigger_) {
        world_.setColliderTrigger(c.id_, c.isTrigger);
        c.pushedTrigger_ = c.isTrigger;
    }
    if (c.object().layer() != c.pushedLayer_) {
        c.pushedLayer_ = c.object().layer();
        world_.setColliderLayer(c.id_, c.pushedLayer_);
    }
}

void PhysicsSystem::pushBodyFields(Rigidbody& b) {
    BodyDesc& p = b.pushed_;
    const BodyId id = b.id_;
    if (b.isKinematic != p.kinematic) {
        world_.setKinematic(id, b.isKinematic);
        p.kinematic = b.isKinematic;
    }
    if (b.mass != p.mass) {
        world_.setMass(id, b.mass);
        p.mass = b.mass;
    }
    if (b.drag != p.drag) {
        world_.setDrag(id, b.drag);
        p.drag = b.drag;
    }
    if (b.angularDrag != p.angularDrag) {
        world_.setAngularDrag(id, b.angularDrag);
        p.angularDrag = b.angularDrag;
    }
    if (b.useGravity != p.useGravity) {
        world_.setUseGravity(id, b.useGravity);
        p.useGravity = b.useGravity;
    }
    if (b.constraints.bits != p.freeze) {
        world_.setFreeze(id, b.constraints.bits);
        p.freeze = b.constraints.bits;
    }
    if (b.continuousCollision != p.continuousCollision) {
        world_.setContinuousCollision(id, b.continuousCollision);
        p.continuousCollision = b.continuousCollision;
    }
}

void PhysicsSystem::syncBodyPose(Rigidbody& b) {
    const Transform& t = b.transform();
    if (t.changeCount() != b.seenChange_) {
        world_.setBodyPose(b.id_, {t.position(), t.rotation()});
        b.seenChange_ = t.changeCount();
        const int depth = depthOf(b.object());
        if (depth != b.depth_) {
            b.depth_ = depth;
            writeOrderStale_ = true;
        }
        const Vec3 scale = t.lossyScale();
        if (scale != b.pushedScale_) {
            // The body's scale reaches its colliders' shapes: place them all again.
            b.pushedScale_ = scale;
            for (Collider* c : b.colliders_) {
                placeCollider(*c);
            }
        }
    }
}

void PhysicsSystem::pushMoved() {
    for (Transform* t : moved_.changed()) {
        if (t == nullptr) {
            continue;
        }
        SceneObject& o = t->object();
        Rigidbody* body = o.getComponent<Rigidbody>();
        if (body != nullptr && body->system_ == this) {
            syncBodyPose(*body);
        }
        movedScratch_.clear();
        o.getComponents(movedScratch_);
        for (Collider* c : movedScratch_) {
            if (c->system_ == this && c->body_ == nullptr) {
                syncColliderPose(*c);
            }
        }
    }
    moved_.clear();
}

void PhysicsSystem::ensureJoint(Joint& j) {
    if (j.broken_ || world_.isValid(j.id_)) {
        return;
    }
    j.id_ = {};
    const Rigidbody* own = j.object().getComponent<Rigidbody>();
    if (own == nullptr) {
        logWarningOnce("Physics: the joint on \"" + j.name() +
                       "\" needs a rigid body on its object; it holds nothing");
        return;
    }
    const Rigidbody* other = j.connectedBody.get();
    if (own->system_ != this || (other != nullptr && other->system_ != this)) {
        return;  // made once both bodies are in the world
    }
    JointDesc desc;
    if (!j.describeJoint(desc)) {
        return;
    }
    const Transform& t = j.transform();
    desc.bodyA = own->id_;
    desc.bodyB = other != nullptr ? other->id_ : BodyId{};
    desc.anchor = t.transformPoint(j.anchor);
    desc.axis = t.transformDirection(j.axis);
    desc.breakForce = j.breakForce;
    desc.collideConnected = j.enableCollision;
    j.id_ = world_.createJoint(desc);
}

void PhysicsSystem::pushAll() {
    // No game code runs here, so the registries stay as they are while we walk them.
    for (Rigidbody* b : bodies_) {
        pushBodyFields(*b);
    }
    // Bodies are few and a count compare is cheap: every one is checked, so a body moved in a
    // way the change list does not see still follows its object.
    for (Rigidbody* b : bodies_) {
        syncBodyPose(*b);
    }
    pushMoved();
    for (Rigidbody* b : bodies_) {
        if (b->movePending_) {
            world_.moveBody(b->id_, b->moveTarget_);
        }
    }
    for (Collider* c : colliders_) {
        if (c->body_ != nullptr) {
            syncColliderPose(*c);
        }
        syncColliderFields(*c);
    }
    for (Joint* j : joints_) {
        ensureJoint(*j);
    }
}

void PhysicsSystem::rememberPlacement(Rigidbody& b) {
    // Reading the placement refreshes the cached world matrices, so that later moves count
    // again (a transform whose cache is stale does not count its parent's moves).
    b.transform().localToWorld();
    b.seenChange_ = b.transform().changeCount();
    for (Collider* c : b.colliders_) {
        c->transform().localToWorld();
        c->seenChange_ = c->transform().changeCount();
    }
}

void PhysicsSystem::writeBack() {
    if (writeOrderStale_) {
        writeOrder_.assign(bodies_.begin(), bodies_.end());
        std::stable_sort(
            writeOrder_.begin(), writeOrder_.end(),
            [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });
        writeOrderStale_ = false;
    }
    // Parents first: writing a body moves the objects below it, and a body below is then put
    // back where the simulation has it.
    for (Rigidbody* b : writeOrder_) {
        Transform& t = b->transform();
        if (b->movePending_) {
            b->movePending_ = false;
        } else if (b->pushed_.kinematic ||
                   (world_.isSleeping(b->id_) && t.changeCount() == b->seenChange_)) {
            continue;
        }
        const PhysicsPose pose = world_.bodyPose(b->id_);
        t.setPositionAndRotation(pose.position, pose.rotation);
        rememberPlacement(*b);
    }
}

}  // namespace rf
