// Registers the render components with the type registry, so scene data can name them:
// "Camera", "Light", "MeshRenderer", "LineRenderer", "TrailRenderer", "ParticleSystem",
// "TextMesh", "SpriteRenderer", "Decal" and "SceneEnvironment". Call once at start-up, before any
// scene loads.
#pragma once

namespace rf {

void registerRenderTypes();

}  // namespace rf
