// SpriteRenderer: a flat picture in the world (scope reticles, billboards), a `size` rectangle
// centred on its object on the local XY plane, seen from both sides; it reads the right way round
// from a camera looking along the object's forward axis. The object's scale scales it (negative
// mirrors it).
// Sprites blend over the world and draw after see-through meshes. Disabling the component hides
// the sprite.
#pragma once

#include <string>

#include "platform/core/type_registry.h"
#include "platform/render/render_component.h"

namespace rf {

class SpriteRenderer : public RenderComponent {
  public:
    // Texture name as the renderer knows it (a path in the textures folder without ".png");
    // empty draws a plain colour rectangle.
    std::string sprite;
    Color color = Color::white();  // multiplies the picture, alpha included
    Vec2 size{1, 1};               // world units before the object's scale, >= 0
    bool flipX = false;            // mirror left to right
    bool flipY = false;            // mirror top to bottom

    SpriteRenderer() : RenderComponent(Kind::Sprite) {}

    static void describe(TypeBuilder<SpriteRenderer>& t) {
        t.field("sprite", &SpriteRenderer::sprite).field("color", &SpriteRenderer::color);
        t.field("size", &SpriteRenderer::size).field("flipX", &SpriteRenderer::flipX);
        t.field("flipY", &SpriteRenderer::flipY);
    }
};

}  // namespace rf
