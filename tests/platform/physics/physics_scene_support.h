// Helpers for the physics component tests: an engine with an installed physics system, small
// builders for static boxes and falling bodies, and a component that writes every contact and
// trigger callback it receives into a shared journal.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assembly/engine_builder.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/collider_kinds.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_registration.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace rf::test {

// One frame is one physics step.
inline constexpr float kStepSeconds = 0.02f;

inline std::vector<std::string>& journal() {
    static std::vector<std::string> entries;
    return entries;
}

// Writes "<label> <event> <other object>" for each contact and trigger callback, keeps the
// collisions it was given, and runs `reaction` after each entry.
class EventLog : public Component {
  public:
    std::string label = "log";
    std::vector<Collision> collisions;
    std::function<void(std::string_view event)> reaction;

    void onCollisionEnter(const Collision& c) override { heard("enter", c); }
    void onCollisionStay(const Collision& c) override { heard("stay", c); }
    void onCollisionExit(const Collision& c) override { heard("exit", c); }
    void onTriggerEnter(Collider& other) override { heard("trigger-enter", other); }
    void onTriggerStay(Collider& other) override { heard("trigger-stay", other); }
    void onTriggerExit(Collider& other) override { heard("trigger-exit", other); }

  private:
    void heard(std::string_view event, const Collision& c) {
        collisions.push_back(c);
        note(event, c.object ? c.object->name() : std::string("?"));
    }
    void heard(std::string_view event, Collider& other) { note(event, other.name()); }
    void note(std::string_view event, const std::string& other) {
        journal().push_back(label + " " + std::string(event) + " " + other);
        if (reaction) {
            reaction(event);
        }
    }
};

// The journal without entries that repeat one of the two before them (a pair's stays), so that
// a run of steps reads as one.
inline std::vector<std::string> withoutRepeats(const std::vector<std::string>& entries) {
    std::vector<std::string> out;
    for (const std::string& e : entries) {
        const size_t n = out.size();
        if ((n < 1 || out[n - 1] != e) && (n < 2 || out[n - 2] != e)) {
            out.push_back(e);
        }
    }
    return out;
}

class PhysicsScene : public ::testing::Test {
  protected:
    PhysicsScene() {
        clearLog();
        journal().clear();
        registerPhysicsTypes();
        TypeRegistry::global().add<EventLog>("TestEventLog");
        Physics::setCollisionMatrix({});
    }

    Scene& scene() { return engine.scene(); }
    void runFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            engine.runFrame(kStepSeconds);
        }
    }
    void runSeconds(float seconds) { runFrames(static_cast<int>(seconds / kStepSeconds + 0.5f)); }

    // A static box collider on a new object.
    SceneObject& staticBox(std::string name, Vec3 position, Vec3 size, bool trigger = false) {
        SceneObject& o = scene().createObject(std::move(name));
        o.transform().setPosition(position);
        BoxCollider& box = *o.addComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return o;
    }
    // The ground: a 20 x 1 x 20 box whose top is at y = 0.
    SceneObject& floor() { return staticBox("floor", {0, -0.5f, 0}, {20, 1, 20}); }

    // A dynamic sphere on a new object.
    SceneObject& ball(std::string name, Vec3 position, float radius = 0.5f) {
        SceneObject& o = scene().createObject(std::move(name));
        o.transform().setPosition(position);
        o.addComponent<SphereCollider>()->radius = radius;
        o.addComponent<Rigidbody>();
        return o;
    }

    EventLog& logOn(SceneObject& o, std::string label) {
        EventLog& log = *o.addComponent<EventLog>();
        log.label = std::move(label);
        return log;
    }

    static bool warned(std::string_view fragment) {
        for (const LogEntry& e : logEntries()) {
            if (e.level == LogLevel::Warning && e.text.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    BuiltEngine built_ = buildEngine({.systems = {EngineSystemKind::Physics}});
    Engine& engine = built_.engine();
    PhysicsSystem& physics = *built_.physics();
};

}  // namespace rf::test
