/*
 * Draws a frame description through GL: it clears the window, draws the cameras in order of depth,
 * each inside its own rectangle, and puts the overlay on top. Renderer is a thin shell over State,
 * which holds the GL function table, the fonts, the texture store and the passes. The passes share
 * that table and store, so creation and release follow a fixed order. For each camera the lighting
 * is gathered and the passes prepared before anything is drawn. The size of the last frame is
 * remembered for reading the pixels back.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <vector>

#include "effects_pass.h"
#include "gl_functions.h"
#include "mesh_pass.h"
#include "overlay_pass.h"
#include "platform/core/log.h"
#include "render_context.h"
#include "sky_pass.h"
#include "texture_store.h"

namespace rf {

// Members are destroyed in reverse order, so gl and fonts must stay declared ahead of the store
// and the passes that are built on them. lighting and cameraOrder are scratch kept between frames
// to reuse their storage.
struct Renderer::State {
    GlFunctions gl;
    FontLibrary fonts;
    std::unique_ptr<TextureStore> textures;
    std::unique_ptr<SkyPass> sky;
    std::unique_ptr<MeshPass> meshes;
    std::unique_ptr<EffectsPass> effects;
    std::unique_ptr<OverlayPass> overlay;
    RenderStats stats;
    SceneLighting lighting;
    std::vector<uint32_t> cameraOrder;
    int width = 0, height = 0;  // size of the last frame drawn

    explicit State(FontFiles files) : fonts(std::move(files)) {}
};

std::unique_ptr<Renderer> Renderer::create(Window& window, std::string& error, FontFiles fonts) {
    auto state = std::make_unique<State>(std::move(fonts));
    if (!loadGlFunctions(state->gl, error)) {
        return nullptr;
    }
    // State lives on the heap, so this reference, and those the store and sky pass keep, stay
    // valid when the unique_ptr moves into the Renderer.
    const GlFunctions& gl = state->gl;
    state->textures = std::make_unique<TextureStore>(gl);
    state->sky = std::make_unique<SkyPass>(gl);
    state->meshes = std::make_unique<MeshPass>(gl, *state->textures);
    state->effects = std::make_unique<EffectsPass>(gl, *state->textures, state->fonts);
    state->overlay = std::make_unique<OverlayPass>(gl, *state->textures, state->fonts);
    // Only the mesh shader is required. A sky program that fails to build, for instance, just
    // leaves the sky undrawn. Returning here destroys State, which releases what was created so
    // far.
    if (!state->meshes->ready()) {
        error = "the mesh shader does not build on this GL (see the log)";
        return nullptr;
    }
    std::unique_ptr<Renderer> renderer(new Renderer(std::move(state)));
    logInfo("renderer: " + renderer->glDescription() + " on video driver " + window.videoDriver());
    return renderer;
}

Renderer::Renderer(std::unique_ptr<State> state) : state_(std::move(state)) {}

Renderer::~Renderer() {
    // Passes release their GL objects while the function table is still alive.
    state_->overlay.reset();
    // The texture store goes last because passes were constructed with a reference to it.
    state_->effects.reset();
    state_->meshes.reset();
    state_->sky.reset();
    state_->textures.reset();
}

void Renderer::setTextureFolder(std::string folder) {
    state_->textures->setDirectory(std::move(folder));
}

TextureId Renderer::texture(std::string_view name) {
    return state_->textures->find(name);
}

// Adding under a name already in use swaps the picture and returns the same id.
TextureId Renderer::addTexture(std::string_view name, const Image& image) {
    return state_->textures->add(name, image);
}

const RenderStats& Renderer::stats() const {
    return state_->stats;
}
FontLibrary& Renderer::fonts() {
    return state_->fonts;
}
// Blocks until GL has completed the commands issued so far.
void Renderer::finish() {
    state_->gl.Finish();
}

std::string Renderer::glDescription() const {
    const auto text = [&](GLenum name) {
        // GetString can return null, for example on an error, and a std::string must not be built
        // from that.
        const GLubyte* s = state_->gl.GetString(name);
        return s != nullptr ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_RENDERER) + ", " + text(GL_VERSION);
}

void Renderer::render(const FrameDescription& frame, int width, int height) {
    State& s = *state_;
    const GlFunctions& gl = s.gl;
    s.stats = {};
    s.width = std::max(1, width);
    s.height = std::max(1, height);

    // glClear obeys the scissor box and the depth mask, so both are reset first to clear the whole
    // window. Areas that no camera covers stay black.
    gl.Disable(GL_SCISSOR_TEST);
    gl.Viewport(0, 0, s.width, s.height);
    gl.DepthMask(GL_TRUE);
    gl.ClearColor(0, 0, 0, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LESS);

    if (frame.cameras.empty()) {
        logWarningOnce("no camera in the frame: only the overlay is drawn");
    }
    // Insertion sort: stable, allocation-free, and there are only a few cameras.
    s.cameraOrder.clear();
    for (uint32_t i = 0; i < uint32_t(frame.cameras.size()); ++i) {
        s.cameraOrder.push_back(i);
        // Moves camera i left past strictly deeper ones only, so ties keep their order. Depths 1,
        // 0, 1 give the order 1, 0, 2.
        for (size_t j = s.cameraOrder.size() - 1;
             j > 0 && frame.cameras[s.cameraOrder[j - 1]].depth > frame.cameras[i].depth; --j) {
            std::swap(s.cameraOrder[j - 1], s.cameraOrder[j]);
        }
    }

    for (const uint32_t index : s.cameraOrder) {
        const CameraView& view = frame.cameras[index];
        const CameraContext camera = makeCameraContext(view, s.width, s.height);
        const PixelRect& r = camera.viewport;
        gl.Viewport(r.x, r.y, r.width, r.height);
        // The viewport does not limit glClear, but the scissor does. Without it, a camera covering
        // part of the window would wipe the others.
        gl.Scissor(r.x, r.y, r.width, r.height);
        gl.Enable(GL_SCISSOR_TEST);
        switch (view.clear) {
            case CameraClear::Skybox:  // the sky fills what opaque meshes leave, below
                gl.Clear(GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClear::SolidColor:
                gl.ClearColor(view.background.r, view.background.g, view.background.b, 1);
                gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            case CameraClear::DepthOnly:
                gl.Clear(GL_DEPTH_BUFFER_BIT);
                break;
            // Keeping the depth as well lets what earlier cameras drew hide this camera's meshes,
            // whereas DepthOnly draws over it.
            case CameraClear::Nothing:
                break;
        }
        gatherLighting(frame, camera, s.lighting);
        s.meshes->prepare(frame, camera, s.stats);
        s.effects->prepare(frame, camera);
        s.meshes->drawOpaque(s.lighting, camera, s.stats);
        if (view.clear == CameraClear::Skybox) {
            s.sky->draw(frame.environment, camera);
        }
        // Decals, transparent meshes and effects follow the sky because they blend with the
        // colours behind them; a sky drawn later would overwrite those that leave no depth.
        s.effects->drawDecals(s.lighting, camera, s.stats);
        s.meshes->drawTransparent(s.lighting, camera, s.stats);
        s.effects->drawEffects(s.lighting, camera, s.stats);
        ++s.stats.cameras;
    }
    // The overlay spans the window, so the last camera's scissor must not clip it.
    gl.Disable(GL_SCISSOR_TEST);
    s.overlay->draw(frame, s.width, s.height, s.stats);
}

// Works on the size stored by render(), so a frame must have been drawn. On a later failure `out`
// may already have been resized.
bool Renderer::readPixels(Image& out) {
    State& s = *state_;
    const GlFunctions& gl = s.gl;
    if (s.width <= 0 || s.height <= 0) {
        logError("readPixels: nothing has been drawn yet");
        return false;
    }
    // Reads from the buffer that drawing goes to, which need not be the back buffer.
    GLint drawBuffer = GL_BACK;
    gl.GetIntegerv(GL_DRAW_BUFFER, &drawBuffer);
    gl.ReadBuffer(GLenum(drawBuffer));
    out.width = s.width;
    out.height = s.height;
    out.rgba.resize(size_t(s.width) * size_t(s.height) * 4);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    // GL returns the bottom row first, so row 0 of `out` is the bottom of the window.
    gl.ReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    if (const GLenum err = gl.GetError(); err != GL_NO_ERROR) {
        logError("readPixels failed with GL error " + std::to_string(err));
        return false;
    }
    // Blending leaves partial alpha in the frame; what is on screen is opaque.
    for (size_t i = 3; i < out.rgba.size(); i += 4) {
        out.rgba[i] = 255;
    }
    return true;
}

}  // namespace rf
