/*
 * Turns the overlay items of a frame into textured triangles and draws them in one pass over the
 * window. draw() walks the items in order, and addRect and addText append six vertices per quad to
 * a shared list while segments record which texture each stretch of it uses. The list is then
 * uploaded once and drawn segment by segment, so later items cover earlier ones. Vertices,
 * segments and glyphs are members only to reuse their storage; nothing in them carries over to the
 * next frame.
 */
#include "overlay_pass.h"

#include <cstddef>

#include "gl_program.h"
#include "platform/render/renderer.h"

namespace rf {

namespace {

// A radial amount at or above this draws the whole rectangle.
constexpr float kNoRadialFill = 2;

// Maps pixels to clip space without flipping y, so y = 0 is the bottom edge of the viewport. In a
// window 800 wide, x = 200 becomes 200 / 800 * 2 - 1 = -0.5.
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aRadial;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
out vec3 vRadial;
void main() {
    vUv = aUv;
    vColor = aColor;
    vRadial = aRadial;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Radial fill keeps the part of the turn clockwise from the top up to the amount.
const char* const kFragmentShader = R"(#version 330 core
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
in vec3 vRadial;
out vec4 fragColor;
void main() {
    if (vRadial.z < 1.0) {
        float angle = atan(vRadial.x, vRadial.y);
        if (angle < 0.0) angle += 6.28318530718;
        if (angle > vRadial.z * 6.28318530718) discard;
    }
    fragColor = vColor * texture(uTexture, vUv);
}
)";

}  // namespace

// The attribute list matches shader locations 0 to 3 in order and float count (2, 2, 4, 3). A
// change to Vertex has to be made in the list and in the vertex shader too.
OverlayPass::OverlayPass(const GlFunctions& gl, TextureStore& textures, FontLibrary& fonts)
    : gl_(gl),
      textures_(textures),
      fonts_(fonts),
      stream_(gl, sizeof(Vertex),
              {{2, offsetof(Vertex, position)},
               {2, offsetof(Vertex, uv)},
               {4, offsetof(Vertex, color)},
               {3, offsetof(Vertex, radial)}}) {
    program_ = buildProgram(gl_, "overlay", kVertexShader, kFragmentShader);
}

OverlayPass::~OverlayPass() {
    if (program_ != 0) {
        gl_.DeleteProgram(program_);
    }
}

// The current vertex count becomes the segment's start, so this has to run before the quad's
// vertices are pushed.
void OverlayPass::beginSegment(GLuint texture) {
    beginTextureSegment(segments_, texture, GLint(vertices_.size()));
}

void OverlayPass::pushQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                           float v1, Color c, float radialAmount) {
    // The radial coordinates put (0, 0) at the centre and y = 1 at the top edge. The fragment
    // shader measures its angle in them, so an amount of 0.25 keeps the top right quarter whatever
    // the rectangle's proportions.
    const Vertex corners[4] = {
        {{x0, y0}, {u0, v0}, {c.r, c.g, c.b, c.a}, {-1, -1, radialAmount}},
        {{x1, y0}, {u1, v0}, {c.r, c.g, c.b, c.a}, {1, -1, radialAmount}},
        {{x1, y1}, {u1, v1}, {c.r, c.g, c.b, c.a}, {1, 1, radialAmount}},
        {{x0, y1}, {u0, v1}, {c.r, c.g, c.b, c.a}, {-1, 1, radialAmount}},
    };
    for (const int k : {0, 1, 2, 0, 2, 3}) {
        vertices_.push_back(corners[k]);
    }
    // Needs a segment opened by beginSegment; on an empty list back() would be undefined.
    segments_.back().count += 6;
}

void OverlayPass::addRect(const OverlayItem& item) {
    const float amount = clamp01(item.fillAmount);
    float x1 = item.x + item.width, y1 = item.y + item.height;
    float u1 = 1, v1 = 1;
    float radial = kNoRadialFill;
    switch (item.fill) {
        case FillMethod::Horizontal:
            // Position and texture are cut alike, so a partial fill crops the image instead of
            // squeezing it: width 200 at 0.25 gives 50 pixels showing u from 0 to 0.25.
            x1 = item.x + item.width * amount;
            u1 = amount;
            break;
        case FillMethod::Vertical:
            y1 = item.y + item.height * amount;
            v1 = amount;
            break;
        case FillMethod::Radial:
            radial = amount;
            break;
        case FillMethod::None:
            break;
    }
    // An amount of 0 drops the item under every fill method, None included. Leaving before
    // beginSegment avoids opening a segment for nothing.
    if (x1 <= item.x || y1 <= item.y || amount <= 0) {
        return;
    }
    beginSegment(textures_.glTexture(item.texture));
    pushQuad(item.x, item.y, x1, y1, 0, 0, u1, v1, item.color, radial);
}

void OverlayPass::addText(const FrameDescription& frame, const OverlayItem& item) {
    glyphs_.clear();
    TextBox box;
    box.x = item.x;
    box.y = item.y;
    box.width = item.width;
    box.height = item.height;
    box.fontSize = item.fontSize;
    box.style = item.style;
    box.alignX = item.alignX;
    box.alignY = item.alignY;
    box.lineSpacing = item.lineSpacing;
    box.wrap = item.wrap;
    // Text that would spill out of its element shrinks until it fits (wrapped where it may).
    box.fontSize = fonts_.fittingFontSize(frame.textOf(item.text), box);
    fonts_.layoutText(frame.textOf(item.text), box, glyphs_);
    for (const GlyphQuad& g : glyphs_) {
        // Asked for per glyph, because glyphs of one text may lie in different atlases.
        beginSegment(textures_.fontAtlas(fonts_, g.atlas));
        pushQuad(g.x0, g.y0, g.x1, g.y1, g.u0, g.v0, g.u1, g.v1, item.color, kNoRadialFill);
    }
}

void OverlayPass::draw(const FrameDescription& frame, int screenWidth, int screenHeight,
                       RenderStats& stats) {
    if (frame.overlay.empty() || program_ == 0) {
        return;
    }
    vertices_.clear();
    segments_.clear();
    for (const OverlayItem& item : frame.overlay) {
        if (item.kind == OverlayKind::Text) {
            addText(frame, item);
        } else {
            addRect(item);
        }
    }
    const size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes == 0) {
        return;
    }
    gl_.BindVertexArray(stream_.vertexArray());
    stream_.upload(vertices_.data(), bytes);

    gl_.Viewport(0, 0, screenWidth, screenHeight);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Disable(GL_CULL_FACE);
    gl_.Enable(GL_BLEND);
    gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl_.UseProgram(program_);
    gl_.Uniform2f(gl_.GetUniformLocation(program_, "uScreenSize"), float(screenWidth),
                  float(screenHeight));
    gl_.Uniform1i(gl_.GetUniformLocation(program_, "uTexture"), 0);
    gl_.ActiveTexture(GL_TEXTURE0);
    drawTextureSegments(gl_, segments_, stats);
    // Blending goes off and depth testing on again for whatever draws next. The viewport and
    // disabled face culling stay as set above, so a pass that depends on them must set its own.
    gl_.BindVertexArray(0);
    gl_.Disable(GL_BLEND);
    gl_.Enable(GL_DEPTH_TEST);
}

}  // namespace rf
