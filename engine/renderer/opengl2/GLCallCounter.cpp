/*
 * Puts a counting function in front of each entry of one renderer's GL table. A call goes through
 * the entry's slot to Call, which adds one to the shared gCalls and passes the arguments on
 * through the pointer saved at install.
 */
#include "renderer/opengl2/GLCallCounter.h"

#include "renderer/opengl2/OpenGL2Renderer.h"

namespace orbix {

namespace {

uint64_t gCalls = 0;

enum EntryIndex : int {
#define ORBIX_GL_INDEX(name) kEntry##name,
    ORBIX_GL_FUNCTIONS(ORBIX_GL_INDEX)
#undef ORBIX_GL_INDEX
        kEntryCount
};

// N keeps functions of the same signature apart, such as Enable and Disable, so each has its own
// original.
template <int N, class Function> struct Counted;

template <int N, class R, class... Args> struct Counted<N, R (*)(Args...)> {
    using Function = R (*)(Args...);
    static inline Function* original = nullptr;

    static R Call(Args... args) {
        ++gCalls;
        return (*original)(args...);
    }
    static inline Function counting = &Call;
    static void Install(GLEntry<Function>& entry) {
        // Without this a second install would save counting as its own original, and Call would
        // recurse without end.
        if (entry.slot == &counting) return;
        original = entry.slot;
        entry.slot = &counting;
    }
};

} // namespace

void InstallGLCallCounter(Renderer& renderer) {
    GLTable& table = static_cast<OpenGL2Renderer&>(renderer).GL();
#define ORBIX_GL_WRAP(name) Counted<kEntry##name, decltype(epoxy_gl##name)>::Install(table.name);
    ORBIX_GL_FUNCTIONS(ORBIX_GL_WRAP)
#undef ORBIX_GL_WRAP
    gCalls = 0;
}

uint64_t GLCallCount() {
    return gCalls;
}
void ResetGLCallCount() {
    gCalls = 0;
}

} // namespace orbix
