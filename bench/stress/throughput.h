// Ray and path throughput of the engine layer beside raw Bullet and raw Detour on the same data,
// measured in the same run.
#pragma once

namespace stress {

struct Throughput {
    double oursPerSecond = 0;
    double rawPerSecond = 0;
    double hitShare = 0;     // rays: share that hit; paths: unused
    double meanPoints = 0;   // paths: corners per path
    double meanLengthM = 0;  // paths: metres per path
};

Throughput measureRays();
Throughput measurePaths();

}  // namespace stress
