// The physics system: installation, the registries of components in the world, and the step.
#include "platform/physics/physics_system.h"

#include <algorithm>

#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_joint.h"
#include "platform/physics/rigidbody.h"

namespace rf {
namespace {

// A slot is the index part of a world id. The table grows to the highest slot stored so far and
// the gaps hold null: storing slot 5 in a table of size 2 grows it to 6, with 2 to 4 null.
template <typename T>
void setSlot(std::vector<T*>& bySlot, uint32_t slot, T* owner) {
    if (bySlot.size() <= slot) {
        bySlot.resize(slot + 1, nullptr);
    }
    bySlot[slot] = owner;
}

}  // namespace

// Swap-removes a component from a registry whose entries keep their index.
template <typename T>
void PhysicsSystem::unlist(std::vector<T*>& list, T& item) {
    // The item must be listed here; an index of -1 would turn into a huge offset. When the item is
    // itself the last entry, its index is first rewritten and only afterwards set to -1, so that
    // final line has to stay last.
    const auto index = static_cast<size_t>(item.registryIndex_);
    T* last = list.back();
    list[index] = last;
    last->registryIndex_ = static_cast<int>(index);
    list.pop_back();
    item.registryIndex_ = -1;
}

template <typename T>
void PhysicsSystem::enlist(std::vector<T*>& list, T& item) {
    // The size before the push is the position the item is about to take.
    item.registryIndex_ = static_cast<int>(list.size());
    list.push_back(&item);
}

// Gives null while no engine exists, so callers must check the result.
PhysicsSystem* physicsSystem() {
    return Engine::exists() ? Engine::get().system<PhysicsSystem>() : nullptr;
}

PhysicsSystem::PhysicsSystem() {
    const LayerCollisionMatrix& matrix = Physics::collisionMatrix();
    for (int a = 0; a < kPhysicsLayerCount; ++a) {
        // Starting at a is enough because setLayerCollision writes the rows of both layers. The
        // world starts with kAllLayers in every row, so only pairs that must not collide are
        // passed on.
        for (int b = a; b < kPhysicsLayerCount; ++b) {
            if (!matrix.collide(a, b)) {
                world_.setLayerCollision(a, b, false);
            }
        }
    }
}

// The components are not destroyed here. Their ids, indices and back pointers are cleared so that
// none of them goes on referring to this system.
PhysicsSystem::~PhysicsSystem() {
    for (Collider* c : colliders_) {
        if (c->watched_) {
            moved_.unwatch(c->transform());
            c->watched_ = false;
        }
        c->system_ = nullptr;
        c->id_ = {};
        c->body_ = nullptr;
        c->registryIndex_ = -1;
    }
    for (Rigidbody* b : bodies_) {
        moved_.unwatch(b->transform());
        b->system_ = nullptr;
        b->id_ = {};
        b->registryIndex_ = -1;
        b->colliders_.clear();
        b->movePending_ = false;
    }
    for (Joint* j : joints_) {
        j->system_ = nullptr;
        j->id_ = {};
        j->registryIndex_ = -1;
    }
    if (Engine::exists()) {
        Engine::get().removeSystem(*this);
    }
}

// The slot table is indexed by id.index alone and cannot tell a stale id from the slot's present
// owner, so the world's validity check decides.
Collider* PhysicsSystem::colliderOf(ColliderId id) const {
    return id.index < colliderBySlot_.size() && world_.isValid(id) ? colliderBySlot_[id.index]
                                                                   : nullptr;
}

Rigidbody* PhysicsSystem::bodyOf(BodyId id) const {
    return id.index < bodyBySlot_.size() && world_.isValid(id) ? bodyBySlot_[id.index] : nullptr;
}

void PhysicsSystem::addCollider(Collider& c) {
    ColliderShape shape;
    // A collider that yields no shape is left out before anything is written to it or to the
    // registries.
    if (!c.localShape(shape)) {
        return;
    }
    c.system_ = this;
    Rigidbody* body = ownerBody(c);
    ColliderDesc desc;
    desc.shape = shape;
    desc.body = body != nullptr ? body->id_ : BodyId{};
    desc.pose = colliderPose(c, body);
    desc.layer = c.object().layer();
    desc.trigger = c.isTrigger;
    desc.material = c.material();
    c.id_ = world_.createCollider(desc);
    c.body_ = body;
    if (body != nullptr) {
        body->colliders_.push_back(&c);
    }
    // These record what the world was given, taken from the descriptor itself rather than read
    // from the component a second time.
    c.pushedShape_ = shape;
    c.pushedPose_ = desc.pose;
    c.pushedLayer_ = desc.layer;
    c.pushedTrigger_ = desc.trigger;
    c.pushedMaterial_ = desc.material;
    c.seenChange_ = c.transform().changeCount();
    c.seenChain_ = chainStamp(c);
    watchIfStatic(c);
    setSlot(colliderBySlot_, c.id_.index, &c);
    enlist(colliders_, c);
}

void PhysicsSystem::removeCollider(Collider& c) {
    world_.destroyCollider(c.id_);
    // The slot must be cleared while id_ still names it; the id is reset further down.
    colliderBySlot_[c.id_.index] = nullptr;
    if (c.body_ != nullptr) {
        std::erase(c.body_->colliders_, &c);
    }
    unlist(colliders_, c);
    if (c.watched_) {
        moved_.unwatch(c.transform());
        c.watched_ = false;
    }
    c.system_ = nullptr;
    c.id_ = {};
    c.body_ = nullptr;
}

void PhysicsSystem::addBody(Rigidbody& b) {
    b.system_ = this;
    b.pushed_ = b.descFromFields();
    b.id_ = world_.createBody(b.pushed_);
    b.seenChange_ = b.transform().changeCount();
    b.pushedScale_ = b.transform().lossyScale();
    moved_.watch(b.transform());
    b.depth_ = depthOf(b.object());
    b.movePending_ = false;
    setSlot(bodyBySlot_, b.id_.index, &b);
    enlist(bodies_, b);
    writeOrderStale_ = true;
    // Colliders already in the world below the object now belong to this body, unless a nearer
    // body holds them.
    colliderScratch_.clear();
    b.object().getComponentsInChildren(colliderScratch_);
    for (Collider* c : colliderScratch_) {
        if (c->system_ == this && c->body_ != &b && ownerBody(*c) == &b) {
            attach(*c, &b);
        }
    }
}

void PhysicsSystem::removeBody(Rigidbody& b) {
    // Swapping leaves the body without colliders and gives the loop below a list of its own to
    // walk.
    std::vector<Collider*> attached;
    attached.swap(b.colliders_);
    // The world keeps the body's colliders where they are, as static ones.
    world_.destroyBody(b.id_);
    bodyBySlot_[b.id_.index] = nullptr;
    unlist(bodies_, b);
    moved_.unwatch(b.transform());
    writeOrderStale_ = true;
    b.system_ = nullptr;
    b.id_ = {};
    b.movePending_ = false;
    for (Collider* c : attached) {
        // The body has already lost its system and id at this point, so the search for another
        // owner runs after it has left the registries.
        c->body_ = nullptr;
        // A collider whose object is being deactivated leaves the world next anyway.
        if (c->object().activeInHierarchy()) {
            attach(*c, ownerBody(*c));
        }
    }
}

// This only lists the joint and creates nothing in the world, which is why removeJoint has to
// check the id before destroying a world joint.
void PhysicsSystem::addJoint(Joint& j) {
    j.system_ = this;
    j.broken_ = false;
    enlist(joints_, j);
}

void PhysicsSystem::removeJoint(Joint& j) {
    if (world_.isValid(j.id_)) {
        world_.destroyJoint(j.id_);
    }
    unlist(joints_, j);
    j.system_ = nullptr;
    j.id_ = {};
}

// Changes go into the world before it steps, and events go out last, so whatever they reach runs
// after the results were written back.
void PhysicsSystem::physicsStep(float stepSeconds) {
    pushAll();
    world_.step(stepSeconds);
    // What the write-back moves stays listed: a kinematic body below a dynamic one must follow
    // it at the next push, and the bodies written back compare as unchanged.
    writeBack();
    deliverEvents();
}

}  // namespace rf
