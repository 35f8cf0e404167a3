// What combat leaves behind: chained explosions of destroyable actors, ragdolls that settle,
// blood splats that skip fighters, and destroy timers.
#include "enemies/vex_blood_splatter.h"
#include "enemies/vex_character_ragdoll.h"
#include "enemies/vex_destroy_timer.h"
#include "enemies/vex_destroyable_actor.h"
#include "enemy_fixture.h"
#include "platform/render/particle_system.h"

namespace enemies::test {
namespace {

// Adds a builder for destroyable barrels to the enemy fixture. The collider and tag are set along
// with the component, so a blast can find the barrel once a frame has put the collider in the
// world.
class AftermathTest : public EnemyTest {
  protected:
    // A destroyable barrel at `at`: tag "Destroyable", a box collider, below `parent`.
    VexDestroyableActor& barrel(rf::Vec3 at, int damage, rf::SceneObject* parent) {
        rf::SceneObject& o = scene().createObject("Barrel", parent);
        o.setTag(combat::tags::kDestroyable);
        o.transform().setPosition(at);
        o.addComponent<rf::BoxCollider>()->size = {0.6f, 1, 0.6f};
        VexDestroyableActor& actor = *o.addComponent<VexDestroyableActor>();
        actor.Damage = damage;
        return actor;
    }
};

TEST_F(AftermathTest, BlastsReachTheNextActorInTheSameFrameAndEachGoesOffOnce) {
    struct ChainCase {
        int damage;      // of each blast
        int destroyed;   // actors of the row of five that go off
        int secondLeft;  // ActualHealth of the second actor
    };
    // An actor starts with 100 health, so the opening hit of 100 sets off the first one. Blasts of
    // 50 leave the second actor at 50 and the chain ends there, while blasts of 100 destroy each
    // next actor until all five are gone.
    const ChainCase cases[] = {{50, 1, 50}, {100, 5, 0}};
    for (const ChainCase& c : cases) {
        SCOPED_TRACE(c.damage);
        scene().clearAll();
        rf::SceneObject& group = scene().createObject("Group");
        UpwardCounter& counter = *group.addComponent<UpwardCounter>();
        std::vector<VexDestroyableActor*> row;
        for (int i = 0; i < 5; ++i) {
            row.push_back(&barrel({1.5f * static_cast<float>(i), 0.5f, 0}, c.damage, &group));
        }
        engine_.runFrame(kFrame);  // starts them and puts their colliders in the world
        combat::deliverHit(row[0]->object(), {.from = {-1, 0.5f, 0}, .damage = 100});
        EXPECT_EQ(counter.actorDestroyed, c.destroyed);
        EXPECT_EQ(row[1]->ActualHealth, c.secondLeft);
        int requested = 0;
        // No frame has run since the hit, so the destroys are only requested and the pointers in
        // the row can still be read. After the next frame they must not be used.
        for (VexDestroyableActor* a : row) {
            requested += a->object().destroyRequested() ? 1 : 0;
        }
        EXPECT_EQ(requested, c.destroyed);
        engine_.runFrame(kFrame);
    }
}

TEST_F(AftermathTest, ABlastDamagesEnemiesInRangeInTheDeliveryOrderOfAHit) {
    rf::SceneObject& target = scene().createObject("Enemy");
    target.setTag(combat::tags::kEnemy);
    target.transform().setPosition({1, 0.5f, 0});
    target.addComponent<rf::SphereCollider>();
    HitRecorder& recorder = *target.addComponent<HitRecorder>();
    VexDestroyableActor& actor = barrel({0, 0.5f, 0}, 50, nullptr);
    engine_.runFrame(kFrame);
    combat::deliverHit(actor.object(), {.from = {-1, 0, 0}, .temperature = 0.5f, .damage = 100});
    // The blast leaves a single entry in the record. The direct hit below adds three more to the
    // same string, which is why the second expectation starts with the blast's letter.
    EXPECT_EQ(recorder.order, "D");
    // The temperature of the hit is applied even though the same hit destroys the actor.
    EXPECT_FLOAT_EQ(actor.temperature, 1.5f);
    combat::deliverHit(target, {.from = {-1, 0, 0}, .damage = 5});
    EXPECT_EQ(recorder.order, "DPTD");
}

TEST_F(AftermathTest, ABurningActorExplodesAfterAboutTwentySecondsThoughItsBarNeverShrinks) {
    rf::SceneObject& group = scene().createObject("Group");
    UpwardCounter& counter = *group.addComponent<UpwardCounter>();
    // A Ref rather than a plain reference, because the actor is destroyed during the test and the
    // last check needs a handle that then reads as empty.
    const rf::Ref<VexDestroyableActor> actor = &barrel({0, 0.5f, 0}, 50, &group);
    engine_.runFrame(kFrame);
    actor->ApplyTempMod(1);
    run(19.5f);
    // At 19.5 seconds the actor still stands with its full 100 health, so ActualHealth gives no
    // sign of the burning. One more second, 20.5 in all, takes it past the explosion.
    EXPECT_FALSE(actor->Destroyed);
    EXPECT_EQ(actor->ActualHealth, 100);
    run(1);
    EXPECT_EQ(counter.actorDestroyed, 1);
    EXPECT_FALSE(actor);
}

TEST_F(AftermathTest, APushedRagdollFallsDropsItsWeaponAndSettlesFrozenAfterItsTime) {
    floor();
    rf::SceneObject& body = scene().createObject("Body");
    body.transform().setPosition({0, 0, 0});
    std::vector<rf::SceneObject*> bones;
    for (float y : {0.5f, 1.1f, 1.6f}) {
        rf::SceneObject& bone = scene().createObject("Bone", &body);
        bone.transform().setLocalPosition({0, y, 0});
        // The boxes are 0.4 high and centred at 0.5, 1.1 and 1.6, so they span 0.3 to 0.7, 0.9 to
        // 1.3 and 1.4 to 1.8. They start without overlap and do not push each other apart.
        bone.addComponent<rf::BoxCollider>()->size = {0.3f, 0.4f, 0.3f};
        bone.addComponent<rf::Rigidbody>();
        bones.push_back(&bone);
    }
    VexCharacterRagdoll& ragdoll = *body.addComponent<VexCharacterRagdoll>();
    // The first frame lets the ragdoll collect its bones. Until a force arrives they must stay
    // kinematic, or the body would collapse while its owner is alive.
    engine_.runFrame(kFrame);
    ASSERT_EQ(ragdoll.ragdollBones.size(), 3u);
    for (rf::SceneObject* bone : bones) {
        EXPECT_TRUE(bone->getComponent<rf::Rigidbody>()->isKinematic);
        EXPECT_EQ(bone->layer(), kDead);
    }
    ragdoll.SetForceToRagdoll({0, 1.6f, -1}, {0, 0, 2}, nullptr);
    EXPECT_TRUE(ragdoll.active);
    EXPECT_FALSE(bones[2]->getComponent<rf::Rigidbody>()->isKinematic);
    run(1);
    EXPECT_LT(bones[2]->transform().position().y, 1.2f);  // the top bone has fallen
    // Together with the second above this makes 5.1 seconds since the push, after which the
    // ragdoll has to be inactive and its bones kinematic again.
    run(4.1f);
    EXPECT_FALSE(ragdoll.active);
    const rf::Vec3 settled = bones[2]->transform().position();
    for (rf::SceneObject* bone : bones) {
        EXPECT_TRUE(bone->getComponent<rf::Rigidbody>()->isKinematic);
    }
    run(1);
    // Exact equality is intended: a frozen bone may not drift at all during another second.
    EXPECT_EQ(bones[2]->transform().position(), settled);
}

TEST_F(AftermathTest, SplatsLandOnTheGroundButNeverOnFighters) {
    struct SplatCase {
        const char* groundTag;
        int particles;
    };
    const SplatCase cases[] = {{"Untagged", 5}, {"Enemy", 0}};
    for (const SplatCase& c : cases) {
        SCOPED_TRACE(c.groundTag);
        scene().clearAll();
        rf::SceneObject& ground = scene().createObject("Ground");
        ground.setTag(c.groundTag);
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<rf::BoxCollider>()->size = {30, 1, 30};
        rf::SceneObject& splatter = scene().createObject("Splatter");
        splatter.transform().setPosition({0, 1, 0});
        rf::SceneObject& emitter = scene().createObject("Blood", &splatter);
        rf::ParticleSystem& particles = *emitter.addComponent<rf::ParticleSystem>();
        // Only the call to Splat may emit, and the long lifetime keeps particles from expiring
        // before they are counted.
        particles.playOnStart = false;
        particles.lifetime = 30;
        VexBloodSplatter& splat = *splatter.addComponent<VexBloodSplatter>();
        run(0.05f);  // a physics step puts the ground in the world
        ASSERT_EQ(particles.particleCount(), 0);
        splat.Splat();
        EXPECT_EQ(particles.particleCount(), c.particles);
    }
}

TEST_F(AftermathTest, APooledTimerDeactivatesItsObjectAndShowsThePooledEffect) {
    rf::SceneObject& fx = engine_.templates().createObject("Puff");
    rf::SceneObject& marker = scene().createObject("Marker");
    marker.transform().setPosition({3, 0, 1});
    rf::SceneObject& o = scene().createObject("Crate");
    // The object stays inactive while the fields are filled in, so the timer starts with pooling,
    // effect, position and time already set.
    o.setActive(false);
    VexDestroyTimer& timer = *o.addComponent<VexDestroyTimer>();
    timer.UseObjectPooling = true;
    timer.DestroyFX = &fx;
    timer.DestroyFXPos = &marker;
    timer.DestroyTime = 0.5f;
    o.setActive(true);
    engine_.runFrame(kFrame);
    // With pooling, the effect is prepared ahead as an inactive instance and is only switched on
    // when the time runs out.
    ASSERT_TRUE(timer.ActualDestroyFX);
    EXPECT_FALSE(timer.ActualDestroyFX->activeSelf());
    run(0.6f);
    EXPECT_FALSE(o.activeSelf());
    // A pooled object is deactivated and not destroyed, so that it can be used again.
    EXPECT_FALSE(o.destroyRequested());
    EXPECT_TRUE(timer.ActualDestroyFX->activeSelf());
    EXPECT_EQ(timer.ActualDestroyFX->transform().position(), (rf::Vec3{3, 0, 1}));
}

}  // namespace
}  // namespace enemies::test
