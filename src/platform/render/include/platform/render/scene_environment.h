// SceneEnvironment: the light and air of a scene: the ambient light on every lit surface, the sky
// that Skybox cameras clear to, and linear distance fog. Put one on any object of the scene; the
// first enabled one (in creation order) is used, and a scene without one gets these defaults.
// The sun is a directional Light.
#pragma once

#include "platform/core/type_registry.h"
#include "platform/render/frame_description.h"
#include "platform/render/render_component.h"

namespace rf {

class SceneEnvironment : public RenderComponent {
  public:
    Color ambient = Environment{}.ambient;        // added to every lit surface
    Color skyTop = Environment{}.skyTop;          // Skybox cameras: straight up
    Color skyHorizon = Environment{}.skyHorizon;  // Skybox cameras: at the horizon
    Color skyGround = Environment{}.skyGround;    // Skybox cameras: straight down
    bool fog = false;                             // linear fog on world geometry
    Color fogColor = Environment{}.fogColor;
    float fogStart = 20;  // distance from the camera where fog begins, world units, >= 0
    float fogEnd = 120;   // distance where fog hides everything, > fogStart

    SceneEnvironment() : RenderComponent(Kind::Environment) {}

    Environment environment() const {
        return {ambient, skyTop, skyHorizon, skyGround, fog, fogColor, fogStart, fogEnd};
    }

    static void describe(TypeBuilder<SceneEnvironment>& t) {
        t.field("ambient", &SceneEnvironment::ambient).field("skyTop", &SceneEnvironment::skyTop);
        t.field("skyHorizon", &SceneEnvironment::skyHorizon);
        t.field("skyGround", &SceneEnvironment::skyGround).field("fog", &SceneEnvironment::fog);
        t.field("fogColor", &SceneEnvironment::fogColor);
        t.field("fogStart", &SceneEnvironment::fogStart).field("fogEnd", &SceneEnvironment::fogEnd);
    }
};

}  // namespace rf
