// The ride from inside: the cabin's sway and the rotor blade's shadow, on game time.
#include "mission/cabin_ride.h"

#include <gtest/gtest.h>

#include "mission_fixture.h"
#include "platform/core/time.h"

namespace mission::test {
namespace {

// Steps the mission engine one frame at a time and checks two cosmetic motions against the limits
// held in their own components. The sway test follows the cabin's transform around its starting
// pose and then freezes game time. The shadow test follows the band's anchors and its image's
// alpha through one complete pass.
class CabinRide : public MissionTest {};

TEST_F(CabinRide, TheCabinRocksAboutItsRestPoseAndHoldsWhenTheGameIsPaused) {
    rf::SceneObject& cabin = engine.scene().createObject("Cabin");
    // Placed before the sway is added, so the motion has to be centred on this pose and not on the
    // origin.
    cabin.transform().setLocalPosition({0, 0, -13});
    CabinSway& sway = *cabin.addComponent<CabinSway>();
    float largestRoll = 0;
    for (int i = 0; i < 200; ++i) {
        engine.runFrame(kFrame);
        const rf::Vec3 euler = cabin.transform().localEulerAngles();
        // Euler angles may come back as 0 to 360, so a roll of 358 is read as -2 before it is
        // compared with the limit.
        const float roll = euler.z > 180 ? euler.z - 360 : euler.z;
        largestRoll = std::max(largestRoll, std::abs(roll));
        EXPECT_LE(std::abs(roll), sway.rollDegrees + 1e-3f);
        EXPECT_NEAR(cabin.transform().localPosition().y, 0, sway.bob + 1e-4f);
        EXPECT_NEAR(cabin.transform().localPosition().z, -13, 1e-4f);
    }
    // Keeps the upper bounds above from passing on a cabin that barely moves.
    EXPECT_GT(largestRoll, sway.rollDegrees * 0.9f);

    rf::Time::setTimeScale(0);
    const rf::Quat held = cabin.transform().localRotation();
    engine.runFrame(kFrame);
    engine.runFrame(kFrame);
    EXPECT_EQ(cabin.transform().localRotation(), held);
    // The scale is shared through a static setter, so it is put back for whatever runs next.
    rf::Time::setTimeScale(1);
}

TEST_F(CabinRide, TheRotorShadowSweepsAcrossDarkestInTheMiddleOfEachPass) {
    rf::SceneObject& band = engine.scene().createObject("Rotor Shadow");
    rf::UiRect& rect = *band.addComponent<rf::UiRect>();
    rf::UiImage& image = *band.addComponent<rf::UiImage>();
    image.color = {0, 0, 0, 0};
    RotorShadow& shadow = *band.addComponent<RotorShadow>();
    // One pass a second makes 60 frames a pass, so frame 30 is the middle of the screen.
    shadow.passesPerSecond = 1;
    float lastCentre = -1;
    float darkest = 0;
    // Half a pass: the band moves right and grows darker up to the middle of the screen.
    for (int i = 0; i < 30; ++i) {
        engine.runFrame(kFrame);
        const float centre = (rect.anchorMin.x + rect.anchorMax.x) / 2;
        EXPECT_GE(centre, lastCentre);
        lastCentre = centre;
        EXPECT_GE(image.color.a, darkest - 1e-5f);
        darkest = image.color.a;
    }
    EXPECT_NEAR(darkest, shadow.strength, 0.01f);
    EXPECT_NEAR(lastCentre, 0.5f, 0.05f);
    for (int i = 0; i < 30; ++i) {
        engine.runFrame(kFrame);
    }
    EXPECT_LT(image.color.a, 0.02f);  // faded out at the far edge
}

}  // namespace
}  // namespace mission::test
