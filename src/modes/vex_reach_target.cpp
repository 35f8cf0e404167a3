/*
 * Turns trigger entries and exits into an objective report. The two trigger handlers keep
 * playerCount, and comparing it with totalPlayers sets countTimer, which onFrame reads to decide
 * whether the hold time runs. A reach zone reports straight from the trigger and never uses the
 * timer.
 */
#include "modes/vex_reach_target.h"

#include "combat/combat_contract.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"

namespace modes {

void VexReachTarget::describe(rf::TypeBuilder<VexReachTarget>& t) {
    using R = VexReachTarget;
    t.field("isResistZone", &R::isResistZone).field("actualTimer", &R::actualTimer);
    t.field("countTimer", &R::countTimer).field("playerCount", &R::playerCount);
    t.field("totalPlayers", &R::totalPlayers).field("timeReached", &R::timeReached);
    t.field("textInfo", &R::textInfo).field("textInfoContent", &R::textInfoContent);
}

void VexReachTarget::onCreate() {
    if (rf::SceneObject* text = textInfo.get()) {
        text->setActive(false);
    }
}

void VexReachTarget::SetTotalPlayers(int32_t count) {
    totalPlayers = count;
    // Worked out again at once: raising the total from 1 to 2 with one player inside stops the
    // countdown until the second enters.
    countTimer = playerCount >= totalPlayers;
}

void VexReachTarget::onTriggerEnter(rf::Collider& other) {
    if (!other.object().compareTag(combat::tags::kPlayer)) {
        return;
    }
    if (!isResistZone) {
        sendMessageUpwards(combat::messages().objComplete, true);
    }
    playerCount += 1;
    if (playerCount >= totalPlayers) {
        countTimer = true;
    }
}

void VexReachTarget::onTriggerExit(rf::Collider& other) {
    if (!other.object().compareTag(combat::tags::kPlayer)) {
        return;
    }
    playerCount -= 1;
    if (playerCount < totalPlayers) {
        countTimer = false;
    }
}

void VexReachTarget::onFrame() {
    // timeReached latches, so a held zone reports once.
    if (!isResistZone || timeReached) {
        return;
    }
    if (actualTimer > 0) {
        if (countTimer) {
            // Stepping out pauses the countdown; the time already held is kept.
            actualTimer -= rf::Time::deltaTime();
        }
    } else if (countTimer) {
        timeReached = true;
        sendMessageUpwards(combat::messages().objComplete, true);
    }
}

}  // namespace modes
