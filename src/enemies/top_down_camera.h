// VexTopDownCamera: the camera rig of the toolkit's top-down scenes. After all per-frame work it
// follows its target smoothly, eases the height of its CameraOffset child (which carries the
// camera) and plays two kinds of shake: a short one when a weapon fires (Shake) and a longer one
// for explosions (ExplosionShake), which takes precedence while it runs. Each shake's random
// offset fades linearly over its duration. The B key toggles the "Blood" layer of the camera.
//
// VexTopDownMutiplayerCam extends it for up to four local players: it follows their corrected
// midpoint, raises itself as they spread, and each physics step moves four invisible walls to
// where the view's edges meet the floor, so that nobody walks off screen.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"
#include "platform/render/camera.h"
#include "toolkit/fighter.h"

namespace enemies {

class VexTopDownCamera : public toolkit::VexShakeCamera {
  public:
    float FollowSpeed = 1;  // follow blend factor per second
    rf::ObjectRef TargetToFollow;
    float TargetHeight = 0;
    float targetHeightOffset = -1;
    float ActualHeight = 0;  // current offset along CameraOffset's local z
    float HeightSpeed = 1;   // height blend factor per second
    rf::ObjectRef CameraOffset;
    bool isShaking = false;
    float shakeFactor = 3;
    float shakeTimer = 0.2f;
    float shakeSmoothness = 5;
    float actualShakeTimer = 0.2f;
    bool isExpShaking = false;
    float shakeExpFactor = 5;
    float shakeExpTimer = 1;
    float shakeExpSmoothness = 3;
    float actualExpShakeTimer = 1;
    float movShaking = 1;
    rf::Vec3 randomShakePos;
    bool showBlood = true;

    void Shake(float factor, float duration) override;
    void ExplosionShake(float factor, float duration) override;
    void EnableBlood();
    rf::Vec3 CalculateRandomShake(float shakeFac, bool isExplosion);

    // The camera under the rig, or null.
    rf::Camera* rigCamera() const;

    void onCreate() override;
    void onFrame() override;
    void onLateFrame() override;

    static void describe(rf::TypeBuilder<VexTopDownCamera>& t);

  protected:
    void followAndShake();

  private:
    // A rig carried by the character it follows (a child of it) keeps its own world placement:
    // its rotation in the data is its world heading, and it only eases after the character, so
    // the character's steps and turns do not jerk or spin the view.
    bool carriedByTarget() const;
    void holdWorldPlacement();
    void follow(float dt);
    bool holding_ = false;
    rf::Vec3 heldPosition_;
    rf::Quat heldRotation_;
};

class VexTopDownMutiplayerCam : public VexTopDownCamera {
  public:
    rf::Ref<rf::Camera> Mcamera;
    bool multiplayerCam = false;
    rf::ObjectRef multiplayerCamTarget;  // the followed midpoint "MultiPlayerCamTarget"
    std::vector<rf::ObjectRef> playersGO;
    rf::Vec2 targetHeightVariation{10, 40};  // spread band within which the height follows
    float targetHeightDistanceFactor = 1;
    float targetHeightCorrection = -3;
    float targetHeightLimit = 5;
    std::vector<rf::ObjectRef> walls;  // left, right, bottom, top
    std::vector<rf::Vec3> cameraBounds = std::vector<rf::Vec3>(4);
    rf::Vec4 camaraLimitBounds;  // view-edge insets (left, right, bottom, top), viewport shares
    float activateTimer = 0;
    bool wallActivated = false;
    bool useCameraColisions = false;
    float lastHeight = 0;

    void MultiplayerCam(std::vector<rf::ObjectRef> playerForCamera, int actualPlayerCount);
    void SetMultiplayerCamHeight();
    float MostDistantPlayer() const;
    virtual void ActivateWalls(bool active);
    void ResetWalls();

    void onCreate() override;
    void onPhysicsStep() override;

    static void describe(rf::TypeBuilder<VexTopDownMutiplayerCam>& t);

  private:
    void placeWalls();
};

}  // namespace enemies
