// TweenSystem: moves scene objects by an offset over time with an easing curve, a start delay
// and optional looping. Targets are opaque ids; the owner reads and writes their transforms
// through TweenTargets. Moves add their progress to the target's position each update rather
// than overwriting it, so several moves and other motion compose.
//
// The drop rule: a move requested while an identical one (same target, same offset, space,
// curve, delay, duration and looping) is still waiting out its delay or running is dropped.
// A caller that asks for the same move every frame of a window therefore gets one move per
// window shorter than delay + duration, and a further one each time the previous has ended.
//
// Time is the scaled frame time: update(0) (time scale 0) moves nothing and no delay elapses.
#pragma once

#include <cstdint>

#include "platform/core/math.h"
#include "platform/core/slot_table.h"
#include "platform/tween/easing.h"

namespace rf {

// Opaque id of an object a tween moves; the owner of the TweenTargets decides what it means.
using TweenTargetId = uint64_t;

// How the tween system reads and moves its targets.
class TweenTargets {
  public:
    // The target's world position and rotation; false when it no longer exists, which ends its
    // tweens quietly (checked every update, delays included).
    virtual bool transform(TweenTargetId target, Vec3& position, Quat& rotation) = 0;
    virtual void setPosition(TweenTargetId target, Vec3 position) = 0;

  protected:
    ~TweenTargets() = default;
};

enum class TweenSpace : uint8_t {
    Local,  // the offset is along the target's own axes, as it is turned when the move starts
    World,
};

enum class TweenLoop : uint8_t {
    None,      // one pass, then the tween ends
    Restart,   // each pass starts again from where the first began
    PingPong,  // passes alternate there and back
};

// A move by an offset. Compared field by field for the drop rule.
struct MoveRequest {
    TweenTargetId target = 0;
    Vec3 offset;  // units
    TweenSpace space = TweenSpace::Local;
    Ease ease = Ease::Linear;
    float delay = 0;     // seconds before the first pass, >= 0, once only
    float duration = 1;  // seconds per pass, > 0
    TweenLoop loop = TweenLoop::None;
    int loops = 0;  // passes for Restart / PingPong; 0 = forever

    bool operator==(const MoveRequest&) const = default;
};

// Generation-checked reference to a tween; reads as inactive once the tween has ended.
struct TweenHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0: no tween (a dropped or rejected request)

    bool valid() const { return generation != 0; }
};

class TweenSystem {
  public:
    explicit TweenSystem(TweenTargets& targets) : targets_(targets) {}

    // Queues the move and returns its handle; returns an invalid handle when the drop rule
    // drops it, or (with a warning) when its delay or duration is out of range.
    TweenHandle moveBy(const MoveRequest& request);

    bool isActive(TweenHandle handle) const;
    // Stops a tween where it is; the target keeps the progress made so far.
    void cancel(TweenHandle handle);
    void cancelTarget(TweenTargetId target);
    int activeCount() const { return static_cast<int>(tweens_.size()); }

    // Advances every tween by dt seconds of scaled time. Allocates nothing.
    void update(float dt);

  private:
    struct Tween {
        MoveRequest request;
        bool started = false;  // the delay is over and worldOffset is fixed
        double elapsed = 0;    // seconds since the request, delay included
        Vec3 worldOffset;
        float applied = 0;  // eased progress already added to the target, 0..1
    };

    void finish(uint32_t slot) { tweens_.remove(tweens_.idAt(slot)); }
    // Eased progress at `seconds` into the passes; sets `done` after the last pass.
    static float progress(const MoveRequest& r, double seconds, bool& done);

    TweenTargets& targets_;
    SlotTable<Tween, TweenHandle> tweens_;
};

}  // namespace rf
