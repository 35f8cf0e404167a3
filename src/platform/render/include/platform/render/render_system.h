// RenderSystem: the render area's part in the frame loop. It keeps the enabled render components
// of active objects (see render_component.h) and, each frame:
//   animate(dt)  advances particle systems and trails by the scaled frame time (time scale 0
//                freezes them);
//   render()     builds one FrameDescription from the components and the UI layout (images and
//                texts of uiSystem()) and draws it with the Renderer, at the screen size the UI
//                lays out on (uiScreenSize()). With no renderer (headless) it does nothing more.
// The frame description is reused, so a steady scene allocates nothing per frame.
//
// The engine builder (platform/assembly/engine_builder.h) makes one from its textures folder,
// headless too (particles, trails and Camera::main work without a window); particles and trails
// advance in the LateUpdate phase, after animation, tweens and navigation have moved things.
// The window (game_window.h) hands it its renderer when it opens. Render components work without
// a render system: they are simply not drawn.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/frame_description.h"
#include "platform/render/render_component.h"

namespace rf {

class Camera;
class Renderer;

class RenderSystem final : public EngineSystem {
  public:
    // textureFolder: where texture names of renderers, sprites, decals and UI images point.
    explicit RenderSystem(std::string textureFolder = {});
    // Leaves the engine and renderSystem() if it is there, and lets go of every component.
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The renderer frames are drawn with; nullptr draws nothing (headless). Texture ids of an
    // earlier renderer are forgotten.
    void setRenderer(Renderer* renderer);
    Renderer* renderer() const { return renderer_; }

    // Fills `out` (cleared first) with what the live scene shows now: cameras in creation
    // order, lights, meshes, lines, trails, particles, world texts, sprites, decals, the scene
    // environment and the UI overlay. Texture names resolve only when a renderer is set.
    void describeFrame(FrameDescription& out);

    // The texture id of a name on the current renderer (none without one, or for "").
    TextureId texture(std::string_view name);
    // The components of one kind listed now (enabled on active objects), in no particular order.
    std::span<RenderComponent* const> listed(RenderComponent::Kind kind) const {
        return lists_[size_t(kind)];
    }

    // Particles and trails follow what moved this frame (LateUpdate); drawing in Render.
    FramePhases phases() const override { return {FramePhase::LateUpdate, FramePhase::Render}; }
    void run(FramePhase phase, float dtSeconds) override {
        phase == FramePhase::LateUpdate ? animate(dtSeconds) : render();
    }
    // Takes up the render components the scene already holds.
    void attached(Engine& engine) override;
    void animate(float dtSeconds);
    void render();

  private:
    friend class RenderComponent;
    void attach(RenderComponent& component);
    void detach(RenderComponent& component);
    // Lists the enabled render components of the live scene that no system lists yet.
    void adopt(Scene& scene);

    void describeCameras(FrameDescription& out);
    void describeLights(FrameDescription& out);
    void describeMeshes(FrameDescription& out);
    void describeLinesAndTrails(FrameDescription& out);
    void describeParticles(FrameDescription& out);
    void describeTextsAndQuads(FrameDescription& out);
    void describeEnvironment(FrameDescription& out);

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    std::string textureFolder_;
    Renderer* renderer_ = nullptr;
    std::array<std::vector<RenderComponent*>, RenderComponent::kKindCount> lists_;
    std::unordered_map<std::string, TextureId, NameHash, std::equal_to<>> textures_;
    FrameDescription frame_;
    std::vector<Camera*> cameraOrder_;  // scratch: cameras by creation order
    std::vector<Vec3> points_;          // scratch: one line's or trail's world points
};

// The running engine's render system, or nullptr.
RenderSystem* renderSystem();

}  // namespace rf
