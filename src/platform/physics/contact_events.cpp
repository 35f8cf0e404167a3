// Contact and trigger events: after each step, the touching collider pairs are read from
// Bullet's contact manifolds and compared with the previous step's to give Begin, Stay and End.
#include <algorithm>
#include <utility>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/world_state.h"

namespace rf {
namespace {

// Solid surfaces this close count as touching (metres): Bullet keeps resting contacts hovering
// around zero. Trigger overlaps need real overlap.
constexpr btScalar kContactDistance = 0.01f;
// Surfaces 0.005 m apart count as touching when both are solid, but not when either is a trigger.
constexpr btScalar kTriggerDistance = 0.0f;

// Must order pairs as the sort in collectTouches() does, because the merge there walks two lists
// in this order: (2, 9) comes before (3, 1).
bool pairBefore(const TouchPair& x, const TouchPair& y) {
    return x.a != y.a ? x.a < y.a : x.b < y.b;
}

}  // namespace

// Works in four stages: collect points, sort them by pair, fold them into pairs, then merge those
// with the previous pairs. Each call replaces the remembered pairs, so a second call for the same
// step would report Stay for everything still touching.
void PhysicsWorld::Impl::collectTouches() {
    touchPoints.clear();
    uint32_t order = 0;
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        if (points == 0) {
            continue;
        }
        const btCollisionObject* first = manifold->getBody0();
        const btCollisionObject* second = manifold->getBody1();
        const bool trigger = filterOf(first).trigger || filterOf(second).trigger;
        const btScalar limit = trigger ? kTriggerDistance : kContactDistance;
        for (int i = 0; i < points; ++i) {
            const btManifoldPoint& p = manifold->getContactPoint(i);
            if (p.getDistance() > limit) {
                continue;
            }
            int32_t a = colliderOf(first, p.m_index0);
            int32_t b = colliderOf(second, p.m_index1);
            // A negative index stands for no collider; such points are dropped, as are those of a
            // collider with itself.
            if (a < 0 || b < 0 || a == b) {
                continue;
            }
            // Bullet's normal points from the second object towards the first.
            btVector3 normal = p.m_normalWorldOnB;
            const bool aTrigger = colliders[a].trigger;
            const bool bTrigger = colliders[b].trigger;
            // Gives a pair the same key whichever way round Bullet reports it. A lone trigger goes
            // first, otherwise the lower index does: solid 2 and trigger 7 become (7, 2), solids 7
            // and 2 become (2, 7).
            const bool swap = aTrigger != bTrigger ? bTrigger : b < a;
            if (swap) {
                std::swap(a, b);
                // Flipped with the pair, so the normal keeps pointing from b towards a.
                normal = -normal;
            }
            const btVector3 middle = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f;
            touchPoints.push_back(
                {a, b, order++, trigger, {toVec3(middle), toVec3(normal), p.getDistance()}});
        }
    }
    std::sort(touchPoints.begin(), touchPoints.end(), [](const TouchPoint& x, const TouchPoint& y) {
        if (x.a != y.a) {
            return x.a < y.a;
        }
        // std::sort is not stable, so `order` keeps the points of a pair in the sequence in which
        // they were collected.
        return x.b != y.b ? x.b < y.b : x.order < y.order;
    });

    touching.clear();
    // Sorting put the points of a pair side by side, so comparing with the last entry is enough.
    // Each pair keeps the index of its first point and a count.
    for (int i = 0; i < static_cast<int>(touchPoints.size()); ++i) {
        const TouchPoint& p = touchPoints[i];
        if (!touching.empty() && touching.back().a == p.a && touching.back().b == p.b) {
            ++touching.back().pointCount;
        } else {
            touching.push_back({p.a, p.b, p.trigger, i, 1});
        }
    }

    auto emit = [this](const TouchPair& pair, TouchPhase phase) {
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
        // An ended pair comes from the previous list, and its firstPoint refers to points that
        // have since been replaced, so it must not be used.
        if (phase == TouchPhase::End) {
            return;
        }
        // Points beyond the event's fixed capacity are left out.
        e.pointCount = std::min(pair.pointCount, kMaxContactPoints);
        for (int i = 0; i < e.pointCount; ++i) {
            e.points[i] = touchPoints[pair.firstPoint + i].point;
        }
        // The velocity of a relative to b, measured at the first point only.
        const btVector3 at = toBt(e.points[0].point);
        e.relativeVelocity = toVec3(velocityAt(a.body, at) - velocityAt(b.body, at));
    };

    size_t now = 0, before = 0;
    // Both lists are sorted, so one pass finds the differences. With (1, 2), (3, 4) before and (1,
    // 2), (2, 5) now, it emits Stay for (1, 2), Begin for (2, 5) and End for (3, 4).
    while (now < touching.size() || before < touchingBefore.size()) {
        if (before == touchingBefore.size() ||
            (now < touching.size() && pairBefore(touching[now], touchingBefore[before]))) {
            emit(touching[now++], TouchPhase::Begin);
        } else if (now == touching.size() || pairBefore(touchingBefore[before], touching[now])) {
            emit(touchingBefore[before++], TouchPhase::End);
        } else {
            emit(touching[now++], TouchPhase::Stay);
            ++before;
        }
    }
    // The current pairs become the previous ones for the next step; the other list is cleared
    // before reuse.
    std::swap(touching, touchingBefore);
}

void PhysicsWorld::Impl::forgetTouches(int32_t slot) {
    // Removing the slot's pairs means no End is emitted for them, and a later touch under the same
    // slot starts with Begin, not Stay. Erasing keeps the list sorted, as the merge requires.
    std::erase_if(touchingBefore,
                  [slot](const TouchPair& p) { return p.a == slot || p.b == slot; });
}

}  // namespace rf
