// VexTopDownCharController: start, input, rolls and jumps, facing, and the stored player state.
#include "toolkit/top_down_char_controller.h"

#include <cmath>
#include "platform/core/json.h"

#include "combat/combat_contract.h"
#include "enemies/top_down_camera.h"
#include "modes/player_info.h"
#include "modes/vex_utils.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "toolkit/top_down_char_inventory.h"

namespace toolkit {

namespace {

float yawOf(const rf::Transform& t) {
    return t.eulerAngles().y;
}

// Keeps only the yaw of the object's own rotation.
void levelOut(rf::Transform& t) {
    const rf::Vec3 e = t.localEulerAngles();
    t.setLocalEulerAngles({0, e.y, 0});
}

}  // namespace

// Helpers and component references come first, then the player settings, because the final
// joystick state depends on the player number.
void VexTopDownCharController::onStart() {
    Inventory = object().getComponent<VexTopDownCharInventory>();
    rf::Scene& scene = object().scene();
    // The target shares the character's parent, so turning the character does not swing it around;
    // the look rotation is a child and travels along.
    rf::SceneObject& target = scene.createObject("JoystickTarget", object().parent());
    target.transform().setPosition(transform().position());
    JoystickTarget = target.ref();
    rf::SceneObject& lookRot = scene.createObject("JoystickLookRotation", &object());
    lookRot.transform().setPosition(transform().position());
    JoystickLookRot = lookRot.ref();

    if (rf::Camera::main()) {
        // A game setup that shares one camera has pointed m_Cam at it already.
        if (CamScript && !m_Cam) {
            if (rf::Camera* camera = CamScript->rigCamera()) {
                m_Cam = camera->object().ref();
            }
        }
    } else {
        rf::logWarning(
            "Warning: no main camera found. Third person character needs a Camera tagged "
            "\"MainCamera\", for camera-relative controls.");
    }

    charAnimator = object().getComponent<rf::Animator>();
    m_Rigidbody = object().getComponent<rf::Rigidbody>();
    m_Capsule = object().getComponent<rf::CapsuleCollider>();
    if (m_Capsule) {
        m_CapsuleHeight = m_Capsule->height;
        m_CapsuleCenter = m_Capsule->center;
    }
    if (m_Rigidbody) {
        // Contacts must not spin the body, as the facing is set by turnTowards. The bits are
        // added, so constraints already set remain.
        m_Rigidbody->constraints.bits |= rf::kFreezeRotation;
    }
    m_OrigGroundCheckDistance = m_GroundCheckDistance;

    SetMultiplayerSettings();
    if (playerSettings) {
        // Players above 1 get their own input names and are put on joystick aim. This must precede
        // ActivateJoystick below, which sets the marker's visibility from the flag.
        if (playerNmb > 1) {
            modes::VexUtils::SetMultiplayerInputs(playerNmb, playerSettings->playerCtrlMap,
                                                  playerCtrlMap);
        }
        if (playerNmb > 1) {
            JoystickEnabled = true;
        }
    }
    ActivateJoystick(JoystickEnabled);

    std::vector<rf::SceneObject*> allies;
    scene.findWithTag(combat::tags::kAIPlayer, allies);
    // The list is rebuilt from the tag, and each ally is messaged so that it can take notice of a
    // character that starts later.
    friends.clear();
    for (rf::SceneObject* ally : allies) {
        friends.push_back(ally->ref());
        rf::sendMessage(*ally, combat::messages().findPlayers);
    }
}

void VexTopDownCharController::onDestroy() {
    // The aim target lives beside the character, not under it (it is placed in world space every
    // frame), so it goes with the controller rather than outliving it at each respawn.
    if (rf::SceneObject* target = JoystickTarget.get()) {
        rf::destroy(*target);
    }
}

// An index past the end of the settings' list falls back to this controller's own list. That list
// is read without a range check, so it must reach the highest index used, kCrouch (12).
const std::string& VexTopDownCharController::inputName(int index) const {
    // Player 1 reads the settings' own list, so later changes to it are shared.
    if (playerNmb < 2 && playerSettings &&
        index < static_cast<int>(playerSettings->playerCtrlMap.size())) {
        return playerSettings->playerCtrlMap[static_cast<size_t>(index)];
    }
    return playerCtrlMap[static_cast<size_t>(index)];
}

void VexTopDownCharController::SetMultiplayerSettings() {
    if (!playerSelection || !playerSettings) {
        return;
    }
    playerSelection->setColor("_TintColor", playerSettings->colorOfPlayer(playerNmb));
}

void VexTopDownCharController::ActivateJoystick(bool IsOn) {
    // Only the marker's visibility changes here; callers set JoystickEnabled themselves.
    if (AimTargetVisual) {
        AimTargetVisual->setActive(!IsOn);
    }
}

// The order matters: evades are decided before facing, and facing before movement, because the
// movement vector is expressed relative to the yaw just reached. With alwaysAim, the Aiming flag
// read here was set at the end of the previous frame.
void VexTopDownCharController::onFrame() {
    if (playerNmb < 2 && rf::Input::getKeyDown("K")) {
        JoystickEnabled = !JoystickEnabled;
        ActivateJoystick(JoystickEnabled);
    }
    // Runs before the early return below, so the marker follows the pointer even while the
    // character is stopped.
    MouseTargetPos();

    VexTopDownCharInventory* inventory = Inventory.get();
    // A stopped character still feeds the animator a zero movement, so it does not keep the values
    // of its last step.
    if (m_isDead || !m_CanMove || !inventory) {
        m_TurnAmount = m_ForwardAmount = 0;
        if (inventory) {
            inventory->Aiming = false;
        }
        UpdateAnimator(rf::Vec3::zero());
        return;
    }

    crouch = (playerNmb <= 1 && rf::Input::getKey("Left Ctrl")) ||
             rf::Input::getButton(inputName(kCrouch));
    float h = rf::Input::getAxis(inputName(kHorizontal));
    float v = rf::Input::getAxis(inputName(kVertical));
    // Aiming while crouched pins the character in place, but it can still turn, since the aim does
    // not use these two axes.
    if (crouch && inventory->Aiming) {
        h = v = 0;
    }

    const bool evade = rf::Input::getButton(inputName(kRoll));
    // The button is read as held, and Rolling blocks a restart until EndRoll. The stamina test is
    // strict: with a cost of 0.5, a stamina of 1.0 allows one roll and leaves 0.5, which is not
    // enough for another.
    if (evade && !Rolling && !inventory->UsingObject && RollStaminaUse < inventory->ActualStamina &&
        evadeAction == EAction::Roll) {
        Rolling = true;
        hideLaserAndCancelReload();
        inventory->ActualStamina -= RollStaminaUse;
        if (charAnimator) {
            charAnimator->setTrigger("Roll");
        }
        spawnRollVfx();
    }
    const float now = rf::Time::time();
    // A jump also sets Rolling, so it too needs EndRoll before the next evade. The 0.2 s gap and
    // the "JumpEnd" test keep a held button from starting another jump at once. Unlike a roll, it
    // takes no stamina here.
    if (evade && !Rolling && !m_Jump && !inventory->UsingObject && !crouch &&
        now >= lastJump + 0.2f && m_IsGrounded && b_canJump && evadeAction == EAction::Jump &&
        !(charAnimator && charAnimator->currentStateIs(0, "JumpEnd"))) {
        lastJump = now;
        Rolling = true;
        m_Jump = true;
        hideLaserAndCancelReload();
        if (charAnimator) {
            charAnimator->setTrigger("Jump");
        }
        spawnRollVfx();
    }

    const rf::Vec3 input{h, 0, v};
    if (b_CanRotate) {
        // A roll or jump overrides aiming, so the character faces its movement until the evade
        // ends.
        if (!inventory->Aiming || Rolling) {
            RunningLook(input);
        } else if (JoystickEnabled) {
            JoystickLook();
        } else if (AimFinalPos) {
            MouseAim(AimFinalPos->transform().position());
        }
    }

    // Only the direction of the stick counts: an input of (0.3, 0, 0.4) becomes (0.6, 0, 0.8).
    // Zero input is kept apart because it has no direction to normalize.
    const rf::Vec3 flat = input.sqrLength() > 0 ? input.normalized() : rf::Vec3::zero();
    // The rig's yaw turns the input into a world direction, and subtracting the character's yaw
    // puts that into its own frame. With the rig at 90 degrees and the character at 30, the input
    // is turned by 60.
    m_Move =
        rf::Quat::euler(0, rigYaw() - yawOf(transform()), 0) * (flat * m_MoveSpeedSpecialModifier);
    Move(m_Move, crouch, m_Jump);
    // The jump request lasts for a single Move call; Rolling carries the rest of the jump.
    m_Jump = false;

    // As the input was normalized, the length of m_Move is either 0 or the special modifier, so a
    // modifier below 0.2 rules out sprinting.
    Sprinting = rf::Input::getButton(inputName(kSprint)) && !Rolling && m_Move.length() >= 0.2f &&
                !inventory->UsingObject && !crouch && inventory->ActualStamina > 0;
    if (inventory->alwaysAim) {
        inventory->Aiming = !Sprinting;
        if (charAnimator) {
            charAnimator->setBool("Aiming", !Sprinting);
        }
    }
    inventory->UsingStamina = Sprinting;
}

// The rig is the camera's parent. Without one the yaw is 0 and input follows the world axes.
float VexTopDownCharController::rigYaw() const {
    if (m_Cam && m_Cam->parent()) {
        return yawOf(m_Cam->parent()->transform());
    }
    return 0;
}

void VexTopDownCharController::MouseTargetPos() {
    rf::Camera* camera = rf::Camera::main();
    if (!camera || !AimTargetVisual) {
        return;
    }
    const rf::ViewRay ray = camera->screenPointToRay(rf::Input::mousePosition());
    rf::RaycastHit hit;
    // If the ray hits nothing within 2000 units, the marker keeps its last place. On a hit it is
    // put at height 0, whatever the height of the surface.
    if (rf::Physics::raycast(ray.origin, ray.direction, hit, 2000,
                             combat::layers::kPointerAimMask)) {
        rf::Transform& marker = AimTargetVisual->transform();
        marker.setPosition({hit.point.x, 0, hit.point.z});
        marker.lookAt(transform().position());
    }
}

// Levelling comes after the blend, because a target above or below the character would otherwise
// tilt it.
void VexTopDownCharController::turnTowards(rf::Quat target, float factor) {
    transform().setRotation(rf::Quat::slerp(transform().rotation(), target, factor));
    levelOut(transform());
}

void VexTopDownCharController::RunningLook(rf::Vec3 direction) {
    // This tests the raw stick length, while movement uses the normalized one: a push of 0.2 moves
    // the character without turning it.
    if (direction.length() < 0.25f) {
        return;
    }
    const rf::Vec3 world = rf::Quat::euler(0, rigYaw(), 0) * direction;
    // At the default speed of 100 and a frame of 1/60 s the factor is about 0.17 when running and
    // ten times that in a roll.
    const float factor = rf::Time::deltaTime() * RunRotationSpeed * (Rolling ? 1.0f : 0.1f);
    turnTowards(rf::Quat::lookRotation(world), factor);
}

void VexTopDownCharController::MouseAim(rf::Vec3 finalPos) {
    if (!JoystickLookRot) {
        return;
    }
    // The child object only serves to work out the rotation; the character then turns part of the
    // way towards it.
    JoystickLookRot->transform().lookAt(finalPos);
    turnTowards(JoystickLookRot->transform().rotation(),
                rf::Time::deltaTime() * AimingRotationSpeed);
}

void VexTopDownCharController::JoystickLook() {
    if (!JoystickTarget || !JoystickLookRot) {
        return;
    }
    rf::Transform& target = JoystickTarget->transform();
    // The target takes the character's rotation so that the nudge along its own axis below points
    // straight ahead of the character.
    target.setRotation(transform().rotation());
    const float lx = rf::Input::getAxis(inputName(kLookX));
    const float ly = rf::Input::getAxis(inputName(kLookY));
    // The two factors multiply to 50: with the stick fully right and the rig at yaw 0, the target
    // lies 50 units along +x from the character.
    const rf::Vec3 offset = rf::Quat::euler(0, rigYaw(), 0) * (rf::Vec3{lx, 0, ly} * 10);
    target.setPosition(transform().position() + offset * 5);
    // With the stick near its centre the target would sit on the character and give no direction
    // to look in, so it is moved 2 units ahead and the facing holds.
    if (std::abs(lx) <= 0.2f && std::abs(ly) <= 0.2f) {
        target.translate({0, 0, 2}, rf::Space::Self);
    }
    JoystickLookRot->transform().lookAt(target.position());
    if (AimTargetVisual) {
        AimTargetVisual->transform().setPosition(target.position());
        AimTargetVisual->transform().lookAt(transform().position());
    }
    turnTowards(JoystickLookRot->transform().rotation(),
                rf::Time::deltaTime() * AimingRotationSpeed);
}

void VexTopDownCharController::hideLaserAndCancelReload() {
    if (Inventory) {
        Inventory->hideLaserSight();
        Inventory->cancelReload();
    }
}

void VexTopDownCharController::spawnRollVfx() {
    if (RollVFX) {
        rf::instantiate(*RollVFX, transform().position(), rf::Quat::identity());
    }
}

// Ends rolls and jumps alike, as both set Rolling, and lifts the block set by CantRotate. After a
// game over it does not bring back turning, because onFrame returns earlier on m_CanMove.
void VexTopDownCharController::EndRoll() {
    Rolling = false;
    Jumping = false;
    b_CanRotate = true;
}

void VexTopDownCharController::CanJump(int Value) {
    if (Value == 1) {
        b_canJump = true;
    }
}

void VexTopDownCharController::CantRotate() {
    b_CanRotate = false;
}

void VexTopDownCharController::StopMoving(std::string_view Case) {
    // Other cases are ignored. Marking the inventory dead also makes LocalPlayers drop this
    // character from the shared camera's list.
    if (Case != "GameOver") {
        return;
    }
    m_CanMove = false;
    b_CanRotate = false;
    if (charAnimator) {
        charAnimator->setTrigger("GameOver");
    }
    if (Inventory) {
        Inventory->isDead = true;
    }
}

void VexTopDownCharController::onTriggerEnter(rf::Collider& other) {
    rf::SceneObject& zone = other.object();
    if (!zone.compareTag(combat::tags::kEnvZone) || !CamScript) {
        return;
    }
    // The zone type is looked up by its registered name, so this code needs no header for it; if
    // the type is not registered, the camera height stays as it is.
    const rf::TypeInfo* zoneType = rf::TypeRegistry::global().find("VexEnvironmentZone");
    if (!zoneType) {
        return;
    }
    for (size_t i = 0; i < zone.componentCount(); ++i) {
        rf::Component* c = zone.componentAt(i);
        if (c && c->type().isA(*zoneType)) {
            if (const rf::FieldInfo* field = zoneType->findField("CameraHeight")) {
                nlohmann::json height;
                // The field is read through its JSON form, so its C++ type need not be known here.
                // A value that is not a number leaves the height unchanged.
                field->dump(*c, height);
                if (height.is_number()) {
                    CamScript->TargetHeight = height.get<float>();
                }
            }
            // The first matching component decides, even if it set no height.
            return;
        }
    }
}

}  // namespace toolkit
