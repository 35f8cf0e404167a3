// Registers the player shooter's components with the type registry: the touch controls
// (FixedTouchField, ShootButton), the first-person body (FpsControllerTarn), the seven guns
// (AutomaticGunScriptTarn, HandgunScriptTarn, PumpShotgunScriptTarn, SniperScriptTarn,
// BoltActionSniperScriptTarn, GrenadeLauncherScriptTarn, RocketLauncherScriptTarn) and what the
// shots leave in the world (see shot_effect_types.h). Call once at start-up, after the render,
// audio, animation and UI registrations (the guns refer to their components; the physics
// components are registered here if they are not yet) and before any scene data is read.
#pragma once

void registerPlayerTypes();
