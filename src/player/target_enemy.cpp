/*
 * Turns a hit flag into a death animation and a timed removal, consuming the flag in the frame
 * step.
 */
#include "player/target_enemy.h"

#include "platform/core/engine.h"
#include "platform/core/random.h"

namespace {
constexpr const char* kDeathBools[] = {"Death1", "Death2", "Death3", "Death4"};
}

void TargetEnemy::onStart() {
    Anim = getComponent<rf::Animator>();
}

void TargetEnemy::onFrame() {
    if (!isHit) {
        return;
    }
    isHit = false;
    // The upper bound is excluded, so the draw is 1 to 4; a 4 reads index 3, "Death4".
    randomDeath = rf::random::range(1, 5);
    startCoroutine(vanish());
    Anim->setBool(kDeathBools[randomDeath - 1], true);
}

rf::Task TargetEnemy::vanish() {
    co_await rf::waitSeconds(kVanishDelay);
    rf::destroy(object());
}
