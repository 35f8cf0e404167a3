// The joint components: their fields and what each kind tells the world.
#include "platform/physics/physics_joint.h"

#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace rf {

// A kind that does not override this gets no joint in the world: ensureJoint stops when the answer
// is false.
bool Joint::describeJoint(JointDesc&) const {
    return false;
}

void Joint::onEnable() {
    if (PhysicsSystem* system = physicsSystem()) {
        system->addJoint(*this);
    }
}

void Joint::onDisable() {
    // Leaves the system the joint belongs to, which need not be the one installed now.
    if (system_ != nullptr) {
        system_->removeJoint(*this);
    }
}

void Joint::describe(TypeBuilder<Joint>& t) {
    t.field("connectedBody", &Joint::connectedBody)
        .field("anchor", &Joint::anchor)
        .field("axis", &Joint::axis)
        .field("breakForce", &Joint::breakForce)
        .field("enableCollision", &Joint::enableCollision);
}

// Fills in only what is special to a hinge; ensureJoint adds the bodies, anchor, axis and break
// force afterwards. The limits are passed on even when useLimits is off.
bool HingeJoint::describeJoint(JointDesc& desc) const {
    desc.kind = JointKind::Hinge;
    desc.useLimits = useLimits;
    desc.lowLimit = lowLimit;
    desc.highLimit = highLimit;
    return true;
}

void HingeJoint::describe(TypeBuilder<HingeJoint>& t) {
    t.base<Joint>();
    t.field("useLimits", &HingeJoint::useLimits)
        .field("lowLimit", &HingeJoint::lowLimit)
        .field("highLimit", &HingeJoint::highLimit);
}

bool ConeTwistJoint::describeJoint(JointDesc& desc) const {
    desc.kind = JointKind::ConeTwist;
    // Turned from the object's space into world space, as ensureJoint does with the main axis, so
    // that both axes arrive in the same space.
    desc.swingAxis = transform().transformDirection(swingAxis);
    desc.swing1Limit = swing1Limit;
    desc.swing2Limit = swing2Limit;
    desc.twistLow = twistLow;
    desc.twistHigh = twistHigh;
    return true;
}

void ConeTwistJoint::describe(TypeBuilder<ConeTwistJoint>& t) {
    t.base<Joint>();
    t.field("swingAxis", &ConeTwistJoint::swingAxis)
        .field("swing1Limit", &ConeTwistJoint::swing1Limit)
        .field("swing2Limit", &ConeTwistJoint::swing2Limit)
        .field("twistLow", &ConeTwistJoint::twistLow)
        .field("twistHigh", &ConeTwistJoint::twistHigh)
        .field("enableProjection", &ConeTwistJoint::enableProjection);
}

bool FixedJoint::describeJoint(JointDesc& desc) const {
    desc.kind = JointKind::Fixed;
    // Being fixed takes no settings beyond the kind, but true is still needed for the joint to be
    // made.
    return true;
}

void FixedJoint::describe(TypeBuilder<FixedJoint>& t) {
    t.base<Joint>();
}

}  // namespace rf
