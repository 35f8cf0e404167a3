// Private to the render area: the built-in meshes of a frame, culled per camera, grouped by
// mesh, texture and mirroring and drawn instanced with flat lighting and fog. Opaque meshes
// draw in batches; transparent ones are sorted back to front and drawn after them.
#pragma once

#include <cstdint>
#include <vector>

#include "gl_functions.h"
#include "platform/render/frame_description.h"
#include "render_context.h"
#include "texture_store.h"

namespace rf {

struct RenderStats;

class MeshPass {
  public:
    MeshPass(const GlFunctions& gl, TextureStore& textures);
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;
    bool ready() const;

    // Culls the frame's meshes for `camera` and uploads their instance data.
    void prepare(const FrameDescription& frame, const CameraContext& camera, RenderStats& stats);
    void drawOpaque(const SceneLighting& lighting, const CameraContext& camera, RenderStats& stats);
    void drawTransparent(const SceneLighting& lighting, const CameraContext& camera,
                         RenderStats& stats);

  private:
    // A run of instances that share mesh, texture and winding.
    struct Batch {
        uint32_t key;
        uint32_t firstInstance;
        uint32_t instanceCount;
    };
    struct OpaqueEntry {
        uint64_t order;  // batch key, then distance: batches drawn near to far
        uint32_t item;
    };
    struct TransparentEntry {
        float depth;
        uint32_t key;
        uint32_t item;
    };

    // The shader variant, built on first use; 0 when it does not build.
    GLuint program(int tier, bool textured);
    void appendInstance(const MeshItem& item);
    void appendBatch(std::vector<Batch>& batches, uint32_t key);
    void drawBatches(const std::vector<Batch>& batches, const SceneLighting& lighting,
                     const CameraContext& camera, RenderStats& stats);

    const GlFunctions& gl_;
    TextureStore& textures_;
    // Shader variants by [point light tier][textured], so each pays only for what it uses.
    static constexpr int kPointLightTiers[] = {0, 2, 4, 8, kMaxPointLights};
    static constexpr int kTierCount = 5;
    GLuint programs_[kTierCount][2] = {};
    bool failed_[kTierCount][2] = {};  // a variant that does not build is not tried again
    GLuint vertexArray_ = 0;
    GLuint meshBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;  // bytes allocated in instanceBuffer_
    GLsizei firstIndex_[kMeshKindCount] = {};
    GLsizei indexCount_[kMeshKindCount] = {};
    float boundingRadius_[kMeshKindCount] = {};

    std::vector<OpaqueEntry> opaque_;
    std::vector<TransparentEntry> transparent_;
    std::vector<float> instances_;
    std::vector<Batch> opaqueBatches_;
    std::vector<Batch> transparentBatches_;
};

}  // namespace rf
