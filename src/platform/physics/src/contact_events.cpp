// Contact and trigger events: after each step, the touching collider pairs are read from
// Bullet's contact manifolds and compared with the previous step's to give Begin, Stay and End.
#include <algorithm>
#include <utility>

#include "bullet_convert.h"
#include "world_state.h"

namespace rf {
namespace {

// Solid surfaces this close count as touching (metres): Bullet keeps resting contacts hovering
// around zero. Trigger overlaps need real overlap.
constexpr btScalar kContactDistance = 0.01f;
constexpr btScalar kTriggerDistance = 0.0f;

bool pairBefore(const TouchPair& x, const TouchPair& y) {
    return x.a != y.a ? x.a < y.a : x.b < y.b;
}

// A and B of a pair in event order: a trigger first, else the lower slot.
bool swapped(const PhysicsWorld::Impl& w, int32_t a, int32_t b) {
    const bool aTrigger = w.colliders[a].trigger;
    const bool bTrigger = w.colliders[b].trigger;
    return aTrigger != bTrigger ? bTrigger : b < a;
}

}  // namespace

void PhysicsWorld::Impl::notePredictedTouch(const btPersistentManifold& manifold) {
    btVector3 impulse(0, 0, 0);
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& p = manifold.getContactPoint(i);
        impulse += p.m_normalWorldOnB * p.getAppliedImpulse();
    }
    if (manifold.getNumContacts() == 0 || impulse.isZero()) {
        return;  // it did not stop anything
    }
    const btManifoldPoint& p = manifold.getContactPoint(0);
    int32_t a = colliderOf(manifold.getBody0(), p.m_index0);
    int32_t b = colliderOf(manifold.getBody1(), p.m_index1);
    if (a < 0 || b < 0 || a == b) {
        return;
    }
    const btVector3 at = p.getPositionWorldOnB();
    if (swapped(*this, a, b)) {
        std::swap(a, b);
        impulse = -impulse;
    }
    predicted.push_back(
        {a, b, velocityAt(colliders[a].body, at) - velocityAt(colliders[b].body, at), impulse});
}

void PhysicsWorld::Impl::collectTouches() {
    touchPoints.clear();
    predicted.clear();
    uint32_t order = 0;
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        if (points == 0) {
            continue;
        }
        if (world.isPredictive(manifold)) {
            notePredictedTouch(*manifold);
            continue;
        }
        const btCollisionObject* first = manifold->getBody0();
        const btCollisionObject* second = manifold->getBody1();
        const bool trigger = filterOf(first).trigger || filterOf(second).trigger;
        const btScalar limit = trigger ? kTriggerDistance : kContactDistance;
        const btTransform& toWorldA = first->getWorldTransform();
        const btTransform& toWorldB = second->getWorldTransform();
        for (int i = 0; i < points; ++i) {
            const btManifoldPoint& p = manifold->getContactPoint(i);
            // The points were found before the step moved the objects: measure them where the
            // objects are now, so that a body the step brought to rest on a surface touches it
            // in this step, not the next.
            const btVector3 onA = toWorldA * p.m_localPointA;
            const btVector3 onB = toWorldB * p.m_localPointB;
            const btScalar distance = (onA - onB).dot(p.m_normalWorldOnB);
            if (distance > limit) {
                continue;
            }
            int32_t a = colliderOf(first, p.m_index0);
            int32_t b = colliderOf(second, p.m_index1);
            if (a < 0 || b < 0 || a == b) {
                continue;
            }
            // Bullet's normal points from the second object towards the first.
            btVector3 normal = p.m_normalWorldOnB;
            if (swapped(*this, a, b)) {
                std::swap(a, b);
                normal = -normal;
            }
            const btVector3 middle = (onA + onB) * 0.5f;
            touchPoints.push_back({a,
                                   b,
                                   order++,
                                   trigger,
                                   {toVec3(middle), toVec3(normal), distance},
                                   p.getAppliedImpulse()});
        }
    }
    std::sort(touchPoints.begin(), touchPoints.end(), [](const TouchPoint& x, const TouchPoint& y) {
        if (x.a != y.a) {
            return x.a < y.a;
        }
        return x.b != y.b ? x.b < y.b : x.order < y.order;
    });

    touching.clear();
    for (int i = 0; i < static_cast<int>(touchPoints.size()); ++i) {
        const TouchPoint& p = touchPoints[i];
        if (!touching.empty() && touching.back().a == p.a && touching.back().b == p.b) {
            ++touching.back().pointCount;
        } else {
            touching.push_back({p.a, p.b, p.trigger, i, 1});
        }
    }

    auto findPredicted = [](const std::vector<PredictedTouch>& list, const TouchPair& pair) {
        return std::find_if(list.begin(), list.end(), [&](const PredictedTouch& t) {
            return t.a == pair.a && t.b == pair.b;
        });
    };
    auto emit = [&](const TouchPair& pair, ContactPhase phase) {
        const ColliderRecord& a = colliders[pair.a];
        const ColliderRecord& b = colliders[pair.b];
        if (pair.trigger) {
            TriggerEvent& e = triggerEvents.emplace_back();
            e.phase = phase;
            e.colliderA = colliderId(pair.a);
            e.colliderB = colliderId(pair.b);
            e.bodyA = a.body >= 0 ? bodyId(a.body) : BodyId{};
            e.bodyB = b.body >= 0 ? bodyId(b.body) : BodyId{};
            e.userDataA = a.userData;
            e.userDataB = b.userData;
            return;
        }
        ContactEvent& e = contactEvents.emplace_back();
        e.phase = phase;
        e.colliderA = colliderId(pair.a);
        e.colliderB = colliderId(pair.b);
        e.bodyA = a.body >= 0 ? bodyId(a.body) : BodyId{};
        e.bodyB = b.body >= 0 ? bodyId(b.body) : BodyId{};
        e.userDataA = a.userData;
        e.userDataB = b.userData;
        if (phase == ContactPhase::End) {
            return;
        }
        e.pointCount = std::min(pair.pointCount, kMaxContactPoints);
        for (int i = 0; i < e.pointCount; ++i) {
            e.points[i] = touchPoints[pair.firstPoint + i].point;
        }
        btVector3 impulse(0, 0, 0);
        for (int i = 0; i < pair.pointCount; ++i) {
            const TouchPoint& p = touchPoints[pair.firstPoint + i];
            impulse += toBt(p.point.normal) * p.impulse;
        }
        const btVector3 at = toBt(e.points[0].point);
        btVector3 relative = velocityAt(a.body, at) - velocityAt(b.body, at);
        // A fast body that a predictive contact stopped: the pair touches for real from this
        // step or the next; what they met with is what that contact saw and did.
        if (const auto now = findPredicted(predicted, pair); now != predicted.end()) {
            impulse += now->impulse;
        }
        if (phase == ContactPhase::Begin) {
            if (const auto before = findPredicted(predictedBefore, pair);
                before != predictedBefore.end()) {
                relative = before->relativeVelocity;
                impulse += before->impulse;
            }
        }
        e.impulse = toVec3(impulse);
        e.relativeVelocity = toVec3(relative);
    };

    size_t now = 0, before = 0;
    while (now < touching.size() || before < touchingBefore.size()) {
        if (before == touchingBefore.size() ||
            (now < touching.size() && pairBefore(touching[now], touchingBefore[before]))) {
            emit(touching[now++], ContactPhase::Begin);
        } else if (now == touching.size() || pairBefore(touchingBefore[before], touching[now])) {
            emit(touchingBefore[before++], ContactPhase::End);
        } else {
            emit(touching[now++], ContactPhase::Stay);
            ++before;
        }
    }
    std::swap(touching, touchingBefore);
    std::swap(predicted, predictedBefore);
}

void PhysicsWorld::Impl::forgetTouches(int32_t slot) {
    std::erase_if(touchingBefore,
                  [slot](const TouchPair& p) { return p.a == slot || p.b == slot; });
    std::erase_if(predictedBefore,
                  [slot](const PredictedTouch& p) { return p.a == slot || p.b == slot; });
}

}  // namespace rf
