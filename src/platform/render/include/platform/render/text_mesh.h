// TextMesh: a text in the world (labels over enemies, distance read-outs), on its object's local
// XY plane and readable from a camera looking along the object's forward axis. A negative x scale
// mirrors it, so an object turned to face the camera with scale (-1, 1, 1) reads correctly.
// Disabling the component hides the text.
#pragma once

#include <string>

#include "platform/core/type_registry.h"
#include "platform/render/render_component.h"
#include "platform/ui/ui_text.h"

namespace rf {

class TextMesh : public RenderComponent {
  public:
    std::string text;  // UTF-8; "\n" breaks a line
    float size = 1;    // height of one line in world units before the object's scale, > 0
    Color color = Color::white();
    // Where the object's position sits on the text block.
    TextAlignment anchor = TextAlignment::MiddleCenter;
    bool bold = false;

    TextMesh() : RenderComponent(Kind::Text) {}

    static void describe(TypeBuilder<TextMesh>& t) {
        t.field("text", &TextMesh::text).field("size", &TextMesh::size);
        t.field("color", &TextMesh::color).field("anchor", &TextMesh::anchor);
        t.field("bold", &TextMesh::bold);
    }
};

}  // namespace rf
