// The rigid-body component: joining the world, its operations, and the freeze field's codec.
#include "platform/physics/rigidbody.h"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/core/json_reader.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics_system.h"

namespace rf {
namespace {

struct FreezeName {
    std::string_view name;
    uint8_t bits;
};

// The last three entries are masks over several axes. Entries are ORed together by read(), so
// names may overlap or repeat in one list without changing the result.
constexpr FreezeName kFreezeNames[] = {
    {"FreezePositionX", kFreezePositionX},
    {"FreezePositionY", kFreezePositionY},
    {"FreezePositionZ", kFreezePositionZ},
    {"FreezeRotationX", kFreezeRotationX},
    {"FreezeRotationY", kFreezeRotationY},
    {"FreezeRotationZ", kFreezeRotationZ},
    {"FreezePosition", kFreezePosition},
    {"FreezeRotation", kFreezeRotation},
    {"FreezeAll", kFreezePosition | kFreezeRotation},
};

constexpr uint8_t kAllFreezeBits = kFreezePosition | kFreezeRotation;

}  // namespace

// Accepts two forms: an integer holding the bits, or an array of names whose bits are ORed
// together. The integer form leaves `out` untouched on failure, the array form does not.
bool FieldCodec<FreezeConstraints>::read(const nlohmann::json& j, FreezeConstraints& out,
                                         FieldContext& c) {
    if (j.is_number_integer()) {
        int64_t bits = 0;
        // The range check comes before the narrowing to uint8_t, where 256 would otherwise wrap to
        // 0 and read as no freeze.
        if (!jsonToInteger(j, 0, kAllFreezeBits, bits)) {
            c.fail("freeze bits 0..63");
            return false;
        }
        out.bits = static_cast<uint8_t>(bits);
        return true;
    }
    if (!j.is_array()) {
        c.fail("an array of freeze names (\"FreezePositionY\", \"FreezeRotation\", ...) or bits");
        return false;
    }
    // An empty array passes and yields 0, which freezes nothing.
    uint8_t bits = 0;
    bool ok = true;
    for (size_t i = 0; i < j.size(); ++i) {
        const nlohmann::json& e = j[i];
        const FreezeName* found = nullptr;
        if (e.is_string()) {
            const std::string& name = e.get_ref<const std::string&>();
            for (const FreezeName& f : kFreezeNames) {
                if (f.name == name) {
                    found = &f;
                }
            }
        }
        if (found == nullptr) {
            // The index is on the context only while the failure is recorded, so the report points
            // at this element. Without the matching pop() later failures would carry a stale
            // index. The loop then goes on, so one read reports each bad entry.
            c.push(i);
            c.fail(
                "a freeze name: FreezePositionX, Y or Z, FreezeRotationX, Y or Z, "
                "FreezePosition, FreezeRotation or FreezeAll");
            c.pop();
            ok = false;
            continue;
        }
        bits |= found->bits;
    }
    // Written even when an entry failed: `out` then holds the bits of the recognised names while
    // the result is false.
    out.bits = bits;
    return ok;
}

// Writes the numeric form, which read() takes back through its integer branch; the names used in
// the source are not kept.
void FieldCodec<FreezeConstraints>::dump(const FreezeConstraints& v, nlohmann::json& j) {
    j = static_cast<int>(v.bits);
}

BodyDesc Rigidbody::descFromFields() const {
    BodyDesc d;
    d.pose = {transform().position(), transform().rotation()};
    d.mass = mass;
    d.drag = drag;
    d.angularDrag = angularDrag;
    d.useGravity = useGravity;
    d.kinematic = isKinematic;
    d.freeze = constraints.bits;
    d.continuousCollision = continuousCollision;
    return d;
}

// Gate for the operations that change the body: null means the caller must do nothing. The warning
// appears only when a physics system exists but this body has not joined it; with no system at all
// the call is silently dropped.
PhysicsSystem* Rigidbody::ready(const char* operation) {
    if (system_ == nullptr) {
        if (physicsSystem() != nullptr) {
            logWarningOnce(std::string("Physics: ") + operation + " on the rigid body of \"" +
                           name() + "\", which is not in the physics world, does nothing");
        }
        return nullptr;
    }
    // Fields go to the world before the operation runs, so a mass assigned just before addForce()
    // already counts for that push.
    system_->pushBodyFields(*this);
    return system_;
}

// Like the other getters, this bypasses ready(): reading pushes no fields and logs nothing, and
// outside the world it gives a neutral value.
Vec3 Rigidbody::velocity() const {
    const PhysicsSystem* s = system_;
    return s != nullptr ? s->world().velocity(id_) : Vec3::zero();
}

void Rigidbody::setVelocity(Vec3 v) {
    if (PhysicsSystem* s = ready("setting the velocity")) {
        s->world().setVelocity(id_, v);
    }
}

Vec3 Rigidbody::angularVelocity() const {
    const PhysicsSystem* s = system_;
    return s != nullptr ? s->world().angularVelocity(id_) : Vec3::zero();
}

void Rigidbody::setAngularVelocity(Vec3 v) {
    if (PhysicsSystem* s = ready("setting the angular velocity")) {
        s->world().setAngularVelocity(id_, v);
    }
}

void Rigidbody::addForce(Vec3 force, PushMode mode) {
    if (PhysicsSystem* s = ready("a push")) {
        s->world().addForce(id_, force, mode);
    }
}

// Turns the local vector into world space with the transform's rotation, not the simulated one
// that rotation() returns.
void Rigidbody::addRelativeForce(Vec3 force, PushMode mode) {
    addForce(transform().rotation() * force, mode);
}

void Rigidbody::addTorque(Vec3 torque, PushMode mode) {
    if (PhysicsSystem* s = ready("a torque")) {
        s->world().addTorque(id_, torque, mode);
    }
}

void Rigidbody::addRelativeTorque(Vec3 torque, PushMode mode) {
    addTorque(transform().rotation() * torque, mode);
}

void Rigidbody::addForceAtPosition(Vec3 force, Vec3 position, PushMode mode) {
    if (PhysicsSystem* s = ready("a push")) {
        s->world().addForceAt(id_, force, position, mode);
    }
}

void Rigidbody::addExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier,
                                  PushMode mode) {
    if (PhysicsSystem* s = ready("an explosion push")) {
        s->world().addExplosion(id_, force, centre, radius, upwardsModifier, mode);
    }
}

bool Rigidbody::isSleeping() const {
    const PhysicsSystem* s = system_;
    return s != nullptr && s->world().isSleeping(id_);
}

void Rigidbody::wakeUp() {
    if (PhysicsSystem* s = ready("waking")) {
        s->world().wakeUp(id_);
    }
}

void Rigidbody::movePosition(Vec3 position) {
    if (ready("movePosition") != nullptr) {
        // Only the first move of a pending pair seeds the target from the transform. After
        // movePosition(p), moveRotation(r) leaves {p, r}; seeding again would lose p.
        if (!movePending_) {
            moveTarget_ = {transform().position(), transform().rotation()};
        }
        moveTarget_.position = position;
        movePending_ = true;
    }
}

void Rigidbody::moveRotation(Quat rotation) {
    if (ready("moveRotation") != nullptr) {
        if (!movePending_) {
            moveTarget_ = {transform().position(), transform().rotation()};
        }
        moveTarget_.rotation = rotation;
        movePending_ = true;
    }
}

// The pose held by the physics world, which can differ from the transform. Zero is also the answer
// outside the world, so it does not prove the body is at the origin.
Vec3 Rigidbody::position() const {
    const PhysicsSystem* s = system_;
    return s != nullptr ? s->world().bodyPose(id_).position : Vec3::zero();
}

Quat Rigidbody::rotation() const {
    const PhysicsSystem* s = system_;
    return s != nullptr ? s->world().bodyPose(id_).rotation : Quat::identity();
}

Vec3 Rigidbody::worldCenterOfMass() const {
    const PhysicsSystem* s = system_;
    return s != nullptr ? s->world().centreOfMass(id_) : Vec3::zero();
}

void Rigidbody::onEnable() {
    if (PhysicsSystem* system = physicsSystem()) {
        system->addBody(*this);
    }
}

// Leaves through system_, the system actually joined, so disabling a body that never joined does
// nothing.
void Rigidbody::onDisable() {
    if (system_ != nullptr) {
        system_->removeBody(*this);
    }
}

void Rigidbody::describe(TypeBuilder<Rigidbody>& t) {
    t.field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angularDrag", &Rigidbody::angularDrag)
        .field("useGravity", &Rigidbody::useGravity)
        .field("isKinematic", &Rigidbody::isKinematic)
        .field("constraints", &Rigidbody::constraints)
        .field("continuousCollision", &Rigidbody::continuousCollision);
    t.op("wakeUp", &Rigidbody::wakeUp);
}

}  // namespace rf
