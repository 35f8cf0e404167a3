/*
 * Collects the watched transforms that changed since the last clear. Watches are counted per
 * transform, so each watch needs its own unwatch before the transform is let go.
 */
#include "platform/core/transform_changes.h"

#include <algorithm>

#include "platform/core/transform.h"

namespace rf {

TransformChanges::~TransformChanges() {
    // Owners unwatch what they hold first; this only guards against a forgotten one.
    clear();
}

void TransformChanges::watch(Transform& t) {
    if (t.watcher_ != this) {
        t.watcher_ = this;
        t.watchCount_ = 0;
        t.listed_ = false;
    }
    ++t.watchCount_;
    ++watched_;
}

void TransformChanges::unwatch(Transform& t) {
    if (t.watcher_ != this || t.watchCount_ == 0) {
        return;
    }
    --watched_;
    if (--t.watchCount_ > 0) {
        return;
    }
    if (t.listed_) {
        // The entry is blanked, not erased, so the other entries keep their places; whoever walks
        // the list must skip nulls, as clear does.
        std::replace(changed_.begin(), changed_.end(), &t, static_cast<Transform*>(nullptr));
    }
    t.watcher_ = nullptr;
    t.listed_ = false;
}

void TransformChanges::note(Transform& t) {
    t.listed_ = true;
    changed_.push_back(&t);
}

void TransformChanges::clear() {
    for (Transform* t : changed_) {
        if (t != nullptr) {
            t->listed_ = false;
        }
    }
    changed_.clear();
}

}  // namespace rf
