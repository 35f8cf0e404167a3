// The change list a mirroring system reads: each watched transform once per change batch,
// moves of ancestors included, and nothing dangling once unwatched.
#include "platform/core/transform_changes.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace rf {
namespace {

// Copies the list so it can be compared with a vector in one expectation, nulls included.
std::vector<Transform*> listed(const TransformChanges& changes) {
    return {changes.changed().begin(), changes.changed().end()};
}

// Only the child and the loose object are watched. Moving the carrier must list the child, since
// its world position changes with it, but not the carrier itself.
TEST(TransformChanges, ListsWatchedTransformsOnceWhenThemselvesOrAnAncestorMove) {
    Scene scene(Scene::Kind::Live);
    SceneObject& carrier = scene.createObject("carrier");
    SceneObject& child = scene.createObject("child", &carrier);
    SceneObject& loose = scene.createObject("loose");
    TransformChanges changes;
    changes.watch(child.transform());
    changes.watch(loose.transform());

    carrier.transform().setPosition({1, 0, 0});
    carrier.transform().setPosition({2, 0, 0});  // still dirty: listed once all the same
    EXPECT_EQ(listed(changes), (std::vector<Transform*>{&child.transform()}));
    changes.clear();
    // No position has been read since the last move, so the child may still be marked as out of
    // date. It must be listed again all the same, or a mirror would miss every move after the
    // first.
    carrier.transform().setPosition({3, 0, 0});  // never read back in between
    loose.transform().setLocalRotation(Quat::angleAxis(30, Vec3::up()));
    EXPECT_EQ(listed(changes), (std::vector<Transform*>{&child.transform(), &loose.transform()}));
    changes.clear();
    EXPECT_TRUE(listed(changes).empty());

    const uint32_t local = child.transform().localChangeCount();
    carrier.transform().setPosition({4, 0, 0});
    EXPECT_EQ(child.transform().localChangeCount(), local) << "an inherited move is not local";
    child.setParent(nullptr);
    // Detaching changes what the local values are relative to, so it counts as a local change,
    // unlike the carrier's move above.
    EXPECT_GT(child.transform().localChangeCount(), local);
}

// Watches are counted: after two watches, one unwatch leaves the transform listed and the second
// ends it.
TEST(TransformChanges, UnwatchingTakesAListedTransformOffAndCountsWatches) {
    Scene scene(Scene::Kind::Live);
    SceneObject& o = scene.createObject("o");
    TransformChanges changes;
    changes.watch(o.transform());
    changes.watch(o.transform());
    o.transform().setPosition({1, 0, 0});
    changes.unwatch(o.transform());
    EXPECT_EQ(listed(changes), (std::vector<Transform*>{&o.transform()})) << "still watched once";
    changes.unwatch(o.transform());
    // The entry is set to null in place and the list keeps its length until clear, so anyone
    // reading it must skip nulls.
    EXPECT_EQ(listed(changes), (std::vector<Transform*>{nullptr}));
    changes.clear();
    o.transform().setPosition({2, 0, 0});
    // With no watch left, a later move adds nothing.
    EXPECT_TRUE(listed(changes).empty());
}

}  // namespace
}  // namespace rf
