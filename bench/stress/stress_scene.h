// The stress scene built from the engine's components as game code would build it: a floor and
// 20 obstacles with a navigation surface, N enemies (kinematic capsules that look, re-path, avoid
// and slide), and 200 bouncing spheres, run frame by frame with each frame split into its parts.
#pragma once

#include <cstdint>

namespace stress {

struct SceneOptions {
    int enemies = 100;
    int hitBoxesPerEnemy = 0;  // extra box colliders under each enemy's body
    // Job-system threads besides the main one. None by default: on a machine shared with other
    // busy processes a worker that loses its core stalls every batch it holds a range of.
    int workers = 0;
};

struct FrameFigures {
    double meanMs = 0, p95Ms = 0;                 // whole frame
    double logicMs = 0, stepMs = 0, otherMs = 0;  // means of its parts
    double chasing = 0;                           // share of enemy-frames spent chasing the target
    double forwardHits = 0;    // share of enemy-frames whose forward ray hit something
    int asleep = 0;            // spheres asleep after the last frame
    int64_t framesInside = 0;  // enemy-frames ending with the capsule inside an obstacle
};

inline constexpr int kWarmupFrames = 60;
inline constexpr int kMeasuredFrames = 600;

FrameFigures runStressScene(const SceneOptions& options);

}  // namespace stress
