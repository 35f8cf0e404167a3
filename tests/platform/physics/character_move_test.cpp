// The kinematic character move against boxes, steps, slopes and corners: it slides, stops and
// climbs as a walking character should, and never ends inside a box, whatever the angle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "physics_fixture.h"
#include "platform/core/engine.h"
#include "platform/jobs/job_system.h"

namespace rf {
namespace {

// Sends capsule moves through PhysicsWorld and checks where they end and which flags they return.
// The fixture tests place colliders, call settle once and then ask for moves built by moveFrom.
// Walking is a loop in the test: the position of one result becomes the origin of the next move.
// walkTowards does this in a world of its own with gravity added, and gapToTallBox computes the
// clearance by plain geometry, independently of the physics code it judges. The last test compares
// a batch with the same moves made singly.
constexpr float kRadius = 0.4f;
constexpr float kHeight = 1.8f;
constexpr float kSkin = 0.001f;
constexpr float kDt = 1.0f / 60.0f;

class CharacterMoveTest : public PhysicsTest {
  protected:
    CharacterMove moveFrom(Vec3 origin, Vec3 motion) const {
        CharacterMove m;
        m.origin = origin;
        m.motion = motion;
        // The centre is at 0.9 + 0.1 = 1 m, so the capsule spans 0.1 to 1.9 m above its origin. It
        // hangs clear of a floor at y = 0, and sideways moves meet only the boxes.
        m.capsule = {kRadius, kHeight, {0, kHeight / 2 + 0.1f, 0}};
        m.skinWidth = kSkin;
        return m;
    }

    // Called after the colliders are created and before the first move.
    void settle() { world.step(kDt); }
};

// Gap between a vertical capsule (origin at the feet, centred 1 m up as moveFrom places it) and
// a 2 m tall box standing on the floor turned by `turn` degrees about Y; negative inside.
float gapToTallBox(Vec3 origin, Vec3 centre, Vec3 half, float turn) {
    // Turning by the opposite angle brings the offset into the box's own axes, where the faces are
    // plain x and z limits. Height can be ignored because the capsule lies within the box's 0 to 2
    // m.
    const Quat toBox = Quat::angleAxis(-turn, {0, 1, 0});
    const Vec3 local = toBox * (origin - Vec3{centre.x, 0, centre.z});
    const float dx = std::fabs(local.x) - half.x;
    const float dz = std::fabs(local.z) - half.z;
    // With the axis inside the box both values are negative or zero, and the larger one belongs to
    // the nearest face: 0.1 m deep gives -0.1 - 0.4 = -0.5.
    if (dx <= 0 && dz <= 0) {
        return std::max(dx, dz) - kRadius;
    }
    // Clamping at zero measures to a face when only one value is positive and to the corner when
    // both are: 0.3 and 0.4 give 0.5 - 0.4 = 0.1 m.
    return std::hypot(std::max(dx, 0.0f), std::max(dz, 0.0f)) - kRadius;
}

TEST_F(CharacterMoveTest, StopsAtTheSkinOfAWallAndSlidesAlongIt) {
    staticBox({2, 1, 0}, {1, 2, 4});  // face at x = 1.5
    settle();
    struct Case {
        Vec3 motion;
        float expectX, expectZ;
        bool sides;
    };
    // From x = 0.5 a 1 m move would reach 1.5, but the centre must stop at 1.5 - 0.4 - 0.001 =
    // 1.099. The diagonal case loses the same part of x and keeps its full 1 m of z.
    const Case cases[] = {
        {{1, 0, 0}, 1.5f - kRadius - kSkin, 0, true},  // head-on: stops
        {{1, 0, 1}, 1.5f - kRadius - kSkin, 1, true},  // 45 degrees: keeps the part along it
        {{-0.5f, 0, 0}, 0, 0, false},                  // away: free
    };
    for (const Case& c : cases) {
        const CharacterMoveResult r = world.moveCharacter(moveFrom({0.5f, 0, 0}, c.motion));
        EXPECT_NEAR(r.position.x, c.expectX, 2e-4f) << c.motion.x << "," << c.motion.z;
        EXPECT_NEAR(r.position.z, c.expectZ, 2e-4f);
        EXPECT_NEAR(r.position.y, 0, 1e-5f);
        EXPECT_EQ(r.hitSides, c.sides);
    }
}

TEST_F(CharacterMoveTest, NeverEntersBoxesAtGrazingAnglesOrInCorners) {
    struct Box {
        Vec3 centre, half;
        float turn;
    };
    // Loose boxes, one turned, and an inside corner of two boxes meeting at right angles.
    const Box boxes[] = {{{0, 1, 0}, {1, 1, 1}, 0},
                         {{3.2f, 1, 0.5f}, {1, 1, 1}, 30},
                         {{-3, 1, 3}, {1.5f, 1, 0.2f}, 0},
                         {{-4.3f, 1, 1.5f}, {0.2f, 1, 1.5f}, 0}};
    for (const Box& b : boxes) {
        ColliderDesc d;
        // The table holds half extents, as gapToTallBox needs them, while the shape takes full
        // sizes.
        d.shape = ColliderShape::box({}, b.half * 2);
        d.pose.position = b.centre;
        d.pose.rotation = Quat::angleAxis(b.turn, {0, 1, 0});
        world.createCollider(d);
    }
    floor();
    settle();
    // A fixed seed, so a failing walker can be run again.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> across(-6, 6), angle(0, 360), graze(-2, 2);
    int moves = 0;
    for (int walker = 0; walker < 60; ++walker) {
        Vec3 at{across(rng), 0, across(rng)};
        bool clear = true;
        for (const Box& b : boxes) {
            clear = clear && gapToTallBox(at, b.centre, b.half, b.turn) > 0.01f;
        }
        // A start in or against a box would test pushing out instead of sliding. It is skipped,
        // not drawn again, so the number of walkers that run depends on the draws.
        if (!clear) {
            continue;
        }
        // Aim at a box face, then turn nearly parallel to it: grazing runs along the faces.
        const Box& target = boxes[walker % 4];
        Vec3 toBox = Vec3{target.centre.x - at.x, 0, target.centre.z - at.z}.normalized();
        float heading = std::atan2(toBox.z, toBox.x) * kRadToDeg;
        // Even walkers turn 88 to 92 degrees away from the line to the centre and odd ones head
        // straight for it. Together with walker % 4 this grazes boxes 0 and 2 and runs head-on
        // into boxes 1 and 3.
        if (walker % 2 == 0) {
            heading += 90 + graze(rng);
        }
        for (int frame = 0; frame < 240; ++frame) {
            // The aimed heading lasts 39 moves of 0.05 m, just under 2 m; after that a random one
            // is drawn every 40 frames.
            if (frame % 40 == 39) {
                heading = angle(rng);
            }
            const float h = heading * kDegToRad;
            const Vec3 motion = Vec3{std::cos(h), 0, std::sin(h)} * (3.0f * kDt);
            const CharacterMoveResult r = world.moveCharacter(moveFrom(at, motion));
            at = r.position;
            ++moves;
            for (const Box& b : boxes) {
                // The tolerance is a tenth of the skin: a move may use up the skin but not enter
                // the box. The check stops at the first breach because every later position builds
                // on this one.
                ASSERT_GE(gapToTallBox(at, b.centre, b.half, b.turn), -1e-4f)
                    << "walker " << walker << " frame " << frame;
            }
            ASSERT_NEAR(at.y, 0, 1e-4f);
        }
    }
    // Guards against too many skipped starts: a full walk is 240 moves, so at least 21 of the 60
    // walkers must have run.
    EXPECT_GT(moves, 5000);
}

// Walks a character 2 m/s towards +X for two seconds with gravity, on a floor with a step or a
// ramp starting at x = 1; returns its last move.
CharacterMoveResult walkTowards(float stepHeight, float slopeDegrees, Vec3& origin) {
    PhysicsWorld scene;
    ColliderDesc ground;
    ground.shape = ColliderShape::box({}, {40, 1, 40});
    ground.pose.position = {0, -0.5f, 0};
    scene.createCollider(ground);
    if (stepHeight > 0) {
        ColliderDesc d;
        d.shape = ColliderShape::box({}, {4, stepHeight, 6});
        d.pose.position = {3, stepHeight / 2, 0};
        scene.createCollider(d);
    }
    if (slopeDegrees > 0) {
        // A turned box whose top face rises from (1, 0, 0).
        ColliderDesc d;
        d.shape = ColliderShape::box({}, {20, 1, 6});
        const float a = slopeDegrees * kDegToRad;
        d.pose.rotation = Quat::angleAxis(slopeDegrees, {0, 0, 1});
        // The face is 20 m long, so its middle lies 10 m up the slope from (1, 0, 0): at 30
        // degrees that is (9.66, 5, 0). The box centre is then half a thickness below it along the
        // turned normal.
        const Vec3 topCentre{1 + 10 * std::cos(a), 10 * std::sin(a), 0};
        d.pose.position = topCentre - d.pose.rotation * Vec3{0, 0.5f, 0};
        scene.createCollider(d);
    }
    scene.step(kDt);
    CharacterMove m;
    m.capsule = {kRadius, kHeight, {0, kHeight / 2, 0}};
    float fallSpeed = 0;
    CharacterMoveResult r;
    for (int frame = 0; frame < 120; ++frame) {
        // On the ground a constant 1 m/s downwards keeps the capsule pressed to the surface, about
        // 1.7 cm a frame; in the air the speed builds up instead.
        fallSpeed = r.grounded ? 1.0f : fallSpeed + 9.8f * kDt;
        m.motion = Vec3{2.0f, -fallSpeed, 0} * kDt;
        r = scene.moveCharacter(m);
        m.origin = r.position;
    }
    origin = m.origin;
    return r;
}

TEST(CharacterMove, ClimbsLowStepsAndWalkableSlopesButNotHighStepsOrSteepSlopes) {
    struct Case {
        const char* what;
        float step, slope;
        bool climbs;
    };
    // The round bottom meets a step at its edge. With a 0.4 m radius, a 5 cm edge is touched about
    // 29 degrees from straight below and a 30 cm edge about 76 degrees, much like the two slopes.
    const Case cases[] = {{"5 cm step", 0.05f, 0, true},
                          {"30 cm step", 0.3f, 0, false},
                          {"30 degree slope", 0, 30, true},
                          {"60 degree slope", 0, 60, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vec3 end;
        const CharacterMoveResult r = walkTowards(c.step, c.slope, end);
        EXPECT_TRUE(r.grounded);
        if (c.climbs) {
            EXPECT_GT(end.x, 2.5f);
            EXPECT_GT(end.y, c.step > 0 ? c.step - 0.01f : 0.5f);
            if (c.slope > 0) {
                EXPECT_NEAR(r.groundNormal.y, std::cos(c.slope * kDegToRad), 1e-3f);
            }
        } else {
            EXPECT_LT(end.x, 1.0f);
            EXPECT_LT(end.y, 0.01f);
            EXPECT_TRUE(r.hitSides);
        }
    }
}

TEST_F(CharacterMoveTest, PushesOutOfABoxItStartsInAndIgnoresItsOwnBody) {
    staticBox({1, 1, 0}, {1, 2, 1});  // faces at x = 0.5 and 1.5
    const BodyId own = body({0, 1.0f, 0}, ColliderShape::capsule({}, kRadius, kHeight));
    // Kinematic, so the step in settle does not let it fall.
    world.setKinematic(own, true);
    settle();
    CharacterMove m = moveFrom({0.3f, 0, 0}, {});  // 0.2 m into the box
    m.layerMask = kAllLayers;
    m.ignoreBody = own;
    const CharacterMoveResult r = world.moveCharacter(m);
    EXPECT_TRUE(r.depenetrated);
    EXPECT_NEAR(r.position.x, 0.5f - kRadius - kSkin, 1e-3f);
    // The new origin, x = 0.099, is already clear of the box, so only the character's own body can
    // cause this push.
    m.ignoreBody = {};
    m.origin = r.position;
    EXPECT_TRUE(world.moveCharacter(m).depenetrated) << "its own body pushes when not ignored";
}

TEST_F(CharacterMoveTest, GroundedOnlyWhenStandingOnWalkableGround) {
    floor();
    settle();
    CharacterMove m = moveFrom({0, 0.5f, 0}, {0, -0.1f, 0});
    // Puts the capsule's bottom at the origin, without the 0.1 m lift of moveFrom, so that it can
    // touch the floor.
    m.capsule.centre = {0, kHeight / 2, 0};
    EXPECT_FALSE(world.moveCharacter(m).grounded) << "in the air";
    m.origin = {0, 0.05f, 0};
    const CharacterMoveResult landed = world.moveCharacter(m);
    EXPECT_TRUE(landed.grounded);
    EXPECT_NEAR(landed.position.y, kSkin, 2e-4f);
    m.origin = landed.position;
    // No downward part at all: the ground has to be found across the 1 mm gap that the landing
    // left.
    m.motion = {0.05f, 0, 0};
    EXPECT_TRUE(world.moveCharacter(m).grounded) << "walking on within the skin";
}

TEST_F(CharacterMoveTest, ABatchOnWorkersMatchesMovesOneByOne) {
    floor();
    for (int i = 0; i < 8; ++i) {
        staticBox({-6.0f + 1.7f * static_cast<float>(i), 1, 1.0f * static_cast<float>(i % 3)},
                  {1, 2, 1});
    }
    settle();
    std::vector<CharacterMove> moves;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> across(-7, 7), dir(-1, 1);
    for (int i = 0; i < 300; ++i) {
        // Starts are not filtered, so moves that begin inside a box are compared as well.
        moves.push_back(moveFrom({across(rng), 0, across(rng)}, {dir(rng), 0, dir(rng)}));
    }
    std::vector<CharacterMoveResult> batch(moves.size());
    // Declared outside the block because the engine is given a pointer to it: the workers must
    // outlive the engine.
    JobSystem workers(3);
    {
        Engine engine;
        engine.provide(&workers);
        world.moveCharacters(moves, batch);
    }
    for (size_t i = 0; i < moves.size(); ++i) {
        const CharacterMoveResult one = world.moveCharacter(moves[i]);
        // No tolerance: spreading moves over workers must change neither a result nor its place in
        // the output.
        ASSERT_EQ(batch[i].position, one.position) << i;
        ASSERT_EQ(batch[i].slides, one.slides) << i;
    }
}

}  // namespace
}  // namespace rf
