// MeshRenderer: draws one of the built-in meshes at its object's placement (scale included, a
// negative scale mirrors it) with a flat-shaded lit material of its own. Disabling the component
// hides the mesh and leaves the object active.
//
// The material belongs to this renderer alone: clones of one template each get a copy, so a
// colour or flash written on one enemy shows on that enemy only. Game code sets the look through
// the fields or by shader property name:
//   renderer->setColor("_Color", red);          // the same as renderer->color = red
//   if (renderer->hasProperty("_DamageFX")) renderer->setFloat("_DamageFX", 1);
// "_Color" and "_BaseColor" name `color`, "_EmissionColor" names `emission`; every other name
// lives in `properties` (see material_properties.h for the names that change the drawing).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/type_registry.h"
#include "platform/render/frame_description.h"
#include "platform/render/material_properties.h"
#include "platform/render/render_component.h"

namespace rf {

template <>
struct EnumNames<MeshKind> {
    static constexpr const char* names[] = {"Cube",     "Sphere", "Capsule",
                                            "Cylinder", "Plane",  "Quad"};
};

class MeshRenderer : public RenderComponent {
  public:
    MeshKind mesh = MeshKind::Cube;   // the built-in mesh (sizes in frame_description.h)
    Color color = Color::white();     // base colour; alpha < 1 draws see-through
    Color emission = Color::black();  // glow added unlit, rgb
    // Texture name as the renderer knows it (a path in the textures folder without ".png");
    // empty = plain colour. It multiplies the colour.
    std::string texture;
    float flash = 0;                // 0..1 blend towards white (hit flash)
    MaterialProperties properties;  // further named shader values

    MeshRenderer() : RenderComponent(Kind::Mesh) {}

    // True for "_Color", "_BaseColor", "_EmissionColor" and every name in `properties`.
    bool hasProperty(std::string_view name) const;
    void setColor(std::string_view name, Color value);
    // White for a name that holds no colour.
    Color getColor(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    // 0 for a name that holds no float.
    float getFloat(std::string_view name) const;

    // The look as the renderer draws it, every shown property applied (the texture is resolved by
    // the render system).
    Material material() const;

    static void describe(TypeBuilder<MeshRenderer>& t);
};

}  // namespace rf
