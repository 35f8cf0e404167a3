// TargetEnemy: a shootable target that dies when a bullet marks it. A bullet (BulletScript) sets
// `isHit`; in the next per-frame step the target picks one of its four death animations at
// random, sets the animator bool "Death1" .. "Death4" of that number and removes itself 2 s
// later. Several hits before the next frame count as one; a further hit during the 2 s starts
// another death bool and another 2 s wait, and the first wait to end removes the target.
//
// The animator (on the same object) needs the four bool parameters; the shipped controller
// "shooting_target" has them. The target must be tagged "Target" for bullets to mark it.
#pragma once

#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/type_registry.h"

class TargetEnemy : public rf::Component {
  public:
    // Seconds from the death animation's start to the target's removal.
    static constexpr float kVanishDelay = 2.0f;

    bool isHit = false;          // set by a bullet; handled and cleared in the next frame
    rf::Ref<rf::Animator> Anim;  // the target's animator, taken from its object at start
    int randomDeath = 0;         // the death animation last chosen, 1..4 (0 before any hit)

    void onStart() override;
    void onFrame() override;

    static void describe(rf::TypeBuilder<TargetEnemy>& t) {
        t.field("isHit", &TargetEnemy::isHit).field("Anim", &TargetEnemy::Anim);
        t.field("randomDeath", &TargetEnemy::randomDeath);
    }

  private:
    rf::Task vanish();
};
