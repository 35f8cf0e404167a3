/*
 * Turns a frame's decals, sprites, lines, particles and world texts into one vertex array and
 * draws it from two lists of texture segments. prepare has to run first for each camera: it clears
 * and refills vertices_, decalSegments_ and effectSegments_, filtered by the camera's culling
 * mask, and uploads the vertices once. drawDecals and drawEffects then draw their own list from
 * that shared buffer through drawSegments. While building, beginSegment picks the list and push
 * counts each vertex into that list's last segment, so a push needs a beginSegment before it.
 */
#include "effects_pass.h"

#include <cstddef>
#include <string>

#include "gl_program.h"
#include "platform/core/log.h"
#include "platform/render/renderer.h"

namespace rf {

namespace {

// World texts are laid out at this pixel size and scaled to their line height.
constexpr float kWorldTextPixels = 64;

const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorldPos;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorldPos = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kFragmentShaderMain = R"(
uniform sampler2D uTexture;
in vec3 vWorldPos;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 color = vColor * texture(uTexture, vUv);
    fragColor = vec4(applyFog(color.rgb, vWorldPos), color.a);
}
)";

}  // namespace

EffectsPass::EffectsPass(const GlFunctions& gl, TextureStore& textures, FontLibrary& fonts)
    : gl_(gl),
      textures_(textures),
      fonts_(fonts),
      stream_(gl, sizeof(Vertex),
              {{3, offsetof(Vertex, position)},
               {2, offsetof(Vertex, uv)},
               {4, offsetof(Vertex, color)}}) {
    // GLSL wants the #version line first, and kLightingGlsl has to precede the main part, which
    // calls applyFog without declaring it.
    const std::string fragment = std::string("#version 330 core\n#define POINT_LIGHTS 0\n") +
                                 kLightingGlsl + kFragmentShaderMain;
    program_ = buildProgram(gl_, "effects", kVertexShader, fragment.c_str());
}

EffectsPass::~EffectsPass() {
    if (program_ != 0) {
        gl_.DeleteProgram(program_);
    }
}

// A segment starts at the current end of vertices_, so call this before pushing its vertices.
// active_ points at the list, not at a segment, so it stays valid when the list grows.
void EffectsPass::beginSegment(std::vector<TextureSegment>& segments, GLuint texture) {
    beginTextureSegment(segments, texture, GLint(vertices_.size()));
    active_ = &segments;
}

void EffectsPass::push(Vec3 p, float u, float v, Color c) {
    vertices_.push_back({{p.x, p.y, p.z}, {u, v}, {c.r, c.g, c.b, c.a}});
    ++active_->back().count;
}

void EffectsPass::pushQuad(const Vec3 corners[4], const float uv[8], Color c) {
    // Two triangles share the diagonal from corner 0 to corner 2, so the corners must run around
    // the quad's edge in order.
    for (const int k : {0, 1, 2, 0, 2, 3}) {
        push(corners[k], uv[k * 2], uv[k * 2 + 1], c);
    }
}

void EffectsPass::prepare(const FrameDescription& frame, const CameraContext& camera) {
    vertices_.clear();
    decalSegments_.clear();
    effectSegments_.clear();
    const auto visible = [&](uint32_t layer) { return maskHasLayer(camera.cullingMask, layer); };

    for (const TexturedQuadItem& decal : frame.decals) {
        if (visible(decal.layer)) {
            addTexturedQuad(decalSegments_, decal);
        }
    }
    // Sprites, lines, particles and texts go into effectSegments_ in this order. Blending without
    // depth writes makes the picture depend on the order in which they are drawn.
    for (const TexturedQuadItem& sprite : frame.sprites) {
        if (visible(sprite.layer)) {
            addTexturedQuad(effectSegments_, sprite);
        }
    }
    for (const LineItem& line : frame.lines) {
        if (visible(line.layer)) {
            beginSegment(effectSegments_, textures_.white());
            addLine(frame, line, camera);
        }
    }
    if (!frame.particles.empty()) {
        beginSegment(effectSegments_, textures_.particle());
        for (const ParticleItem& particle : frame.particles) {
            if (visible(particle.layer)) {
                addParticle(particle, camera);
            }
        }
    }
    for (const WorldTextItem& text : frame.worldTexts) {
        if (visible(text.layer)) {
            addWorldText(frame, text);
        }
    }

    const size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes == 0) {
        return;
    }
    stream_.upload(vertices_.data(), bytes);
}

void EffectsPass::addTexturedQuad(std::vector<TextureSegment>& segments,
                                  const TexturedQuadItem& item) {
    beginSegment(segments, textures_.glTexture(item.texture));
    // A unit square around the model's origin in its XY plane, so the matrix alone sets the size:
    // a scale of 2 gives a quad 2 units wide.
    const Vec3 corners[4] = {
        item.model.transformPoint({-0.5f, -0.5f, 0}), item.model.transformPoint({0.5f, -0.5f, 0}),
        item.model.transformPoint({0.5f, 0.5f, 0}), item.model.transformPoint({-0.5f, 0.5f, 0})};
    const float uv[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    pushQuad(corners, uv, item.color);
}

// Builds a ribbon with one quad per pair of neighbouring points, 6 vertices each, so 3 points give
// 12. Each quad reuses the edge stored from the previous point, which leaves no gaps at the bends.
void EffectsPass::addLine(const FrameDescription& frame, const LineItem& line,
                          const CameraContext& camera) {
    // One point has no direction, and a range that runs past linePoints must not be read.
    if (line.pointCount < 2 ||
        size_t(line.firstPoint) + line.pointCount > frame.linePoints.size()) {
        return;
    }
    const Vec3* p = frame.linePoints.data() + line.firstPoint;
    const uint32_t n = line.pointCount;
    float total = 0;
    for (uint32_t i = 1; i < n; ++i) {
        total += distance(p[i - 1], p[i]);
    }
    // Each point gets a left and a right edge across the line, turned towards the camera.
    Vec3 prevLeft, prevRight;
    Color prevColor;
    float travelled = 0;
    for (uint32_t i = 0; i < n; ++i) {
        if (i > 0) {
            travelled += distance(p[i - 1], p[i]);
        }
        // Width and colour follow the length travelled, not the point index: sections of 1 and 3
        // units give t = 0, 0.25 and 1. When all points coincide the index is used, which avoids
        // dividing by zero.
        const float t = total > 0 ? travelled / total : float(i) / float(n - 1);
        // The direction at a point runs from its previous to its next neighbour; the first and
        // last point stand in for the neighbour they lack.
        const Vec3 tangent = p[i == n - 1 ? i : i + 1] - p[i == 0 ? 0 : i - 1];
        // An orthographic view looks along one direction everywhere, so the camera position plays
        // no part.
        const Vec3 toCamera = camera.orthographic ? -camera.forward : camera.position - p[i];
        Vec3 side = cross(tangent, toCamera).normalized();
        // The cross product vanishes when the line points straight at the camera or the
        // neighbouring points coincide; the camera's up keeps the ribbon's width there.
        if (side == Vec3::zero()) {
            side = camera.up;
        }
        const float halfWidth = 0.5f * lerp(line.startWidth, line.endWidth, t);
        const Color color = lerp(line.startColor, line.endColor, t);
        const Vec3 left = p[i] - side * halfWidth, right = p[i] + side * halfWidth;
        if (i > 0) {
            push(prevLeft, 0, 0, prevColor);
            push(prevRight, 0, 1, prevColor);
            push(right, 1, 1, color);
            push(prevLeft, 0, 0, prevColor);
            push(right, 1, 1, color);
            push(left, 1, 0, color);
        }
        prevLeft = left;
        prevRight = right;
        prevColor = color;
    }
}

// The quad is spanned by the camera's right and up axes, turned by the rotation in degrees, so it
// faces the camera. At 90 degrees r points along up and u along minus right.
void EffectsPass::addParticle(const ParticleItem& particle, const CameraContext& camera) {
    const float angle = particle.rotation * kDegToRad;
    const float half = 0.5f * particle.size;
    const Vec3 r = (camera.right * std::cos(angle) + camera.up * std::sin(angle)) * half;
    const Vec3 u = (camera.up * std::cos(angle) - camera.right * std::sin(angle)) * half;
    const Vec3 c = particle.position;
    const Vec3 corners[4] = {c - r - u, c + r - u, c + r + u, c - r + u};
    const float uv[8] = {0, 0, 1, 0, 1, 1, 0, 1};
    pushQuad(corners, uv, particle.color);
}

void EffectsPass::addWorldText(const FrameDescription& frame, const WorldTextItem& item) {
    // layoutText appends to its output, so the glyphs of the previous text must go first.
    glyphs_.clear();
    TextBox box;
    box.fontSize = kWorldTextPixels;
    box.style = item.style;
    box.alignX = item.alignX;
    box.alignY = item.alignY;
    box.snapToPixels = false;
    fonts_.layoutText(frame.textOf(item.text), box, glyphs_);
    if (glyphs_.empty()) {
        return;
    }
    // Brings layout pixels to world units: if a line is 80 pixels high at the layout size and
    // item.lineHeight is 2, k is 0.025.
    const float k = item.lineHeight / fonts_.lineHeight(kWorldTextPixels, item.style);
    const Mat4 model = Mat4::trs(item.position, item.rotation.normalized(), item.scale);
    for (const GlyphQuad& g : glyphs_) {
        beginSegment(effectSegments_, textures_.fontAtlas(fonts_, g.atlas));
        const Vec3 corners[4] = {model.transformPoint({g.x0 * k, g.y0 * k, 0}),
                                 model.transformPoint({g.x1 * k, g.y0 * k, 0}),
                                 model.transformPoint({g.x1 * k, g.y1 * k, 0}),
                                 model.transformPoint({g.x0 * k, g.y1 * k, 0})};
        const float uv[8] = {g.u0, g.v0, g.u1, g.v0, g.u1, g.v1, g.u0, g.v1};
        pushQuad(corners, uv, item.color);
    }
}

void EffectsPass::drawDecals(const SceneLighting& lighting, const CameraContext& camera,
                             RenderStats& stats) {
    if (decalSegments_.empty()) {
        return;
    }
    // Pulled towards the camera in depth so a decal wins over the surface it lies on.
    gl_.Enable(GL_POLYGON_OFFSET_FILL);
    gl_.PolygonOffset(-1.0f, -4.0f);
    gl_.DepthFunc(GL_LEQUAL);
    drawSegments(decalSegments_, lighting, camera, stats);
    gl_.DepthFunc(GL_LESS);
    gl_.Disable(GL_POLYGON_OFFSET_FILL);
}

void EffectsPass::drawEffects(const SceneLighting& lighting, const CameraContext& camera,
                              RenderStats& stats) {
    drawSegments(effectSegments_, lighting, camera, stats);
}

void EffectsPass::drawSegments(const std::vector<TextureSegment>& segments,
                               const SceneLighting& lighting, const CameraContext& camera,
                               RenderStats& stats) {
    if (segments.empty() || program_ == 0) {
        return;
    }
    gl_.UseProgram(program_);
    gl_.UniformMatrix4fv(gl_.GetUniformLocation(program_, "uViewProjection"), 1, GL_FALSE,
                         camera.viewProjection.m);
    gl_.Uniform1i(gl_.GetUniformLocation(program_, "uTexture"), 0);
    applyLighting(gl_, program_, lighting, camera);
    gl_.Enable(GL_BLEND);
    gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Depth writes are off so that a see-through surface does not hide what is drawn behind it
    // later; they go back on below, as the next draws may need them.
    gl_.DepthMask(GL_FALSE);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindVertexArray(stream_.vertexArray());
    drawTextureSegments(gl_, segments, stats);
    gl_.BindVertexArray(0);
    gl_.DepthMask(GL_TRUE);
    gl_.Disable(GL_BLEND);
}

}  // namespace rf
