// Private to the render area: the 2D overlay in window pixels — rectangles (plain, textured,
// partly filled) and texts — drawn in the order given, over every camera.
#pragma once

#include <vector>

#include "gl_functions.h"
#include "platform/render/font.h"
#include "platform/render/frame_description.h"
#include "stream_vertex_buffer.h"
#include "texture_segments.h"
#include "texture_store.h"

namespace rf {

struct RenderStats;

class OverlayPass {
  public:
    OverlayPass(const GlFunctions& gl, TextureStore& textures, FontLibrary& fonts);
    ~OverlayPass();
    OverlayPass(const OverlayPass&) = delete;
    OverlayPass& operator=(const OverlayPass&) = delete;

    void draw(const FrameDescription& frame, int screenWidth, int screenHeight, RenderStats& stats);

  private:
    struct Vertex {
        float position[2];  // pixels
        float uv[2];
        float color[4];
        float radial[3];  // position in the rectangle (-1..1, -1..1) and the radial fill amount
    };
    void beginSegment(GLuint texture);
    void pushQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
                  Color color, float radialAmount);
    void addRect(const OverlayItem& item);
    void addText(const FrameDescription& frame, const OverlayItem& item);

    const GlFunctions& gl_;
    TextureStore& textures_;
    FontLibrary& fonts_;
    GLuint program_ = 0;
    StreamVertexBuffer stream_;
    std::vector<Vertex> vertices_;
    std::vector<TextureSegment> segments_;
    std::vector<GlyphQuad> glyphs_;
};

}  // namespace rf
