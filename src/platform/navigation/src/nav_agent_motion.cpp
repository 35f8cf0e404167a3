// One frame of agent movement: steering along the path, braking, following the surface, turning.

#include <DetourPathCorridor.h>

#include <algorithm>
#include <cmath>

#include "nav_world_impl.h"
#include "platform/core/log.h"

namespace rf {
namespace {

// Polygons one frame's move may cross.
constexpr int kMaxVisitedPerMove = 16;
// Closer than this to the stop point, horizontally, an agent has arrived.
constexpr float kArrivalTolerance = 1e-3f;
// Below this horizontal speed an agent has no direction of travel to turn to, m/s.
constexpr float kMinTurningSpeed = 0.01f;

Vec3 flat(Vec3 v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

// Works out the horizontal displacement wanted for this frame, lets moveOnSurface carry it out,
// then derives velocity and facing. Needs dt > 0, since it divides by it.
void NavWorld::Impl::step(NavAgentState& a, float dt) {
    const NavAgentSettings& s = a.settings;
    Vec3 move;  // horizontal displacement wanted this frame
    bool arrives = false;
    // A written velocity applies for one frame only: it skips speed, acceleration and path, and
    // the flag is cleared here.
    if (a.velocityWritten) {
        move = flat(a.velocity) * dt;
        a.velocityWritten = false;
    } else {
        // Without a path, when stopped, or within tolerance of the stop point, this is never
        // assigned, so moveTowards below brakes the agent instead of steering it.
        Vec3 desired;
        const NavLookAhead* ahead = nullptr;
        float toStop = 0.0f;
        if (a.hasPath && !s.stopped) {
            ahead = &lookAhead(a);
            toStop = ahead->toEndFlat - s.stoppingDistance;
            if (toStop > kArrivalTolerance) {
                float speed = std::max(s.speed, 0.0f);
                if (s.autoBraking) {
                    // From v² = 2·a·d, the highest speed that can still brake to zero in the
                    // distance left. With acceleration 8 and 0.25 m to go the cap is 2 m/s; at
                    // speed 3.5 it starts to bite about 0.77 m out.
                    speed =
                        std::min(speed, std::sqrt(2.0f * std::max(s.acceleration, 0.0f) * toStop));
                }
                desired = flat(ahead->next - a.position).normalized() * speed;
            }
        }
        move = moveTowards(flat(a.velocity), desired, std::max(s.acceleration, 0.0f) * dt) * dt;
        // Land on the stop point rather than step past it.
        if (ahead && ahead->endInSight && toStop > kArrivalTolerance) {
            const Vec3 toNext = flat(ahead->next - a.position);
            const float leg = toNext.length();
            // Clamps to the nearer of the stop point and the next corner. If the corner comes
            // first and is not the end, the agent lands on it but has not arrived, and keeps its
            // velocity.
            if (move.length() >= std::min(toStop, leg) && leg > 0.0f) {
                const bool stopOnThisLeg = toStop <= leg;
                move = toNext * (std::min(toStop, leg) / leg);
                arrives = stopOnThisLeg || ahead->nextIsEnd;
            }
        }
    }
    if (!move.isFinite()) {
        logWarningOnce(
            "NavWorld: an agent's movement is not finite (check its settings); it "
            "stays where it is");
        move = Vec3::zero();
    }

    const Vec3 before = a.position;
    if (move.sqrLength() > 0.0f) {
        moveOnSurface(a, a.position + move);
    }
    // Snaps to the exact end only from within the path's last polygon, so an agent held up by an
    // edge is not moved through it.
    if (arrives && s.stoppingDistance <= 0.0f && a.hasPath &&
        a.corridor[0] == a.corridor[a.corridorCount - 1]) {
        a.position = a.pathEnd;
        a.forgetDerived();
    }
    // Taken from the distance really covered, so speed lost against an edge is also missing when
    // the next frame steers on.
    a.velocity = arrives ? Vec3::zero() : (a.position - before) / dt;

    if (s.updateRotation && move.length() > kMinTurningSpeed * dt) {
        const float yaw = std::atan2(move.x, move.z) * kRadToDeg;
        a.rotation = Quat::rotateTowards(a.rotation, Quat::angleAxis(yaw, Vec3::up()),
                                         std::max(s.angularSpeed, 0.0f) * dt);
    }
}

void NavWorld::Impl::moveOnSurface(NavAgentState& a, Vec3 target) {
    NavMesh::Impl& m = NavMeshAccess::of(*meshOf(a.mesh));
    float startPos[3], endPos[3], result[3];
    toDetour(a.position, startPos);
    toDetour(target, endPos);
    dtPolyRef visited[kMaxVisitedPerMove];
    int visitedCount = 0;
    // On failure position and corridor stay untouched, and step then reads a velocity of zero.
    if (dtStatusFailed(m.query->moveAlongSurface(a.corridor[0], startPos, endPos, &m.filter, result,
                                                 visited, &visitedCount, kMaxVisitedPerMove)) ||
        visitedCount == 0) {
        return;
    }
    const dtPolyRef now = visited[visitedCount - 1];
    bool leftCorridor = false;
    if (a.hasPath) {
        dtPolyRef* end = a.corridor + a.corridorCount;
        if (std::find(a.corridor, end, now) != end) {
            // Splices the crossed polygons into the corridor so that corridor[0] stays the polygon
            // under the agent, where the next move starts.
            a.corridorCount = dtMergeCorridorStartMoved(a.corridor, a.corridorCount,
                                                        kNavMaxPathPolys, visited, visitedCount);
        } else {
            leftCorridor = true;  // pushed off its path, by a written velocity for instance
        }
    }
    if (!a.hasPath || leftCorridor) {
        a.corridor[0] = now;
        a.corridorCount = 1;
    }
    // moveAlongSurface does not project its result onto the surface height, so that is looked up
    // separately.
    float height = 0.0f;
    if (dtStatusSucceed(m.query->getPolyHeight(now, result, &height))) {
        result[1] = height;
    } else {
        m.query->closestPointOnPoly(now, result, result, nullptr);
    }
    a.position = fromDetour(result);
    a.forgetDerived();
    // The old corridor was overwritten above, so a failed replan leaves no path to fall back on.
    if (leftCorridor) {
        a.hasPath = false;
        if (!planTo(a, a.destination)) {
            a.status = NavPathStatus::Invalid;
        }
    }
}

}  // namespace rf
