// Decal: a textured rectangle laid on a surface (bullet holes, scorch marks, blood): `size`
// centred on its object on the local XY plane, seen from both sides. Place the object at the hit
// point with its forward axis along the surface normal, a little off the surface; the decal is
// drawn pulled towards the camera so it wins over the surface it lies on, and under anything
// see-through. Parent it to the struck object to make it move along.
#pragma once

#include <string>

#include "platform/core/type_registry.h"
#include "platform/render/render_component.h"

namespace rf {

class Decal : public RenderComponent {
  public:
    // Texture name as the renderer knows it; empty draws a plain colour rectangle.
    std::string texture;
    Color color = Color::white();  // multiplies the texture, alpha included
    Vec2 size{0.25f, 0.25f};       // world units before the object's scale, >= 0

    Decal() : RenderComponent(Kind::Decal) {}

    static void describe(TypeBuilder<Decal>& t) {
        t.field("texture", &Decal::texture).field("color", &Decal::color);
        t.field("size", &Decal::size);
    }
};

}  // namespace rf
