/*
 * Looks up the fighter component on a struck object and the camera shake in the live scene. Both
 * searches return the first match, or nullptr when there is none, so callers must test the result.
 */
#include "toolkit/fighter.h"

#include <vector>

#include "platform/core/engine.h"
#include "platform/core/scene_object.h"

namespace toolkit {

VexFighter* fighterOf(const rf::SceneObject& object, VexFighter::Kind kind) {
    for (size_t i = 0; i < object.componentCount(); ++i) {
        auto* fighter = dynamic_cast<VexFighter*>(object.componentAt(i));
        if (fighter && fighter->fighterKind() == kind) {
            return fighter;
        }
    }
    return nullptr;
}

VexShakeCamera* findPlayerCamera(bool orSplitScreen) {
    if (!rf::Engine::exists()) {
        return nullptr;
    }
    for (const char* name : {"PlayerCamera", "MutiplayerCamera"}) {
        // The first letter tells the split-screen name from the other, so names added here must
        // respect that test.
        if (!orSplitScreen && name[0] == 'M') {
            break;
        }
        if (rf::SceneObject* camera = rf::liveScene().find(name)) {
            if (auto* shake = camera->getComponent<VexShakeCamera>()) {
                return shake;
            }
        }
    }
    return nullptr;
}

}  // namespace toolkit
