// VexTurret: a gun on a swivel. "Player" and/or "Enemy" characters entering its trigger sphere
// (radius awarnessDistance) become candidates; each frame it aims its weapon slot at the nearest
// one it can see inside its firing cone (rotationLimit x 0.54 degrees either side of the
// turret's forward), fires the cloned weapon every shootTimer seconds and kicks it back along
// shootingMovement. Only the slot's yaw is kept. A candidate found dead is dropped and ends the
// scan for that frame; one outside the cone, or hidden, sets the turret back to Idle, so the
// result of a scan depends on the candidates' order.
//
// The range mesh is scaled to the range and shows the cone's half angle as "_Angle" and what the
// turret attacks as "_BaseColor".
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/animation_curve.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/type_registry.h"
#include "platform/render/mesh_renderer.h"

namespace toolkit {
class VexWeapon;
}

namespace enemies {

class VexTurret : public rf::Component {
  public:
    enum class turretState : int32_t { Idle, ChasingTarget, Shooting, Dead };

    bool isActive = true;
    turretState actualState = turretState::Idle;
    float awarnessDistance = 10;
    float rotationSpeed = 1;
    float rotationLimit = 60;
    float timeLimit = 0;  // seconds of life; 0: unlimited
    float actualTimeLimit = 0;
    rf::Quat initialRot;
    bool attackPlayers = false;
    bool attackEnemies = true;
    rf::ObjectRef weaponSlot;
    rf::ObjectRef weapon;  // template
    rf::ObjectRef Target;
    rf::Ref<toolkit::VexWeapon> weaponComp;
    rf::ObjectRef weaponGO;
    bool overrideWeaponStats = true;
    int bulletDamage = 1;
    float bulletSpeed = 1;
    float bulletAccel = 0;
    float fireRate = 0.5f;
    int clipSize = 10;
    float reloadTime = 1;
    bool useAnimation = true;
    bool animate = false;
    rf::AnimationCurve shootingMovement;
    float movementFactor = 1;
    float animationSpeed = 1;
    float animationTimer = 0;
    float shootTimer = 1;
    float actualTimer = 0;
    bool showArea = true;
    rf::Ref<rf::MeshRenderer> areaMesh;
    bool applyColors = true;
    rf::Color attackEverythingColor = rf::Color::white();
    rf::Color attackEnemiesColor = rf::Color::white();
    rf::Color attackPlayerColor = rf::Color::white();
    std::vector<rf::ObjectRef> playerGO;  // candidates
    bool targetsInRange = false;
    rf::Vec3 actualTargetPos;
    bool enemyDead = false;
    bool DebugOn = false;

    void OverrideWeaponParameters();
    void SetAreaVisuals(bool active);
    void ChangeState();

    void onStart() override;
    void onFrame() override;
    void onLateFrame() override;
    void onTriggerEnter(rf::Collider& other) override;
    void onTriggerExit(rf::Collider& other) override;

    static void describe(rf::TypeBuilder<VexTurret>& t);

  private:
    bool attacks(const rf::SceneObject& o) const;
    bool scanTargets();
    void chase();
};

}  // namespace enemies

namespace rf {
template <>
struct EnumNames<enemies::VexTurret::turretState> {
    static constexpr const char* names[] = {"Idle", "ChasingTarget", "Shooting", "Dead"};
};
}  // namespace rf
