// Rigidbody: makes its scene object a rigid body of the physics world. The colliders on the
// object and below it (down to the next Rigidbody) form its shape; a dynamic body is moved by
// the simulation, which writes its pose to the object after each step, and a kinematic body
// follows its object.
//
// The body is in the world while the component is enabled on an active object and a
// PhysicsSystem is installed. Moving the object by code (or by a parent, or a tween) teleports
// the body at the next physics step; movePosition and moveRotation instead sweep a kinematic
// body there over the next step, pushing dynamic bodies out of its way.
//
// The fields are live: a change is pushed at the next physics step, or at once by any operation
// below, so `isKinematic = false` followed by setVelocity() works. Pushes follow PushMode
// (body_desc.h): Force and Acceleration act during the next step, Impulse and VelocityChange at
// once; a push added outside a physics step acts in the next one. Kinematic bodies ignore
// pushes and velocity writes. Without a PhysicsSystem, operations do nothing and reads are zero.
//
// By name (scene data, messages): wakeUp.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/physics/body_desc.h"
#include "platform/physics/physics_types.h"

namespace rf {

class Collider;
class PhysicsSystem;

// Motion a body may not have: kFreeze* bits of body_desc.h. In scene data an array of names
// ("FreezePositionX".."FreezeRotationZ", "FreezePosition", "FreezeRotation", "FreezeAll") or a
// number of bits.
struct FreezeConstraints {
    uint8_t bits = 0;
    bool operator==(const FreezeConstraints&) const = default;
};

template <>
struct FieldCodec<FreezeConstraints> {
    static bool read(const nlohmann::json& j, FreezeConstraints& out, FieldContext& c);
    static void copy(const FreezeConstraints& from, FreezeConstraints& to, const CloneMap&) {
        to = from;
    }
    static constexpr bool kDumpable = true;
    static void dump(const FreezeConstraints& v, nlohmann::json& j);  // the bits as a number
};

class Rigidbody : public Component {
  public:
    float mass = 1.0f;                // kilograms, > 0
    float drag = 0.0f;                // per second, >= 0: each step v *= 1 / (1 + drag * dt)
    float angularDrag = 0.05f;        // per second, >= 0: the same for angular velocity
    bool useGravity = true;           // pulled by the world's gravity
    bool isKinematic = false;         // moved by its object only
    FreezeConstraints constraints;    // motion removed along or about world axes
    bool continuousCollision = true;  // swept motion, so fast bodies (bullets) cannot pass
                                      // through thin walls; needs a single solid collider

    // Metres per second, of the centre of mass.
    Vec3 velocity() const;
    void setVelocity(Vec3 velocity);
    // Radians per second, world axes.
    Vec3 angularVelocity() const;
    void setAngularVelocity(Vec3 angularVelocity);

    void addForce(Vec3 force, PushMode mode = PushMode::Force);
    // A force given in the object's own axes.
    void addRelativeForce(Vec3 force, PushMode mode = PushMode::Force);
    void addTorque(Vec3 torque, PushMode mode = PushMode::Force);
    void addRelativeTorque(Vec3 torque, PushMode mode = PushMode::Force);
    // A push at a world point, which also turns the body.
    void addForceAtPosition(Vec3 force, Vec3 position, PushMode mode = PushMode::Force);
    // A push away from `centre`: force x (1 - d / radius) at the body's nearest point (d its
    // distance from the centre), nothing at d >= radius; aimed from the centre lowered by
    // upwardsModifier, so it lifts.
    void addExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier = 0.0f,
                           PushMode mode = PushMode::Force);

    // A body at rest for a while sleeps (and is not written back) until touched or pushed.
    bool isSleeping() const;
    void wakeUp();

    // Sweeps a kinematic body to the pose over the next step (a dynamic one teleports); the
    // object takes the pose after that step.
    void movePosition(Vec3 position);
    void moveRotation(Quat rotation);

    // The body's origin (its object's pose) as of the last step or teleport.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 worldCenterOfMass() const;

    bool inWorld() const { return !id_.isNull(); }
    BodyId id() const { return id_; }

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeBuilder<Rigidbody>& t);

  private:
    friend class PhysicsSystem;
    // The settings as the fields give them.
    BodyDesc descFromFields() const;
    // The installed system's world with this body's fields pushed, or nullptr (with a warning
    // once) when the body is not in it.
    PhysicsSystem* ready(const char* operation);

    PhysicsSystem* system_ = nullptr;
    BodyId id_;
    int registryIndex_ = -1;
    uint32_t seenChange_ = 0;  // the transform's change count as last pushed or written
    int depth_ = 0;            // ancestors of the object, for the write-back order
    Vec3 pushedScale_;         // the object's world scale as its colliders were last pushed
    BodyDesc pushed_;          // the fields as the world has them
    bool movePending_ = false;
    PhysicsPose moveTarget_;
    std::vector<Collider*> colliders_;  // attached colliders, kept by the system
};

}  // namespace rf
