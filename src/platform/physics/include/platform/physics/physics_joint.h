// Joints between rigid bodies: HingeJoint (turns about one axis), ConeTwistJoint (the ragdoll
// joint: swings in a cone and twists a little) and FixedJoint (a weld).
//
// A joint component sits on an object with a Rigidbody and holds that body to `connectedBody`,
// or to the world when it is empty. Anchor and axes are in the object's own space; the joint keeps
// the arrangement the bodies have when it is made. It is made at the next physics step once both
// bodies are in the world, and made again after either body comes back into the world. A joint
// that breaks (breakForce exceeded) destroys its component at the end of the frame.
#pragma once

#include <limits>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/physics/joint_desc.h"
#include "platform/physics/physics_types.h"

namespace rf {

class PhysicsSystem;
class Rigidbody;

class Joint : public Component {
  public:
    Ref<Rigidbody> connectedBody;  // the other body; empty = the world
    Vec3 anchor;                   // the pivot, in the object's own space
    Vec3 axis = Vec3::right();     // hinge axis / twist axis, own space
    // Newtons, >= 0: the joint breaks when holding its bodies takes more; infinite: never.
    float breakForce = std::numeric_limits<float>::infinity();
    bool enableCollision = false;  // whether the two bodies still collide with each other

    // Whether the physics world holds the joint now.
    bool isMade() const { return !id_.isNull(); }

    // The kind-specific part of the description; false for the plain base type (no joint).
    virtual bool describeJoint(JointDesc& desc) const;

    void onEnable() override;
    void onDisable() override;

    // Subclasses start their describe with t.base<Joint>().
    static void describe(TypeBuilder<Joint>& t);

  private:
    friend class PhysicsSystem;
    PhysicsSystem* system_ = nullptr;
    JointId id_;
    int registryIndex_ = -1;
    bool broken_ = false;
};

class HingeJoint : public Joint {
  public:
    bool useLimits = false;   // whether lowLimit..highLimit applies
    float lowLimit = -90.0f;  // degrees, -180..180, turn about the axis since the joint was made
    float highLimit = 90.0f;  // degrees, lowLimit..180

    bool describeJoint(JointDesc& desc) const override;
    static void describe(TypeBuilder<HingeJoint>& t);
};

class ConeTwistJoint : public Joint {
  public:
    Vec3 swingAxis = Vec3::up();  // first swing axis, own space; made perpendicular to axis
    float swing1Limit = 45.0f;    // degrees about swingAxis, 0..180
    float swing2Limit = 45.0f;    // degrees about axis x swingAxis, 0..180
    float twistLow = -20.0f;      // degrees about axis, -180..twistHigh
    float twistHigh = 20.0f;      // degrees, twistLow..180
    // Kept for scene data: the solver holds these joints together without correction passes.
    bool enableProjection = false;

    bool describeJoint(JointDesc& desc) const override;
    static void describe(TypeBuilder<ConeTwistJoint>& t);
};

class FixedJoint : public Joint {
  public:
    bool describeJoint(JointDesc& desc) const override;
    static void describe(TypeBuilder<FixedJoint>& t);
};

}  // namespace rf
