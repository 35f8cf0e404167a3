// VexCharacterIK: holds a weapon with the left hand and turns the head, in the animator's IK
// pass. Its owner sets the goals: `leftHandTarget` (the weapon's "ArmIK" point), `lookObj`, and
// `ikActive`, which the enemy switches off while it is hit or dying.
#pragma once

#include "platform/animation/animator.h"
#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace enemies {

class VexCharacterIK : public rf::Component {
  public:
    rf::Ref<rf::Animator> animator;  // found on the object at creation
    bool ikActive = true;
    rf::ObjectRef leftHandTarget;
    rf::ObjectRef lookObj;

    void onStart() override;
    void onAnimatorIk(int layer) override;

    static void describe(rf::TypeBuilder<VexCharacterIK>& t) {
        t.field("animator", &VexCharacterIK::animator).field("ikActive", &VexCharacterIK::ikActive);
        t.field("leftHandTarget", &VexCharacterIK::leftHandTarget);
        t.field("lookObj", &VexCharacterIK::lookObj);
    }
};

}  // namespace enemies
