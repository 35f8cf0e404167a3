// TransformChanges: the watched transforms whose world placement changed since the owner last
// took them, so that a system mirroring placements (physics) visits only what moved instead of
// everything it holds. A transform is listed once however often it changes, when it or any
// ancestor is moved; it is watched by at most one list at a time.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace rf {

class Transform;

class TransformChanges {
  public:
    TransformChanges() = default;
    ~TransformChanges();
    TransformChanges(const TransformChanges&) = delete;
    TransformChanges& operator=(const TransformChanges&) = delete;

    // Counted: the transform is watched until unwatched as often as it was watched.
    void watch(Transform& transform);
    void unwatch(Transform& transform);

    // Changed since the last clear(), in the order they first changed; an entry is null when
    // its transform stopped being watched meanwhile.
    std::span<Transform* const> changed() const { return changed_; }
    void clear();

  private:
    friend class Transform;
    void note(Transform& transform);

    std::vector<Transform*> changed_;
    size_t watched_ = 0;
};

}  // namespace rf
