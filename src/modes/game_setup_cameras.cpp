// VexGameSetup: the shared top-down camera and the players it follows.
#include "enemies/top_down_camera.h"
#include "modes/vex_game_setup.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "toolkit/top_down_char_controller.h"
#include "toolkit/top_down_char_inventory.h"

namespace modes {

bool VexGameSetup::hasOwnRig(const toolkit::VexTopDownCharController* controller) {
    return controller && controller->CamScript;
}

// True when split screen is on and every occupied slot that has a character also has its own
// camera rig. One character without a rig turns split screen down for everybody, and no characters
// at all also gives false, so CreateCamera() falls back to the shared camera.
bool VexGameSetup::ownViews() const {
    if (!useSplitScreen) {
        return false;
    }
    bool any = false;
    for (int i = 0; i < kSlots; ++i) {
        if (!inGameSlot(i) || !actualPlayerPrefabs[i]) {
            continue;
        }
        if (!hasOwnRig(playersControllers[i].get())) {
            rf::logWarningOnce(
                "VexGameSetup: split screen needs a camera rig on every character; "
                "the shared camera stays");
            return false;
        }
        any = true;
    }
    return any;
}

// The camera script may sit deep inside the instantiated template, so this climbs to the ancestor
// directly below this object. Switching that one on or off takes the whole rig with it. Null while
// there is no shared camera.
rf::SceneObject* VexGameSetup::sharedCameraRig() const {
    rf::SceneObject* o = actualCameraScript ? &actualCameraScript->object() : nullptr;
    while (o && o->parent() && o->parent() != &object()) {
        o = o->parent();
    }
    return o;
}

// Can be called again when the view mode changes: an existing rig is switched off for split screen
// and back on afterwards, and the template is instantiated just when there is no rig yet.
void VexGameSetup::CreateCamera() {
    if (ownViews()) {
        if (rf::SceneObject* rig = sharedCameraRig()) {
            rig->setActive(false);
        }
        return;
    }
    if (rf::SceneObject* existing = sharedCameraRig()) {
        existing->setActive(true);  // back from split screen
    } else {
        if (!multiplayerCam) {
            rf::logWarning("VexGameSetup: no multiplayerCam template for the shared camera");
            return;
        }
        const rf::Quat turn = rf::Quat::euler(0, 45, 0);
        // Parented to this object, which is where the climb in sharedCameraRig() stops.
        rf::SceneObject& rig = rf::instantiate(*multiplayerCam, GetCameraCenter(), turn, &object());
        rig.setName("MutiplayerCamera");
        actualCameraScript = rig.getComponentInChildren<enemies::VexTopDownMutiplayerCam>(true);
        if (!actualCameraScript) {
            rf::logWarning(
                "VexGameSetup: the multiplayerCam template has no "
                "VexTopDownMutiplayerCam");
            return;
        }
    }
    // The list must be refreshed before it is handed to the camera on the next lines.
    SetPlayersForCamera();
    enemies::VexTopDownMutiplayerCam& cam = *actualCameraScript;
    cam.MultiplayerCam(playersForCamera, actualPlayerCount);
    cam.ResetWalls();
    cam.targetHeightVariation = targetHeightVariation;
    cam.targetHeightDistanceFactor = targetHeightDistanceFactor;
    cam.targetHeightCorrection = targetHeightCorrection;
    cam.useCameraColisions = useSingleScreenCameraLimits;
    shareCameraView();
}

void VexGameSetup::shareCameraView() {
    // While the shared camera plays, every character moves relative to its view (their own
    // rigs are off), as players expect of a stick pushed up.
    const rf::Camera* camera = actualCameraScript ? actualCameraScript->rigCamera() : nullptr;
    if (!camera) {
        return;
    }
    for (const rf::Ref<toolkit::VexTopDownCharController>& controller : playersControllers) {
        if (controller) {
            controller->m_Cam = camera->object().ref();
        }
    }
}

// Mean position of the characters in play: two players at (0, 0, 0) and (4, 0, 2) give (2, 0, 1).
// With a player count of zero the sum is returned undivided, which avoids a division by zero.
rf::Vec3 VexGameSetup::GetCameraCenter() const {
    rf::Vec3 sum;
    for (int i = 0; i < kSlots; ++i) {
        const rf::SceneObject* character = static_cast<size_t>(i) < actualPlayerPrefabs.size()
                                               ? actualPlayerPrefabs[i].get()
                                               : nullptr;
        if (inGameSlot(i) && character) {
            sum += character->transform().position();
        }
    }
    return actualPlayerCount > 0 ? sum / static_cast<float>(actualPlayerCount) : sum;
}

// Collects the characters in play whose inventory does not report them dead. The result is packed,
// so an index in it is not a slot: with slots 0 and 2 alive, slot 2 is entry 1.
void VexGameSetup::SetPlayersForCamera() {
    std::vector<rf::ObjectRef> living;
    for (int i = 0; i < kSlots; ++i) {
        const toolkit::VexTopDownCharInventory* inventory =
            static_cast<size_t>(i) < playersInventorys.size() ? playersInventorys[i].get()
                                                              : nullptr;
        if (inGameSlot(i) && inventory && !inventory->isDead && actualPlayerPrefabs[i]) {
            living.push_back(actualPlayerPrefabs[i]);
        }
    }
    // With nobody alive the camera keeps looking where it did.
    if (!living.empty()) {
        playersForCamera = std::move(living);
    }
}

}  // namespace modes
