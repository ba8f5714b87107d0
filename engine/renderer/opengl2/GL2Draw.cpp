/*
 * Turns render states, shader constants and vertex buffers into GL calls, leaving out those that
 * would change nothing. BindPipeline comes first: it picks the program and layout and brings
 * scissor, culling, depth and blending into line with the state. BindShaderConstants then finds a
 * value for the program's uniforms and uploads the changed ones, and DrawVertices sets the
 * attribute pointers if they are stale and draws. The cached members must mirror what GL holds,
 * since a call is skipped whenever they already match.
 */
#include <algorithm>
#include <cstring>

#include "core/ErrorReport.h"
#include "renderer/opengl2/GLProgram.h"
#include "renderer/opengl2/OpenGL2Renderer.h"

namespace orbix {

namespace {

// Numbers 0 to 5 mean the same in both factor tables, but 6 and 7 are source colour factors only
// as destinations; as sources they give GL_ONE. Numbers beyond a table give GL_ONE here and
// GL_ZERO for a destination, which together replace the target's colour.
GLenum SourceFactor(uint32_t f) {
    static const GLenum kTable[11] = {
        GL_ZERO, GL_ONE, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA,         GL_ONE_MINUS_DST_ALPHA,
        GL_ONE,  GL_ONE, GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA_SATURATE};
    return f <= 10 ? kTable[f] : GL_ONE;
}

GLenum DestinationFactor(uint32_t f) {
    static const GLenum kTable[8] = {GL_ZERO,      GL_ONE,
                                     GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                     GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA,
                                     GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR};
    return f <= 7 ? kTable[f] : GL_ZERO;
}

// Indexed by the state's depth function, in the order that kSwapped in BindPipeline counts on: 1
// less, 3 less or equal, 4 greater, 6 greater or equal.
const GLenum kDepthFuncs[8] = {GL_NEVER,   GL_LESS,     GL_EQUAL,  GL_LEQUAL,
                               GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};

GLenum PrimitiveMode(uint8_t primitive) {
    switch (primitive) {
    case kPrimTriangleStrip:
        return GL_TRIANGLE_STRIP;
    case kPrimTriangleFan:
        return GL_TRIANGLE_FAN;
    case kPrimLineLoop:
        return GL_LINE_LOOP;
    case kPrimLines:
        return GL_LINES;
    case kPrimPoints:
        return GL_POINTS;
    case kPrimQuads:
        return GL_QUADS;
    default:
        return GL_TRIANGLES;
    }
}

// The primitive isn't compared, as attribute pointers don't depend on it. Unused offsets are
// compared too, which at worst sets the pointers again needlessly.
bool SameLayout(const VertexLayout& a, const VertexLayout& b) {
    return a.stride == b.stride && a.attributeCount == b.attributeCount &&
           std::memcmp(a.offsets, b.offsets, sizeof(a.offsets)) == 0;
}

} // namespace

// `rect` is x, y, width, height. On an 800 by 600 target {-10, 0, 810, 600} covers, while {0, 0,
// 800, 599} does not. A frame buffer without images counts as size 0.
bool OpenGL2Renderer::CoversTarget(const int rect[4]) const {
    uint32_t width = surfaceWidth, height = surfaceHeight;
    if (frameBuffer_) {
        const RendererImage* image = frameBuffer_->colour ? frameBuffer_->colour : frameBuffer_->depth;
        width = image ? image->width : 0, height = image ? image->height : 0;
    }
    return rect[0] <= 0 && rect[1] <= 0 && rect[0] + rect[2] >= static_cast<int>(width) &&
           rect[1] + rect[3] >= static_cast<int>(height);
}

int OpenGL2Renderer::BindPipeline(void*, Shader* shader, const RenderState& state, const VertexLayout& layout,
                                  RendererPipeline*) {
    // Without a program this method still returns 0, but shader_ is null and DrawVertices then
    // refuses to draw.
    GLProgram* record = shader ? ProgramOf(shader->rendererData) : nullptr;
    if (record && record->program)
        UseProgram(shader, record->program);
    else
        shader_ = nullptr;

    // Attribute pointers are built from the stride and offsets, so a different layout makes them
    // stale. Stride 0 stands for no layout.
    if (hasLayout_ && !SameLayout(layout_, layout)) attributesSet_ = false;
    layout_ = layout;
    hasLayout_ = layout.stride != 0;

    // Scissor: the state's own rectangle or the default one; all zero turns it off.
    const bool own = (state.bits & RenderState::kOwnScissor) != 0;
    const int rect[4] = {own ? state.scissorX : defaultScissor_[0], own ? state.scissorY : defaultScissor_[1],
                         own ? state.scissorWidth : defaultScissor_[2],
                         own ? state.scissorHeight : defaultScissor_[3]};
    // A rectangle covering the whole target cuts nothing: the test is left off, which spares
    // the software rasteriser a clip of every triangle.
    if ((rect[0] | rect[1] | rect[2] | rect[3]) == 0 || CoversTarget(rect)) {
        SetEnabled(GL_SCISSOR_TEST, scissorOn_, false);
    } else {
        SetEnabled(GL_SCISSOR_TEST, scissorOn_, true);
        if (!std::equal(rect, rect + 4, sentScissor_)) {
            gl_.Scissor(rect[0], rect[1], rect[2], rect[3]);
            std::copy(rect, rect + 4, sentScissor_);
        }
    }

    const int cull = static_cast<int>(state.Cull());
    if (cull != cull_) {
        if (cull == kCullNone) {
            gl_.Disable(GL_CULL_FACE);
        } else if (cull != kCullUnchanged) {
            // Going from back to front culling needs only CullFace. Once cull_ holds
            // kCullUnchanged it no longer tells whether culling is on, so it is enabled again.
            if (cull_ <= 0 || cull_ == kCullUnchanged) gl_.Enable(GL_CULL_FACE);
            gl_.CullFace(cull == kCullBack ? GL_BACK : GL_FRONT);
        }
        cull_ = cull;
    }

    // Images are rendered upside down, which flips the winding; a window layer or stand-in is
    // drawn as the window is.
    bool ccw = (state.bits & RenderState::kFrontCCW) != 0;
    if (frameBuffer_ && !frameBuffer_->windowRows) ccw = !ccw;
    if (frontFace_ != static_cast<int>(ccw)) {
        gl_.FrontFace(ccw ? GL_CCW : GL_CW);
        frontFace_ = ccw;
    }

    // A test that cannot fail and writes nothing is left off: every fragment passes
    // less-or-equal against a depth buffer that holds only its clear value, the farthest depth.
    // A software rasteriser then reads no depth at all (transparent 2D items over a fresh frame).
    bool depthTest = (state.bits & RenderState::kDepthTestOn) != 0;
    // GL writes no depth while the test is off, so only states that don't write may lose it. A
    // bias rules it out as well, since it can push a fragment past the clear depth.
    if (depthTest && depthClean_ && !(state.bits & RenderState::kDepthWriteOn) && state.depthBias == 0.0f &&
        (state.DepthFunc() == kDepthLessEqual || state.DepthFunc() == kDepthAlways))
        depthTest = false;
    SetEnabled(GL_DEPTH_TEST, depthTest_, depthTest);
    if (depthTest) {
        const int write = (state.bits & RenderState::kDepthWriteOn) ? 1 : 0;
        if (write != depthWrite_) {
            gl_.DepthMask(write ? GL_TRUE : GL_FALSE);
            depthWrite_ = write;
        }
        int func = static_cast<int>(state.DepthFunc());
        if (invertedDepth) {
            // With inverted depth, greater is nearer: less (1) becomes greater (4) and less or
            // equal (3) becomes greater or equal (6), and the reverse. Never, equal, not equal and
            // always keep their numbers.
            static const int kSwapped[8] = {0, 4, 2, 6, 1, 5, 3, 7};
            func = kSwapped[func];
        }
        if (func != depthFunc_) {
            gl_.DepthFunc(kDepthFuncs[func]);
            depthFunc_ = func;
        }
        if (hasDepthClamp_)
            SetEnabled(GL_DEPTH_CLAMP, depthClamp_, (state.bits & RenderState::kDepthClampOn) != 0);
        if (state.depthBias != depthBias_) {
            if (state.depthBias == 0.0f) {
                SetEnabled(GL_POLYGON_OFFSET_FILL, polygonOffsetOn_, false);
            } else {
                SetEnabled(GL_POLYGON_OFFSET_FILL, polygonOffsetOn_, true);
                gl_.PolygonOffset(1.0f, state.depthBias);
            }
            depthBias_ = state.depthBias;
        }
        float nearValue = state.depthRangeNear, farValue = state.depthRangeFar;
        if (invertedDepth) {
            // The range is mirrored about 0.5: the nearest quarter, 0 to 0.25, becomes 0.75 to 1,
            // which is again the nearest when greater is nearer.
            nearValue = 1.0f - state.depthRangeFar;
            farValue = 1.0f - state.depthRangeNear;
        }
        if (nearValue != depthNear_ || farValue != depthFar_) {
            gl_.DepthRange(nearValue, farValue);
            depthNear_ = nearValue;
            depthFar_ = farValue;
        }
    }

    SetEnabled(GL_STENCIL_TEST, stencilTest_, false);

    // A window layer's alpha follows every draw, so there an opaque draw blends too: it
    // replaces the colour and leaves nothing behind showing through.
    const bool layer = frameBuffer_ && frameBuffer_->layerAlpha;
    const bool blend = (state.bits & RenderState::kBlendOn) != 0;
    SetEnabled(GL_BLEND, blendOn_, blend || layer);
    if (blend)
        SetBlendFactors(static_cast<int>(state.BlendSrc()), static_cast<int>(state.BlendDst()), layer);
    else if (layer)
        SetBlendFactors(kBlendOne, kBlendZero, true);
    return 0;
}

// On a window layer, alpha is the share of what lies behind that still shows: from 1, an
// alpha-blended draw of alpha 0.25 leaves 1 * 0.75, and a further one of 0.5 leaves 0.375.
// Elsewhere alpha gathers coverage: 0.5 over 0.5 gives 0.5 * 0.5 + 0.5 = 0.75. The same src and
// dst thus need different alpha factors, so the layer flag is part of the cached state.
void OpenGL2Renderer::SetBlendFactors(int src, int dst, bool windowLayer) {
    if (src == blendSrc_ && dst == blendDst_ && static_cast<int>(windowLayer) == blendLayer_) return;
    const GLenum destination = DestinationFactor(static_cast<uint32_t>(dst));
    if (windowLayer) {
        // What shows through from behind is scaled by the alpha part of the destination factor.
        gl_.BlendFuncSeparate(SourceFactor(static_cast<uint32_t>(src)), destination, GL_ZERO, destination);
    } else {
        // Any other target's alpha keeps a record of coverage: (1 - dst alpha, 1).
        gl_.BlendFuncSeparate(SourceFactor(static_cast<uint32_t>(src)), destination, GL_ONE_MINUS_DST_ALPHA,
                              GL_ONE);
    }
    blendSrc_ = src;
    blendDst_ = dst;
    blendLayer_ = windowLayer;
}

// `slot.source` must be set. Its values count as one flat run of floats: ten elements of 4 floats
// give a vec4 array 40 / 4 = 10 entries, while a 3-float value for a vec4 gives 3 / 4 = 0 and
// isn't sent.
void OpenGL2Renderer::UploadSlot(UniformSlot& slot) {
    static const uint16_t kFloats[8] = {0, 1, 2, 3, 4, 4, 9, 16};
    const ShaderConstantValue* source = slot.source;
    const uint32_t perElement = kFloats[slot.type];
    const uint32_t available = static_cast<uint32_t>(source->FloatCount()) * source->ElementCount();
    // A constant of a smaller type than the uniform is not sent, so GL never reads past its values.
    const GLsizei count = static_cast<GLsizei>(perElement ? available / perElement : 0);
    if (count == 0) return;
    const float* v = source->Values();
    switch (slot.type) {
    case 1:
        gl_.Uniform1fv(slot.location, count, v);
        break;
    case 2:
        gl_.Uniform2fv(slot.location, count, v);
        break;
    case 3:
        gl_.Uniform3fv(slot.location, count, v);
        break;
    case 4:
        gl_.Uniform4fv(slot.location, count, v);
        break;
    case 5:
        gl_.UniformMatrix2fv(slot.location, count, GL_FALSE, v);
        break;
    case 6:
        gl_.UniformMatrix3fv(slot.location, count, GL_FALSE, v);
        break;
    case 7:
        gl_.UniformMatrix4fv(slot.location, count, GL_FALSE, v);
        break;
    default:
        break;
    }
}

// Settles one source for each uniform slot, then uploads only what changed. From weakest to
// strongest the sources are the slot's default, the engine's camera and derived matrices, the mesh
// constants and the object constants. kSetThisDraw marks slots that already have a value, so the
// weaker steps, which run later, pass them by.
int OpenGL2Renderer::BindShaderConstants(void*, Shader* shader, const ShaderConstantList& meshConstants,
                                         const ShaderConstantList& objectConstants,
                                         const TextureList* textures, RendererConstantBindings*) {
    GLProgram* record = shader ? ProgramOf(shader->rendererData) : nullptr;
    if (!record || !record->program || !shader->IsValid()) return kRenderNotReady;
    UseProgram(shader, record->program);

    // Linking resets a program's uniforms, so afterwards the slots are uploaded again even when
    // their sources are unchanged.
    const bool relinked = shader->HasFlag(kShaderRelinked);
    for (UniformSlot& slot : record->slots) {
        slot.flags &= ~UniformSlot::kSetThisDraw;
        if (relinked) slot.flags |= UniformSlot::kUploadPending;
    }
    // A change counter says nothing across two different constants, so a change of pointer alone
    // forces an upload. If both lists set a slot, the later one wins and the slot is uploaded at
    // each call.
    auto assign = [](UniformSlot& slot, ShaderConstantValue* source) {
        if (slot.source != source) slot.flags |= UniformSlot::kUploadPending;
        slot.source = source;
        slot.flags |= UniformSlot::kSetThisDraw;
    };
    auto builtInSlot = [&](int index) -> UniformSlot* {
        const uint16_t at = record->builtIn[index];
        return at == GLProgram::kUnused ? nullptr : &record->slots[at];
    };

    // Textures: stages in the list bind their image; every other stage with a sampler is emptied.
    const uint32_t listed = textures ? std::min<uint32_t>(textures->count, kTextureStages) : 0;
    for (uint32_t stage = 0; stage < record->samplerEnd; ++stage) {
        if (record->samplerLocation[stage] == GLProgram::kUnused) continue;
        const TextureBinding* binding = stage < listed ? &textures->stages[stage] : nullptr;
        // Emptying the stage keeps the shader from sampling the image of an earlier draw.
        if (!binding || !binding->image) {
            if (stageTexture_[stage] != 0) BindTextureToStage(0, stage);
            continue;
        }
        BindTextureToStage(binding->image->texture, stage);
        if (UniformSlot* bounds = builtInSlot(kBuiltInTextureBounds0 + static_cast<int>(stage))) {
            if (binding->uvBounds) assign(*bounds, binding->uvBounds);
        }
    }

    const ShaderConstantValue* world = nullptr;
    for (const ShaderConstantList* list : {&meshConstants, &objectConstants}) {
        for (uint32_t i = 0; i < list->count; ++i) {
            ShaderConstantValue* constant = list->items[i];
            if (!constant) continue;
            UniformSlot* slot = nullptr;
            switch (constant->Kind()) {
            case kConstantBuiltIn:
                if (constant->Index() >= kBuiltInCount) break;
                if (constant->Index() == kBuiltInWorld && !world) world = constant;
                slot = builtInSlot(static_cast<int>(constant->Index()));
                break;
            case kConstantNamed:
                if (!shader->uniformNames.empty()) {
                    const int at = shader->FindUniformSlot(constant->Name());
                    if (at >= 0) slot = &record->slots[static_cast<size_t>(at)];
                }
                break;
            case kConstantSlot:
                if (constant->Index() < record->slots.size()) slot = &record->slots[constant->Index()];
                break;
            }
            if (slot) assign(*slot, constant);
        }
    }

    EngineShaderConstants& engine = EngineConstants();
    if (record->usesCamera) {
        const std::pair<int, ShaderConstantValue*> camera[] = {{kBuiltInView, &engine.cameraView},
                                                               {kBuiltInProj, &engine.cameraProj},
                                                               {kBuiltInViewProj, &engine.cameraViewProj},
                                                               {kBuiltInCameraPos, &engine.cameraPos}};
        // Only slots that the lists left open are filled, so an object may bring its own view or
        // projection.
        for (const auto& [index, constant] : camera) {
            UniformSlot* slot = builtInSlot(index);
            if (slot && !(slot->flags & UniformSlot::kSetThisDraw)) assign(*slot, constant);
        }
    }
    if (record->usesWorldDerived && world && world->BaseType() == kConstantMat4) {
        const std::pair<int, const ShaderConstantValue*> derived[] = {
            {kBuiltInWorldViewProj, &engine.cameraViewProj},
            {kBuiltInShadowWorldProj, &engine.shadowProj[0]}};
        for (const auto& [index, projection] : derived) {
            UniformSlot* slot = builtInSlot(index);
            if (!slot || (slot->flags & UniformSlot::kSetThisDraw)) continue;
            // The slot owns the product, so its source pointer stays the same from draw to draw
            // and is still good at the upload below.
            if (!slot->own) slot->own = std::make_unique<ShaderConstantValue>(kConstantBuiltIn, index);
            float product[16];
            MultiplyMatrix4(projection->Values(), world->Values(), product);
            slot->own->SetMatrix4(product);
            assign(*slot, slot->own.get());
        }
    }

    for (UniformSlot& slot : record->slots) {
        // A slot set by an earlier draw but not by this one goes back to its default before its
        // source is read, so the earlier value doesn't carry over.
        if (!(slot.flags & UniformSlot::kSetThisDraw) && slot.source != slot.defaultSource) {
            slot.source = slot.defaultSource;
            slot.flags |= UniformSlot::kUploadPending;
        }
        if (!slot.source || slot.type == 0) continue;
        // The counter catches a constant that was changed in place since its last upload.
        if ((slot.flags & UniformSlot::kUploadPending) ||
            slot.uploadedCounter != slot.source->ChangeCounter()) {
            slot.uploadedCounter = slot.source->ChangeCounter();
            slot.flags &= ~UniformSlot::kUploadPending;
            UploadSlot(slot);
        }
    }

    // Linking also puts samplers back to unit 0, so each is pointed at its own stage once. The
    // flag is cleared only here, after the slots have been gone through.
    if (relinked) {
        for (int stage = 0; stage < kTextureStages; ++stage) {
            if (record->samplerLocation[stage] != GLProgram::kUnused)
                gl_.Uniform1i(record->samplerLocation[stage], stage);
        }
        shader->flags &= ~kShaderRelinked;
    }
    return 0;
}

int OpenGL2Renderer::BindShaderConstantUpdates() {
    ReportError("BindShaderConstantUpdates currently not used");
    return 1;
}

// GL ties each pointer to the array buffer bound now, so the vertex buffer has to be bound first.
// Attribute i of the shader takes offset i of the layout; one the layout lacks reads from the
// start of the vertex.
void OpenGL2Renderer::SetAttributeArrays() {
    uint32_t wanted = 0;
    const size_t used = std::min<size_t>(shader_->attributes.size(), kMaxVertexAttributes);
    for (size_t i = 0; i < used; ++i) {
        const ShaderAttribute& attribute = shader_->attributes[i];
        if (attribute.location == 255) continue; // not active in the program
        const uintptr_t offset = i < layout_.attributeCount ? layout_.offsets[i] : 0;
        gl_.VertexAttribPointer(attribute.location, attribute.components, GL_FLOAT, GL_FALSE, layout_.stride,
                                reinterpret_cast<const void*>(offset));
        if (attribute.location < kTrackedAttributeLocations)
            wanted |= 1u << attribute.location;
        else
            gl_.EnableVertexAttribArray(attribute.location);
    }
    // An array an earlier layout left on would still be fetched for every vertex, from wherever
    // its stale pointer points, perhaps past the end of the buffer now bound.
    const uint32_t changed =
        attributeArraysKnown_ ? enabledAttributes_ ^ wanted : (1u << kTrackedAttributeLocations) - 1;
    // With arrays 0 and 1 on (binary 011) and 0 and 2 wanted (101), the changed bits are 110:
    // array 2 is turned on, array 1 off and array 0 left alone. While the state is unknown, every
    // tracked array is set.
    for (uint32_t location = 0; location < kTrackedAttributeLocations; ++location) {
        const uint32_t bit = 1u << location;
        if (!(changed & bit)) continue;
        if (wanted & bit)
            gl_.EnableVertexAttribArray(location);
        else
            gl_.DisableVertexAttribArray(location);
    }
    enabledAttributes_ = wanted;
    attributeArraysKnown_ = true;
    attributesSet_ = true;
}

// A negative `count` draws all that the buffer holds; one larger than that is cut down to it.
int OpenGL2Renderer::DrawVertices(void*, RendererVertices* buffer, int count) {
    if (!shader_) {
        ORBIX_LOG_ERROR("You must call BindPipeline with a valid shader before DrawVertices");
        return kRenderNoShader;
    }
    if (!hasLayout_) {
        ORBIX_LOG_ERROR("You must call BindPipeline with a valid vertex layout before DrawVertices");
        return kRenderNoLayout;
    }
    if (!buffer || !buffer->arrayBuffer) return kRenderNullArgument;

    BindArrayBuffer(buffer->arrayBuffer);
    // Checked after the bind, which clears the flag when the buffer changes.
    if (!attributesSet_) SetAttributeArrays();

    // With the test off GL writes no depth whatever the mask says, so a buffer holding only its
    // clear value stays known as such.
    if (depthTest_ == 1 && depthWrite_ == 1) depthClean_ = false; // this draw may write depth
    const GLenum mode = PrimitiveMode(layout_.primitive);
    uint32_t drawn;
    if (buffer->elementBuffer && buffer->indexCount > 0) {
        BindElementBuffer(buffer->elementBuffer);
        // Never read past the indices the buffer holds.
        drawn = count < 0 ? buffer->indexCount
                          : std::min<uint32_t>(static_cast<uint32_t>(count), buffer->indexCount);
        gl_.DrawElements(mode, static_cast<GLsizei>(drawn),
                         buffer->intIndices ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT, nullptr);
        verticesDrawn += buffer->vertexCount;
    } else {
        BindElementBuffer(0);
        drawn = count < 0 ? buffer->vertexCount
                          : std::min<uint32_t>(static_cast<uint32_t>(count), buffer->vertexCount);
        gl_.DrawArrays(mode, 0, static_cast<GLsizei>(drawn));
        verticesDrawn += drawn;
    }
    if (!frameBuffer_) ++windowDraws;
    // Counted in triangles: 6 strip vertices make 4, and 8 quad vertices make 8 / 4 * 2 = 4. Fans,
    // lines and points add nothing.
    if (layout_.primitive == kPrimTriangles)
        polygonsDrawn += drawn / 3;
    else if (layout_.primitive == kPrimTriangleStrip && drawn >= 2)
        polygonsDrawn += drawn - 2;
    else if (layout_.primitive == kPrimQuads)
        polygonsDrawn += drawn / 4 * 2;
    return 0;
}

} // namespace orbix
