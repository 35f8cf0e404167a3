// Private to the render area: the unlit, blended world geometry of a frame — decals, sprites,
// lines and trails, particles and world texts — built on the CPU per camera as textured,
// coloured triangles and drawn with fog.
#pragma once

#include <vector>

#include "gl_functions.h"
#include "platform/render/font.h"
#include "platform/render/frame_description.h"
#include "render_context.h"
#include "stream_vertex_buffer.h"
#include "texture_segments.h"
#include "texture_store.h"

namespace rf {

struct RenderStats;

class EffectsPass {
  public:
    EffectsPass(const GlFunctions& gl, TextureStore& textures, FontLibrary& fonts);
    ~EffectsPass();
    EffectsPass(const EffectsPass&) = delete;
    EffectsPass& operator=(const EffectsPass&) = delete;

    // Builds the camera-facing geometry of the frame for `camera` and uploads it.
    void prepare(const FrameDescription& frame, const CameraContext& camera);
    // Decals, which lie on opaque surfaces and under anything transparent.
    void drawDecals(const SceneLighting& lighting, const CameraContext& camera, RenderStats& stats);
    // Sprites, lines, particles and world texts, after transparent meshes.
    void drawEffects(const SceneLighting& lighting, const CameraContext& camera,
                     RenderStats& stats);

  private:
    struct Vertex {
        float position[3];
        float uv[2];
        float color[4];
    };
    void beginSegment(std::vector<TextureSegment>& segments, GLuint texture);
    void push(Vec3 p, float u, float v, Color c);
    void pushQuad(const Vec3 corners[4], const float uv[8], Color c);
    void addTexturedQuad(std::vector<TextureSegment>& segments, const TexturedQuadItem& item);
    void addLine(const FrameDescription& frame, const LineItem& line, const CameraContext& camera);
    void addParticle(const ParticleItem& particle, const CameraContext& camera);
    void addWorldText(const FrameDescription& frame, const WorldTextItem& text);
    void drawSegments(const std::vector<TextureSegment>& segments, const SceneLighting& lighting,
                      const CameraContext& camera, RenderStats& stats);

    const GlFunctions& gl_;
    TextureStore& textures_;
    FontLibrary& fonts_;
    GLuint program_ = 0;
    StreamVertexBuffer stream_;
    std::vector<Vertex> vertices_;
    std::vector<TextureSegment> decalSegments_;
    std::vector<TextureSegment> effectSegments_;
    std::vector<GlyphQuad> glyphs_;
    std::vector<TextureSegment>* active_ = nullptr;  // the list push() adds to
};

}  // namespace rf
