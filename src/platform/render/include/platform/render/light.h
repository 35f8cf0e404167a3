// Light: lights lit meshes. A directional light shines everywhere along its object's forward
// axis (the sun); a point light shines from its object's position and fades to nothing at
// `range`. Disabling the component switches the light off. The renderer uses the first 4
// directional lights and, per camera, the first 16 point lights whose range reaches the view.
#pragma once

#include <cstdint>

#include "platform/core/type_registry.h"
#include "platform/render/render_component.h"

namespace rf {

enum class LightType : uint8_t { Directional, Point };

template <>
struct EnumNames<LightType> {
    static constexpr const char* names[] = {"Directional", "Point"};
};

class Light : public RenderComponent {
  public:
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1;  // multiplies the colour, >= 0
    float range = 10;     // point light: world units where it has faded out, > 0

    Light() : RenderComponent(Kind::Light) {}

    static void describe(TypeBuilder<Light>& t) {
        t.field("type", &Light::type).field("color", &Light::color);
        t.field("intensity", &Light::intensity).field("range", &Light::range);
    }
};

}  // namespace rf
