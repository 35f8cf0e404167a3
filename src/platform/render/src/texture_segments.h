// Private to the render area: runs of consecutive vertices in a streamed vertex buffer, each
// drawn with one texture, as the effects and overlay passes build them.
#pragma once

#include <vector>

#include "gl_functions.h"

namespace rf {

struct RenderStats;

struct TextureSegment {
    GLuint texture;
    GLint first;
    GLsizei count;
};

// Makes the last segment the one that vertices pushed from index `at` on belong to: the last one
// goes on when it has this texture and ends at `at`, else a new one starts there.
void beginTextureSegment(std::vector<TextureSegment>& segments, GLuint texture, GLint at);

// Draws each non-empty segment of the bound vertex array as triangles, with its texture bound to
// the active texture unit; one draw call each.
void drawTextureSegments(const GlFunctions& gl, const std::vector<TextureSegment>& segments,
                         RenderStats& stats);

}  // namespace rf
