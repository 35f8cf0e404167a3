// A real engine with the physics and animation systems installed, for the components of what the
// player's shots leave in the world. Objects and templates are built in code the way scene data
// builds them: fields are set on a template, and the clone runs its creation.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/register_types.h"
#include "platform/animation/animation_registration.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/assembly/engine_builder.h"
#include "platform/audio/audio_registration.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/tags.h"
#include "platform/core/time.h"
#include "platform/physics/collider_kinds.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_registration.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render_registration.h"
#include "player/shot_effect_types.h"
#include "player/target_enemy.h"

namespace shot_test {

// Writes down when its object was first touched by a solid collider.
class ContactRecorder : public rf::Component {
  public:
    float firstContact = -1;  // scaled seconds, -1 before any contact
    int contacts = 0;
    void onCollisionEnter(const rf::Collision&) override {
        if (contacts++ == 0) {
            firstContact = rf::Time::time();
        }
    }
};

class ShotTest : public ::testing::Test {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    ShotTest() {
        rf::registerPhysicsTypes();
        rf::registerAnimationTypes();
        rf::registerAudioTypes();
        rf::registerRenderTypes();
        registerShotEffectTypes();
        // The shipped bullet also carries the toolkit's projectile: every game type is known.
        rf::app::registerAllTypes();
        rf::TypeRegistry::global().add<ContactRecorder>("ContactRecorder");
        rf::setProjectTags({"Player", "MainCamera", "Bullets", "Target", "ExplosiveBarrel",
                            "GasTank", "Blood", "Metal", "Dirt", "Concrete"});
        rf::clearLog();
        rf::random::seed(7);
    }
    ~ShotTest() override {
        engine_.scene().clearAll();
        rf::Time::setTimeScale(1);
    }

    rf::Scene& scene() { return engine_.scene(); }

    // A static box collider in the live scene.
    rf::SceneObject& box(const std::string& name, std::string_view tag, rf::Vec3 position,
                         rf::Vec3 size) {
        rf::SceneObject& o = scene().createObject(name);
        o.setTag(tag);
        o.transform().setPosition(position);
        o.addComponent<rf::BoxCollider>()->size = size;
        return o;
    }

    // A shootable figure: tagged "Target", a box collider, an animator running the shipped
    // "shooting_target" controller and a TargetEnemy. Built inactive so that the animator is
    // created with its controller set, as scene data does.
    TargetEnemy& figure(rf::Vec3 position) {
        rf::SceneObject& o = scene().createObject("Figure");
        o.setActive(false);
        o.setTag("Target");
        o.transform().setPosition(position);
        o.addComponent<rf::BoxCollider>()->size = {1, 2, 0.3f};
        o.addComponent<rf::Animator>()->controller = rf::AnimatorControllerRef("shooting_target");
        TargetEnemy* target = o.addComponent<TargetEnemy>();
        o.setActive(true);
        return *target;
    }

    // A free dynamic sphere without gravity, to be pushed by blasts.
    rf::Rigidbody& freeBall(const std::string& name, rf::Vec3 position, float mass) {
        rf::SceneObject& o = scene().createObject(name);
        o.transform().setPosition(position);
        o.addComponent<rf::SphereCollider>()->radius = 0.5f;
        rf::Rigidbody* body = o.addComponent<rf::Rigidbody>();
        body->mass = mass;
        body->useGravity = false;
        body->angularDrag = 0;
        return *body;
    }

    // An empty template: its clones are counted by name.
    rf::SceneObject& marker(const std::string& name) {
        return engine_.templates().createObject(name);
    }

    // A template with a rigid body (no gravity unless asked), a collider and component T.
    template <typename T, typename ColliderT = rf::SphereCollider>
    T& bodyTemplate(const std::string& name, float mass = 1, bool gravity = false) {
        rf::SceneObject& o = engine_.templates().createObject(name);
        rf::Rigidbody* body = o.addComponent<rf::Rigidbody>();
        body->mass = mass;
        body->useGravity = gravity;
        o.addComponent<ColliderT>();
        return *o.addComponent<T>();
    }

    // Live objects (not yet destroyed) with this name.
    int countNamed(std::string_view name) {
        int n = 0;
        for (const auto& o : engine_.scene().objects()) {
            n += !o->destroyed() && o->name() == name ? 1 : 0;
        }
        return n;
    }
    std::vector<rf::SceneObject*> named(std::string_view name) {
        std::vector<rf::SceneObject*> out;
        for (const auto& o : engine_.scene().objects()) {
            if (!o->destroyed() && o->name() == name) {
                out.push_back(o.get());
            }
        }
        return out;
    }

    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine_.runFrame(kFrame);
        }
    }
    void runFor(float seconds) { runFrames(static_cast<int>(seconds / kFrame + 0.5f)); }
    // Runs frames until `done` holds (checked after each frame) or `limit` seconds pass; returns
    // the scaled time at which it held, or -1.
    template <typename Done>
    float runUntil(Done&& done, float limit) {
        for (float t = 0; t < limit; t += kFrame) {
            engine_.runFrame(kFrame);
            if (done()) {
                return rf::Time::time();
            }
        }
        return -1;
    }

    // Warnings and errors logged since the test began.
    static std::vector<std::string> problems() {
        std::vector<std::string> out;
        for (const rf::LogEntry& e : rf::logEntries()) {
            if (e.level >= rf::LogLevel::Warning) {
                out.push_back(e.text);
            }
        }
        return out;
    }

    rf::BuiltEngine built_ = rf::buildEngine({
        .systems = {rf::EngineSystemKind::Physics, rf::EngineSystemKind::Animation},
        .assets = ROTORFALL_ASSETS_DIR,
    });
    rf::Engine& engine_ = built_.engine();
    rf::PhysicsSystem& physics_ = *built_.physics();
    rf::AnimationSystem& animation_ = *built_.animation();
};

}  // namespace shot_test
