// Spent casings: ejected in their own axes at creation, spinning about their own right axis each
// physics step, heard once between 0.25 and 0.85 s, removed after their despawn time.
#include <gtest/gtest.h>

#include "param_name.h"
#include "platform/audio/audio_source.h"
#include "player/casing_script.h"
#include "shot_fixture.h"

namespace shot_test {
namespace {

constexpr float kStep = 0.02f;  // one frame of this length runs exactly one physics step

class CasingTest : public ShotTest {
  protected:
    CasingTest() {
        CasingScript& c = bodyTemplate<CasingScript, rf::BoxCollider>("Casing", 0.1f);
        c.object().getComponent<rf::BoxCollider>()->size = {0.02f, 0.02f, 0.06f};
        c.despawnTime = 2;
        c.casingSounds = {rf::AudioClipRef("casing_tinkle")};
        c.audioSource = c.object().addComponent<rf::AudioSource>();
        casing_ = &c;
    }

    CasingScript& eject(rf::Quat rotation = rf::Quat::identity()) {
        rf::SceneObject& o = scene().instantiate(casing_->object(), {0, 1, 0}, rotation);
        return *o.getComponent<CasingScript>();
    }

    CasingScript* casing_ = nullptr;
};

TEST_F(CasingTest, IsThrownAlongItsOwnAxesAtCreation) {
    casing_->minimumXForce = casing_->maximumXForce = 2;
    casing_->minimumYForce = casing_->maximumYForce = 1;
    const rf::Quat turned = rf::Quat::euler(0, 90, 0);
    CasingScript& c = eject(turned);
    engine_.runFrame(kStep);

    // Force over one step: v = F x step / mass, in the casing's axes as it was created.
    const rf::Vec3 expected = turned * rf::Vec3{2, 1, 0} * (kStep / 0.1f);
    const rf::Vec3 v = c.getComponent<rf::Rigidbody>()->velocity();
    EXPECT_NEAR(v.x, expected.x, 1e-3f);
    EXPECT_NEAR(v.y, expected.y, 1e-3f);
    EXPECT_NEAR(v.z, expected.z, 1e-3f);
}

class CasingSpinTest : public CasingTest, public ::testing::WithParamInterface<float> {};

TEST_P(CasingSpinTest, TurnsAboutItsOwnRightAxisBySpeedTimesTheStep) {
    if (GetParam() != 0) {
        casing_->speed = GetParam();
    }
    CasingScript& c = eject();
    engine_.runFrame(kStep);  // started, and its random orientation taken
    for (int step = 0; step < 3; ++step) {
        const rf::Quat before = c.transform().rotation();
        const rf::Vec3 right = c.transform().right();
        engine_.runFrame(kStep);
        const rf::Quat turn = c.transform().rotation() * before.inverse();
        const rf::Quat expected = rf::Quat::angleAxis(c.speed * kStep, right);
        EXPECT_NEAR(std::abs(rf::dot(turn, expected)), 1, 1e-4f) << "step " << step;
    }
}

// 0 stands for the default of 2500 degrees per second.
INSTANTIATE_TEST_SUITE_P(Speeds, CasingSpinTest, ::testing::Values(0.0f, 900.0f),
                         rf::test::PrintedParamName());

TEST_F(CasingTest, IsHeardBetweenAQuarterAndEightyFiveHundredthsOfASecondAndThenGoes) {
    for (uint32_t seed = 0; seed < 8; ++seed) {
        rf::random::seed(seed);
        const float created = rf::Time::time();
        CasingScript& c = eject();
        rf::ObjectRef object = c.object().ref();
        const rf::AudioSource& source = *c.audioSource;
        const float heard = runUntil([&] { return source.clip.name() == "casing_tinkle"; }, 1);
        EXPECT_GE(heard - created, CasingScript::kSoundDelayMin) << "seed " << seed;
        EXPECT_LE(heard - created, CasingScript::kSoundDelayMax + 1.5f * kFrame) << "seed " << seed;
        const float gone = runUntil([&] { return !object; }, 3);
        EXPECT_NEAR(gone - created, casing_->despawnTime, 1.5f * kFrame);
    }
}

}  // namespace
}  // namespace shot_test
