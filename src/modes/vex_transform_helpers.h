// Small helpers that move or turn their object each frame:
//   VexLookToCamera  takes the main camera's rotation (a billboard label);
//   VexAutoRotate    turns by `Direction` x `Speed` degrees per second about its own axes;
//   VexCopyPosition  after all frame updates takes its target's position, and with
//                    `moveToFloor` the height `floorOffset` (a selection ring under a character);
//   VexDebugTime     sets the global time scale to `TimeSpeed` every frame.
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

namespace modes {

class VexLookToCamera : public rf::Component {
  public:
    void onFrame() override;
    static void describe(rf::TypeBuilder<VexLookToCamera>&) {}
};

class VexAutoRotate : public rf::Component {
  public:
    float Speed = 1;
    rf::Vec3 Direction = rf::Vec3::up();

    void onFrame() override;

    static void describe(rf::TypeBuilder<VexAutoRotate>& t) {
        t.field("Speed", &VexAutoRotate::Speed).field("Direction", &VexAutoRotate::Direction);
    }
};

class VexCopyPosition : public rf::Component {
  public:
    rf::ObjectRef targetObject;
    bool moveToFloor = true;
    float floorOffset = 0;

    void onLateFrame() override;

    static void describe(rf::TypeBuilder<VexCopyPosition>& t) {
        t.field("targetObject", &VexCopyPosition::targetObject);
        t.field("moveToFloor", &VexCopyPosition::moveToFloor);
        t.field("floorOffset", &VexCopyPosition::floorOffset);
    }
};

class VexDebugTime : public rf::Component {
  public:
    float TimeSpeed = 1;

    void onFrame() override;

    static void describe(rf::TypeBuilder<VexDebugTime>& t) {
        t.field("TimeSpeed", &VexDebugTime::TimeSpeed);
    }
};

}  // namespace modes
