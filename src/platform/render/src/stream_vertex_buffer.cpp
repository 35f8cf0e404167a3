/*
 * Sets up a vertex array over one buffer and refills that buffer with new vertices on demand.
 */
#include "stream_vertex_buffer.h"

#include <algorithm>

namespace rf {

StreamVertexBuffer::StreamVertexBuffer(const GlFunctions& gl, GLsizei stride,
                                       std::initializer_list<Attribute> attributes)
    : gl_(gl) {
    gl_.GenVertexArrays(1, &vertexArray_);
    gl_.BindVertexArray(vertexArray_);
    gl_.GenBuffers(1, &vertexBuffer_);
    // The buffer must be bound before the attribute pointers are set, because each pointer records
    // the buffer bound at that moment.
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    GLuint location = 0;
    for (const Attribute& a : attributes) {
        gl_.EnableVertexAttribArray(location);
        gl_.VertexAttribPointer(location, a.floats, GL_FLOAT, GL_FALSE, stride,
                                reinterpret_cast<void*>(a.offset));
        ++location;
    }
    gl_.BindVertexArray(0);
}

StreamVertexBuffer::~StreamVertexBuffer() {
    gl_.DeleteBuffers(1, &vertexBuffer_);
    gl_.DeleteVertexArrays(1, &vertexArray_);
}

void StreamVertexBuffer::upload(const void* data, size_t bytes) {
    gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    if (bytes > capacity_) {
        // With a capacity of 1000, 1200 bytes grow it to 2000, while 5000 bytes grow it to exactly
        // 5000.
        capacity_ = std::max(bytes, capacity_ * 2);
    }
    gl_.BufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);
    gl_.BufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), data);
}

}  // namespace rf
