// VexPlayerFollowCamera: beside a top-down camera rig placed in a level, it points the rig at
// player playerNmb's character once the game setup has spawned it (and again after a respawn),
// starting right above it, and hands the character the rig as its own (CamScript, m_Cam), so
// environment zones set its height and the controls follow the view. A single-player level uses
// it: there the game setup makes no shared camera, and the character templates carry no rig.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace enemies {
class VexTopDownCamera;
}

namespace modes {

class VexPlayerFollowCamera : public rf::Component {
  public:
    int playerNmb = 1;                       // 1-4
    rf::Ref<enemies::VexTopDownCamera> rig;  // the rig on this object when not set

    void onCreate() override;
    void onFrame() override;

    static void describe(rf::TypeBuilder<VexPlayerFollowCamera>& t);
};

}  // namespace modes
