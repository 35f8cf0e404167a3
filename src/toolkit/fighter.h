// What toolkit weapons, bullets and beams read of the objects they strike, and what they call on
// the top-down camera. Fighters (enemy AI, the top-down character's inventory, destroyable
// actors) and the cameras derive from these small bases, so the weapon needs none of their
// headers:
//   class VexEnemyAI : public toolkit::VexFighter { ... fighterKind() -> Kind::EnemyAI ... };
//   class VexTopDownCamera : public toolkit::VexShakeCamera { ... };
// Neither base is registered as a type of its own; a subclass's describe() does not name them.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/handle.h"

namespace rf {
class SceneObject;
}

namespace toolkit {

// A fighter or a destroyable: something with a team number that hits are filtered by.
class VexFighter : public rf::Component {
  public:
    enum class Kind : uint8_t {
        EnemyAI,      // VexEnemyAI: "Enemy" and "AIPlayer" objects
        Character,    // VexTopDownCharInventory: "Player" objects
        Destroyable,  // VexDestroyableActor: "Destroyable" objects
    };
    virtual Kind fighterKind() const = 0;
    // The fighter's `team`.
    virtual int32_t fighterTeam() const = 0;
    // Enemy AI in its Dead state, a character that has died; a destroyable never reads dead.
    virtual bool fighterDead() const { return false; }
    // The blood effect shown at a hit (the enemy's `damageVFX`, the character's `DamageFX`);
    // empty for none.
    virtual rf::ObjectRef fighterDamageEffect() const { return {}; }
};

// The first fighter of that kind on the object, or nullptr.
VexFighter* fighterOf(const rf::SceneObject& object, VexFighter::Kind kind);

// The top-down camera's shake, as weapons and explosions call it.
class VexShakeCamera : public rf::Component {
  public:
    // A shot: strength `factor` for `duration` seconds.
    virtual void Shake(float factor, float duration) = 0;
    // An explosion nearby.
    virtual void ExplosionShake(float factor, float duration) = 0;
};

// The shake of the object named "PlayerCamera", else (when `orSplitScreen`) of
// "MutiplayerCamera"; nullptr for none.
VexShakeCamera* findPlayerCamera(bool orSplitScreen = true);

}  // namespace toolkit
