// Helicopter: turns its scene object about its own vertical axis and sinks it by one floor's
// spacing once per turn (the player rig rides on it as a child, at the orbit radius).
//
// Each frame, from the first on: turn by speed x frame time degrees, read the object's yaw (0 to
// 360) and, while it lies in 20..30 degrees, ask for a step down. A window of 10 degrees is crossed
// once per turn in either direction. A step is a move of -2.5 along the object's own up axis,
// eased in and out exponentially over 1 s after a 0.1 s delay, through the tween facility, which
// drops a request identical to a move still waiting or running on the object: so the requests
// of one pass through the window give one step when the pass lasts under 1.1 s, and one more per
// further 1.1 s (speed 36: a 10 s turn, one step; speed 5: a 2 s pass, two steps). Nothing limits
// the descent. Without installed tweens the helicopter turns but does not sink (logged once).
#pragma once

#include "platform/core/component.h"
#include "platform/core/type_registry.h"

class Helicopter : public rf::Component {
  public:
    // Turning rate about the object's own vertical axis, degrees per second, any sign; 0 stops
    // the orbit (and the descent, unless the yaw rests inside the window).
    float speed = 0;
    // Set just before a step is requested and cleared once the request is made.
    bool stepped = false;

    // Asks for one step down (see above); by-name operation "StepDown".
    void StepDown();

    void onCreate() override;
    void onFrame() override;

    static void describe(rf::TypeBuilder<Helicopter>& t) {
        t.field("speed", &Helicopter::speed).field("stepped", &Helicopter::stepped);
        t.op("StepDown", &Helicopter::StepDown);
    }
};
