// A real engine with physics, animation and navigation for the enemy area's tests: a floor with
// a navigation mesh, the project's tags and layers, a mission run that counts coins, and
// builders for enemies and targets in the shape the shipped templates give them.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "combat/combat_contract.h"
#include "enemies/enemies_types.h"
#include "enemies/vex_enemy_ai.h"
#include "mission/game_manager.h"
#include "mission/mission_types.h"
#include "platform/animation/animation_registration.h"
#include "platform/animation/animation_system.h"
#include "platform/assembly/engine_builder.h"
#include "platform/audio/audio_registration.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/tags.h"
#include "platform/core/time.h"
#include "platform/navigation/nav_mesh_surface.h"
#include "platform/navigation/navigation_registration.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/collider_kinds.h"
#include "platform/physics/physics_registration.h"
#include "platform/physics/physics_system.h"
#include "platform/prefs/preferences.h"
#include "platform/render/render_registration.h"
#include "platform/ui/ui_types.h"

namespace enemies {
inline void PrintTo(VexEnemyAI::AIState s, std::ostream* os) {
    *os << rf::EnumNames<VexEnemyAI::AIState>::names[static_cast<int>(s)];
}
}  // namespace enemies

namespace enemies::test {

// Counts the by-name messages that climb to its object.
class UpwardCounter : public rf::Component {
  public:
    int enemyDead = 0;
    int actorDestroyed = 0;
    void EnemyDead() { ++enemyDead; }
    void ActorDestroyed() { ++actorDestroyed; }
    static void describe(rf::TypeBuilder<UpwardCounter>& t) {
        t.op("EnemyDead", &UpwardCounter::EnemyDead);
        t.op("ActorDestroyed", &UpwardCounter::ActorDestroyed);
    }
};

// Records the order of the damage messages an object receives.
class HitRecorder : public rf::Component {
  public:
    std::string order;
    void BulletPos(rf::Vec3) { order += "P"; }
    void ApplyTempMod(float) { order += "T"; }
    void ApplyDamage(int) { order += "D"; }
    static void describe(rf::TypeBuilder<HitRecorder>& t) {
        t.op("BulletPos", &HitRecorder::BulletPos).op("ApplyTempMod", &HitRecorder::ApplyTempMod);
        t.op("ApplyDamage", &HitRecorder::ApplyDamage);
    }
};

inline std::filesystem::path scratchFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        c = c == '/' ? '_' : c;
    }
    const auto dir =
        std::filesystem::path(ROTORFALL_BINARY_DIR) / "test-scratch" / "enemies" / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

class EnemyTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kWalls = 8, kCharacters = 9, kDead = 10, kWeapon = 11;

    EnemyTest() {
        rf::registerPhysicsTypes();
        rf::registerAnimationTypes();
        rf::registerAudioTypes();
        rf::registerRenderTypes();
        rf::registerNavigationTypes();
        rf::registerUiTypes();
        registerMissionTypes();
        registerEnemyTypes();
        rf::TypeRegistry::global().add<UpwardCounter>("UpwardCounter");
        rf::TypeRegistry::global().add<HitRecorder>("HitRecorder");
        rf::setProjectTags(
            {"Player", "Enemy", "AIPlayer", "Destroyable", "Noise", "MainCamera", "Bullets"});
        rf::setLayerName(kWalls, "Walls");
        rf::setLayerName(kCharacters, "PlayerCharacter");
        rf::setLayerName(kDead, "DeadCharacter");
        rf::setLayerName(kWeapon, "Weapon");
        rf::clearLog();
        rf::random::seed(11);
    }
    ~EnemyTest() override {
        engine_.scene().clearAll();
        rf::resetLayerNames();
    }

    rf::Scene& scene() { return engine_.scene(); }

    void run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            engine_.runFrame(kFrame);
        }
    }

    // A 20 x 20 floor slab with its navigation mesh, built now.
    rf::SceneObject& floor() {
        rf::SceneObject& f = scene().createObject("Floor");
        rf::SceneObject& slab = scene().createObject("Slab", &f);
        slab.transform().setPosition({0, -0.15f, 0});
        slab.addComponent<rf::BoxCollider>()->size = {20, 0.3f, 20};
        rf::NavMeshSurface* surface = f.addComponent<rf::NavMeshSurface>();
        surface->buildNow();
        return f;
    }

    // A wall on the sight layers.
    rf::SceneObject& wall(rf::Vec3 position, rf::Vec3 size) {
        rf::SceneObject& o = scene().createObject("Wall");
        o.setLayer(kWalls);
        o.transform().setPosition(position);
        o.addComponent<rf::BoxCollider>()->size = size;
        return o;
    }

    // A "Player" body: a capsule on the characters' layer, feet at `feet`.
    rf::SceneObject& player(rf::Vec3 feet) {
        rf::SceneObject& o = scene().createObject("Player");
        o.setTag(combat::tags::kPlayer);
        o.setLayer(kCharacters);
        o.transform().setPosition(feet);
        rf::CapsuleCollider* c = o.addComponent<rf::CapsuleCollider>();
        c->center = {0, 1, 0};
        c->height = 2;
        c->radius = 0.4f;
        return o;
    }

    // An enemy soldier facing +z at `at`, made inactive, configured by `setup`, then woken (its
    // creation runs at the next frame). `parent` receives its upward messages.
    template <typename Setup>
    VexEnemyAI& enemy(rf::Vec3 at, Setup&& setup, rf::SceneObject* parent = nullptr) {
        rf::SceneObject& o = scene().createObject("Soldier", parent);
        o.setActive(false);
        o.setTag(combat::tags::kEnemy);
        o.setLayer(kCharacters);
        o.transform().setPosition(at);
        rf::Rigidbody* body = o.addComponent<rf::Rigidbody>();
        body->isKinematic = true;
        rf::CapsuleCollider* capsule = o.addComponent<rf::CapsuleCollider>();
        capsule->center = {0, 0.9f, 0};
        capsule->height = 1.8f;
        capsule->radius = 0.35f;
        rf::Animator* animator = o.addComponent<rf::Animator>();
        animator->controller = rf::AnimatorControllerRef("enemy");
        o.addComponent<rf::AudioSource>();
        rf::NavMeshAgent* agent = o.addComponent<rf::NavMeshAgent>();
        agent->setEnabled(false);
        VexEnemyAI& ai = *o.addComponent<VexEnemyAI>();
        ai.useRootmotion = false;
        setup(ai);
        o.setActive(true);
        engine_.runFrame(kFrame);
        return ai;
    }
    VexEnemyAI& enemy(rf::Vec3 at, rf::SceneObject* parent = nullptr) {
        return enemy(
            at, [](VexEnemyAI&) {}, parent);
    }

    // The mission run the enemies pay their coins to (it has no towers, so it never ends).
    GameManager& missionRun() {
        rf::SceneObject& o = scene().createObject("GameManager");
        return *o.addComponent<GameManager>();
    }

    rf::PreferenceStore prefs_{scratchFolder()};
    rf::BuiltEngine built_ = rf::buildEngine({
        .systems = {rf::EngineSystemKind::Physics, rf::EngineSystemKind::Animation,
                    rf::EngineSystemKind::Navigation},
        .assets = ROTORFALL_ASSETS_DIR,
        .prefs = &prefs_,
    });
    rf::Engine& engine_ = built_.engine();
    rf::PhysicsSystem& physics_ = *built_.physics();
    rf::AnimationSystem& animation_ = *built_.animation();
    rf::NavigationSystem& navigation_ = *built_.navigation();
};

}  // namespace enemies::test
