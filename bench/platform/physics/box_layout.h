// The level both physics benchmarks query: 1,000 static boxes scattered over a 100 x 20 x 100 m
// level, 1,024 rays or casts from points in it, and the same boxes in a bare Bullet world to
// compare against. The layout is seeded, so every run and both benchmarks see the same level.
#pragma once

#include <memory>
#include <random>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "platform/core/math.h"

namespace box_layout {

constexpr int kBoxes = 1000;
constexpr int kQueries = 1024;
constexpr float kQueryLength = 50.0f;  // metres a ray or cast reaches
constexpr float kCastRadius = 0.3f;    // metres, radius of the cast sphere
constexpr float kSettleStep = 0.02f;   // seconds, the one step that settles a world's broadphase

struct Box {
    rf::Vec3 centre, size;  // metres
    float turn;             // degrees about Y
};

struct Query {
    rf::Vec3 origin, direction;  // direction is unit length
};

struct Layout {
    std::vector<Box> boxes;
    std::vector<Query> queries;

    Layout() {
        std::mt19937 rng(1234);
        std::uniform_real_distribution<float> across(-50, 50), up(0, 20), size(0.5f, 4),
            turn(0, 90), unit(-1, 1);
        for (int i = 0; i < kBoxes; ++i) {
            boxes.push_back({{across(rng), up(rng), across(rng)},
                             {size(rng), size(rng), size(rng)},
                             turn(rng)});
        }
        for (int i = 0; i < kQueries; ++i) {
            rf::Vec3 d;
            do {
                d = {unit(rng), unit(rng) * 0.3f, unit(rng)};
            } while (d.length() < 0.1f);
            queries.push_back({{across(rng), up(rng), across(rng)}, d.normalized()});
        }
    }
};

inline const Layout& layout() {
    static const Layout l;
    return l;
}

inline btVector3 bt(rf::Vec3 v) {
    return {v.x, v.y, v.z};
}

// The boxes as collision objects in a Bullet world of its own, stepped once.
struct BulletWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    BulletWorld() {
        for (const Box& b : layout().boxes) {
            auto shape =
                std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f);
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(shape.get());
            const rf::Quat q = rf::Quat::angleAxis(b.turn, rf::Vec3::up());
            object->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), bt(b.centre)));
            world.addCollisionObject(object.get());
            shapes.push_back(std::move(shape));
            objects.push_back(std::move(object));
        }
        world.stepSimulation(kSettleStep, 0, kSettleStep);
    }
    ~BulletWorld() {
        for (auto& o : objects) {
            world.removeCollisionObject(o.get());
        }
    }
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;
};

}  // namespace box_layout
