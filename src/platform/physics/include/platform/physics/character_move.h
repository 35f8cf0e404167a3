// Kinematic character move: collide-and-slide of an upright capsule through the solid colliders
// of the physics world. The enemy AI, the top-down character and the first-person body all move
// with it: they say where the character stands and how far it wants to go this step, and get
// back where it may stand and whether it is on the ground.
//
//     CharacterMove move;
//     move.origin = transform().position();          // the feet
//     move.motion = velocity * Time::deltaTime();    // gravity included, if the character falls
//     move.capsule = {0.4f, 1.8f, {0, 0.9f, 0}};     // radius, height, centre above the feet
//     move.layerMask = kWorldMask;
//     move.ignoreBody = body.id();                   // its own kinematic body, if it has one
//     const CharacterMoveResult r = Physics::moveCharacter(move);
//     transform().setPosition(r.position);
//
// What a move does, in order:
//   1. depenetration: a capsule that starts inside solid colliders is pushed out along the
//      contact normals (a few rounds, deepest first);
//   2. up to maxSlides sweeps: the capsule travels along the motion until it would come within
//      skinWidth of a surface, and the rest of the motion is slid along that surface; in a
//      corner it slides along the crease of the two surfaces, and stops where there is none;
//      surfaces steeper than slopeLimit are walls: the slide along them does not climb;
//   3. a last check: if the capsule ends inside a collider after all (a corner of boxes that
//      move apart, numerical error), it is pushed out, and if that fails it keeps its start.
// So a capsule that starts outside every solid collider never ends inside one. Colliders of all
// kinds count (boxes exactly, without Bullet's rounded margins); trigger volumes never do; the
// character pushes nothing. Queries see the world as of the last physics step.
//
// Many characters at once: Physics::moveCharacters (or PhysicsWorld::moveCharacters) spreads a
// batch over the job system; the results are the same as moving them one by one, since no move
// sees another's result.
#pragma once

#include <cstdint>

#include "platform/core/layers.h"
#include "platform/core/math.h"
#include "platform/physics/physics_types.h"

namespace rf {

// An upright capsule, in the character's own space (it never tilts).
struct CharacterCapsule {
    float radius = 0.5f;   // metres, > 0
    float height = 2.0f;   // end to end including the caps, metres, >= 2 x radius
    Vec3 centre{0, 1, 0};  // from the origin (the feet) to the capsule's centre
};

struct CharacterMove {
    Vec3 origin;  // where the character stands now, world, metres
    Vec3 motion;  // displacement wanted this step, metres (velocity x step length)
    CharacterCapsule capsule;
    float skinWidth = 0.001f;  // gap kept from every surface, metres, 0.0001..0.1
    float slopeLimit = 45.0f;  // steepest surface stood on, degrees, 0..90; steeper is a wall
    int maxSlides = 4;         // surfaces slid along in one move, 1..8
    uint32_t layerMask = kDefaultQueryMask;  // layers whose solid colliders block
    BodyId ignoreBody;                       // the character's own body, if any
    ColliderId ignoreCollider;               // its own static collider, if any
};

struct CharacterMoveResult {
    Vec3 position;               // the new origin
    bool grounded = false;       // touching a surface no steeper than slopeLimit from above
    Vec3 groundNormal{0, 1, 0};  // that surface's normal; up when not grounded
    bool hitSides = false;       // slid along a wall or a steep slope
    bool hitAbove = false;       // struck a ceiling
    int slides = 0;              // surfaces met by the sweeps
    bool depenetrated = false;   // was pushed out of a collider it started in
};

}  // namespace rf
