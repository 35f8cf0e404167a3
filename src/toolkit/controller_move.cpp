// VexTopDownCharController: ground probe, jump and fall, crouch with headroom, root motion and
// the animator's movement parameters.
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "toolkit/top_down_char_controller.h"
#include "toolkit/top_down_char_inventory.h"

namespace toolkit {

// Runs one movement step in a fixed order: the ground probe picks the grounded or airborne branch,
// the crouch steps use the m_IsGrounded left by it, and UpdateAnimator passes on the results. move
// is in the character's own axes, x sideways and z forward.
void VexTopDownCharController::Move(rf::Vec3 move, bool crouchHeld, bool jump) {
    if (Inventory && Inventory->UsingObject) {
        return;
    }
    CheckGroundStatus();
    m_TurnAmount = move.x;
    m_ForwardAmount = move.z;
    if (m_IsGrounded) {
        HandleGroundedMovement(crouchHeld, jump);
    } else {
        HandleAirborneMovement();
    }
    ScaleCapsuleForCrouching(crouchHeld);
    PreventStandingInLowHeadroom();
    UpdateAnimator(move);
}

void VexTopDownCharController::CheckGroundStatus() {
    const rf::Vec3 from = transform().position() + rf::Vec3{0, 0.1f, 0};
    m_IsGrounded = rf::Physics::raycast(from, rf::Vec3::down(), m_GroundCheckDistance);
    if (charAnimator) {
        charAnimator->applyRootMotion = m_IsGrounded;
    }
}

// A jump needs the animator in one of these states. Without an animator the answer is false, which
// is why HandleGroundedMovement can use charAnimator unchecked after this test.
bool VexTopDownCharController::groundedState() const {
    if (!charAnimator) {
        return false;
    }
    for (const char* state : {"Grounded", "Grounded_Unarmed", "Aiming", "Grounded_Armed_Crouch",
                              "Grounded_Unarmed_Crouch"}) {
        if (charAnimator->currentStateIs(0, state)) {
            return true;
        }
    }
    return false;
}

void VexTopDownCharController::HandleGroundedMovement(bool crouchHeld, bool jump) {
    if (!jump || crouchHeld || !groundedState() || !m_Rigidbody) {
        return;
    }
    rf::Vec3 velocity = m_Rigidbody->velocity();
    // Only the vertical speed is replaced, so the run's horizontal speed carries into the jump.
    velocity.y = m_JumpPower;
    m_Rigidbody->setVelocity(velocity);
    m_IsGrounded = false;
    charAnimator->applyRootMotion = false;
    // The probe starts 0.1 above the origin, so at 0.025 it ends 0.075 above it and cannot find
    // the floor the character is just leaving.
    m_GroundCheckDistance = 0.025f;
}

void VexTopDownCharController::HandleAirborneMovement() {
    if (!m_Rigidbody) {
        return;
    }
    // Adds only the part beyond normal gravity: a multiplier of 1 adds nothing, 2 adds one more
    // gravity vector.
    m_Rigidbody->addForce(rf::Physics::gravity() * (m_GravityMultiplier - 1));
    // The probe stays too short to reach the floor while rising and gets its full length once
    // falling, so that landing is noticed.
    m_GroundCheckDistance = m_Rigidbody->velocity().y < 0 ? m_OrigGroundCheckDistance : 0.01f;
}

bool VexTopDownCharController::headroomBlocked() const {
    if (!m_Capsule || !m_Rigidbody) {
        return false;
    }
    // With r at 0.2 and a standing height of 1.8, the sphere's centre sweeps from 0.2 to 1.8 above
    // the body's position.
    const float r = m_Capsule->radius * k_Half;
    const rf::Vec3 from = m_Rigidbody->position() + rf::Vec3{0, r, 0};
    rf::RaycastHit hit;
    // A ceiling is never a trigger volume; the character's own noise sphere sits right above
    // the cast's start and would keep it crouched for ever.
    return rf::Physics::sphereCast(from, r, rf::Vec3::up(), hit, m_CapsuleHeight - r,
                                   rf::kDefaultQueryMask, rf::TriggerQuery::Ignore);
}

void VexTopDownCharController::ScaleCapsuleForCrouching(bool crouchHeld) {
    if (!m_Capsule) {
        return;
    }
    if (m_IsGrounded && crouchHeld) {
        // Shrinks once on entering the crouch, as dividing every frame would make the capsule
        // vanish. A height of 1.8 becomes 1.2.
        if (!m_Crouching) {
            m_Capsule->height = m_Capsule->height / 1.5f;
            m_Capsule->center = m_Capsule->center / 1.5f;
            m_Crouching = true;
        }
        return;
    }
    // Releasing crouch under a low ceiling keeps the character crouched and the capsule at its
    // present size.
    if (headroomBlocked()) {
        m_Crouching = true;
        return;
    }
    m_Capsule->height = m_CapsuleHeight;
    m_Capsule->center = m_CapsuleCenter;
    m_Crouching = false;
}

void VexTopDownCharController::PreventStandingInLowHeadroom() {
    if (!m_Crouching && headroomBlocked()) {
        m_Crouching = true;
    }
}

void VexTopDownCharController::UpdateAnimator(rf::Vec3 move) {
    if (!charAnimator) {
        return;
    }
    const float dt = rf::Time::deltaTime();
    charAnimator->setFloat("Y", m_ForwardAmount, AnimatorAimingDampValue, dt);
    charAnimator->setFloat("X", m_TurnAmount, AnimatorAimingDampValue, dt);
    if (Sprinting) {
        charAnimator->setFloat("Speed", 2, AnimatorRunDampValue, dt);
    } else {
        charAnimator->setFloat("Speed", move.length(), AnimatorSprintDampValue, dt);
    }
    charAnimator->setBool("Crouch", m_Crouching);
    charAnimator->setBool("OnGround", m_IsGrounded);
    // In the air or without input the step ends here, leaving applyRootMotion as the ground check
    // or the jump set it.
    if (!m_IsGrounded || move.sqrLength() == 0) {
        charAnimator->speed = 1;
        return;
    }
    const bool aiming = Inventory && Inventory->Aiming;
    const bool usingObject = Inventory && Inventory->UsingObject;
    // Aiming takes precedence over useRootMotion and moves the character by translate. A roll
    // skips both translate calls.
    if (aiming && !Rolling) {
        transform().translate(move * PlayerAimSpeed * dt, rf::Space::Self);
        charAnimator->applyRootMotion = false;
    } else if (usingObject) {
        charAnimator->applyRootMotion = false;
    } else if (useRootMotion) {
        charAnimator->applyRootMotion = true;
    } else {
        if (!Rolling) {
            const float speed =
                Sprinting ? PlayerSprintSpeed : (crouch ? PlayerCrouchSpeed : PlayerRunSpeed);
            transform().translate(move * speed * dt, rf::Space::Self);
        }
        charAnimator->applyRootMotion = false;
    }
    charAnimator->speed = m_AnimSpeedMultiplier;
}

void VexTopDownCharController::onAnimatorMove() {
    const float dt = rf::Time::deltaTime();
    if (!m_IsGrounded || dt <= 0 || !charAnimator || !m_Rigidbody) {
        return;
    }
    // Distance over frame time gives speed: 0.05 units in 0.02 s is 2.5 units per second at a
    // multiplier of 1. The dt check above prevents a division by zero, and the body's vertical
    // speed is kept.
    rf::Vec3 velocity = charAnimator->deltaPosition() * m_MoveSpeedMultiplier / dt;
    velocity.y = m_Rigidbody->velocity().y;
    m_Rigidbody->setVelocity(velocity);
}

}  // namespace toolkit
