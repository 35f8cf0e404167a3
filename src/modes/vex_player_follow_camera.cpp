/*
 * While the rig has no target, searches the scene each frame for the player object with the wanted
 * number and links rig and character to each other. Once a target is set, onFrame returns before
 * the search.
 */
#include "modes/vex_player_follow_camera.h"

#include <vector>

#include "combat/combat_contract.h"
#include "enemies/top_down_camera.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "toolkit/top_down_char_controller.h"

namespace modes {

void VexPlayerFollowCamera::describe(rf::TypeBuilder<VexPlayerFollowCamera>& t) {
    t.field("playerNmb", &VexPlayerFollowCamera::playerNmb);
    t.field("rig", &VexPlayerFollowCamera::rig);
}

void VexPlayerFollowCamera::onCreate() {
    if (!rig) {
        rig = getComponent<enemies::VexTopDownCamera>();
    }
}

void VexPlayerFollowCamera::onFrame() {
    enemies::VexTopDownCamera* camera = rig.get();
    if (!camera || camera->TargetToFollow) {
        return;
    }
    std::vector<rf::SceneObject*> players;
    object().scene().findWithTag(combat::tags::kPlayer, players);
    for (rf::SceneObject* player : players) {
        auto* controller = player->getComponent<toolkit::VexTopDownCharController>();
        if (!controller || controller->playerNmb != playerNmb) {
            continue;
        }
        camera->TargetToFollow = player->ref();
        // Placed directly, so the rig does not have to travel from its place in the level.
        camera->transform().setPosition(player->transform().position());
        controller->CamScript = camera;
        // A rig without a camera still follows; the character's m_Cam is then left as it was.
        if (rf::Camera* view = camera->rigCamera()) {
            controller->m_Cam = view->object().ref();
        }
        return;
    }
}

}  // namespace modes
