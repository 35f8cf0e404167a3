// Private to the render area: the sky gradient a Skybox camera clears to, drawn as one
// full-viewport triangle at the far plane.
#pragma once

#include "gl_functions.h"
#include "platform/render/frame_description.h"
#include "render_context.h"

namespace rf {

class SkyPass {
  public:
    explicit SkyPass(const GlFunctions& gl);
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    // Fills the current viewport with the environment's sky as `camera` sees it.
    void draw(const Environment& environment, const CameraContext& camera);

  private:
    const GlFunctions& gl_;
    GLuint program_ = 0;
    GLuint vertexArray_ = 0;
};

}  // namespace rf
