// The geometry a tower and the helicopter agree on: the direct children of a tower template are
// its floors, 2.5 apart, on the world's vertical axis; the helicopter starts above them and sinks
// by one floor's spacing per turn, so each turn brings the next floor into view.
#pragma once

namespace mission {

// Vertical distance between two floors of a tower and the helicopter's step per turn, units.
inline constexpr float kFloorSpacing = 2.5f;

// World height at which the helicopter starts over a tower of floorCount direct children:
// (n - 2) x 2.5 + 1.5, so 1.5 for two floors, 4.0 for three, 11.5 for six.
constexpr float helicopterStartHeight(int floorCount) {
    return static_cast<float>(floorCount - 2) * kFloorSpacing + 1.5f;
}

}  // namespace mission
