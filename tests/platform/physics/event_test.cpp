// Contact and trigger events after each step; ignored pairs and the layer matrix.
#include <vector>

#include "physics_fixture.h"

namespace rf {
namespace {

// Steps a physics world and checks which contact and trigger events come out for a chosen pair of
// colliders. Events may name a pair in either order, so the helpers match both ways. One helper
// steps once and gives the pair's phases for that step; another repeats it over a time span and
// folds runs of Stay, so a whole encounter reads as Begin, Stay, End. Since these helpers advance
// the world, every call inside an EXPECT moves the simulation on, and the order of the checks
// matters.
bool involves(ColliderId a, ColliderId b, ColliderId x, ColliderId y) {
    return (a == x && b == y) || (a == y && b == x);
}

class EventTest : public PhysicsTest {
  protected:
    // Steps once and returns the phases of the events between x and y, contacts then triggers.
    std::vector<ContactPhase> stepPhases(ColliderId x, ColliderId y) {
        world.step(kStep);
        std::vector<ContactPhase> phases;
        for (const ContactEvent& e : world.contactEvents()) {
            if (involves(e.colliderA, e.colliderB, x, y)) {
                phases.push_back(e.phase);
            }
        }
        for (const TriggerEvent& e : world.triggerEvents()) {
            if (involves(e.colliderA, e.colliderB, x, y)) {
                phases.push_back(e.phase);
            }
        }
        return phases;
    }

    // Steps for `seconds` and returns every phase seen between x and y, collapsing runs of Stay.
    std::vector<ContactPhase> history(ColliderId x, ColliderId y, float seconds) {
        std::vector<ContactPhase> seen;
        // The step count is cut off here, not rounded as in run(), so a span that is not a whole
        // number of steps loses its remainder.
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            for (ContactPhase p : stepPhases(x, y)) {
                // Only a Stay that follows a Stay is dropped. Begin, Stay, Stay, End becomes
                // Begin, Stay, End, while a contact that flickers still shows up as extra Begins
                // and Ends.
                if (p != ContactPhase::Stay || seen.empty() || seen.back() != ContactPhase::Stay) {
                    seen.push_back(p);
                }
            }
        }
        return seen;
    }
};

using Phases = std::vector<ContactPhase>;
constexpr ContactPhase kBegin = ContactPhase::Begin;
constexpr ContactPhase kStay = ContactPhase::Stay;
constexpr ContactPhase kEnd = ContactPhase::End;

TEST_F(EventTest, ContactBeginsStaysEveryStepAndEnds) {
    const ColliderId ground = floor();
    ColliderId ballCollider;
    const BodyId ball = sphere({0, 1.0f, 0}, 0.5f, &ballCollider);

    ContactEvent begin;
    // A default event has a null colliderA, which marks that nothing was seen yet. The ball needs
    // about 0.32 s to fall 0.5 m, so 50 steps are ample.
    for (int i = 0; i < 50 && begin.colliderA.isNull(); ++i) {
        world.step(kStep);
        for (const ContactEvent& e : world.contactEvents()) {
            begin = e;
        }
    }
    ASSERT_EQ(begin.phase, kBegin);
    // Turns the event round if needed so that the ball is A. The signs below depend on this: the
    // normal points up towards A and the relative velocity points down.
    const ContactEvent mine = begin.colliderA == ballCollider ? begin : seenFromB(begin);
    EXPECT_EQ(mine.colliderB, ground);
    EXPECT_EQ(mine.bodyA, ball);
    EXPECT_TRUE(mine.bodyB.isNull());
    ASSERT_GE(mine.pointCount, 1);
    EXPECT_GT(mine.points[0].normal.y, 0.99f) << "from the floor towards the ball";
    EXPECT_NEAR(mine.points[0].point.y, 0.0f, 0.05f);
    // A fall of 0.5 m ends at about 3.1 m/s, so the bound of 2 leaves room for stepping error.
    EXPECT_LT(mine.relativeVelocity.y, -2.0f) << "the ball was falling onto the floor";

    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(stepPhases(ballCollider, ground), Phases{kStay});
    }
    // Moving the ball away still counts as a separation: the next step sends one End, and the step
    // after it sends nothing.
    world.setBodyPose(ball, {{0, 10, 0}, {}});
    EXPECT_EQ(stepPhases(ballCollider, ground), Phases{kEnd});
    EXPECT_EQ(stepPhases(ballCollider, ground), Phases{});
}

TEST_F(EventTest, FirstContactsReportTheSpeedTheBodiesMetWithAndTheImpulseThatStoppedThem) {
    // A small ball landing on the floor and a bullet that swept motion stops at a thin wall: each
    // Begin carries the speed before the impact, although the step that stopped the body may be
    // the one before the touch is seen.
    struct Case {
        Vec3 start, velocity;
        bool gravity;
    };
    const ColliderId wall = staticBox({10, 2, 0}, {0.1f, 4, 4});
    const ColliderId ground = floor();
    // At 400 m/s the bullet covers 8 m per step, from x = 0 to 8 and then towards 16. The wall
    // fills only 9.95 to 10.05, so checking positions at the end of each step would miss it.
    for (const Case& c : {Case{{5, 3, 5}, {0, 0, 0}, true}, Case{{0, 2, 0}, {400, 0, 0}, false}}) {
        ColliderId collider;
        const BodyId body = sphere(c.start, 0.05f, &collider);
        // The impulse check further down repeats this mass as the literal 0.01, so change both
        // together. For the bullet, 0.01 kg at 400 m/s gives an expected impulse of -4 along its
        // path, within 0.4.
        world.setMass(body, 0.01f);
        world.setUseGravity(body, c.gravity);
        world.setVelocity(body, c.velocity);
        const ColliderId target = c.gravity ? ground : wall;
        ContactEvent begin;
        Vec3 fastest;
        for (int i = 0; i < 60 && begin.colliderA.isNull(); ++i) {
            // Sampled before each step and kept only when larger, so the speed before the impact
            // survives even if the body has already been stopped when Begin arrives.
            if (world.velocity(body).length() > fastest.length()) {
                fastest = world.velocity(body);
            }
            world.step(kStep);
            for (const ContactEvent& e : world.contactEvents()) {
                if (e.phase == kBegin && involves(e.colliderA, e.colliderB, collider, target)) {
                    begin = e.colliderA == collider ? e : seenFromB(e);
                }
            }
        }
        ASSERT_FALSE(begin.colliderA.isNull());
        EXPECT_LT(world.velocity(body).length(), 1.0f);
        EXPECT_NEAR(begin.relativeVelocity.x, fastest.x, 0.01f * fastest.length());
        EXPECT_NEAR(begin.relativeVelocity.y, fastest.y, 0.01f * fastest.length());
        // The impulse took the body's momentum away (gravity and a slight bounce add a little).
        EXPECT_NEAR(dot(begin.impulse, fastest.normalized()), -0.01f * fastest.length(),
                    0.1f * 0.01f * fastest.length());
        world.destroyBody(body);
        world.destroyCollider(collider);
    }
}

TEST_F(EventTest, BodyFallingThroughTriggerEntersStaysAndLeaves) {
    // The volume spans y = 4 to 6. The ball's lower edge starts at 6.75 and its upper edge passes
    // 4 after about 0.8 s, so the 1.5 s below cover the whole passage.
    const ColliderId volume = staticBox({0, 5, 0}, {2, 2, 2}, 2, true);
    ColliderId ballCollider;
    sphere({0, 7, 0}, 0.25f, &ballCollider);
    EXPECT_EQ(history(ballCollider, volume, 1.5f), (Phases{kBegin, kStay, kEnd}));
    world.step(kStep);
    ASSERT_TRUE(world.triggerEvents().empty());
}

TEST_F(EventTest, TriggersNoticeTriggersAndStaticCollidersMovedByCode) {
    const ColliderId volume = staticBox({0, 0, 0}, {2, 2, 2}, 2, true);
    const ColliderId alreadyInside = staticBox({0, 0, 0}, {1, 1, 1});
    const ColliderId door = staticBox({5, 0, 0}, {1, 1, 1});
    BodyDesc carrierDesc;
    carrierDesc.pose.position = {-5, 0, 0};
    carrierDesc.kinematic = true;
    const BodyId carrier = world.createBody(carrierDesc);
    ColliderDesc noise;
    noise.shape = ColliderShape::sphere({}, 0.5f);
    noise.body = carrier;
    noise.trigger = true;
    const ColliderId noiseSphere = world.createCollider(noise);

    EXPECT_EQ(stepPhases(volume, alreadyInside), Phases{}) << "two unmoved statics never touch";
    // The door now spans x = 0 to 1, inside the volume's -1 to 1. Being moved by code is what
    // makes this static collider count, unlike the box that was inside from the start.
    world.setColliderPose(door, {{0.5f, 0, 0}, {}, {1, 1, 1}});
    world.moveBody(carrier, {{0, 0, 0.5f}, {}});
    world.step(kStep);
    int begins = 0;
    for (const TriggerEvent& e : world.triggerEvents()) {
        // The noise sphere also overlaps the solid boxes at its new place, so the list can hold
        // other pairs. The filter keeps those in which the volume is reported as A.
        if (e.phase == kBegin && e.colliderA == volume) {
            EXPECT_TRUE(e.colliderB == door || e.colliderB == noiseSphere);
            ++begins;
        }
    }
    EXPECT_EQ(begins, 2);
    EXPECT_EQ(stepPhases(volume, noiseSphere), Phases{kStay});
}

TEST_F(EventTest, TriggerOnABodyIgnoresItsOwnBodyButSeesTheFloor) {
    const ColliderId ground = floor();
    ColliderId capsule;
    const BodyId character = body({0, 1, 0}, ColliderShape::capsule({}, 0.5f, 2), 1, &capsule);
    ColliderDesc noise;
    noise.shape = ColliderShape::sphere({}, 1.5f);
    noise.body = character;
    noise.trigger = true;
    noise.layer = 2;
    const ColliderId hearing = world.createCollider(noise);
    // This step uses up the Begin with the floor, so that the later check sees a plain Stay. The
    // hearing sphere reaches 1.5 m down from y = 1 and so dips 0.5 m into the floor.
    world.step(kStep);
    EXPECT_EQ(stepPhases(hearing, capsule), Phases{});
    EXPECT_EQ(stepPhases(hearing, ground), Phases{kStay});
    EXPECT_NEAR(world.bodyPose(character).position.y, 1.0f, 0.02f) << "a trigger adds no contact";
}

enum class Removal { Disable, Destroy };

class RemovalTest : public EventTest, public ::testing::WithParamInterface<Removal> {};

TEST_P(RemovalTest, RemovingACollidingColliderSendsNoEnd) {
    const ColliderId ground = floor();
    ColliderId ballCollider;
    sphere({0, 0.5f, 0}, 0.5f, &ballCollider);
    run(0.2f);
    ASSERT_EQ(stepPhases(ballCollider, ground), Phases{kStay});
    if (GetParam() == Removal::Disable) {
        world.setColliderEnabled(ballCollider, false);
    } else {
        world.destroyCollider(ballCollider);
    }
    world.step(kStep);
    // The pair was at Stay a step earlier, yet no End arrives. Code that tracks touches through
    // events has to handle a disabled or destroyed collider itself.
    EXPECT_TRUE(world.contactEvents().empty());
    if (GetParam() == Removal::Disable) {
        world.setColliderEnabled(ballCollider, true);
        // Enabling the collider starts the contact afresh with Begin, although the ball has hardly
        // moved.
        EXPECT_EQ(stepPhases(ballCollider, ground), Phases{kBegin});
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, RemovalTest, ::testing::Values(Removal::Disable, Removal::Destroy),
                         [](const auto& info) {
                             return info.param == Removal::Disable ? "Disable" : "Destroy";
                         });

TEST_F(EventTest, IgnoredPairEndsAndPassesThrough) {
    const ColliderId ground = floor();
    ColliderId ballCollider;
    const BodyId ball = sphere({0, 0.5f, 0}, 0.5f, &ballCollider);
    run(0.2f);
    // The pair is set in one order and asked for in the other below, so the ignore must hold both
    // ways.
    world.ignoreCollision(ground, ballCollider);
    EXPECT_TRUE(world.isCollisionIgnored(ballCollider, ground));
    EXPECT_EQ(history(ballCollider, ground, 1.0f), Phases{kEnd});
    EXPECT_LT(world.bodyPose(ball).position.y, -1.0f);
}

TEST_F(EventTest, LayerMatrixDecidesContactsButNotQueries) {
    const ColliderId ground = staticBox({0, -0.5f, 0}, {20, 1, 20}, 9);
    world.setLayerCollision(8, 9, false);
    EXPECT_FALSE(world.layersCollide(9, 8));
    ColliderId ballCollider;
    const BodyId ball = sphere({0, 1, 0}, 0.5f, &ballCollider);
    // The ball is created on another layer and moved to 8 before the first step, so no contact
    // arises under the old layer.
    world.setColliderLayer(ballCollider, 8);
    EXPECT_EQ(history(ballCollider, ground, 1.0f), Phases{});
    EXPECT_LT(world.bodyPose(ball).position.y, -1.0f);
    QueryHit hit;
    EXPECT_TRUE(world.raycast({0, 5, 0}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.collider, ground);
}

TEST_F(EventTest, LayerMatrixAppliesToEachColliderOfACompoundBody) {
    // The body's lower box is on a layer the floor ignores, so it sinks into the floor until the
    // upper box rests on it.
    staticBox({0, -0.5f, 0}, {20, 1, 20}, 9);
    world.setLayerCollision(9, 9, false);
    BodyDesc b;
    b.pose.position = {0, 3, 0};
    const BodyId id = world.createBody(b);
    ColliderDesc upper;
    upper.shape = ColliderShape::box({0, 0, 0}, {1, 1, 1});
    upper.body = id;
    upper.layer = 8;
    const ColliderId top = world.createCollider(upper);
    ColliderDesc lower = upper;
    // The lower box spans 1.5 to 0.5 m below the body's origin. If it met the floor, the body
    // would rest at y = 1.5; with it ignored, the upper box lands and its centre stops at 0.5.
    lower.shape.centre = {0, -1, 0};
    lower.layer = 9;
    world.createCollider(lower);
    run(2.0f);
    EXPECT_NEAR(world.colliderBounds(top).centre.y, 0.5f, 0.03f);
}

}  // namespace
}  // namespace rf
