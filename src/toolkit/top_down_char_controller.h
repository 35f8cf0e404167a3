// VexTopDownCharController: moves and turns one top-down character. It reads the player's named
// input axes and buttons (the seventeen names of the player settings, with the player number
// appended for players 2-4), turns them into a movement vector relative to the character's camera
// rig, and drives the rigid body by animator root motion or by plain translation. It probes the
// ground, crouches with a smaller capsule (staying down under low headroom), jumps and rolls
// (spending the inventory's stamina), sprints, and faces the movement, the pointer or the right
// stick's look direction. It feeds the animator with "X", "Y", "Speed", "Crouch", "OnGround" and
// "Aiming", and keeps the character's health and weapons across levels in the player record.
//
// It sits beside VexTopDownCharInventory on the same object and reads and writes a few of its
// flags (Aiming, UsingObject, ActualStamina, UsingStamina, isDead). The game setup numbers the
// characters (playerNmb) and stops them at game over (StopMoving).
//
// Two fixed keys serve player 1 only: K toggles joystick aim, left Control crouches.
#pragma once

#include <string>
#include <vector>

#include "modes/player_info.h"
#include "modes/player_settings.h"
#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/physics/collider_kinds.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"

namespace enemies {
class VexTopDownCamera;
}

namespace toolkit {

class VexTopDownCharInventory;

class VexTopDownCharController : public rf::Component {
  public:
    // What the evade button does.
    enum class EAction : int32_t { Jump, Roll };

    // Indices into playerCtrlMap of the names read here.
    enum Input : int {
        kHorizontal = 0,
        kVertical = 1,
        kLookX = 2,
        kLookY = 3,
        kSprint = 7,
        kRoll = 10,
        kCrouch = 12,
    };

    int playerNmb = 1;  // player number 1-4, set by the game setup
    rf::Ref<modes::VexPlayerSettings> playerSettings;
    rf::Ref<rf::MeshRenderer> playerSelection;  // selection ring tinted with the player colour
    std::vector<std::string> playerCtrlMap = modes::defaultPlayerCtrlMap();
    float m_JumpPower = 12;                // vertical speed of a jump, m/s
    float m_GravityMultiplier = 2;         // gravity scale while airborne
    float m_MoveSpeedMultiplier = 1;       // scale of root-motion speed
    float m_MoveSpeedSpecialModifier = 1;  // length of the movement vector (traps change it)
    float m_AnimSpeedMultiplier = 1;       // animator speed while moving on the ground
    float m_GroundCheckDistance = 0.25f;   // ground probe length, m
    bool useRootMotion = true;             // move by animation rather than by translation
    float PlayerRunSpeed = 1;              // m/s without root motion
    float PlayerAimSpeed = 1;              // m/s while aiming
    float PlayerSprintSpeed = 1;           // m/s sprinting without root motion
    float PlayerCrouchSpeed = 0.75f;       // m/s crouching without root motion
    float RunRotationSpeed = 100;          // turn rate factor towards the movement
    float AimingRotationSpeed = 25;        // turn rate factor towards the aim
    float AnimatorRunDampValue = 0.25f;    // damping of "Speed" while sprinting, s
    float AnimatorSprintDampValue = 0.2f;  // damping of "Speed" otherwise, s
    float AnimatorAimingDampValue = 0.1f;  // damping of "X" and "Y", s
    rf::Ref<rf::Rigidbody> m_Rigidbody;
    rf::Ref<rf::Animator> charAnimator;
    bool m_IsGrounded = false;
    float m_OrigGroundCheckDistance = 0.25f;
    static constexpr float k_Half = 0.5f;  // half factor of the headroom sphere test
    float m_TurnAmount = 0;
    float m_ForwardAmount = 0;
    float m_CapsuleHeight = 0;
    rf::Vec3 m_CapsuleCenter;
    rf::Ref<rf::CapsuleCollider> m_Capsule;
    bool m_Crouching = false;
    bool crouch = false;
    bool b_CanRotate = true;
    bool m_Jump = false;
    float lastJump = 0;  // time of the last jump, s
    bool b_canJump = true;
    bool Jumping = false;
    bool Sprinting = false;
    bool Rolling = false;  // a roll or a jump is in progress
    float RollStaminaUse = 0.5f;
    EAction evadeAction = EAction::Jump;
    bool m_isDead = false;
    bool m_CanMove = true;
    rf::ObjectRef AimTargetVisual;  // marker at the aim point
    rf::ObjectRef AimFinalPos;      // point faced while aiming with the pointer
    rf::Ref<enemies::VexTopDownCamera> CamScript;
    rf::ObjectRef m_Cam;  // the camera inside the rig, found at start
    rf::Vec3 m_Move;
    rf::Vec3 smoothMove;
    bool JoystickEnabled = true;
    rf::ObjectRef JoystickTarget;   // created at start; goes with this
    rf::ObjectRef JoystickLookRot;  // created at start
    rf::ObjectRef RollVFX;          // template cloned when a roll or jump starts
    rf::Ref<VexTopDownCharInventory> Inventory;
    std::vector<rf::ObjectRef> friends;

    void StopMoving(std::string_view Case);
    void SavePlayerInfo();
    void LoadPlayerInfo();
    void CreatePlayerInfo();
    void ActivateJoystick(bool IsOn);
    void SetMultiplayerSettings();
    // Animation events.
    void EndRoll();
    void CanJump(int Value);
    void CantRotate();
    void PlayFootStepAudio() {}

    void Move(rf::Vec3 move, bool crouchHeld, bool jump);

    // The name this controller reads for input `index` of the map.
    const std::string& inputName(int index) const;

    void onStart() override;
    void onFrame() override;
    void onDestroy() override;
    void onAnimatorMove() override;
    void onTriggerEnter(rf::Collider& other) override;

    static void describe(rf::TypeBuilder<VexTopDownCharController>& t);

  private:
    void MouseTargetPos();
    void RunningLook(rf::Vec3 direction);
    void MouseAim(rf::Vec3 finalPos);
    void JoystickLook();
    void turnTowards(rf::Quat target, float factor);
    float rigYaw() const;
    void CheckGroundStatus();
    void HandleGroundedMovement(bool crouchHeld, bool jump);
    void HandleAirborneMovement();
    void ScaleCapsuleForCrouching(bool crouchHeld);
    void PreventStandingInLowHeadroom();
    bool headroomBlocked() const;
    void UpdateAnimator(rf::Vec3 move);
    void hideLaserAndCancelReload();
    void spawnRollVfx();
    bool groundedState() const;
    void fillPlayerInfo(modes::VexPlayerInfo& info) const;
};

}  // namespace toolkit

template <>
struct rf::EnumNames<toolkit::VexTopDownCharController::EAction> {
    static constexpr const char* names[] = {"Jump", "Roll"};
};
