// The stress scene's frame cost, and ray and path throughput against raw Bullet and Detour.
//
//     stress_bench [--hitboxes K] [--workers W] N...
//
// Prints one "stress N=..." line per N, then "rays per_s=..." and "paths per_s=..." on standard
// output; the raw libraries' figures and the scene's check values go to standard error.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "stress_scene.h"
#include "throughput.h"

namespace {

// The result becomes the exit status of main, so a bad command line ends with 2.
int usage() {
    std::fprintf(stderr, "usage: stress_bench [--hitboxes K] [--workers W] N...\n");
    return 2;
}

// Accepts a whole decimal string from 0 to 100000 and leaves out untouched on failure. An empty
// string, "12x" and "-1" are refused, and a number too big for long is clamped by strtol and then
// fails the upper limit.
bool parseCount(const char* text, int& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < 0 || v > 100000) {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    stress::SceneOptions options;
    std::vector<int> counts;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        int value = 0;
        // The i + 1 test must come before argv[i + 1] is parsed. An option with a missing or bad
        // value falls through to the plain count branch, where its own name fails to parse and
        // usage is printed.
        if (arg == "--hitboxes" && i + 1 < argc && parseCount(argv[i + 1], value)) {
            options.hitBoxesPerEnemy = value;
            ++i;
        } else if (arg == "--workers" && i + 1 < argc && parseCount(argv[i + 1], value)) {
            options.workers = value;
            ++i;
        } else if (parseCount(argv[i], value)) {
            counts.push_back(value);
        } else {
            return usage();
        }
    }
    if (counts.empty()) {
        return usage();
    }
    // Runs start only after the whole command line is read, so an option applies to each N even
    // when it comes after it.
    for (int n : counts) {
        options.enemies = n;
        const stress::FrameFigures f = stress::runStressScene(options);
        std::printf(
            "stress N=%d mean_ms=%.2f p95_ms=%.2f logic_ms=%.2f step_ms=%.2f other_ms=%.2f "
            "chasing=%.2f forward_hits=%.4f asleep=%d\n",
            n, f.meanMs, f.p95Ms, f.logicMs, f.stepMs, f.otherMs, f.chasing, f.forwardHits,
            f.asleep);
        // Flushing lets a reader of a pipe or log file see this result before the next long run
        // begins.
        std::fflush(stdout);
        std::fprintf(
            stderr, "info N=%d hitboxes=%d workers=%d enemy_frames_inside_obstacles=%lld\n", n,
            options.hitBoxesPerEnemy, options.workers, static_cast<long long>(f.framesInside));
    }
    const stress::Throughput rays = stress::measureRays();
    std::printf("rays per_s=%.0f\n", rays.oursPerSecond);
    std::fflush(stdout);
    // The ratio is the engine's rate over the raw library's, so 0.8 means 80 percent of the raw
    // speed.
    std::fprintf(stderr, "info rays raw_bullet_per_s=%.0f ratio=%.3f hit_fraction=%.3f\n",
                 rays.rawPerSecond, rays.oursPerSecond / rays.rawPerSecond, rays.hitShare);
    const stress::Throughput paths = stress::measurePaths();
    std::printf("paths per_s=%.0f\n", paths.oursPerSecond);
    std::fflush(stdout);
    std::fprintf(
        stderr, "info paths raw_detour_per_s=%.0f ratio=%.3f mean_points=%.2f mean_length_m=%.2f\n",
        paths.rawPerSecond, paths.oursPerSecond / paths.rawPerSecond, paths.meanPoints,
        paths.meanLengthM);
    return 0;
}
