// Handing a step's contact and trigger events to the components on both sides of each pair,
// and retiring joints that broke.
#include <string>

#include "platform/core/fault.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_joint.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace rf {
namespace {

// A collider of an event, as it was when the event was made.
struct Side {
    Ref<Collider> collider;
    ColliderId id;

    // Still the same collider in the world: not destroyed, not taken out (and put back).
    Collider* get() const {
        Collider* c = collider.get();
        return c != nullptr && c->id() == id ? c : nullptr;
    }
};

const char* contactHookName(ContactPhase phase) {
    switch (phase) {
        case ContactPhase::Begin:
            return "onCollisionEnter";
        case ContactPhase::Stay:
            return "onCollisionStay";
        case ContactPhase::End:
            return "onCollisionExit";
    }
    return "onCollision";
}

const char* triggerHookName(ContactPhase phase) {
    switch (phase) {
        case ContactPhase::Begin:
            return "onTriggerEnter";
        case ContactPhase::Stay:
            return "onTriggerStay";
        case ContactPhase::End:
            return "onTriggerExit";
    }
    return "onTrigger";
}

// Calls `hook` on every component of the receiver's collider's object and then, when it is
// another object, of its rigid body's object. Returns false once either collider has left the
// world, which ends the pair's delivery.
template <typename Hook>
bool tellSide(const Side& receiver, const Side& other, const char* hookName, Hook&& hook) {
    Collider* own = receiver.get();
    if (own == nullptr || other.get() == nullptr) {
        return false;
    }
    const Rigidbody* body = own->attachedRigidbody();
    // Both targets are held as references taken before the first hook, so an object destroyed by a
    // hook reads as null later. The second stays empty when the body sits on the collider's own
    // object, which keeps its components from being called twice.
    const ObjectRef targets[2] = {
        own->object().ref(),
        body != nullptr && &body->object() != &own->object() ? body->object().ref() : ObjectRef{}};
    for (const ObjectRef& target : targets) {
        // The object, its active state and its component count are read again on each round,
        // because the hook just called may have changed them. An iterator or a saved count could
        // go stale.
        for (size_t i = 0;; ++i) {
            const SceneObject* object = target.get();
            if (object == nullptr || !object->activeInHierarchy() ||
                i >= object->componentCount()) {
                break;
            }
            // The previous hook may have taken either collider out. The hooks themselves rely on
            // this test, as deliverTrigger dereferences the other collider without one of its own.
            if (receiver.get() == nullptr || other.get() == nullptr) {
                return false;
            }
            Component* component = object->componentAt(i);
            if (component == nullptr) {
                continue;
            }
            // The first callable words the label for the call, such as Spinner.onCollisionEnter on
            // "Crate"; the second makes the call.
            runGuarded(
                [&] {
                    return component->type().name() + "." + hookName + " on \"" +
                           component->name() + "\"";
                },
                [&] { hook(*component); });
        }
    }
    // Asked once more because the last hook called may have removed a collider, and the caller
    // uses the answer to decide whether the other side is told.
    return receiver.get() != nullptr && other.get() != nullptr;
}

// Describes the contact as seen by `own`, so `e` must already be turned to that side. `other` must
// still be live, as it is dereferenced unchecked; deliverContact sees to that before each call.
Collision collisionFor(const ContactEvent& e, const Side& own, const Side& other) {
    Collision c;
    Collider* o = other.get();
    c.collider = o;
    c.object = o->object().ref();
    if (Rigidbody* body = o->attachedRigidbody()) {
        c.rigidbody = body;
        c.bodyObject = body->object().ref();
    }
    c.ownCollider = own.collider;
    c.contactCount = e.pointCount;
    for (int i = 0; i < e.pointCount; ++i) {
        c.contacts[i] = e.points[i];
    }
    c.relativeVelocity = e.relativeVelocity;
    c.impulse = e.impulse;
    return c;
}

}  // namespace

// Contacts go out first, then triggers, and broken joints are retired last, so the hooks run
// before any of this step's broken joints is destroyed here.
void PhysicsSystem::deliverEvents() {
    // Copies: callbacks may change the world, and with it the world's own event lists.
    contacts_.assign(world_.contactEvents().begin(), world_.contactEvents().end());
    triggers_.assign(world_.triggerEvents().begin(), world_.triggerEvents().end());
    brokenJoints_.assign(world_.brokenJoints().begin(), world_.brokenJoints().end());
    for (const ContactEvent& e : contacts_) {
        deliverContact(e);
    }
    for (const TriggerEvent& e : triggers_) {
        deliverTrigger(e);
    }
    for (const JointId id : brokenJoints_) {
        for (Joint* j : joints_) {
            // A joint that has left joints_ in the meantime, perhaps through a hook, matches
            // nothing and is passed over.
            if (j->id_ == id) {
                // The mark keeps ensureJoint from making the joint again once its id is cleared.
                j->broken_ = true;
                world_.destroyJoint(id);
                j->id_ = {};
                j->object().scene().destroy(*j);
                // The loop must end here: destroying a joint can disable it, and onDisable calls
                // removeJoint while joints_ is being walked.
                break;
            }
        }
    }
}

void PhysicsSystem::deliverContact(const ContactEvent& e) {
    const Side a{colliderOf(e.colliderA), e.colliderA};
    const Side b{colliderOf(e.colliderB), e.colliderB};
    // An event naming a collider that no longer resolves is dropped for both sides, whatever its
    // phase.
    if (a.get() == nullptr || b.get() == nullptr) {
        return;
    }
    const char* hookName = contactHookName(e.phase);
    auto tell = [&](const ContactEvent& seen, const Side& own, const Side& other) {
        // Built once per side and handed by reference to every component told on that side.
        const Collision collision = collisionFor(seen, own, other);
        return tellSide(own, other, hookName, [&](Component& c) {
            switch (seen.phase) {
                case ContactPhase::Begin:
                    c.onCollisionEnter(collision);
                    break;
                case ContactPhase::Stay:
                    c.onCollisionStay(collision);
                    break;
                case ContactPhase::End:
                    c.onCollisionExit(collision);
                    break;
            }
        });
    };
    // B is told only if both colliders outlived A's hooks, and gets the event turned to its own
    // point of view.
    if (tell(e, a, b)) {
        tell(seenFromB(e), b, a);
    }
}

void PhysicsSystem::deliverTrigger(const TriggerEvent& e) {
    const Side a{colliderOf(e.colliderA), e.colliderA};
    const Side b{colliderOf(e.colliderB), e.colliderB};
    if (a.get() == nullptr || b.get() == nullptr) {
        return;
    }
    const char* hookName = triggerHookName(e.phase);
    // A trigger event carries nothing that depends on the side, so the same event serves both and
    // only the roles of `own` and `other` are swapped.
    auto tell = [&](const Side& own, const Side& other) {
        return tellSide(own, other, hookName, [&](Component& c) {
            // tellSide has checked this collider just before the hook, so it is not null here.
            Collider& with = *other.get();
            switch (e.phase) {
                case ContactPhase::Begin:
                    c.onTriggerEnter(with);
                    break;
                case ContactPhase::Stay:
                    c.onTriggerStay(with);
                    break;
                case ContactPhase::End:
                    c.onTriggerExit(with);
                    break;
            }
        });
    };
    if (tell(a, b)) {
        tell(b, a);
    }
}

}  // namespace rf
