// The placement of a scene object: local position, rotation and scale relative to its parent,
// and the world placement derived from the chain of parents (cached, recomputed when dirty).
#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace rf {

class SceneObject;
class TransformChanges;

enum class Space { Self, World };

class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return owner_; }
    Transform* parent() const;

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    // Degrees; each read back in [0, 360) (x in [0, 90] or [270, 360)).
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat r);
    void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    // The world scale, as far as a rotated and scaled chain can express one.
    Vec3 lossyScale() const;
    void setPosition(Vec3 p);
    void setRotation(Quat r);
    void setEulerAngles(Vec3 e) { setRotation(Quat::euler(e)); }
    void setPositionAndRotation(Vec3 p, Quat r);

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }
    void setForward(Vec3 f) { setRotation(Quat::lookRotation(f)); }

    // Local to world: points include scale, directions only rotate, vectors rotate and scale.
    Vec3 transformPoint(Vec3 p) const;
    Vec3 inverseTransformPoint(Vec3 p) const;
    Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(Vec3 d) const { return rotation().inverse() * d; }
    Vec3 transformVector(Vec3 v) const;
    Vec3 inverseTransformVector(Vec3 v) const;
    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const { return localToWorld().inverse(); }

    void translate(Vec3 offset, Space space = Space::Self);
    // Turns by Euler angles (Z, then X, then Y) applied after the current rotation.
    void rotate(Vec3 eulerDeg, Space space = Space::Self);
    void rotate(Vec3 axis, float angleDeg, Space space = Space::Self);
    void rotateAround(Vec3 point, Vec3 axis, float angleDeg);
    void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());

    // Counts changes of the world placement; a system that mirrors the placement (physics)
    // compares it with the count it last saw.
    uint32_t changeCount() const { return changeCount_; }
    // Counts changes of this transform's own local placement (and of its parent), not those
    // inherited from its ancestors.
    uint32_t localChangeCount() const { return localChangeCount_; }

  private:
    friend class SceneObject;
    friend class TransformChanges;
    friend class Scene;
    void markDirty();
    void markDirtyForced();
    void noteChange() {
        if (watcher_ != nullptr && !listed_) {
            notifyWatcher();
        }
    }
    void notifyWatcher();
    void refresh() const;

    SceneObject& owner_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();

    mutable bool dirty_ = true;
    mutable Vec3 worldPosition_;
    mutable Quat worldRotation_;
    mutable Mat4 localToWorld_;
    uint32_t changeCount_ = 0;
    uint32_t localChangeCount_ = 0;
    TransformChanges* watcher_ = nullptr;  // the change list watching this transform
    uint16_t watchCount_ = 0;
    bool listed_ = false;  // on the watcher's list since it was last cleared
};

}  // namespace rf
