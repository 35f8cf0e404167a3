// The Physics facade on scene objects: hits name the struck collider, its body and both
// objects; overlaps list colliders; the layer collision matrix and its settings format.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "physics_scene_support.h"
#include "platform/core/layers.h"

namespace rf {
namespace {

using test::PhysicsScene;

// A crate body at x = 5 whose struck collider sits on a child object, and a static wall beyond.
class QueryScene : public PhysicsScene {
  protected:
    void SetUp() override {
        // The crate itself gets the body but no collider. Its colliders sit on child objects,
        // which is what lets the tests tell the struck object from the body's object.
        crate = &scene().createObject("crate");
        crate->transform().setPosition({5, 0, 0});
        body = crate->addComponent<Rigidbody>();
        // A kinematic body does not fall, so the crate stays at x = 5 however many frames a test
        // runs.
        body->isKinematic = true;
        shell = &scene().createObject("shell", crate);
        shellBox = shell->addComponent<BoxCollider>();
        handle = &scene().createObject("handle", crate);
        // The handle spans y = 0.5 to 1, on top of the shell. Rays along y = 0 therefore pass
        // beneath it, and casts at its own height pass above the shell.
        handle->transform().setLocalPosition({0, 0.75f, 0});
        handle->addComponent<SphereCollider>()->radius = 0.25f;
        wall = &staticBox("wall", {8, 0, 0}, {1, 4, 4});
        // Queries see the state of the last physics step, so a frame has to run before the new
        // objects can be found.
        runFrames(1);
    }
    SceneObject* crate = nullptr;
    Rigidbody* body = nullptr;
    SceneObject* shell = nullptr;
    BoxCollider* shellBox = nullptr;
    SceneObject* handle = nullptr;
    SceneObject* wall = nullptr;
};

TEST_F(QueryScene, ARayHitNamesTheColliderItsBodyAndBothObjects) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, Vec3::right(), hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    EXPECT_EQ(hit.collider.get(), shellBox);
    EXPECT_EQ(hit.rigidbody.get(), body);
    EXPECT_EQ(hit.object.get(), shell);
    EXPECT_EQ(hit.bodyObject.get(), crate);
    // With a body the struck object is the body's owner, here the crate. The wall below has no
    // body, so there it is the collider's own object.
    EXPECT_EQ(hit.struckObject(), crate);

    ASSERT_TRUE(Physics::raycast({10, 0, 0}, Vec3::left(), hit));
    EXPECT_EQ(hit.object.get(), wall);
    EXPECT_FALSE(hit.rigidbody);
    EXPECT_EQ(hit.struckObject(), wall);

    RaycastHit all[4];
    ASSERT_EQ(Physics::raycastAll({0, 0, 0}, Vec3::right(), all, 4), 2);
    EXPECT_EQ(all[0].object.get(), shell);
    EXPECT_EQ(all[1].object.get(), wall);
    // The wall's near face is at x = 7.5, so a reach of 6 leaves only the shell at 4.5.
    EXPECT_EQ(Physics::raycastAll({0, 0, 0}, Vec3::right(), all, 4, 6.0f), 1);
}

TEST_F(QueryScene, MovedObjectsAreFoundWhereTheyWereUntilTheNextStep) {
    crate->transform().setPosition({5, 0, 20});
    // No frame has run since the move, so the ray still meets the shell at its old place. The
    // reach of 6 keeps the wall out; without it the later check would hit the wall and fail.
    EXPECT_TRUE(Physics::raycast({0, 0, 0}, Vec3::right(), 6.0f));
    runFrames(1);
    EXPECT_FALSE(Physics::raycast({0, 0, 0}, Vec3::right(), 6.0f));
}

TEST_F(QueryScene, AnOverlapListsEveryColliderInCreationOrder) {
    Ref<Collider> found[8];
    ASSERT_EQ(Physics::overlapSphere({6, 0.5f, 0}, 2.5f, found, 8), 3);
    EXPECT_EQ(found[0]->object().name(), "shell");
    EXPECT_EQ(found[1]->object().name(), "handle");
    EXPECT_EQ(found[2]->object().name(), "wall");
    // The shell has no body of its own, so the collider must find the one on its parent.
    EXPECT_EQ(found[0]->attachedRigidbody(), body);
    EXPECT_EQ(Physics::overlapSphere({6, 0.5f, 0}, 2.5f, found, 2), 2) << "capacity respected";
}

TEST_F(QueryScene, ACastFromInsideASphereSkipsItOnlyInTheSingleHitForm) {
    // Cast from the handle's centre: the closest form ignores the handle it starts in, the
    // buffered form reports it first at distance 0.
    const Vec3 start = handle->transform().position();
    RaycastHit hit;
    // At y = 0.75 the swept sphere's lower edge is at 0.65, clear of the shell's top at 0.5. The
    // wall is then the next thing in its way.
    ASSERT_TRUE(Physics::sphereCast(start, 0.1f, Vec3::right(), hit));
    EXPECT_EQ(hit.object.get(), wall);
    RaycastHit all[4];
    ASSERT_GE(Physics::sphereCastAll(start, 0.1f, Vec3::right(), all, 4), 2);
    EXPECT_EQ(all[0].object.get(), handle);
    EXPECT_EQ(all[0].distance, 0.0f);
}

TEST_F(QueryScene, DefaultMaskRaysAndTriggerOptionsFollowTheLayers) {
    SceneObject& zone = staticBox("zone", {2, 0, 0}, {1, 4, 4}, true);
    // The zone spans x = 1.5 to 2.5, in front of the shell. A frame has to pass before queries
    // know about it, and again after the layer changes below.
    runFrames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, Vec3::right(), hit));
    EXPECT_EQ(hit.object.get(), &zone) << "queries hit trigger volumes unless told not to";
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, Vec3::right(), hit, kInfiniteDistance,
                                 kDefaultQueryMask, TriggerQuery::Ignore));
    EXPECT_EQ(hit.object.get(), shell);

    zone.setLayer(kIgnoreRaycastLayer);
    shell->setLayer(9);
    runFrames(1);
    ASSERT_TRUE(Physics::raycast({0, 0, 0}, Vec3::right(), hit));
    EXPECT_EQ(hit.object.get(), shell) << "the ignore-ray layer is out of the default mask";
    // Taking layer 9 out of the default mask hides the shell too. The zone stays hidden, as its
    // layer was never in that mask, so the ray reaches the wall.
    ASSERT_TRUE(
        Physics::raycast({0, 0, 0}, Vec3::right(), hit, 100.0f, kDefaultQueryMask & ~layerBit(9)));
    EXPECT_EQ(hit.object.get(), wall);
}

TEST_F(PhysicsScene, TheCollisionMatrixKeepsLayersApart) {
    SceneObject& ground = floor();
    SceneObject& corpse = ball("corpse", {0, 1, 0});
    corpse.setLayer(10);
    SceneObject& living = ball("living", {3, 1, 0});
    // The control: this ball is on another layer that still meets the floor, so its landing shows
    // that only the chosen pair was switched off.
    living.setLayer(9);
    Physics::setLayerCollision(10, 0, false);
    EXPECT_FALSE(Physics::layersCollide(0, 10));
    runSeconds(1.0f);
    EXPECT_LT(corpse.transform().position().y, -1.0f);
    EXPECT_NEAR(living.transform().position().y, 0.5f, 0.03f);
    RaycastHit hit;
    // After a second the corpse is near y = -3.9, below the floor, so the ray from above meets the
    // ground first.
    EXPECT_TRUE(Physics::raycast({0, 5, 0}, Vec3::down(), hit));
    EXPECT_EQ(hit.object.get(), &ground) << "queries do not use the matrix";

    // A system made later starts with the project's matrix.
    PhysicsSystem later;
    EXPECT_FALSE(later.world().layersCollide(0, 10));
}

struct MatrixCase {
    const char* name;
    // Parsed with nlohmann::json before the reader sees it, so this text must be well-formed JSON
    // even when its content is wrong.
    const char* json;
    std::vector<std::pair<int, int>> apart;    // pairs that must not collide
    std::vector<std::string> problemPointers;  // where problems are reported
};

class CollisionMatrixFormat : public ::testing::TestWithParam<MatrixCase> {
  protected:
    void SetUp() override {
        // Layer names are shared beyond this test, so TearDown resets them to keep later tests
        // unaffected.
        setLayerName(9, "PlayerCharacter");
        setLayerName(10, "DeadCharacter");
    }
    void TearDown() override { resetLayerNames(); }
};

TEST_P(CollisionMatrixFormat, ReadsLayerPairsByNameOrNumber) {
    const MatrixCase& c = GetParam();
    LayerCollisionMatrix matrix;
    DataReport report;
    JsonReader reader("project.json", report);
    const nlohmann::json doc = nlohmann::json::parse(c.json);
    const bool ok = readCollisionMatrix(reader.root(doc), matrix);
    // One problem makes the result false but does not discard the rest: in the UnknownName case
    // the bad pair is reported and the pair 10, 9 still takes effect.
    EXPECT_EQ(ok, c.problemPointers.empty());
    std::vector<std::string> pointers;
    for (const DataError& p : report.errors) {
        pointers.push_back(p.pointer);
        EXPECT_FALSE(p.expected.empty());
    }
    // Compares order as well as content, so a case with several problems must list its pointers in
    // the order they are reported.
    EXPECT_EQ(pointers, c.problemPointers);
    int apartCount = 0;
    for (int a = 0; a < kLayerCount; ++a) {
        // Starting at b = a visits each unordered pair once, with a layer against itself included.
        // The count and the loop below together prove that the listed pairs are apart and no
        // others are.
        for (int b = a; b < kLayerCount; ++b) {
            apartCount += !matrix.collide(a, b);
        }
    }
    EXPECT_EQ(apartCount, static_cast<int>(c.apart.size()));
    for (const auto& [a, b] : c.apart) {
        EXPECT_FALSE(matrix.collide(a, b)) << a << "-" << b;
        EXPECT_FALSE(matrix.collide(b, a)) << b << "-" << a;
    }
}

// The large numbers probe narrowing. 4294967304 is 2^32 + 8, which would become the valid layer 8
// if cut to 32 bits, and 18446744073709551615 would turn into -1 as a signed 64-bit value. A
// pointer such as /ignore/0/1 means the second entry of the first pair, and an empty pointer means
// the document's root.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollisionMatrixFormat,
    ::testing::Values(
        MatrixCase{"Empty", R"({})", {}, {}},
        MatrixCase{"Names", R"({"ignore": [["DeadCharacter", "PlayerCharacter"]]})", {{9, 10}}, {}},
        MatrixCase{"NumbersAndSelf", R"({"ignore": [[11, 0], [10, 10]]})", {{0, 11}, {10, 10}}, {}},
        MatrixCase{
            "UnknownName", R"({"ignore": [["Ghosts", 9], [10, 9]]})", {{9, 10}}, {"/ignore/0/0"}},
        MatrixCase{"OutOfRange", R"({"ignore": [[3, 32]]})", {}, {"/ignore/0/1"}},
        MatrixCase{"NotAPair", R"({"ignore": [[3], "Weapon"]})", {}, {"/ignore/0", "/ignore/1"}},
        MatrixCase{"NotAList", R"({"ignore": {"a": 1}})", {}, {"/ignore"}},
        MatrixCase{"StrayKey", R"({"ignore": [], "colide": []})", {}, {"/colide"}},
        MatrixCase{"NotAnObject", R"([["DeadCharacter", "PlayerCharacter"]])", {}, {""}},
        MatrixCase{"WrappingNumber",
                   R"({"ignore": [[4294967304, 1], [-1, 2]]})",
                   {},
                   {"/ignore/0/0", "/ignore/1/0"}},
        MatrixCase{
            "HugeUnsigned", R"({"ignore": [[18446744073709551615, 1]]})", {}, {"/ignore/0/0"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rf
