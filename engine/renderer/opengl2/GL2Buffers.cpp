/*
 * Manages the vertex, index and frame buffer objects of the OpenGL 2 back end and remembers which
 * are bound, so that repeated binds cost no GL call. A vertex record starts empty; its GL buffers
 * are made by the first SetVertices or SetIndices, and the update calls work only after that and
 * within the stored counts. Deleting an object first takes it out of the remembered bindings.
 * Frame buffer switches also track whether the depth buffer in use still holds only its clear
 * value, which the drawing code uses to drop needless depth tests.
 */
#include "core/ErrorReport.h"
#include "renderer/opengl2/OpenGL2Renderer.h"

namespace orbix {

// Attribute pointers keep the buffer that was bound when they were set, so after a change of
// buffer they have to be set again before the next draw.
void OpenGL2Renderer::BindArrayBuffer(GLuint buffer) {
    if (arrayBuffer_ == buffer) return;
    gl_.BindBuffer(GL_ARRAY_BUFFER, buffer);
    arrayBuffer_ = buffer;
    attributesSet_ = false;
}

void OpenGL2Renderer::BindElementBuffer(GLuint buffer) {
    if (elementBuffer_ == buffer) return;
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    elementBuffer_ = buffer;
}

// A slot whose record already has this stride is left alone, buffers and contents included. With
// another stride the old record is deleted and the slot gets an empty one.
int OpenGL2Renderer::CreateVertices(uint32_t stride, RendererVertices** slot) {
    if (!slot) return kRenderNullArgument;
    if (*slot && (*slot)->stride == stride) return 0;
    if (*slot) DeleteVertices(*slot);
    *slot = new RendererVertices();
    (*slot)->stride = stride;
    return 0;
}

int OpenGL2Renderer::SetVertices(RendererVertices* buffer, const float* data, uint32_t count) {
    if (!buffer || !data) return kRenderNullArgument;
    if (!buffer->arrayBuffer) gl_.GenBuffers(1, &buffer->arrayBuffer);
    BindArrayBuffer(buffer->arrayBuffer);
    // BindArrayBuffer clears this only on a change of buffer, so a refill of the one already bound
    // clears it here.
    attributesSet_ = false;
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count) * buffer->stride, data, GL_STATIC_DRAW);
    buffer->vertexCount = count;
    return 0;
}

// The callers pass elementBuffer_ by reference, so this free function keeps the binding cache
// right.
static int SetIndexData(GLTable& gl, RendererVertices* buffer, const void* data, uint32_t count,
                        bool intIndices, GLuint& boundElements) {
    if (!buffer->elementBuffer) gl.GenBuffers(1, &buffer->elementBuffer);
    buffer->intIndices = intIndices;
    if (boundElements != buffer->elementBuffer) {
        gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer->elementBuffer);
        boundElements = buffer->elementBuffer;
    }
    // Six indices take 12 bytes as 16-bit values and 24 as 32-bit ones.
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(count) * (intIndices ? 4 : 2), data,
                  GL_STATIC_DRAW);
    buffer->indexCount = count;
    return 0;
}

int OpenGL2Renderer::SetIndices(RendererVertices* buffer, const uint16_t* data, uint32_t count) {
    if (!buffer || !data) return kRenderNullArgument;
    return SetIndexData(gl_, buffer, data, count, false, elementBuffer_);
}

int OpenGL2Renderer::SetIndicesInt(RendererVertices* buffer, const uint32_t* data, uint32_t count) {
    if (!buffer || !data) return kRenderNullArgument;
    return SetIndexData(gl_, buffer, data, count, true, elementBuffer_);
}

int OpenGL2Renderer::UpdateVertices(RendererVertices* buffer, const float* data, uint32_t first,
                                    uint32_t count) {
    if (!buffer || !data || !buffer->arrayBuffer) return kRenderNullArgument;
    // The sum is made in 64 bits so that a huge `first` can't wrap round and pass. With 4 vertices
    // stored, first 2 and count 3 give 5 and are refused.
    if (static_cast<uint64_t>(first) + count > buffer->vertexCount) {
        ORBIX_LOG_ERROR(
            "Vertex data update for offset %d with %d vertices exceeds total number of vertices %d",
            static_cast<int>(first), static_cast<int>(count), static_cast<int>(buffer->vertexCount));
        return kRenderVertexRange;
    }
    BindArrayBuffer(buffer->arrayBuffer);
    gl_.BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(first) * buffer->stride,
                      static_cast<GLsizeiptr>(count) * buffer->stride, data);
    return 0;
}

int OpenGL2Renderer::UpdateIndices(RendererVertices* buffer, const void* data, uint32_t first,
                                   uint32_t count) {
    if (!buffer || !data || !buffer->elementBuffer) return kRenderNullArgument;
    if (static_cast<uint64_t>(first) + count > buffer->indexCount) {
        ORBIX_LOG_ERROR("Index data update for offset %d with %d indices exceeds total number of indices %d",
                        static_cast<int>(first), static_cast<int>(count),
                        static_cast<int>(buffer->indexCount));
        return kRenderIndexRange;
    }
    // `data` has to hold indices of the width stored by the last SetIndices or SetIndicesInt call;
    // the void pointer can't show it.
    const GLsizeiptr size = buffer->intIndices ? 4 : 2;
    BindElementBuffer(buffer->elementBuffer);
    gl_.BufferSubData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(first) * size, count * size, data);
    return 0;
}

int OpenGL2Renderer::DeleteVertices(RendererVertices* buffer) {
    if (!buffer) return kRenderNullArgument;
    if (buffer->arrayBuffer) {
        // GL drops a deleted buffer's binding and may hand its name out again. A stale cached name
        // could then equal a new buffer's, and the bind would be skipped.
        if (arrayBuffer_ == buffer->arrayBuffer) BindArrayBuffer(0);
        gl_.DeleteBuffers(1, &buffer->arrayBuffer);
    }
    if (buffer->elementBuffer) {
        if (elementBuffer_ == buffer->elementBuffer) BindElementBuffer(0);
        gl_.DeleteBuffers(1, &buffer->elementBuffer);
    }
    delete buffer;
    return 0;
}

namespace {

void ReportIncomplete(GLenum status) {
    switch (status) {
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT:
        ReportError("GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT");
        break;
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT:
        ReportError("GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT");
        break;
    case GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER:
        ReportError("GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER");
        break;
    case GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER:
        ReportError("GL_FRAMEBUFFER_INCOMPLETE_READ_BUFFER");
        break;
    case GL_FRAMEBUFFER_UNSUPPORTED:
        ReportError("GL_FRAMEBUFFER_UNSUPPORTED");
        break;
    default:
        ReportError("Framebuffer error: " + std::to_string(status));
        break;
    }
}

} // namespace

// The images stay the caller's: only the frame buffer and its own depth renderbuffer are deleted
// with the target. An incomplete target also stays in the slot, to be freed through
// DeleteFrameBuffer.
int OpenGL2Renderer::CreateFrameBuffer(RendererImage* colour, RendererImage* depth, uint32_t flags,
                                       RendererFrameBuffer** slot) {
    if (!slot) return kRenderNullArgument;
    if (*slot) DeleteFrameBuffer(*slot);
    RendererFrameBuffer* target = new RendererFrameBuffer();
    *slot = target;
    target->colour = colour;
    target->depth = depth;
    target->windowRows = (flags & (kFrameBufferWindowLayer | kFrameBufferWindowStandIn)) != 0;
    target->layerAlpha = (flags & kFrameBufferWindowLayer) != 0;

    // Read after the old target is deleted, since deleting the bound one switches to the window.
    const GLuint previous = frameBuffer_ ? frameBuffer_->framebuffer : 0;
    gl_.GenFramebuffers(1, &target->framebuffer);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    if (colour) {
        gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour->texture, 0);
    } else {
        // Without a colour image, a draw buffer left on would make the frame buffer incomplete.
        gl_.DrawBuffer(GL_NONE);
        gl_.ReadBuffer(GL_NONE);
    }
    if (depth) {
        gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth->texture, 0);
    } else if ((flags & kFrameBufferOwnDepth) && colour) {
        gl_.GenRenderbuffers(1, &target->renderbuffer);
        gl_.BindRenderbuffer(GL_RENDERBUFFER, target->renderbuffer);
        gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, static_cast<GLsizei>(colour->width),
                                static_cast<GLsizei>(colour->height));
        gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                    target->renderbuffer);
    }
    const GLenum status = gl_.CheckFramebufferStatus(GL_FRAMEBUFFER);
    // The cache still names the previous target, so it is rebound whatever the outcome;
    // leaving the incomplete one bound would send later draws nowhere.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, previous);
    if (status == GL_FRAMEBUFFER_COMPLETE) return 0;
    ReportIncomplete(status);
    ORBIX_LOG_ERROR("CreateFrameBuffer error: %d", static_cast<int>(status));
    return kRenderTargetIncomplete;
}

int OpenGL2Renderer::DeleteFrameBuffer(RendererFrameBuffer* target) {
    if (!target) return kRenderNullArgument;
    // SwitchFrameBuffer rather than BindFrameBuffer, so no mipmaps are made for a target that is
    // going.
    if (frameBuffer_ == target) SwitchFrameBuffer(nullptr);
    if (target->framebuffer) gl_.DeleteFramebuffers(1, &target->framebuffer);
    if (target->renderbuffer) gl_.DeleteRenderbuffers(1, &target->renderbuffer);
    delete target;
    return 0;
}

int OpenGL2Renderer::BindFrameBuffer(RendererFrameBuffer* target) {
    if (frameBuffer_ == target) return 0;
    // Drawing fills only level 0, the level CreateFrameBuffer attaches, so the smaller levels are
    // remade when the target is left.
    if (frameBuffer_ && frameBuffer_->colour && (frameBuffer_->colour->flags & RendererImage::kGenerates) &&
        hasMipmapGeneration_) {
        BindTextureToStage(frameBuffer_->colour->texture, 0);
        GenerateMipmaps();
    }
    SwitchFrameBuffer(target);
    return 0;
}

void OpenGL2Renderer::SwitchFrameBuffer(RendererFrameBuffer* target) {
    // Saved only while the window is bound, so going from one target to another doesn't overwrite
    // it. Draws into a target leave the window's depth alone, so the saved answer still holds on
    // return.
    if (!frameBuffer_) windowDepthClean_ = depthClean_;
    gl_.BindFramebuffer(GL_FRAMEBUFFER, target ? target->framebuffer : 0);
    frameBuffer_ = target;
    // A frame buffer's depth is unknown until it is cleared.
    depthClean_ = target ? false : windowDepthClean_;
}

} // namespace orbix
