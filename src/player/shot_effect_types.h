// Registers the components of what the player's shots leave in the world with the type
// registry: bullets, impacts, casings, shootable targets, explosives and their effects
// (BulletScript, ImpactScript, CasingScript, TargetEnemy, TargetScript, LookAtCamera,
// PlaySoundScript, ProjectileScript, GrenadeScript, ExplosiveBarrelScript, GasTankScript,
// ExplosionScript, DebrisScript). Call once at start-up, before any scene data is read.
#pragma once

void registerShotEffectTypes();
