// VexDecalCreator: at creation drops a clone of DecalMesh onto the surface that a ray from the
// object along Direction meets (all layers but the ignore-ray one), lifted by Offset, turned by
// a random yaw within ±RandomRotation, grown by up to RandomScale, and parented under the struck
// object so it moves with it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace enemies {

class VexDecalCreator : public rf::Component {
  public:
    rf::ObjectRef DecalMesh;
    rf::Vec3 Direction{0, -1, 0};
    rf::Vec3 Offset{0, 0.05f, 0};
    float RandomRotation = 180;  // degrees
    float RandomScale = 1;

    void onStart() override;

    static void describe(rf::TypeBuilder<VexDecalCreator>& t) {
        t.field("DecalMesh", &VexDecalCreator::DecalMesh);
        t.field("Direction", &VexDecalCreator::Direction);
        t.field("Offset", &VexDecalCreator::Offset);
        t.field("RandomRotation", &VexDecalCreator::RandomRotation);
        t.field("RandomScale", &VexDecalCreator::RandomScale);
    }
};

}  // namespace enemies
