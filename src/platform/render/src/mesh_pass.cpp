/*
 * Draws the frame's primitive meshes with instancing. The constructor puts all mesh kinds into one
 * vertex and one index buffer. For each camera, prepare() culls the items, sorts them, groups
 * neighbours with equal keys into batches and uploads one instance buffer holding the opaque items
 * followed by the transparent ones. drawOpaque() and drawTransparent() then replay those batches,
 * so they must come after prepare() for the same camera and before the next one. Shader variants
 * are chosen by point light tier and by whether the batch has a texture.
 */
#include "mesh_pass.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <map>
#include <string>

#include "gl_program.h"
#include "platform/core/log.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/renderer.h"

namespace rf {

namespace {

// Per instance: model matrix (16 floats), base colour (4), emission rgb + flash amount (4),
// flash colour (4).
constexpr int kInstanceFloats = 28;
// 28 floats of 4 bytes make 112 bytes per instance.
constexpr GLsizei kInstanceStride = kInstanceFloats * sizeof(float);

// A batch key packs all that must be equal within one draw call: mesh kind in bits 0 to 2, the
// mirrored flag in bit 3, and the texture index above. Mesh 1, mirrored, with texture 5 gives 1 +
// 8 + 80 = 89. Mesh kinds must therefore stay below 8.
constexpr uint32_t kMirroredBit = 1u << 3;
constexpr int kTextureShift = 4;

uint32_t meshOfKey(uint32_t key) {
    return key & 7u;
}
bool mirroredKey(uint32_t key) {
    return (key & kMirroredBit) != 0;
}
TextureId textureOfKey(uint32_t key) {
    return TextureId{key >> kTextureShift};
}

// Ambient and directional light are constant over a flat face, so the vertex stage works them
// out once; only point lights and fog vary across it.
const char* const kVertexShaderMain = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aBaseColor;
layout(location = 8) in vec4 aEmissionFlash;
layout(location = 9) in vec4 aFlashColor;
uniform mat4 uViewProjection;
out vec3 vWorldPos;
out vec2 vUv;
flat out vec3 vNormal;
flat out vec3 vFaceLight;
flat out vec4 vBaseColor;
flat out vec4 vEmissionFlash;
flat out vec3 vFlashColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // Normals go through the inverse transpose, written as cofactors so a flattened (zero)
    // scale stays finite; the determinant's sign keeps mirrored normals pointing out.
    vec3 a = aModel0.xyz, b = aModel1.xyz, c = aModel2.xyz;
    mat3 cofactor = mat3(cross(b, c), cross(c, a), cross(a, b));
    float handedness = dot(a, cross(b, c)) < 0.0 ? -1.0 : 1.0;
    vec3 n = cofactor * aNormal * handedness;
    vNormal = n / max(length(n), 1e-20);
    vFaceLight = faceLight(vNormal);
    vWorldPos = world.xyz;
    vUv = aUv;
    vBaseColor = aBaseColor;
    vEmissionFlash = aEmissionFlash;
    vFlashColor = aFlashColor.rgb;
    gl_Position = uViewProjection * world;
}
)";

// Emission is added after the light is multiplied in, so it shows in the dark. The flash then
// replaces that share of the colour: an amount of 0.25 keeps three quarters of the lit colour. Fog
// comes last, so flashing meshes fade with distance too, and alpha comes from the base colour
// alone.
const char* const kFragmentShaderMain = R"(
uniform sampler2D uTexture;
in vec3 vWorldPos;
in vec2 vUv;
flat in vec3 vNormal;
flat in vec3 vFaceLight;
flat in vec4 vBaseColor;
flat in vec4 vEmissionFlash;
flat in vec3 vFlashColor;
out vec4 fragColor;
void main() {
#if TEXTURED
    vec4 base = vBaseColor * texture(uTexture, vUv);
#else
    vec4 base = vBaseColor;
#endif
    vec3 light = vFaceLight;
#if POINT_LIGHTS > 0
    light += pointLight(vNormal, vWorldPos);
#endif
    vec3 color = base.rgb * light + vEmissionFlash.rgb;
    color = mix(color, vFlashColor, clamp(vEmissionFlash.a, 0.0, 1.0));
    fragColor = vec4(applyFog(color, vWorldPos), base.a);
}
)";

}  // namespace

// Needs a current GL context, as it compiles a program and creates the buffers and vertex array
// that the draw calls reuse.
MeshPass::MeshPass(const GlFunctions& gl, TextureStore& textures) : gl_(gl), textures_(textures) {
    program(0, false);  // the common variant; the others are built when first needed

    // Corners shared by the triangles of one flat face are stored once, so each is shaded once
    // per instance.
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<MeshVertex> triangles;
    for (int k = 0; k < kMeshKindCount; ++k) {
        triangles.clear();
        buildPrimitiveMesh(MeshKind(k), triangles);
        // Counted in indices, not bytes; drawBatches() multiplies by the index size. Each kind
        // occupies one contiguous run of the shared index buffer.
        firstIndex_[k] = GLsizei(indices.size());
        // A new map for each kind keeps vertices from being shared between kinds. Two corners
        // merge when position, normal and uv are all equal, so a flat quad of two triangles with
        // matching corners stores 4 vertices and 6 indices.
        std::map<std::array<float, 8>, uint32_t> known;
        for (const MeshVertex& v : triangles) {
            const std::array<float, 8> id = {v.position.x, v.position.y, v.position.z, v.normal.x,
                                             v.normal.y,   v.normal.z,   v.uv.x,       v.uv.y};
            // The candidate index is the next free vertex slot. If the corner is already known,
            // emplace keeps the old entry and `it` points to the earlier index.
            const auto [it, added] = known.emplace(id, uint32_t(vertices.size()));
            if (added) {
                vertices.push_back(v);
            }
            indices.push_back(it->second);
        }
        indexCount_[k] = GLsizei(indices.size()) - firstIndex_[k];
        boundingRadius_[k] = primitiveBoundingRadius(MeshKind(k));
    }

    gl_.GenVertexArrays(1, &vertexArray_);
    gl_.BindVertexArray(vertexArray_);
    gl_.GenBuffers(1, &meshBuffer_);
    // VertexAttribPointer records the buffer bound at the time of the call, so the mesh buffer
    // must stay bound until attributes 0 to 2 are set.
    gl_.BindBuffer(GL_ARRAY_BUFFER, meshBuffer_);
    gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(MeshVertex)),
                   vertices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    gl_.EnableVertexAttribArray(2);
    gl_.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    gl_.GenBuffers(1, &indexBuffer_);
    // The vertex array remembers this binding, so it must be made while the array is bound;
    // drawing then needs no separate index buffer bind.
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)),
                   indices.data(), GL_STATIC_DRAW);
    gl_.GenBuffers(1, &instanceBuffer_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Attributes 3 to 9 advance once per instance. Their pointers are left to drawBatches(),
    // because the offset differs for each batch.
    for (GLuint attribute = 3; attribute <= 9; ++attribute) {
        gl_.EnableVertexAttribArray(attribute);
        gl_.VertexAttribDivisor(attribute, 1);
    }
    gl_.BindVertexArray(0);
}

// The GL context must still be current here. Variants that were never built, or failed to build,
// hold 0 and are skipped.
MeshPass::~MeshPass() {
    gl_.DeleteBuffers(1, &instanceBuffer_);
    gl_.DeleteBuffers(1, &indexBuffer_);
    gl_.DeleteBuffers(1, &meshBuffer_);
    gl_.DeleteVertexArrays(1, &vertexArray_);
    for (auto& byTexture : programs_) {
        for (const GLuint program : byTexture) {
            if (program != 0) {
                gl_.DeleteProgram(program);
            }
        }
    }
}

// Tells whether the untextured variant of tier 0 was built. Without it drawBatches() draws
// nothing; if another variant fails, just the batches that need it are skipped.
bool MeshPass::ready() const {
    return programs_[0][0] != 0;
}

// Returns the variant, building it on first use, or 0 if it cannot be built. A failure is
// remembered, so a broken variant is compiled and logged once and not again for each batch.
GLuint MeshPass::program(int tier, bool textured) {
    GLuint& slot = programs_[tier][textured ? 1 : 0];
    if (slot == 0 && !failed_[tier][textured ? 1 : 0]) {
        // The version line must come first in GLSL, and buildProgram() looks for this exact line
        // when it swaps the header for ES. The defines precede the shared lighting code so that
        // they apply to it as well.
        const std::string header = std::string("#version 330 core\n#define POINT_LIGHTS ") +
                                   std::to_string(kPointLightTiers[tier]) + "\n#define TEXTURED " +
                                   (textured ? "1" : "0") + "\n" + kLightingGlsl;
        const std::string vertex = header + kVertexShaderMain;
        const std::string fragment = header + kFragmentShaderMain;
        slot = buildProgram(gl_, "mesh", vertex.c_str(), fragment.c_str());
        failed_[tier][textured ? 1 : 0] = slot == 0;
    }
    return slot;
}

// Rebuilds the batches and the instance buffer for one camera, discarding those of the previous
// call.
void MeshPass::prepare(const FrameDescription& frame, const CameraContext& camera,
                       RenderStats& stats) {
    opaque_.clear();
    transparent_.clear();
    const uint32_t itemCount = uint32_t(frame.meshes.size());
    for (uint32_t i = 0; i < itemCount; ++i) {
        const MeshItem& item = frame.meshes[i];
        if (!maskHasLayer(camera.cullingMask, item.layer)) {
            continue;
        }
        // The kind indexes fixed arrays and fills three bits of the key, so an out-of-range value
        // is replaced before either use. A negative one becomes a huge unsigned number and is
        // caught by the same test.
        uint32_t mesh = uint32_t(item.mesh);
        if (mesh >= uint32_t(kMeshKindCount)) {
            logWarningOnce("unknown mesh kind " + std::to_string(mesh) + ": drawn as a cube");
            mesh = uint32_t(MeshKind::Cube);
        }
        const float* m = item.model.m;
        const Vec3 center{m[12], m[13], m[14]};
        const Vec3 a{m[0], m[1], m[2]}, b{m[4], m[5], m[6]}, c{m[8], m[9], m[10]};
        // The columns of the model matrix are its scaled axes, so the longest gives the largest
        // stretch: scale (1, 3, 2) yields a squared length of 9 and triples the bounding radius.
        const float maxScaleSqr = std::max({a.sqrLength(), b.sqrLength(), c.sqrLength()});
        const float radius = boundingRadius_[mesh] * std::sqrt(maxScaleSqr);
        if (!camera.frustum.intersectsSphere(center, radius)) {
            ++stats.meshesCulled;
            continue;
        }
        uint32_t key = mesh | (item.material.texture.index << kTextureShift);
        // A negative determinant means the model mirrors the mesh, as scale (-1, 1, 1) does. The
        // flag is part of the key because the front face setting cannot change within a draw call.
        if (dot(a, cross(b, c)) < 0) {
            key |= kMirroredBit;
        }
        const float depth = dot(center - camera.position, camera.forward);
        // The base colour's alpha alone decides the pass; transparency in the texture does not
        // move an item to the blended one.
        if (item.material.baseColor.a < 1.0f) {
            transparent_.push_back({depth, key, i});
        } else {
            // Non-negative floats order like their bit patterns.
            uint32_t depthBits = 0;
            const float positiveDepth = std::max(depth, 0.0f);
            std::memcpy(&depthBits, &positiveDepth, sizeof depthBits);
            // With the key in the high half, sorting brings equal keys together first and orders
            // by depth within them. The clamp to 0 matters because a negative float has its top
            // bit set and would sort last.
            opaque_.push_back({(uint64_t(key) << 32) | depthBits, i});
        }
    }
    stats.meshesDrawn += int(opaque_.size() + transparent_.size());

    // Near to far inside each batch, so hidden fragments fail the depth test early.
    std::sort(opaque_.begin(), opaque_.end(),
              [](const OpaqueEntry& x, const OpaqueEntry& y) { return x.order < y.order; });
    // Blending needs the farthest drawn first, so depth outranks the key here. Neighbours merge
    // only if their keys happen to match: A, B, A gives three batches.
    std::sort(
        transparent_.begin(), transparent_.end(),
        [](const TransparentEntry& x, const TransparentEntry& y) { return x.depth > y.depth; });

    instances_.clear();
    opaqueBatches_.clear();
    transparentBatches_.clear();
    // appendBatch() must run before appendInstance(), as it takes the new batch's first instance
    // from the current length of `instances_`.
    for (const OpaqueEntry& entry : opaque_) {
        appendBatch(opaqueBatches_, uint32_t(entry.order >> 32));
        appendInstance(frame.meshes[entry.item]);
    }
    for (const TransparentEntry& entry : transparent_) {
        appendBatch(transparentBatches_, entry.key);
        appendInstance(frame.meshes[entry.item]);
    }

    const size_t bytes = instances_.size() * sizeof(float);
    // With no instances both batch lists are empty too, so the draw calls return early and the old
    // buffer contents do not matter.
    if (bytes == 0) {
        return;
    }
    gl_.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // At least doubles, so a slowly growing scene does not resize each frame: a capacity of 1120
    // bytes that needs 1232 becomes 2240.
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    }
    // Fresh storage each time, so the driver need not wait for the previous camera's draws.
    gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    gl_.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instances_.data());
}

// Extends the last batch if its key matches, else opens a new one. With 56 floats stored, a new
// batch starts at instance 2.
void MeshPass::appendBatch(std::vector<Batch>& batches, uint32_t key) {
    const uint32_t instance = uint32_t(instances_.size() / kInstanceFloats);
    if (batches.empty() || batches.back().key != key) {
        batches.push_back({key, instance, 0});
    }
    ++batches.back().instanceCount;
}

// The float order must match the attribute offsets set in drawBatches(): matrix at 0, base colour
// at 16, emission and flash amount at 20, flash colour at 24.
void MeshPass::appendInstance(const MeshItem& item) {
    const Material& mat = item.material;
    const size_t at = instances_.size();
    instances_.resize(at + kInstanceFloats);
    // Taken after the resize, which may move the storage.
    float* out = instances_.data() + at;
    std::copy(std::begin(item.model.m), std::end(item.model.m), out);
    out[16] = mat.baseColor.r;
    out[17] = mat.baseColor.g;
    out[18] = mat.baseColor.b;
    out[19] = mat.baseColor.a;
    out[20] = mat.emission.r;
    out[21] = mat.emission.g;
    out[22] = mat.emission.b;
    out[23] = mat.flash;
    out[24] = mat.flashColor.r;
    out[25] = mat.flashColor.g;
    out[26] = mat.flashColor.b;
    // Fills the fourth component of the attribute; the vertex shader reads just its rgb.
    out[27] = 1;
}

void MeshPass::drawOpaque(const SceneLighting& lighting, const CameraContext& camera,
                          RenderStats& stats) {
    gl_.Disable(GL_BLEND);
    gl_.DepthMask(GL_TRUE);
    drawBatches(opaqueBatches_, lighting, camera, stats);
}

void MeshPass::drawTransparent(const SceneLighting& lighting, const CameraContext& camera,
                               RenderStats& stats) {
    gl_.Enable(GL_BLEND);
    gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces leave depth untouched, so they do not hide one another. Writing is
    // turned back on afterwards because a depth clear also obeys this mask.
    gl_.DepthMask(GL_FALSE);
    drawBatches(transparentBatches_, lighting, camera, stats);
    gl_.DepthMask(GL_TRUE);
}

void MeshPass::drawBatches(const std::vector<Batch>& batches, const SceneLighting& lighting,
                           const CameraContext& camera, RenderStats& stats) {
    if (batches.empty() || !ready()) {
        return;
    }
    gl_.BindVertexArray(vertexArray_);
    // The per-batch VertexAttribPointer calls below record this binding, which the vertex array
    // does not restore by itself.
    gl_.BindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.Enable(GL_CULL_FACE);
    gl_.CullFace(GL_BACK);
    int tier = 0;
    // Picks the first tier with room for the scene's point lights; with tiers of 0 and 4, say, 3
    // lights would use the second.
    while (kPointLightTiers[tier] < lighting.pointCount) {
        ++tier;
    }
    // Starts at 0 so that the first batch of each call sets the uniforms again, since camera and
    // lighting may differ from the last call. Uniforms belong to a program, so they are also set
    // on each switch of variant.
    GLuint current = 0;
    for (const Batch& batch : batches) {
        // Our triangles turn clockwise seen from outside (left-handed world); a mirrored model
        // turns them the other way.
        gl_.FrontFace(mirroredKey(batch.key) ? GL_CCW : GL_CW);
        const TextureId texture = textureOfKey(batch.key);
        const GLuint variant = program(tier, texture.valid());
        if (variant == 0) {
            continue;
        }
        if (variant != current) {
            current = variant;
            gl_.UseProgram(variant);
            gl_.UniformMatrix4fv(gl_.GetUniformLocation(variant, "uViewProjection"), 1, GL_FALSE,
                                 camera.viewProjection.m);
            // The untextured variant never samples uTexture, so its location may be -1, which GL
            // ignores.
            gl_.Uniform1i(gl_.GetUniformLocation(variant, "uTexture"), 0);
            applyLighting(gl_, variant, lighting, camera);
        }
        gl_.BindTexture(GL_TEXTURE_2D, textures_.glTexture(texture));
        // GL 3.3 has no base instance for draws, so the attribute pointers are moved instead. For
        // first instance 3 the base is 336 bytes, matrix column 2 starts at 368 and the emission
        // attribute at 416.
        const size_t base = size_t(batch.firstInstance) * kInstanceStride;
        for (GLuint column = 0; column < 4; ++column) {
            gl_.VertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                                    reinterpret_cast<void*>(base + column * 4 * sizeof(float)));
        }
        for (GLuint extra = 0; extra < 3; ++extra) {
            gl_.VertexAttribPointer(
                7 + extra, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                reinterpret_cast<void*>(base + (16 + extra * 4) * sizeof(float)));
        }
        const uint32_t mesh = meshOfKey(batch.key);
        gl_.DrawElementsInstanced(
            GL_TRIANGLES, indexCount_[mesh], GL_UNSIGNED_INT,
            reinterpret_cast<void*>(size_t(firstIndex_[mesh]) * sizeof(uint32_t)),
            GLsizei(batch.instanceCount));
        ++stats.drawCalls;
    }
    // Puts back GL's default winding and turns culling off, so that later drawing does not inherit
    // this pass's settings.
    gl_.FrontFace(GL_CCW);
    gl_.Disable(GL_CULL_FACE);
    gl_.BindVertexArray(0);
}

}  // namespace rf
