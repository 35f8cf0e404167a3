// The kinematic character move (character_move.h): candidates from the broadphase, exact convex
// pieces for them (boxes without Bullet's rounded margin, mesh triangles), and collide-and-slide
// driven by GJK distances, so that a start within the skin of a surface is handled like any
// other contact.
#include "platform/physics/character_move.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "bullet_convert.h"
#include "platform/core/log.h"
#include "platform/jobs/job_system.h"
#include "world_state.h"

namespace rf {
namespace {

using Impl = PhysicsWorld::Impl;

// Leaving one piece can push the capsule into another, so the pieces are gone through again, up to
// this many times.
constexpr int kDepenetrationRounds = 4;
constexpr int kAdvanceIterations = 24;
// A sweep has reached a surface when it is this close to the skin (metres).
constexpr btScalar kReachTolerance = 1e-5f;
// Deeper than this counts as inside a collider (metres); GJK's own error is far smaller.
constexpr btScalar kInsideTolerance = 1e-5f;
// The candidate box reaches this much past the move, for the pushes of depenetration (metres).
constexpr btScalar kCandidateMargin = 0.05f;
// Characters handed to a job at a time by moveCharacters.
constexpr int kMovesPerJob = 16;

// One convex piece of a solid collider near the character, in world space.
struct Piece {
    // `kind` decides which of the fields below count: spheres use the radius, and capsules add
    // halfSegment and the axis (0, 1 or 2 for X, Y or Z).
    ColliderKind kind = ColliderKind::Box;
    btTransform toWorld = btTransform::getIdentity();
    btVector3 a{0, 0, 0}, b{0, 0, 0}, c{0, 0, 0};  // box: half extents in a; mesh: triangle
    btScalar radius = 0, halfSegment = 0;
    int axis = 1;
};

struct Contact {
    // Starts out far away, so a query without a result reads as no contact.
    btScalar distance = BT_LARGE_FLOAT;  // negative when overlapping
    btVector3 normal{0, 1, 0};           // from the piece towards the capsule
};

// Scratch of one thread: the pieces of the move in progress and the broadphase walk.
struct Scratch {
    std::vector<Piece> pieces;
    std::vector<const btDbvtNode*> stack;
};

// One per thread, because moveCharacters runs several moves at the same time. The vectors keep
// their memory between moves, and their contents last until the next move on the same thread.
Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

// Distance and normal between the upright capsule centred at `at` and one piece. GJK measures the
// gap and, when the two overlap, the penetration solver gives a negative distance with the
// direction out.
Contact closest(const btConvexShape& capsule, const btVector3& at, const Piece& p) {
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver epa;
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = btTransform(btQuaternion::getIdentity(), at);
    input.m_transformB = p.toWorld;
    btPointCollector out;
    const auto run = [&](const btConvexShape& shape) {
        btGjkPairDetector gjk(&capsule, &shape, &simplex, &epa);
        gjk.getClosestPoints(input, out, nullptr);
    };
    switch (p.kind) {
        case ColliderKind::Box: {
            btBoxShape box(p.a);
            // Bullet rounds a box's corners by its margin; at zero margin the box keeps its full
            // size with sharp edges, so distances are to the real surface.
            box.setMargin(0);
            run(box);
            break;
        }
        case ColliderKind::Sphere: {
            const btSphereShape sphere(p.radius);
            run(sphere);
            break;
        }
        case ColliderKind::Capsule: {
            // Bullet has a capsule class for each axis. Its height is the length between the two
            // end centres, hence twice halfSegment.
            if (p.axis == 0) {
                run(btCapsuleShapeX(p.radius, 2 * p.halfSegment));
            } else if (p.axis == 2) {
                run(btCapsuleShapeZ(p.radius, 2 * p.halfSegment));
            } else {
                run(btCapsuleShape(p.radius, 2 * p.halfSegment));
            }
            break;
        }
        case ColliderKind::Mesh: {
            btTriangleShape triangle(p.a, p.b, p.c);
            triangle.setMargin(0);
            run(triangle);
            break;
        }
    }
    Contact c;
    if (out.m_hasResult) {
        c.distance = out.m_distance;
        c.normal = out.m_normalOnBInWorld;
        // In a degenerate case the normal can be nearly zero and cannot be normalised; up stands
        // in for it, so that callers can count on a unit vector.
        if (c.normal.length2() > SIMD_EPSILON) {
            c.normal.normalize();
        } else {
            c.normal = btVector3(0, 1, 0);
        }
    }
    return c;
}

// Collects the triangles of a mesh collider inside a box of its shape frame.
struct TriangleGatherer final : btTriangleCallback {
    std::vector<Piece>& pieces;
    btTransform toWorld;
    TriangleGatherer(std::vector<Piece>& out, const btTransform& t) : pieces(out), toWorld(t) {}
    void processTriangle(btVector3* v, int, int) override {
        Piece p;
        p.kind = ColliderKind::Mesh;
        p.toWorld = toWorld;
        // The corners are copied because the array belongs to Bullet's walk. They stay in the
        // mesh's frame, with toWorld beside them.
        p.a = v[0];
        p.b = v[1];
        p.c = v[2];
        pieces.push_back(p);
    }
};

struct MoveContext {
    const Impl& world;
    const CharacterMove& move;
    btVector3 lo, hi;  // the candidate box, world
    int32_t ignoreBodySlot = -1;
    int32_t ignoreColliderSlot = -1;
};

// The full test for one collider: live, solid, on a wanted layer and not ignored. The test for a
// negative body is needed because -1 stands both for a static collider and for no ignored body;
// without it a move that ignores nothing would pass through static colliders.
bool blocks(const MoveContext& m, int32_t slot) {
    if (slot < 0 || slot == m.ignoreColliderSlot) {
        return false;
    }
    const ColliderRecord& c = m.world.colliders[slot];
    return m.world.isLive(c) && !c.trigger && (m.move.layerMask >> c.layer & 1u) != 0 &&
           (c.body < 0 || c.body != m.ignoreBodySlot);
}

void addPieces(const MoveContext& m, int32_t slot, std::vector<Piece>& out) {
    const ColliderRecord& c = m.world.colliders[slot];
    const btTransform toWorld = m.world.shapeToWorld(c);
    const ScaledShape& s = c.scaled;
    Piece p;
    p.kind = s.kind;
    p.toWorld = toWorld;
    switch (s.kind) {
        case ColliderKind::Box:
            p.a = s.halfExtents;
            out.push_back(p);
            return;
        case ColliderKind::Sphere:
        case ColliderKind::Capsule:
            p.radius = s.radius;
            p.halfSegment = s.halfSegment;
            p.axis = s.axis;
            out.push_back(p);
            return;
        case ColliderKind::Mesh: {
            // The candidate box in the mesh's own frame.
            btVector3 lo, hi;
            // Turning the box into the mesh's frame gives a box around the turned one, so it may
            // bring in a few triangles too many but leaves none out.
            btTransformAabb(m.lo, m.hi, 0, toWorld.inverse(), lo, hi);
            const auto* mesh = static_cast<const btConcaveShape*>(c.bulletShape.get());
            TriangleGatherer gather(out, toWorld);
            mesh->processAllTriangles(&gather, lo, hi);
            return;
        }
    }
}

void gatherPieces(const MoveContext& m, Scratch& s) {
    s.pieces.clear();
    const btDbvtVolume box = btDbvtVolume::FromMM(m.lo, m.hi);
    // Bullet's broadphase keeps two trees, one for objects that move and one for those at rest,
    // and both can hold obstacles. They are walked with this thread's own stack and are not
    // changed.
    for (const btDbvt& tree : m.world.broadphase.m_sets) {
        if (tree.m_root == nullptr) {
            continue;
        }
        s.stack.clear();
        s.stack.push_back(tree.m_root);
        while (!s.stack.empty()) {
            const btDbvtNode* node = s.stack.back();
            s.stack.pop_back();
            if (!Intersect(node->volume, box)) {
                continue;
            }
            if (node->isinternal()) {
                s.stack.push_back(node->childs[0]);
                s.stack.push_back(node->childs[1]);
                continue;
            }
            const auto* proxy = static_cast<const btBroadphaseProxy*>(node->data);
            const FilterInfo& f =
                filterOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            // A quick test on the union of the layers, to skip objects that cannot matter. It can
            // pass a body for the sake of one collider, so blocks() decides on each.
            if (f.trigger || (f.layerBits & m.move.layerMask) == 0) {
                continue;
            }
            if (f.collider >= 0) {
                if (blocks(m, f.collider)) {
                    addPieces(m, f.collider, s.pieces);
                }
            } else if (f.body >= 0) {
                for (int32_t slot : m.world.bodies[f.body].colliders) {
                    if (blocks(m, slot)) {
                        addPieces(m, slot, s.pieces);
                    }
                }
            }
        }
    }
}

// The deepest overlap with any piece at `at`; distance >= 0 when there is none.
Contact deepest(const btConvexShape& capsule, const btVector3& at,
                const std::vector<Piece>& pieces) {
    Contact worst;
    for (const Piece& p : pieces) {
        const Contact c = closest(capsule, at, p);
        if (c.distance < worst.distance) {
            worst = c;
        }
    }
    return worst;
}

// Pushes the capsule out of the pieces it overlaps; false when it is still inside one.
bool depenetrate(const btConvexShape& capsule, btVector3& at, const std::vector<Piece>& pieces,
                 btScalar skin, bool& moved) {
    // Each push acts on the position left by the one before. An overlap of 0.02 with a skin of
    // 0.01 moves the capsule by 0.03 along the normal, so that it ends a skin's width from the
    // surface. `moved` is set but not cleared, so the caller has to start it at false.
    for (int round = 0; round < kDepenetrationRounds; ++round) {
        bool pushed = false;
        for (const Piece& p : pieces) {
            const Contact c = closest(capsule, at, p);
            if (c.distance < -kInsideTolerance) {
                at += c.normal * (skin - c.distance);
                pushed = moved = true;
            }
        }
        if (!pushed) {
            return true;
        }
    }
    // The last round did push, so the outcome is measured once more before deciding.
    return deepest(capsule, at, pieces).distance >= -kInsideTolerance;
}

// How far along `dir` (unit) the capsule can travel, up to `length`, before it comes within
// `skin` of a piece; the piece's normal there goes to `normal`.
btScalar sweep(const btConvexShape& capsule, const btVector3& from, const btVector3& dir,
               btScalar length, btScalar skin, const std::vector<Piece>& pieces, btVector3& normal,
               bool& hit) {
    // Advances towards each piece in turn and keeps the shortest way found. `normal` is written
    // only on a hit, so callers have to test `hit` before using it.
    btScalar best = length;
    hit = false;
    for (const Piece& p : pieces) {
        btScalar t = 0;
        for (int i = 0; i < kAdvanceIterations; ++i) {
            const Contact c = closest(capsule, from + dir * t, p);
            const btScalar approach = -c.normal.dot(dir);
            const btScalar gap = c.distance - skin;
            // Within the skin, the piece stops the capsule only if the motion goes into it. Moving
            // along or away from a convex piece cannot bring it closer, so a character standing on
            // the floor can walk.
            if (gap <= kReachTolerance) {
                if (approach > SIMD_EPSILON) {
                    if (t < best || !hit) {
                        best = std::min(best, t);
                        normal = c.normal;
                        hit = true;
                    }
                }
                break;
            }
            if (approach <= SIMD_EPSILON) {
                break;  // moving away from or along the piece
            }
            // The distance cannot shrink faster than along the current normal, so this step does
            // not pass the skin of a convex piece. With a gap of 0.3 and an approach of 0.5 it
            // goes 0.6 further and measures again.
            t += gap / approach;
            // The end of the move, or a piece found earlier, comes first.
            if (t >= best) {
                break;
            }
        }
    }
    return best;
}

// The sideways part of a normal as a unit vector, which turns a slope into an upright wall. A
// normal that is almost vertical has no such part and comes back as it is.
btVector3 horizontalOf(const btVector3& n) {
    const btVector3 h(n.x(), 0, n.z());
    return h.length2() > SIMD_EPSILON ? h.normalized() : n;
}

// Removes from `motion` what goes into the planes met so far, following the crease of two.
btVector3 clip(btVector3 motion, const btVector3* planes, int count) {
    // Needs at least one plane. First the part going into the newest plane is removed: (1, -1, 0)
    // on a floor with normal (0, 1, 0) becomes (1, 0, 0).
    const btVector3& latest = planes[count - 1];
    const btScalar into = motion.dot(latest);
    if (into < 0) {
        motion -= latest * into;
    }
    // If the result goes into an earlier plane, the way left is the line where the two meet. In a
    // corner with normals (1, 0, 0) and (0, 0, 1) that line is vertical, so the motion (-1, 0, -1)
    // ends at zero. Parallel planes have no such line, and a third plane that blocks it also stops
    // the motion; otherwise the capsule could jitter between them.
    for (int i = 0; i < count - 1; ++i) {
        if (motion.dot(planes[i]) < -SIMD_EPSILON) {
            btVector3 crease = latest.cross(planes[i]);
            if (crease.length2() < SIMD_EPSILON) {
                return btVector3(0, 0, 0);
            }
            crease.normalize();
            motion = crease * motion.dot(crease);
            for (int j = 0; j < count; ++j) {
                if (motion.dot(planes[j]) < -SIMD_EPSILON) {
                    return btVector3(0, 0, 0);
                }
            }
            return motion;
        }
    }
    return motion;
}

// Refuses what could not be worked with: non-finite numbers, a radius that is not positive or a
// negative height. Skin, slope limit and slide count that are out of range pass, as runMove clamps
// them.
bool validMove(const CharacterMove& m) {
    const CharacterCapsule& c = m.capsule;
    return m.origin.isFinite() && m.motion.isFinite() && c.centre.isFinite() &&
           std::isfinite(c.radius) && c.radius > 0 && std::isfinite(c.height) && c.height >= 0 &&
           std::isfinite(m.skinWidth) && std::isfinite(m.slopeLimit);
}

CharacterMoveResult runMove(const Impl& w, const CharacterMove& move) {
    CharacterMoveResult result;
    result.position = move.origin;
    const btScalar radius = move.capsule.radius;
    // Length between the end centres: height 1.8 with radius 0.3 leaves 1.2. A height of no more
    // than two radii gives a sphere.
    const btScalar segment = std::max(move.capsule.height - 2 * radius, btScalar(0));
    const btCapsuleShape capsule(radius, segment);
    const btScalar skin = std::clamp(move.skinWidth, 1e-4f, 0.1f);
    // The smallest upward part of a normal that still counts as ground. A limit of 45 degrees
    // gives about 0.707, and steeper surfaces have less.
    const btScalar minUp = std::cos(std::clamp(move.slopeLimit, 0.0f, 90.0f) * kDegToRad);
    // The upper limit is the size of `planes` below, as each slide stores one; the two have to
    // change together.
    const int maxSlides = std::clamp(move.maxSlides, 1, 8);

    const btVector3 centreOffset = toBt(move.capsule.centre);
    const btVector3 start = toBt(move.origin) + centreOffset;
    const btVector3 motion = toBt(move.motion);
    const btVector3 half(radius, radius + segment / 2, radius);
    const btScalar reach = 2 * skin + kCandidateMargin;
    MoveContext m{w, move, {}, {}};
    // The box covers the capsule at the start and at the end of the wanted motion, plus the reach.
    // Pieces are gathered once from it and serve all slides and both depenetrations.
    m.lo = start - half;
    m.hi = start + half;
    m.lo.setMin(start + motion - half);
    m.hi.setMax(start + motion + half);
    m.lo -= btVector3(reach, reach, reach);
    m.hi += btVector3(reach, reach, reach);
    // A null or destroyed handle leaves the slot at -1, so nothing is ignored by mistake and
    // nothing is logged.
    if (w.bodies.contains(move.ignoreBody)) {
        m.ignoreBodySlot = static_cast<int32_t>(move.ignoreBody.index);
    }
    if (w.colliders.contains(move.ignoreCollider)) {
        m.ignoreColliderSlot = static_cast<int32_t>(move.ignoreCollider.index);
    }
    Scratch& s = scratch();
    gatherPieces(m, s);

    btVector3 at = start;
    if (!s.pieces.empty()) {
        // The result is not needed here: from inside a piece, sweep still lets the capsule move
        // outwards and stops it from going deeper.
        depenetrate(capsule, at, s.pieces, skin, result.depenetrated);
    }
    btVector3 remaining = motion;
    btVector3 planes[8];
    int planeCount = 0;
    for (int slide = 0; slide < maxSlides; ++slide) {
        const btScalar length = remaining.length();
        if (length < SIMD_EPSILON) {
            break;
        }
        const btVector3 dir = remaining / length;
        btVector3 normal;
        bool hit = false;
        const btScalar travel = s.pieces.empty()
                                    ? length
                                    : sweep(capsule, at, dir, length, skin, s.pieces, normal, hit);
        at += dir * travel;
        if (!hit) {
            remaining.setZero();
            break;
        }
        ++result.slides;
        // What is left of the motion after the contact is bent along the surfaces and spent in the
        // next slide.
        remaining = dir * (length - travel);
        planes[planeCount++] = normal;
        const btVector3 along = clip(remaining, planes, planeCount);
        if (normal.y() >= minUp) {
            result.grounded = true;
            result.groundNormal = toVec3(normal);
        } else if (normal.y() < -minUp) {
            result.hitAbove = true;
        } else {
            result.hitSides = true;
        }
        // With a limit of 45 degrees, a 60 degree slope with normal (-0.87, 0.5, 0) turns the
        // motion (1, 0, 0) into about (0.25, 0.43, 0), which climbs. Taken as the wall (-1, 0, 0)
        // it stops the motion instead. The wall also replaces the slope in `planes`, so later
        // slides keep to it. Upward motion that was asked for, as in a jump, is compared with its
        // own rise and not with zero.
        if (normal.y() < minUp && normal.y() >= 0 &&
            along.y() > std::max(remaining.y(), btScalar(0))) {
            // A wall or a slope too steep to stand on: sliding along it may not climb it.
            planes[planeCount - 1] = horizontalOf(normal);
            remaining = clip(remaining, planes, planeCount);
        } else {
            remaining = along;
        }
    }

    if (!s.pieces.empty()) {
        // A flag of its own, so that result.depenetrated tells of the start of the move alone.
        bool pushed = false;
        if (!depenetrate(capsule, at, s.pieces, skin, pushed)) {
            at = start;  // nowhere safe found: keep the start
        }
        // Needed for level walking and standing still: sweep does not report a floor the capsule
        // merely moves along. The capsule rests about one skin away from it, so twice the skin
        // leaves room for error.
        if (!result.grounded) {
            // Standing on something within the skin counts as on the ground.
            for (const Piece& p : s.pieces) {
                const Contact c = closest(capsule, at, p);
                if (c.distance <= 2 * skin && c.normal.y() >= minUp) {
                    result.grounded = true;
                    result.groundNormal = toVec3(c.normal);
                    break;
                }
            }
        }
    }
    // The move worked on the capsule's centre; the caller gets back the character's origin.
    result.position = toVec3(at - centreOffset);
    return result;
}

}  // namespace

// Works out where the character would end up and changes nothing in the world, so the caller has
// to apply the result. A bad move comes back as staying at its origin.
CharacterMoveResult PhysicsWorld::moveCharacter(const CharacterMove& move) const {
    if (!validMove(move)) {
        logWarningOnce(
            "Physics: ignoring a character move with a bad capsule or non-finite numbers");
        CharacterMoveResult r;
        r.position = move.origin;
        return r;
    }
    return runMove(*impl_, move);
}

void PhysicsWorld::moveCharacters(std::span<const CharacterMove> moves,
                                  std::span<CharacterMoveResult> results) const {
    // When the spans differ in length, the extra entries of the longer one are left untouched.
    const size_t count = std::min(moves.size(), results.size());
    bool anyBad = false;
    // Bad moves are answered here, before the jobs start, so that the warning comes from the
    // calling thread; the jobs skip them by the same test.
    for (size_t i = 0; i < count; ++i) {
        if (!validMove(moves[i])) {
            anyBad = true;
            results[i] = {};
            results[i].position = moves[i].origin;
        }
    }
    if (anyBad) {
        logWarningOnce(
            "Physics: ignoring a character move with a bad capsule or non-finite numbers");
    }
    const Impl& w = *impl_;
    // Each move reads the world as it is and writes its own result, so the outcome does not depend
    // on how the moves are split over threads, and the characters do not see each other's new
    // positions. The world must not change until the loop is done.
    jobs().parallelFor(static_cast<int>(count), kMovesPerJob, [&](int begin, int end, int) {
        for (int i = begin; i < end; ++i) {
            if (validMove(moves[static_cast<size_t>(i)])) {
                results[static_cast<size_t>(i)] = runMove(w, moves[static_cast<size_t>(i)]);
            }
        }
    });
}

}  // namespace rf
