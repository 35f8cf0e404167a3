// Joints: hinge, cone-twist and fixed constraints between two bodies or a body and the world.
#include <algorithm>
#include <cmath>
#include <utility>

#include "bullet_convert.h"
#include "platform/core/log.h"
#include "world_state.h"

namespace rf {
namespace {

// A unit vector perpendicular to the unit `axis`, as close to `hint` as possible.
btVector3 perpendicular(const btVector3& axis, const btVector3& hint) {
    // Takes away the hint's part along the axis: axis (0, 0, 1) and hint (1, 0, 1) leave (1, 0,
    // 0).
    btVector3 p = hint - axis * axis.dot(hint);
    // A zero hint, or one along the axis, leaves nothing to normalise, so Bullet picks some
    // perpendicular.
    if (p.length2() < SIMD_EPSILON) {
        btVector3 unused;
        btPlaneSpace1(axis, p, unused);
    }
    return p.normalized();
}

// Bullet's constructor takes its values row by row, hence the interleaving.
btMatrix3x3 fromColumns(const btVector3& x, const btVector3& y, const btVector3& z) {
    return {x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z()};
}

// The joint's frame in world space. Bullet turns hinges about the frame's Z axis; cone-twists
// twist about X, swing first about Z, then about Y.
btMatrix3x3 jointBasis(const JointDesc& desc) {
    const btVector3 axis = toBt(desc.axis.normalized());
    if (desc.kind == JointKind::ConeTwist) {
        const btVector3 swing = perpendicular(axis, toBt(desc.swingAxis));
        // Z cross X gives Y, which keeps the frame right-handed, as a rotation must be.
        return fromColumns(axis, swing.cross(axis), swing);
    }
    // Fixed joints come here too. World X is only a hint: any perpendicular would do, because both
    // bodies get the same frame.
    const btVector3 x = perpendicular(axis, btVector3(1, 0, 0));
    return fromColumns(x, axis.cross(x), axis);
}

float clampDegrees(float v, float lo, float hi) {
    // std::clamp would pass NaN through, so a non-finite angle becomes 0.
    return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f;
}

}  // namespace

JointRecord* PhysicsWorld::Impl::joint(JointId id) {
    return const_cast<JointRecord*>(std::as_const(*this).joint(id));
}

const JointRecord* PhysicsWorld::Impl::joint(JointId id) const {
    if (const JointRecord* j = joints.get(id)) {
        return j;
    }
    logWarningOnce(id.isNull() ? "Physics: a null joint handle was used"
                               : "Physics: a destroyed joint handle was used");
    return nullptr;
}

JointId PhysicsWorld::createJoint(const JointDesc& desc) {
    Impl& w = *impl_;
    BodyRecord* a = w.body(desc.bodyA);
    if (a == nullptr) {
        return {};
    }
    BodyRecord* b = nullptr;
    if (!desc.bodyB.isNull()) {
        b = w.body(desc.bodyB);
        if (b == nullptr) {
            return {};
        }
        if (b == a) {
            logWarningOnce("Physics: ignoring a joint between a body and itself");
            return {};
        }
    }
    // A zero swing axis is let through, since perpendicular() then finds one itself.
    if (!desc.anchor.isFinite() || !desc.axis.isFinite() || !desc.swingAxis.isFinite() ||
        desc.axis.normalized() == Vec3::zero()) {
        logWarningOnce("Physics: ignoring a joint with a non-finite anchor or a zero axis");
        return {};
    }

    const btTransform jointFrame(jointBasis(desc), toBt(desc.anchor));

    btRigidBody& rbA = *a->rigidBody;
    btRigidBody& rbB = b != nullptr ? *b->rigidBody : btTypedConstraint::getFixedBody();
    // Both bodies store the same world frame in their own space, so the pose at creation is the
    // joint's zero. For an unrotated body at x = 2, an anchor at x = 5 is stored as 3.
    const btTransform frameA = rbA.getWorldTransform().inverse() * jointFrame;
    btTransform frameB = rbB.getWorldTransform().inverse() * jointFrame;

    std::unique_ptr<btTypedConstraint> constraint;
    switch (desc.kind) {
        case JointKind::Hinge: {
            auto hinge = std::make_unique<btHingeConstraint>(rbA, rbB, frameA, frameB, false);
            if (desc.useLimits) {
                const float lo = clampDegrees(desc.lowLimit, -180, 180);
                // Clamped from `lo` upwards, so limits 40 and 10 become 40 and 40, not a reversed
                // range, which Bullet treats as a free hinge.
                const float hi = clampDegrees(desc.highLimit, lo, 180);
                hinge->setLimit(lo * kDegToRad, hi * kDegToRad);
            }
            constraint = std::move(hinge);
            break;
        }
        case JointKind::ConeTwist: {
            const float lo = clampDegrees(desc.twistLow, -180, 180);
            const float hi = clampDegrees(desc.twistHigh, lo, 180);
            // Bullet's twist range is symmetric: turn B's frame so the range's middle is zero.
            frameB.setBasis(
                frameB.getBasis() *
                btMatrix3x3(btQuaternion(btVector3(1, 0, 0), (lo + hi) * 0.5f * kDegToRad)));
            auto cone = std::make_unique<btConeTwistConstraint>(rbA, rbB, frameA, frameB);
            // For a twist of -20 to 60, B's frame was turned by the middle, 20, and the span
            // passed here is 40 to each side.
            cone->setLimit(clampDegrees(desc.swing1Limit, 0, 180) * kDegToRad,
                           clampDegrees(desc.swing2Limit, 0, 180) * kDegToRad,
                           (hi - lo) * 0.5f * kDegToRad);
            constraint = std::move(cone);
            break;
        }
        case JointKind::Fixed:
            constraint = std::make_unique<btFixedConstraint>(rbA, rbB, frameA, frameB);
            break;
    }

    // Added only after all checks, so a refused joint leaves no record behind.
    const JointId id = w.joints.add();
    JointRecord& j = w.joints[id.index];
    j.bodyA = static_cast<int32_t>(desc.bodyA.index);
    j.bodyB = b != nullptr ? static_cast<int32_t>(desc.bodyB.index) : -1;
    // NaN means unbreakable, like infinity; a negative force becomes 0.
    j.breakForce = std::isnan(desc.breakForce) ? std::numeric_limits<float>::infinity()
                                               : std::max(desc.breakForce, 0.0f);
    if (std::isfinite(j.breakForce)) {
        // Bullet compares impulses per step, not forces: 600 with a step of 1/60 s gives a
        // threshold of 10.
        constraint->setBreakingImpulseThreshold(j.breakForce * w.stepDt);
    }
    j.constraint = std::move(constraint);
    // The second argument turns collisions between the linked bodies off, so the flag is negated.
    w.world.addConstraint(j.constraint.get(), !desc.collideConnected);
    // Bullet checks linked bodies only before making a contact; drop the ones already made.
    if (!desc.collideConnected && b != nullptr && rbA.getBroadphaseHandle() != nullptr) {
        // Cleaning A's pairs is enough, as the pair with B is among them. A's other contacts go
        // too and are found again in the next collision pass.
        w.broadphase.getOverlappingPairCache()->cleanProxyFromPairs(rbA.getBroadphaseHandle(),
                                                                    &w.dispatcher);
    }
    // A sleeping pair would not respond to the new joint.
    rbA.activate(true);
    rbB.activate(true);
    return id;
}

void PhysicsWorld::destroyJoint(JointId id) {
    Impl& w = *impl_;
    JointRecord* j = w.joint(id);
    if (j == nullptr) {
        return;
    }
    // The world holds only a raw pointer to the constraint, so it must let go before the record
    // that owns it is removed.
    w.world.removeConstraint(j->constraint.get());
    // Bodies the joint held still may now have to fall; slot -1 stands for the world.
    for (int32_t slot : {j->bodyA, j->bodyB}) {
        if (slot >= 0) {
            w.bodies[slot].rigidBody->activate(true);
        }
    }
    w.joints.remove(id);
}

bool PhysicsWorld::isValid(JointId id) const {
    return impl_->joints.contains(id);
}

bool PhysicsWorld::isJointBroken(JointId id) const {
    const JointRecord* j = impl_->joint(id);
    // A dead handle gives false with a warning, so false alone does not mean the joint still
    // holds.
    return j != nullptr && j->broken;
}

}  // namespace rf
