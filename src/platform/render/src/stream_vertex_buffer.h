// Private to the render area: a vertex array over one vertex buffer whose whole contents are
// replaced every frame (the CPU-built geometry of the effects and the overlay). Every attribute
// is a run of floats inside one interleaved vertex; attribute i is bound to shader location i.
#pragma once

#include <cstddef>
#include <initializer_list>

#include "gl_functions.h"

namespace rf {

class StreamVertexBuffer {
  public:
    // One attribute of the interleaved vertex.
    struct Attribute {
        GLint floats;   // components, 1..4
        size_t offset;  // bytes from the start of the vertex
    };

    // `stride` is the size of one vertex in bytes.
    StreamVertexBuffer(const GlFunctions& gl, GLsizei stride,
                       std::initializer_list<Attribute> attributes);
    ~StreamVertexBuffer();
    StreamVertexBuffer(const StreamVertexBuffer&) = delete;
    StreamVertexBuffer& operator=(const StreamVertexBuffer&) = delete;

    // Replaces the buffer's contents with `bytes` bytes from `data`. The storage is orphaned on
    // each upload and only grows (at least doubling), so steady frames do not reallocate.
    void upload(const void* data, size_t bytes);
    // The vertex array to bind for drawing.
    GLuint vertexArray() const { return vertexArray_; }

  private:
    const GlFunctions& gl_;
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    size_t capacity_ = 0;  // bytes allocated in vertexBuffer_
};

}  // namespace rf
