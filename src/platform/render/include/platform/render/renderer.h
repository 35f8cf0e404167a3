// Draws one FrameDescription per frame into the current window with OpenGL 3.3 core: cameras in
// depth order (each clearing as it asks), flat-shaded lit meshes instanced in batches with
// per-camera culling, decals, sprites, lines, particles and world texts, then the 2D overlay.
//
// Typical frame:
//     frame.clear(); ...fill it...; renderer->render(frame, window->width(), window->height());
//     if (screenshot) { renderer->readPixels(image); savePng(image, path, error); }
//     window->swap();
//
// Textures are found by name in a folder; a missing texture or font is reported once and shows a
// magenta checker. Headless runs create no Renderer.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/font.h"
#include "platform/render/frame_description.h"
#include "platform/render/image.h"
#include "platform/render/window.h"

namespace rf {

// Counts from the last render() call.
struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    int meshesDrawn = 0;   // summed over cameras
    int meshesCulled = 0;  // outside a camera's view (layer-masked items are not counted)
};

class Renderer {
  public:
    // Builds the renderer on the window's GL context, which must be current. On failure (a GL
    // function or shader missing) returns null and says why in `error`.
    static std::unique_ptr<Renderer> create(Window& window, std::string& error,
                                            FontFiles fonts = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Folder that texture names are relative to (an assets folder).
    void setTextureFolder(std::string folder);
    // The id for a texture name, loaded on first use: a relative path inside the texture folder,
    // with ".png" assumed when it has no extension. Resolve names once and keep the id.
    TextureId texture(std::string_view name);
    // Makes `name` show an image made in memory.
    TextureId addTexture(std::string_view name, const Image& image);

    // Draws the frame over a width x height pixel window (the drawable size).
    void render(const FrameDescription& frame, int width, int height);
    const RenderStats& stats() const;
    // Reads the frame just drawn (call before Window::swap) as opaque RGBA, rows bottom-up.
    bool readPixels(Image& out);
    // Waits until the GPU has finished every command so far (for timing).
    void finish();

    // The renderer's fonts, for measuring text as it will be drawn.
    FontLibrary& fonts();
    // "renderer, version" of the GL implementation.
    std::string glDescription() const;

  private:
    struct State;
    explicit Renderer(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace rf
