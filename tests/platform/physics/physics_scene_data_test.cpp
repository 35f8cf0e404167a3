// Physics components from scene data (fields, a joint's connected body by path, a mesh collider
// by name), joints holding and breaking, and colliders across a scene load.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "physics_scene_support.h"
#include "platform/data/scene_library.h"
#include "platform/physics/physics_joint.h"

namespace rf {
namespace {

using nlohmann::json;

// A weight hanging from a kinematic anchor by a fixed joint, a loose twin beside it, and a
// ground plane below both.
constexpr const char* kHangingWeight = R"({"objects": [
    {"name": "Anchor", "position": [0, 5, 0], "components": [
        {"type": "SphereCollider", "fields": {"radius": 0.25}},
        {"type": "Rigidbody", "fields": {"isKinematic": true}}]},
    {"name": "Weight", "position": [0, 3, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [0.5, 0.5, 0.5]}},
        {"type": "Rigidbody", "fields": {"mass": 2, "constraints": ["FreezeRotation", "FreezePositionX"]}},
        {"type": "FixedJoint", "fields": {"connectedBody": "Anchor", "breakForce": BREAK}}]},
    {"name": "Loose", "position": [2, 3, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [0.5, 0.5, 0.5]}},
        {"type": "Rigidbody", "fields": {"mass": 2}}]},
    {"name": "Ground", "position": [0, -0.5, 0], "components": [
        {"type": "MeshCollider", "fields": {"mesh": "Plane"}}]}]})";

// Adds a scene library to the shared fixture and binds it to the fixture's own engine, so a loaded
// document lands in the scene that runFrames steps. The library is a member of the derived class,
// so it is built after the engine and destroyed before it.
class PhysicsSceneData : public test::PhysicsScene {
  protected:
    PhysicsSceneData() : library(ROTORFALL_BINARY_DIR, engine) {}

    // The document is not valid JSON until BREAK is replaced, so the break force goes in as raw
    // text before parsing. doc is taken by value because it is edited here. It must contain BREAK:
    // without it find returns npos and replace throws.
    bool load(std::string doc, const std::string& breakForce, DataReport& report) {
        doc.replace(doc.find("BREAK"), 5, breakForce);
        return library.loadDocument(scene(), json::parse(doc), "Hanging.json", report);
    }
    // Dereferences the lookup without a check, so use it only for root objects that a successful
    // load has put in the scene.
    SceneObject& named(const char* name) { return *scene().findRoot(name); }

    SceneLibrary library;
};

TEST_F(PhysicsSceneData, AJointFromSceneDataHoldsItsBodyToTheConnectedOne) {
    DataReport report;
    ASSERT_TRUE(load(kHangingWeight, "1000000", report));
    ASSERT_TRUE(report.ok());
    const Rigidbody& weight = *named("Weight").getComponent<Rigidbody>();
    // The two names in the constraints list combine into one set of bits.
    EXPECT_EQ(weight.constraints.bits, kFreezeRotation | kFreezePositionX);
    EXPECT_EQ(weight.mass, 2.0f);
    const FixedJoint& joint = *named("Weight").getComponent<FixedJoint>();
    // The path in connectedBody must end up as the Rigidbody on Anchor, not as the object itself.
    EXPECT_EQ(joint.connectedBody.get(), named("Anchor").getComponent<Rigidbody>());

    // 2 s is 100 frames of 0.02 s, enough for the loose twin to fall and settle while the joint
    // carries its load.
    runSeconds(2.0f);
    EXPECT_TRUE(joint.isMade());
    EXPECT_NEAR(named("Weight").transform().position().y, 3, 0.05f);
    // The plane is at y = -0.5 and the box is 0.5 high, so its centre rests at -0.5 + 0.25 =
    // -0.25.
    EXPECT_NEAR(named("Loose").transform().position().y, -0.25f, 0.03f)
        << "the plane holds what falls on it from above";
}

TEST_F(PhysicsSceneData, AJointThatBreaksLetsGoAndItsComponentGoes) {
    DataReport report;
    ASSERT_TRUE(load(kHangingWeight, "5", report));
    runFrames(1);
    // The joint component is destroyed within the frame in which it breaks, so it is looked up
    // again here; a reference taken before the frame would dangle.
    EXPECT_EQ(named("Weight").getComponent<FixedJoint>(), nullptr);
    runSeconds(2.0f);
    EXPECT_NEAR(named("Weight").transform().position().y, -0.25f, 0.03f);
}

TEST_F(PhysicsSceneData, AnUnknownFreezeNameIsADataErrorAtItsPlace) {
    DataReport report;
    std::string doc = kHangingWeight;
    // 17 is the length of the name with its two quotes: 15 letters + 2. The break force is still
    // passed to load below, since the placeholder has to go before the text can be parsed.
    doc.replace(doc.find("\"FreezePositionX\""), 17, "\"FreezeSpin\"");
    EXPECT_FALSE(load(doc, "1", report));
    ASSERT_EQ(report.errors.size(), 1u);
    // Indices count from 0: object 1 is Weight, its component 1 is the Rigidbody, and entry 1 of
    // constraints is the replaced name. The valid entry before it reports nothing.
    EXPECT_EQ(report.errors[0].pointer, "/objects/1/components/1/fields/constraints/1");
}

// Scenes built in code: "Next" holds one box.
class CodeScenes final : public SceneSource {
  public:
    // Ignores the requested name and builds the same box each time, leaving its pose and size at
    // their defaults.
    bool loadInto(Scene& scene, std::string_view) override {
        SceneObject& box = scene.createObject("next-box");
        box.addComponent<BoxCollider>();
        return true;
    }
    const std::vector<std::string>& sceneNames() const override { return names_; }

  private:
    std::vector<std::string> names_{"Next"};
};

TEST_F(PhysicsSceneData, ASceneLoadTakesOutWhatItDestroysAndKeepsWhatSurvives) {
    CodeScenes scenes;
    engine.setSceneSource(&scenes);
    SceneObject& kept = staticBox("kept", {0, 0, 0}, {1, 1, 1});
    scene().keepOnLoad(kept);
    // This box spans z 2.5 to 3.5, inside the reach of the overlap sphere below, so it would be
    // found if the load left its collider behind.
    staticBox("gone", {0, 0, 3}, {1, 1, 1});
    ASSERT_TRUE(engine.loadNow("Next"));
    runFrames(1);

    // The survivor and the new box; a leftover from the old scene would make three.
    EXPECT_EQ(physics.colliderCount(), 2u);
    // Room for four, so that a stale collider would raise the count instead of being cut off at
    // two.
    Ref<Collider> found[4];
    ASSERT_EQ(Physics::overlapSphere({0, 0, 1.5f}, 2.0f, found, 4), 2);
    EXPECT_EQ(found[0]->object().name(), "kept");
    EXPECT_EQ(found[1]->object().name(), "next-box");
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

// A ball of radius 0.25 dropped from 5 m (its bottom) onto a box floor, both surfaces from
// scene data.
constexpr const char* kDroppedBall = R"({"objects": [
    {"name": "Ball", "position": [0, 5.25, 0], "components": [
        {"type": "SphereCollider", "fields": {"radius": 0.25, BALL}},
        {"type": "Rigidbody", "fields": {"continuousCollision": false}}]},
    {"name": "Floor", "position": [0, -0.5, 0], "components": [
        {"type": "BoxCollider", "fields": {"size": [20, 1, 20], "friction": 1, "bounciness": 0}}]}]})";

// The same arrangement as PhysicsSceneData, with a document whose open part is the ball's surface
// fields.
class MaterialSceneData : public test::PhysicsScene {
  protected:
    MaterialSceneData() : library(ROTORFALL_BINARY_DIR, engine) {}

    bool load(const std::string& ballFields, DataReport& report) {
        std::string doc = kDroppedBall;
        // find is case-sensitive, so it matches the placeholder and not the object's name, Ball.
        // The inserted text must be one or more whole JSON members without a trailing comma.
        doc.replace(doc.find("BALL"), 4, ballFields);
        return library.loadDocument(scene(), json::parse(doc), "Ball.json", report);
    }

    // The highest the ball's bottom rises after its first landing, metres.
    float reboundHeight() {
        const Transform& ball = scene().findRoot("Ball")->transform();
        bool landed = false;
        float highest = 0;
        // 300 frames are 6 s, which leaves time for the fall and the first rebound.
        for (int frame = 0; frame < 300; ++frame) {
            runFrames(1);
            const float bottom = ball.position().y - 0.25f;
            // Once set, landed stays set. Without it the 5 m starting height would count as the
            // highest point. The 0.05 m margin allows for steps that do not end exactly at
            // contact.
            landed = landed || bottom < 0.05f;
            if (landed) {
                highest = std::max(highest, bottom);
            }
        }
        return highest;
    }

    SceneLibrary library;
};

TEST_F(MaterialSceneData, ABallBouncesAsItsMaterialAndTheCombineRuleSay) {
    struct Case {
        const char* ballFields;
        float rebound;  // metres: 5 x restitution squared
    };
    // In the first case Maximum picks the ball's 0.5 over the floor's 0, so the rebound is 5 x 0.5
    // x 0.5 = 1.25 m.
    const Case cases[] = {
        {R"("bounciness": 0.5, "bounceCombine": "Maximum", "friction": 0.5)", 1.25f},
        {R"("bounciness": 0.5)", 0.0f},  // multiplied by the floor's 0
        // The floor's Multiply outranks Average.
        {R"("bounciness": 0.5, "bounceCombine": "Average")", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ballFields);
        DataReport report;
        ASSERT_TRUE(load(c.ballFields, report));
        EXPECT_NEAR(reboundHeight(), c.rebound, 0.12f);
        // The cases share one scene. Removing both objects at once keeps findRoot in the next case
        // from returning an earlier ball.
        for (SceneObject* o : {scene().findRoot("Ball"), scene().findRoot("Floor")}) {
            scene().destroyImmediate(*o);
        }
    }
}

TEST_F(MaterialSceneData, AnUnknownCombineRuleIsADataErrorAtItsPlace) {
    DataReport report;
    EXPECT_FALSE(load(R"("bounceCombine": "Loudest")", report));
    ASSERT_EQ(report.errors.size(), 1u);
    // The field holds a single name, not a list, so the pointer ends at the field itself.
    EXPECT_EQ(report.errors[0].pointer, "/objects/0/components/0/fields/bounceCombine");
}

}  // namespace
}  // namespace rf
