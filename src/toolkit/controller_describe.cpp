// The registered fields and by-name operations of VexTopDownCharController.
#include "enemies/top_down_camera.h"
#include "toolkit/top_down_char_controller.h"
#include "toolkit/top_down_char_inventory.h"

namespace toolkit {

// Pairs each name string with a member pointer. The compiler checks the pointer but not the
// spelling of the string, so a renamed member can keep its registered name by changing the pointer
// alone.
void VexTopDownCharController::describe(rf::TypeBuilder<VexTopDownCharController>& t) {
    using C = VexTopDownCharController;
    t.field("playerNmb", &C::playerNmb).field("playerSettings", &C::playerSettings);
    t.field("playerSelection", &C::playerSelection).field("playerCtrlMap", &C::playerCtrlMap);
    t.field("m_JumpPower", &C::m_JumpPower).field("m_GravityMultiplier", &C::m_GravityMultiplier);
    t.field("m_MoveSpeedMultiplier", &C::m_MoveSpeedMultiplier);
    t.field("m_MoveSpeedSpecialModifier", &C::m_MoveSpeedSpecialModifier);
    t.field("m_AnimSpeedMultiplier", &C::m_AnimSpeedMultiplier);
    t.field("m_GroundCheckDistance", &C::m_GroundCheckDistance);
    t.field("useRootMotion", &C::useRootMotion).field("PlayerRunSpeed", &C::PlayerRunSpeed);
    t.field("PlayerAimSpeed", &C::PlayerAimSpeed).field("PlayerSprintSpeed", &C::PlayerSprintSpeed);
    t.field("PlayerCrouchSpeed", &C::PlayerCrouchSpeed);
    t.field("RunRotationSpeed", &C::RunRotationSpeed);
    t.field("AimingRotationSpeed", &C::AimingRotationSpeed);
    t.field("AnimatorRunDampValue", &C::AnimatorRunDampValue);
    t.field("AnimatorSprintDampValue", &C::AnimatorSprintDampValue);
    t.field("AnimatorAimingDampValue", &C::AnimatorAimingDampValue);
    t.field("m_Rigidbody", &C::m_Rigidbody).field("charAnimator", &C::charAnimator);
    // m_OrigGroundCheckDistance is the full probe length that HandleAirborneMovement puts back
    // while falling; the m_GroundCheckDistance registered above is the live value, which a jump
    // shortens.
    t.field("m_IsGrounded", &C::m_IsGrounded);
    t.field("m_OrigGroundCheckDistance", &C::m_OrigGroundCheckDistance);
    t.field("m_TurnAmount", &C::m_TurnAmount).field("m_ForwardAmount", &C::m_ForwardAmount);
    // These two hold the standing size. ScaleCapsuleForCrouching writes them back to the capsule,
    // and headroomBlocked measures against the height even while the capsule is shrunk.
    t.field("m_CapsuleHeight", &C::m_CapsuleHeight).field("m_CapsuleCenter", &C::m_CapsuleCenter);
    t.field("m_Capsule", &C::m_Capsule).field("m_Crouching", &C::m_Crouching);
    // crouch selects the walking speed in UpdateAnimator, while m_Crouching is the outcome of the
    // capsule and headroom checks, so the two can differ under a low ceiling.
    t.field("crouch", &C::crouch).field("b_CanRotate", &C::b_CanRotate);
    t.field("m_Jump", &C::m_Jump).field("lastJump", &C::lastJump);
    t.field("b_canJump", &C::b_canJump).field("Jumping", &C::Jumping);
    t.field("Sprinting", &C::Sprinting).field("Rolling", &C::Rolling);
    t.field("RollStaminaUse", &C::RollStaminaUse).field("evadeAction", &C::evadeAction);
    t.field("m_isDead", &C::m_isDead).field("m_CanMove", &C::m_CanMove);
    t.field("AimTargetVisual", &C::AimTargetVisual).field("AimFinalPos", &C::AimFinalPos);
    t.field("CamScript", &C::CamScript).field("m_Cam", &C::m_Cam);
    t.field("m_Move", &C::m_Move).field("smoothMove", &C::smoothMove);
    // JoystickEnabled also travels in the player record: fillPlayerInfo stores it and
    // LoadPlayerInfo writes it back.
    t.field("JoystickEnabled", &C::JoystickEnabled);
    t.field("JoystickTarget", &C::JoystickTarget).field("JoystickLookRot", &C::JoystickLookRot);
    t.field("RollVFX", &C::RollVFX).field("Inventory", &C::Inventory);
    t.field("friends", &C::friends);
    // SavePlayerInfo and LoadPlayerInfo return without effect beyond a log line when the record or
    // Inventory is missing, so a caller by name gets no sign of that.
    t.op("StopMoving", &C::StopMoving).op("SavePlayerInfo", &C::SavePlayerInfo);
    t.op("LoadPlayerInfo", &C::LoadPlayerInfo).op("CreatePlayerInfo", &C::CreatePlayerInfo);
    t.op("ActivateJoystick", &C::ActivateJoystick);
    t.op("SetMultiplayerSettings", &C::SetMultiplayerSettings);
    t.op("EndRoll", &C::EndRoll).op("CanJump", &C::CanJump).op("CantRotate", &C::CantRotate);
    t.op("PlayFootStepAudio", &C::PlayFootStepAudio);
}

}  // namespace toolkit
