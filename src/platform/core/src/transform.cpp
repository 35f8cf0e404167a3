/*
 * Keeps position, rotation and scale relative to a parent and works out the world values lazily.
 * Setters store a local value and mark this transform and its descendants stale; the first world
 * query afterwards calls refresh, which brings the parents up to date first. World setters convert
 * into the parent's space and go through the local setters, so the marking and change counting
 * happen in one place.
 */
#include "platform/core/transform.h"

#include "platform/core/scene_object.h"
#include "platform/core/transform_changes.h"

namespace rf {

Transform* Transform::parent() const {
    SceneObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::markDirty() {
    // Listed even when the cache is already stale: the list is cleared independently of it.
    noteChange();
    // Stopping here relies on a stale transform having stale descendants. Refreshing a child
    // refreshes its parent first, so a child can't be current below a stale parent.
    if (dirty_) {
        return;
    }
    dirty_ = true;
    ++changeCount_;
    for (SceneObject* child : owner_.children()) {
        child->transform().markDirty();
    }
}

// The caller must know that watcher_ is set, as it is used here without a test.
void Transform::notifyWatcher() {
    watcher_->note(*this);
}

void Transform::refresh() const {
    if (!dirty_) {
        return;
    }
    const Transform* p = parent();
    localToWorld_ = Mat4::trs(localPosition_, localRotation_, localScale_);
    if (p) {
        localToWorld_ = p->localToWorld() * localToWorld_;
        worldRotation_ = (p->rotation() * localRotation_).normalized();
    } else {
        worldRotation_ = localRotation_;
    }
    // The translation sits in elements 12 to 14 of the matrix.
    worldPosition_ = {localToWorld_.m[12], localToWorld_.m[13], localToWorld_.m[14]};
    dirty_ = false;
}

void Transform::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markDirtyForced();
}

void Transform::setLocalRotation(Quat r) {
    localRotation_ = r.normalized();
    markDirtyForced();
}

void Transform::setLocalScale(Vec3 s) {
    localScale_ = s;
    markDirtyForced();
}

void Transform::markDirtyForced() {
    // Counts changes made to this transform itself; a parent's move can raise changeCount_ here
    // but leaves this count alone.
    ++localChangeCount_;
    // A change of this transform counts even when its cache was already stale.
    if (dirty_) {
        noteChange();
        ++changeCount_;
        for (SceneObject* child : owner_.children()) {
            child->transform().markDirty();
        }
        return;
    }
    markDirty();
}

Vec3 Transform::position() const {
    refresh();
    return worldPosition_;
}

Quat Transform::rotation() const {
    refresh();
    return worldRotation_;
}

const Mat4& Transform::localToWorld() const {
    refresh();
    return localToWorld_;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::setPosition(Vec3 p) {
    const Transform* par = parent();
    // The stored position is relative to the parent, so a world point goes through the inverse of
    // the parent's matrix first.
    setLocalPosition(par ? par->inverseTransformPoint(p) : p);
}

void Transform::setRotation(Quat r) {
    const Transform* par = parent();
    // Undoes refresh's product: world = parent * local, hence local = inverse(parent) * world.
    setLocalRotation(par ? par->rotation().inverse() * r : r);
}

void Transform::setPositionAndRotation(Vec3 p, Quat r) {
    setPosition(p);
    setRotation(r);
}

Vec3 Transform::transformPoint(Vec3 p) const {
    return localToWorld().transformPoint(p);
}

Vec3 Transform::inverseTransformPoint(Vec3 p) const {
    return localToWorld().inverse().transformPoint(p);
}

Vec3 Transform::transformVector(Vec3 v) const {
    return localToWorld().transformDirection(v);
}

Vec3 Transform::inverseTransformVector(Vec3 v) const {
    return localToWorld().inverse().transformDirection(v);
}

void Transform::translate(Vec3 offset, Space space) {
    setPosition(position() + (space == Space::Self ? transformDirection(offset) : offset));
}

void Transform::rotate(Vec3 eulerDeg, Space space) {
    const Quat q = Quat::euler(eulerDeg);
    if (space == Space::Self) {
        setLocalRotation(localRotation_ * q);
    } else {
        // Multiplying on the left turns about the world axes, on the right (above) about the
        // object's own.
        setRotation(q * rotation());
    }
}

void Transform::rotate(Vec3 axis, float angleDeg, Space space) {
    if (space == Space::Self) {
        setLocalRotation(localRotation_ * Quat::angleAxis(angleDeg, axis));
    } else {
        setRotation(Quat::angleAxis(angleDeg, axis) * rotation());
    }
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float angleDeg) {
    const Quat q = Quat::angleAxis(angleDeg, axis);
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(Vec3 target, Vec3 worldUp) {
    const Vec3 dir = target - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (dir.sqrLength() < 1e-12f) {
        return;
    }
    setRotation(Quat::lookRotation(dir, worldUp));
}

}  // namespace rf
