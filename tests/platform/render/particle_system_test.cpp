// Particle systems simulate headless in the render system's animate pass: bursts and rates emit,
// particles fly in world space, age with scaled time and die at the end of their lifetime.
#include "platform/render/particle_system.h"

#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "render_scene_support.h"

namespace rf {
namespace {

class ParticleSystemTest : public test::RenderSceneTest {
  protected:
    // A system at `position` facing +Z that plays only when told to.
    ParticleSystem& system(std::string_view name = "Sparks", Vec3 position = {},
                           SceneObject* parent = nullptr) {
        SceneObject& o = scene().createObject(std::string(name), parent);
        o.transform().setPosition(position);
        ParticleSystem& s = *o.addComponent<ParticleSystem>();
        s.playOnStart = false;
        s.emissionRate = 0;
        s.loop = false;
        return s;
    }
};

TEST_F(ParticleSystemTest, ABurstFliesOutAgesAndDies) {
    ParticleSystem& sparks = system("Sparks", {0, 1, 0});
    sparks.burstCount = 20;
    sparks.lifetime = 0.5f;
    sparks.startSpeed = 4;
    sparks.angle = 30;
    sparks.duration = 0.2f;
    sparks.play();
    ASSERT_EQ(sparks.particleCount(), 20);
    EXPECT_TRUE(sparks.isPlaying());

    runFrames(6);  // 0.1 s
    EXPECT_EQ(sparks.particleCount(), 20);
    for (const Particle& p : sparks.particles()) {
        EXPECT_NEAR(p.age, 0.1f, 1e-4f);
        // Out along the cone around +Z, 0.4 units in 0.1 s.
        const Vec3 travelled = p.position - Vec3{0, 1, 0};
        EXPECT_NEAR(travelled.length(), 0.4f, 1e-3f);
        EXPECT_LE(angleBetween(travelled, Vec3::forward()), 30.0f + 1e-3f);
    }
    // Drawn as the render system describes them, fading towards endColor.
    ASSERT_EQ(describe().particles.size(), 20u);
    EXPECT_LT(frame.particles[0].color.a, 1.0f);
    EXPECT_GT(frame.particles[0].color.a, 0.5f);

    runFrames(12);  // 0.3 s: the cycle of 0.2 s is over, the particles live on
    EXPECT_FALSE(sparks.isPlaying());
    EXPECT_EQ(sparks.particleCount(), 20);
    runFrames(13);  // past 0.5 s
    EXPECT_EQ(sparks.particleCount(), 0);
    EXPECT_FALSE(sparks.isAlive());
    EXPECT_TRUE(describe().particles.empty());
}

TEST_F(ParticleSystemTest, TheRateEmitsForTheDurationInWorldSpace) {
    ParticleSystem& smoke = system();
    smoke.emissionRate = 30;
    smoke.lifetime = 10;
    smoke.duration = 1;
    smoke.startSpeed = 0;
    smoke.gravity = -0.1f;  // rises
    smoke.play();
    runFrames(30);
    EXPECT_NEAR(smoke.particleCount(), 15, 1);
    // Born particles stay where they were born when the emitter moves.
    const Vec3 before = smoke.particles()[0].position;
    smoke.transform().setPosition({5, 0, 0});
    runFrames(1);
    EXPECT_NEAR(smoke.particles()[0].position.x, before.x, 1e-5f);
    EXPECT_GT(smoke.particles()[0].position.y, before.y);
    runFrames(60);
    EXPECT_FALSE(smoke.isPlaying());
    EXPECT_NEAR(smoke.particleCount(), 30, 1);
}

TEST_F(ParticleSystemTest, TimeScaleZeroFreezesThem) {
    ParticleSystem& sparks = system();
    sparks.burstCount = 3;
    sparks.play();
    runFrames(2);
    const Vec3 where = sparks.particles()[0].position;
    Time::setTimeScale(0);
    runFrames(30);
    EXPECT_EQ(sparks.particles()[0].position, where);
    EXPECT_NEAR(sparks.particles()[0].age, 2 * test::kFrameSeconds, 1e-5f);
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheSystemsBelow) {
    ParticleSystem& root = system("Explosion");
    ParticleSystem& flame = system("Flame", {}, &root.object());
    ParticleSystem& smoke = system("Smoke", {}, &flame.object());
    for (ParticleSystem* s : {&root, &flame, &smoke}) {
        s->emissionRate = 60;
        s->loop = true;
        s->lifetime = 5;
    }
    root.play();
    EXPECT_TRUE(flame.isPlaying());
    EXPECT_TRUE(smoke.isPlaying());
    runFrames(10);
    root.stop();
    EXPECT_FALSE(smoke.isPlaying());
    const int alive = smoke.particleCount();
    EXPECT_GE(alive, 9);
    runFrames(10);
    EXPECT_EQ(smoke.particleCount(), alive);  // no new ones, the old ones live on
}

TEST_F(ParticleSystemTest, DeactivationStopsAndClearsAndInactiveSystemsEmitNothing) {
    ParticleSystem& sparks = system();
    sparks.emissionRate = 60;
    sparks.loop = true;
    sparks.play();
    runFrames(5);
    ASSERT_GT(sparks.particleCount(), 0);
    sparks.object().setActive(false);
    EXPECT_EQ(sparks.particleCount(), 0);
    EXPECT_FALSE(sparks.isPlaying());
    sparks.emit(5);
    sparks.play();
    EXPECT_EQ(sparks.particleCount(), 0);
    sparks.object().setActive(true);
    sparks.emit(5);
    EXPECT_EQ(sparks.particleCount(), 5);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission) {
    ParticleSystem& sparks = system();
    sparks.maxParticles = 8;
    sparks.emit(5);
    sparks.emit(5);
    sparks.emitAt({1, 2, 3});
    EXPECT_EQ(sparks.particleCount(), 8);
}

TEST_F(ParticleSystemTest, PlayOnStartPlaysOnceTheComponentStarts) {
    SceneObject& o = scene().createObject("Fountain");
    ParticleSystem& fountain = *o.addComponent<ParticleSystem>();
    EXPECT_FALSE(fountain.isPlaying());
    runFrames(1);
    EXPECT_TRUE(fountain.isPlaying());
}

// Effects use their own generator, so adding one never shifts the game's random numbers.
TEST_F(ParticleSystemTest, EmittingLeavesTheSharedRandomSequenceAlone) {
    random::seed(7);
    const float expected = random::value();
    random::seed(7);
    ParticleSystem& sparks = system();
    sparks.shape = ParticleShape::Sphere;
    sparks.variation = 0.5f;
    sparks.randomRotation = true;
    sparks.emit(50);
    EXPECT_EQ(random::value(), expected);
}

}  // namespace
}  // namespace rf
