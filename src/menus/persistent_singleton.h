// The rule of the persistent single-instance components (character library, coin manager,
// sound manager): the first one becomes the instance and its object survives scene loads; one
// that arrives later, while an instance lives, removes its own object at once.
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace menus {

// Call from the component's onCreate. False when `self` was a duplicate: its object is gone
// and the caller must do nothing else.
template <typename T>
bool claimInstance(T& self, rf::Ref<T>& instance) {
    if (instance && instance.get() != &self) {
        self.object().scene().destroyImmediate(self.object());
        return false;
    }
    instance = &self;
    self.object().scene().keepOnLoad(self.object());
    return true;
}

}  // namespace menus
