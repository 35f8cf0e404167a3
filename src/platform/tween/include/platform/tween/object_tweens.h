// ObjectTweens: the tween system with scene objects as its targets. A target is held by its
// generation-checked id, so a move whose object is destroyed ends quietly at the next update.
// Moves go on while their object is inactive. The AnimationSystem owns one and advances it in
// the animation pass; game code reaches it through the Tween functions (tween.h).
#pragma once

#include "platform/core/math.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_system.h"

namespace rf {

class SceneObject;

// The options of a move, as the Tween functions take them.
struct TweenMove {
    float duration = 1;  // seconds per pass, > 0
    float delay = 0;     // seconds before the first pass, >= 0
    Ease ease = Ease::OutExpo;
    Space space = Space::World;  // Self: along the object's own axes as it is turned at the start
    TweenLoop loop = TweenLoop::None;
    int loops = 0;  // passes for Restart / PingPong, >= 0; 0 = forever
};

class ObjectTweens {
  public:
    ObjectTweens() = default;
    ObjectTweens(const ObjectTweens&) = delete;
    ObjectTweens& operator=(const ObjectTweens&) = delete;

    // Queues a move of the object by `offset` (units). False when the drop rule drops it (an
    // identical move waits out its delay or runs on the same object) or when the options are out
    // of range (logged).
    bool moveBy(SceneObject& target, Vec3 offset, const TweenMove& move);
    // Stops the object's moves where they are.
    void cancel(SceneObject& target);
    int activeCount() const { return system_.activeCount(); }

    // Advances every move by dt seconds of scaled time; 0 moves nothing. Allocates nothing.
    void update(float dt) { system_.update(dt); }

  private:
    class SceneTargets final : public TweenTargets {
      public:
        bool transform(TweenTargetId target, Vec3& position, Quat& rotation) override;
        void setPosition(TweenTargetId target, Vec3 position) override;
    };

    SceneTargets targets_;
    TweenSystem system_{targets_};
};

// The tweens the Tween functions use: the ones the running engine's animation system provides,
// or null.
ObjectTweens* objectTweens();

}  // namespace rf
