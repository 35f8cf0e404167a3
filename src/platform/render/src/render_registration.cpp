/*
 * Registers the render area's component types with the global type registry, each under a string
 * equal to its class name.
 */
#include "platform/render/render_registration.h"

#include "platform/core/type_registry.h"
#include "platform/render/camera.h"
#include "platform/render/decal.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/scene_environment.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "platform/render/trail_renderer.h"

namespace rf {

// A component class added to this area needs its own line here to be known to the registry by
// name. The function takes no arguments and touches nothing but the global registry.
void registerRenderTypes() {
    TypeRegistry& registry = TypeRegistry::global();
    registry.add<Camera>("Camera");
    registry.add<Light>("Light");
    registry.add<MeshRenderer>("MeshRenderer");
    registry.add<LineRenderer>("LineRenderer");
    registry.add<TrailRenderer>("TrailRenderer");
    registry.add<ParticleSystem>("ParticleSystem");
    registry.add<TextMesh>("TextMesh");
    registry.add<SpriteRenderer>("SpriteRenderer");
    registry.add<Decal>("Decal");
    registry.add<SceneEnvironment>("SceneEnvironment");
}

}  // namespace rf
