// The top-down camera rigs: shakes and their fade, the explosion's precedence, and the
// multiplayer rig's height and view over up to four players.
#include <gmock/gmock.h>

#include <cmath>

#include "character_fixture.h"
#include "enemies/camera_width_fit.h"
#include "enemies/top_down_camera.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_screen.h"

namespace toolkit::test {
namespace {

using enemies::VexTopDownCamera;
using enemies::VexTopDownMutiplayerCam;

// Drives the camera rigs frame by frame and reads their timers, height and position, then checks
// the field-of-view fit as plain arithmetic. The fixture fixes the screen at 1280 by 720, which
// the view test uses as its bounds, and builds a root, offset and camera chain for whichever rig
// type a test asks for. Shake tests work on the single-target rig; height and view tests pass
// player handles to the multiplayer rig, which keeps them and reads their positions again later.
class CameraRig : public CharacterTest {
  protected:
    CameraRig() { rf::setUiScreenSize(1280, 720); }

    // A rig whose local z points up and back from its target at 60 degrees, with the camera on
    // its offset child turned round to look back along it, as the arena's rig has it.
    template <typename Rig>
    Rig& rig() {
        rf::SceneObject& root = scene().createObject("PlayerCamera");
        root.transform().setRotation(rf::Quat::lookRotation({0, 0.866f, -0.5f}));
        rf::SceneObject& offset = scene().createObject("Offset", &root);
        // The root's z axis points away from the target, so without this half turn the camera
        // would look up and away from the players.
        offset.transform().setLocalRotation(rf::Quat::euler(0, 180, 0));
        rf::SceneObject& eye = scene().createObject("Camera", &offset);
        eye.addComponent<rf::Camera>()->fieldOfView = 60;
        Rig* r = root.addComponent<Rig>();
        r->CameraOffset = offset.ref();
        return *r;
    }

    rf::SceneObject& player(rf::Vec3 at) {
        rf::SceneObject& p = scene().createObject("Player");
        p.transform().setPosition(at);
        return p;
    }
};

TEST_F(CameraRig, TheExplosionShakeTakesPrecedenceAndTheShotShakeResumes) {
    VexTopDownCamera& camera = rig<VexTopDownCamera>();
    camera.Shake(3, 0.2f);
    frame();
    // The shot shake has under 0.2 s left, about 12 frames at 60 a second. The 30 frames below
    // would use it up if it kept running, so an unchanged timer shows that it was paused.
    const float shotLeft = camera.actualShakeTimer;
    camera.ExplosionShake(5, 1);
    for (int i = 0; i < 30; ++i) {
        frame();
    }
    EXPECT_EQ(camera.actualShakeTimer, shotLeft);
    EXPECT_NEAR(camera.actualExpShakeTimer, 0.5f, 1e-3f);
    while (camera.isExpShaking) {
        frame();
    }
    // When the explosion ends, its timer is set back to the full duration of 1 instead of resting
    // at zero.
    EXPECT_EQ(camera.actualExpShakeTimer, 1);
    EXPECT_TRUE(camera.isShaking);
    frame();
    EXPECT_LT(camera.actualShakeTimer, shotLeft);
}

TEST_F(CameraRig, ARigCarriedByItsTargetKeepsItsHeadingAndEasesAfterIt) {
    rf::SceneObject& carrier = player({0, 0, 0});
    VexTopDownCamera& camera = rig<VexTopDownCamera>();
    camera.object().setParent(&carrier, false);
    camera.TargetToFollow = carrier.ref();
    camera.FollowSpeed = 2;
    const rf::Quat heading = camera.transform().rotation();
    frame();
    carrier.transform().setPositionAndRotation({10, 0, 0}, rf::Quat::euler(0, 90, 0));
    frame();
    // One frame after the step it has eased only a little way, still facing as before.
    const rf::Vec3 at = camera.transform().position();
    // A rig moved rigidly by its parent would already be at 10 and turned by 90 degrees; one that
    // ignored the carrier would still be at 0. The bounds exclude both.
    EXPECT_GT(at.x, 0.1f);
    EXPECT_LT(at.x, 1.0f);
    EXPECT_LT(rf::angleBetween(camera.transform().rotation(), heading), 0.5f);
    for (int i = 0; i < 300; ++i) {
        frame();
    }
    EXPECT_NEAR(camera.transform().position().x, 10, 0.05f);
    EXPECT_LT(rf::angleBetween(camera.transform().rotation(), heading), 0.5f);
}

TEST_F(CameraRig, AShakesAmplitudeFallsLinearlyToZero) {
    VexTopDownCamera& camera = rig<VexTopDownCamera>();
    rf::random::seed(3);
    camera.Shake(4, 1);
    for (const float left : {1.0f, 0.5f, 0.25f, 0.0f}) {
        camera.actualShakeTimer = left;
        float largest = 0;
        // The peak allowed is 4 times the time left: 4, 2, 1, then 0. With 200 draws on three
        // axes, at least one value should come within a tenth of that peak, and the fixed seed
        // makes the outcome repeatable.
        for (int i = 0; i < 200; ++i) {
            const rf::Vec3 s = camera.CalculateRandomShake(4, false);
            largest = std::max({largest, std::abs(s.x), std::abs(s.y), std::abs(s.z)});
        }
        EXPECT_LE(largest, 4 * left + 1e-5f) << left;
        EXPECT_GE(largest, 0.9f * 4 * left) << left;
    }
}

TEST_F(CameraRig, TheHeightFollowsTheSpreadWithinTheBand) {
    VexTopDownMutiplayerCam& camera = rig<VexTopDownMutiplayerCam>();
    camera.TargetHeight = 12;
    rf::SceneObject& a = player({0, 0, 0});
    rf::SceneObject& b = player({20, 0, 0});
    camera.MultiplayerCam({a.ref(), b.ref()}, 2);
    EXPECT_EQ(camera.TargetHeight, 20);
    EXPECT_EQ(camera.lastHeight, 12);
    // The midpoint is raised by the correction on every axis.
    EXPECT_EQ(camera.multiplayerCamTarget->transform().position(), (rf::Vec3{13, 3, 3}));
    // A spread of 50 is beyond the band, so the height goes back to the 12 held in lastHeight
    // instead of growing to 50.
    b.transform().setPosition({50, 0, 0});
    camera.SetMultiplayerCamHeight();
    EXPECT_EQ(camera.TargetHeight, 12);

    struct Case {
        std::vector<rf::Vec3> at;
        float height;
    };
    // The three-player cases are equilateral triangles, since 12.99 is 15 x 0.866 and 25.98 is 30
    // x 0.866, so every pair is equally far apart. For the square of side 20 the diagonal is 20 x
    // 1.414 = 28.28.
    const Case cases[] = {
        {{{0, 0, 0}}, -2},                                           // one player
        {{{0, 0, 0}, {15, 0, 0}, {7.5f, 0, 12.99f}}, 7},             // 15 is not above 2 x 10
        {{{0, 0, 0}, {30, 0, 0}, {15, 0, 25.98f}}, 30},              // three 30 apart
        {{{0, 0, 0}, {20, 0, 0}, {0, 0, 20}, {20, 0, 20}}, 28.28f},  // four: the diagonal
    };
    for (const Case& c : cases) {
        std::vector<rf::ObjectRef> players;
        for (rf::Vec3 p : c.at) {
            players.push_back(player(p).ref());
        }
        // Each case starts from the same height; the second expects this 7 to come back unchanged.
        camera.TargetHeight = 7;
        camera.MultiplayerCam(players, static_cast<int>(players.size()));
        EXPECT_NEAR(camera.TargetHeight, c.height, 0.01f) << players.size();
    }
}

TEST_F(CameraRig, FourSpreadPlayersStayInView) {
    VexTopDownMutiplayerCam& camera = rig<VexTopDownMutiplayerCam>();
    camera.FollowSpeed = 2;
    camera.HeightSpeed = 2;
    std::vector<rf::ObjectRef> players;
    for (rf::Vec3 p :
         {rf::Vec3{-10, 0, -10}, rf::Vec3{10, 0, -10}, rf::Vec3{-10, 0, 10}, rf::Vec3{10, 0, 10}}) {
        players.push_back(player(p).ref());
    }
    camera.MultiplayerCam(players, 4);
    for (int i = 0; i < 600; ++i) {
        frame();
    }
    const rf::Camera& eye = *camera.rigCamera();
    for (const rf::ObjectRef& p : players) {
        const rf::Vec3 s = eye.worldToScreenPoint(p->transform().position());
        // Depth is checked as well, because a point behind the camera can still project to
        // coordinates inside the screen.
        EXPECT_GT(s.z, 0);
        EXPECT_THAT(s.x, testing::AllOf(testing::Gt(0), testing::Lt(1280)));
        EXPECT_THAT(s.y, testing::AllOf(testing::Gt(0), testing::Lt(720)));
    }
}

TEST(CameraWidthFit, NarrowScreensWidenTheVerticalAngleToKeepTheWidth) {
    struct Case {
        float aspect, fov;
    };
    const float wide = 16.0f / 9;
    // The half-angle's tangent grows by wide / aspect: for a square screen tan 25 x 1.778 = 0.829,
    // which gives 79.32 degrees. At 0.2 the result would be about 153, so the limit of 120
    // applies; a screen wider than 16:9 keeps 50.
    for (const Case c : {Case{wide, 50}, Case{21.0f / 9, 50}, Case{9.0f / 16, 111.68f},
                         Case{1, 79.32f}, Case{0.2f, 120}}) {
        EXPECT_NEAR(enemies::CameraWidthFit::fittedFov(50, wide, c.aspect, 120), c.fov, 0.01f)
            << c.aspect;
    }
}

}  // namespace
}  // namespace toolkit::test
