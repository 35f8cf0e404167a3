/*
 * Turns a player's stay in the volume into an upward message, provided the tagged object also has
 * the controller that supplies its number.
 */
#include "modes/vex_end_level_zone.h"

#include "combat/combat_contract.h"
#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "toolkit/top_down_char_controller.h"

namespace modes {

void VexEndLevelZone::describe(rf::TypeBuilder<VexEndLevelZone>&) {}

void VexEndLevelZone::onTriggerStay(rf::Collider& other) {
    rf::SceneObject& player = other.object();
    if (!player.compareTag(combat::tags::kPlayer)) {
        return;
    }
    auto* controller = player.getComponent<toolkit::VexTopDownCharController>();
    if (!controller) {
        return;
    }
    rf::logInfo("entering End Zone");
    // No earlier send is remembered, so the receiver must tolerate repeats.
    sendMessageUpwards(combat::messages().playerReachedEndZone, controller->playerNmb);
}

}  // namespace modes
