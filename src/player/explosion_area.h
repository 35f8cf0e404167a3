// The area effect of the player's explosives: every collider that overlaps a sphere around the
// blast centre (all layers, trigger volumes included, in the order the query returns them) gets,
// in this order,
//   1. a push on the rigid body it belongs to: the physics explosion force for one step (away
//      from the centre, fading to nothing at the radius, tilted up by the upward modifier);
//   2. the marks of the explosive's kind, by the tag of the collider's own object:
//
//   A standing shooting target (TargetEnemy) is marked hit by every kind of blast.
//
//   kind       "Target" (TargetScript)         "ExplosiveBarrel"  "GasTank" (GasTankScript)
//   Launched   if not yet hit: playDown,       explode            isHit, explosionTimer = 0.05
//              isHit
//   Barrel     isHit (no animation, no test)   explode            isHit, explosionTimer = 0.05
//   GasTank    -                               explode            isHit
//
// Results are per collider: an object with two colliders in range is pushed and marked twice.
// A tagged object without the matching component is skipped. Nothing here sends damage
// messages; the marks start the props' own sequences in a later frame.
#pragma once

#include "platform/core/math.h"

enum class BlastKind {
    Launched,  // a rocket, a launcher shell or a hand grenade
    Barrel,    // an explosive barrel
    GasTank,   // a gas tank
};

struct Blast {
    rf::Vec3 centre;
    float radius = 0;           // world units, > 0
    float force = 0;            // strength of the push at the centre
    float upwardsModifier = 0;  // how far below the centre the push is aimed from, units
    BlastKind kind = BlastKind::Launched;
};

// The explosion timer a blast gives the gas tanks it marks, seconds.
inline constexpr float kChainedGasTankTimer = 0.05f;
// Colliders one blast can reach; more are left out (and logged once).
inline constexpr int kMaxBlastColliders = 256;

void explodeArea(const Blast& blast);
