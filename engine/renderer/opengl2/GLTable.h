/*
 * Turns one list of names into a struct of typed, callable entries. The list macro applies X to
 * each name: here that declares a GLTable member, in GLTable.cpp it fills the member's slot, and
 * in GLCallCounter.cpp it makes an index and a counting wrapper. A name added to the list
 * therefore reaches all of these together. A call such as table.Clear(mask) goes through the
 * entry's operator() to the function pointer its slot refers to, so LoadGLTable has to run before
 * the first call.
 */
#pragma once
// Every GL entry point the back end uses, called through this table. The table is filled
// from libepoxy once a context is current; a test build can wrap its entries (for example
// to count the calls that reach the driver).
#include <epoxy/gl.h>

namespace orbix {

// One entry per line keeps the list easy to extend and stable under the formatter.
#define ORBIX_GL_FUNCTIONS(X)                                                                                \
    X(ActiveTexture)                                                                                         \
    X(AttachShader)                                                                                          \
    X(BindAttribLocation)                                                                                    \
    X(BindBuffer)                                                                                            \
    X(BindFramebuffer)                                                                                       \
    X(BindRenderbuffer)                                                                                      \
    X(BindTexture)                                                                                           \
    X(BlendFuncSeparate)                                                                                     \
    X(BufferData)                                                                                            \
    X(BufferSubData)                                                                                         \
    X(CheckFramebufferStatus)                                                                                \
    X(Clear)                                                                                                 \
    X(ClearColor)                                                                                            \
    X(ClearDepth)                                                                                            \
    X(CompileShader)                                                                                         \
    X(CreateProgram)                                                                                         \
    X(CreateShader)                                                                                          \
    X(CullFace)                                                                                              \
    X(DeleteBuffers)                                                                                         \
    X(DeleteFramebuffers)                                                                                    \
    X(DeleteProgram)                                                                                         \
    X(DeleteRenderbuffers)                                                                                   \
    X(DeleteShader)                                                                                          \
    X(DeleteTextures)                                                                                        \
    X(DepthFunc)                                                                                             \
    X(DepthMask)                                                                                             \
    X(DepthRange)                                                                                            \
    X(Disable)                                                                                               \
    X(DisableVertexAttribArray)                                                                              \
    X(DrawArrays)                                                                                            \
    X(DrawBuffer)                                                                                            \
    X(DrawElements)                                                                                          \
    X(Enable)                                                                                                \
    X(EnableVertexAttribArray)                                                                               \
    X(FramebufferRenderbuffer)                                                                               \
    X(FramebufferTexture2D)                                                                                  \
    X(FrontFace)                                                                                             \
    X(GenBuffers)                                                                                            \
    X(GenFramebuffers)                                                                                       \
    X(GenRenderbuffers)                                                                                      \
    X(GenTextures)                                                                                           \
    X(GenerateMipmap)                                                                                        \
    X(GetActiveAttrib)                                                                                       \
    X(GetActiveUniform)                                                                                      \
    X(GetAttribLocation)                                                                                     \
    X(GetError)                                                                                              \
    X(GetIntegerv)                                                                                           \
    X(GetProgramInfoLog)                                                                                     \
    X(GetProgramiv)                                                                                          \
    X(GetShaderInfoLog)                                                                                      \
    X(GetShaderiv)                                                                                           \
    X(GetTexImage)                                                                                           \
    X(GetUniformLocation)                                                                                    \
    X(LinkProgram)                                                                                           \
    X(PixelStorei)                                                                                           \
    X(PolygonOffset)                                                                                         \
    X(ReadBuffer)                                                                                            \
    X(ReadPixels)                                                                                            \
    X(RenderbufferStorage)                                                                                   \
    X(Scissor)                                                                                               \
    X(ShaderSource)                                                                                          \
    X(TexImage2D)                                                                                            \
    X(TexParameteri)                                                                                         \
    X(TexSubImage2D)                                                                                         \
    X(Uniform1fv)                                                                                            \
    X(Uniform1i)                                                                                             \
    X(Uniform2fv)                                                                                            \
    X(Uniform3fv)                                                                                            \
    X(Uniform4fv)                                                                                            \
    X(UniformMatrix2fv)                                                                                      \
    X(UniformMatrix3fv)                                                                                      \
    X(UniformMatrix4fv)                                                                                      \
    X(UseProgram)                                                                                            \
    X(VertexAttribPointer)                                                                                   \
    X(Viewport)

// One entry point: the address of the function pointer to call through. Calling through
// libepoxy's own pointer costs the same as calling GL directly once epoxy has resolved it.
template <class Function> struct GLEntry {
    // A pointer to a function pointer, because libepoxy may rewrite its own pointer when it
    // resolves a function on first use. Holding the address picks up that change, while a copied
    // value would keep entering the resolver. The extra level also lets a wrapper redirect one
    // table by pointing the slot at another variable of the same type, with libepoxy's pointer
    // left as it was. The entry doesn't own that variable, which has to outlive it; the counter
    // uses a static one. Null until LoadGLTable runs.
    Function* slot = nullptr;
    // Argument types are deduced from the call and converted to the real parameter types only at
    // the inner call. ClearColor(0, 0, 0, 0) thus deduces four ints, which become floats when
    // passed on. A null pointer argument must be written nullptr: a plain 0 is deduced as int and
    // no longer converts to a pointer. The result is whatever the GL function returns, void
    // included. The slot isn't checked, so calling an entry that was never loaded dereferences
    // null.
    template <class... Args> auto operator()(Args... args) const { return (*slot)(args...); }
};

// The slots of every loaded table refer to the same process-wide libepoxy pointers, but each table
// has its own slots, so wrapping one renderer's entries leaves another's alone. Copying a table
// copies its current redirections too. LoadGLTable assigns all slots again, which means wrappers
// go in after it and have to be installed anew whenever it runs again, as it does in the
// renderer's Setup.
struct GLTable {
// For Clear this gives the member GLEntry<decltype(epoxy_glClear)> Clear. epoxy_glClear is itself
// a function pointer variable, so Function is a pointer type and the slot becomes a pointer to a
// pointer. The list leaves out the gl prefix because libepoxy defines the prefixed names as
// macros, while the pasted epoxy_gl form names the variable directly. A name libepoxy doesn't know
// fails to compile here.
#define ORBIX_GL_FIELD(name) GLEntry<decltype(epoxy_gl##name)> name;
    // Members follow the order of the list, and a name listed twice is a compile error for a
    // duplicate member. Only the types of the libepoxy pointers are used here, so a table can be
    // constructed before any context exists.
    ORBIX_GL_FUNCTIONS(ORBIX_GL_FIELD)
#undef ORBIX_GL_FIELD
};

// Fills the table from libepoxy (needs a current context).
void LoadGLTable(GLTable& table);

} // namespace orbix
