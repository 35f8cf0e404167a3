// A physics world with helpers to build small scenes: static boxes, dynamic spheres and boxes.
#pragma once

#include <string_view>

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/physics/physics_world.h"

namespace rf {

inline constexpr float kStep = 0.02f;

class PhysicsTest : public ::testing::Test {
  protected:
    // The log outlives a single test, so without this a warning check could count entries left by
    // an earlier one.
    void SetUp() override { clearLog(); }

    ColliderId staticBox(Vec3 centre, Vec3 size, int layer = 0, bool trigger = false) {
        ColliderDesc d;
        d.shape = ColliderShape::box({}, size);
        d.pose.position = centre;
        d.layer = layer;
        d.trigger = trigger;
        return world.createCollider(d);
    }

    // The ground: a 20 x 1 x 20 box whose top is at y = 0.
    ColliderId floor() { return staticBox({0, -0.5f, 0}, {20, 1, 20}); }

    BodyId body(Vec3 position, const ColliderShape& shape, float mass = 1.0f,
                ColliderId* collider = nullptr) {
        BodyDesc b;
        b.pose.position = position;
        b.mass = mass;
        const BodyId id = world.createBody(b);
        ColliderDesc c;
        c.shape = shape;
        c.body = id;
        const ColliderId cid = world.createCollider(c);
        if (collider != nullptr) {
            *collider = cid;
        }
        return id;
    }

    BodyId sphere(Vec3 position, float radius = 0.5f, ColliderId* collider = nullptr) {
        return body(position, ColliderShape::sphere({}, radius), 1.0f, collider);
    }

    void run(float seconds) {
        // Adding 0.5 rounds to the nearest step, so a quotient just under a whole number does not
        // lose one. run(0.2f) gives 10 steps.
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) {
            world.step(kStep);
        }
    }

    static bool warned(std::string_view fragment) {
        for (const LogEntry& e : logEntries()) {
            if (e.level == LogLevel::Warning && e.text.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    PhysicsWorld world;
};

}  // namespace rf
