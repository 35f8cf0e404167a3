/*
 * Once a frame this compares the first pad's presence with the last known state, wakes waiting
 * characters whose slot has a pad, then hands the living ones to the shared camera. The camera
 * step comes last, so a character woken in this frame can already be followed. The remembered pad
 * state and camera list limit updates to real changes.
 */
#include "toolkit/local_players.h"

#include "enemies/top_down_camera.h"
#include "platform/input/input_system.h"
#include "toolkit/top_down_char_controller.h"
#include "toolkit/top_down_char_inventory.h"

namespace toolkit {

namespace {

bool padInSlot(int slot) {
    const rf::InputSystem* input = rf::inputSystem();
    return input && input->state().gamepadConnected(slot);
}

}  // namespace

void LocalPlayers::onFrame() {
    // Player 1 aims with the right stick while the first pad is in, else with the pointer.
    const bool firstPad = padInSlot(0);
    // Acts only when the pad comes or goes, so a manual K toggle lasts until then.
    if (firstPad != firstPadIn_ && !characters.empty() && characters[0]) {
        if (auto* controller = characters[0]->getComponent<VexTopDownCharController>()) {
            controller->JoystickEnabled = firstPad;
            controller->ActivateJoystick(firstPad);
        }
    }
    firstPadIn_ = firstPad;
    for (size_t i = 1; i < characters.size(); ++i) {
        rf::SceneObject* c = characters[i].get();
        // The list index is also the pad slot: characters[2] waits for slot 2.
        if (c && !c->activeSelf() && padInSlot(static_cast<int>(i))) {
            c->setActive(true);
        }
    }
    followPlayers();
}

void LocalPlayers::followPlayers() {
    std::vector<rf::ObjectRef> living;
    for (const rf::ObjectRef& c : characters) {
        if (!c || !c->activeInHierarchy()) {
            continue;
        }
        const auto* inventory = c->getComponent<VexTopDownCharInventory>();
        if (inventory && !inventory->isDead) {
            living.push_back(c);
        }
    }
    playing = static_cast<int>(living.size());
    // Without a camera followed_ stays unchanged, so the list is still sent once one is set.
    if (living == followed_ || !sharedCamera) {
        return;
    }
    followed_ = living;
    sharedCamera->MultiplayerCam(living, playing);
}

void LocalPlayers::describe(rf::TypeBuilder<LocalPlayers>& t) {
    t.field("characters", &LocalPlayers::characters)
        .field("sharedCamera", &LocalPlayers::sharedCamera);
    t.field("playing", &LocalPlayers::playing);
}

}  // namespace toolkit
