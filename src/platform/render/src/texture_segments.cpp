/*
 * Groups streamed vertices by texture and draws each group with one call. Callers open a segment
 * and then raise its count as they push vertices.
 */
#include "texture_segments.h"

#include "platform/render/renderer.h"

namespace rf {

void beginTextureSegment(std::vector<TextureSegment>& segments, GLuint texture, GLint at) {
    // After {texture 5, first 0, count 6}, texture 5 at 6 continues the segment, while texture 7
    // starts {7, 6, 0}.
    if (segments.empty() || segments.back().texture != texture ||
        segments.back().first + segments.back().count != at) {
        segments.push_back({texture, at, 0});
    }
}

void drawTextureSegments(const GlFunctions& gl, const std::vector<TextureSegment>& segments,
                         RenderStats& stats) {
    for (const TextureSegment& s : segments) {
        if (s.count == 0) {
            continue;
        }
        gl.BindTexture(GL_TEXTURE_2D, s.texture);
        gl.DrawArrays(GL_TRIANGLES, s.first, s.count);
        ++stats.drawCalls;
    }
}

}  // namespace rf
