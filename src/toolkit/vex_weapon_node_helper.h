// VexWeaponNodeHelper: marks a weapon mount point. The scene editor draws `WeaponReference` there
// in yellow, scaled by `meshScale`; the game itself does nothing with it.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace toolkit {

class VexWeaponNodeHelper : public rf::Component {
  public:
    std::string WeaponReference;  // mesh name
    float meshScale = 1.0f;

    static void describe(rf::TypeBuilder<VexWeaponNodeHelper>& t) {
        t.field("WeaponReference", &VexWeaponNodeHelper::WeaponReference);
        t.field("meshScale", &VexWeaponNodeHelper::meshScale);
    }
};

}  // namespace toolkit
