/*
 * Swaps the entries of the renderer's GL table for functions that count a call, time it and pass
 * it on. ORBIX_GL_FUNCTIONS generates one Probed type per entry, and they all add to gFigures.
 */
#include "GLProbe.h"

#include <type_traits>
#include <utility>

#include "core/CpuTime.h"
#include "renderer/opengl2/OpenGL2Renderer.h"

namespace orbix {

namespace {

GLProbeFigures gFigures;

enum EntryIndex : int {
#define ORBIX_GL_INDEX(name) kEntry##name,
    ORBIX_GL_FUNCTIONS(ORBIX_GL_INDEX)
#undef ORBIX_GL_INDEX
        kEntryCount
};

void Tally(int entry) {
    ++gFigures.calls;
    if (entry == kEntryDrawArrays || entry == kEntryDrawElements) ++gFigures.draws;
    if (entry == kEntryBindTexture) ++gFigures.textureBinds;
    if (entry == kEntryUseProgram) ++gFigures.programBinds;
}

template <int N, class Function> struct Probed;

// N keeps entries with the same signature apart, since each needs its own static original.
template <int N, class R, class... Args> struct Probed<N, R (*)(Args...)> {
    using Function = R (*)(Args...);
    static inline Function* original = nullptr;

    static R Call(Args... args) {
        // Done before the clock starts, so counting is not charged to the driver.
        Tally(N);
        const double started = ThreadCpuSeconds();
        if constexpr (std::is_void_v<R>) {
            (*original)(args...);
            gFigures.driverCpuSeconds += ThreadCpuSeconds() - started;
        } else {
            R result = (*original)(args...);
            gFigures.driverCpuSeconds += ThreadCpuSeconds() - started;
            return result;
        }
    }
    // A slot holds the address of a function pointer, so the probe needs a variable to point at.
    static inline Function probing = &Call;
    static void Install(GLEntry<Function>& entry) {
        // A second install would make original point at the probe itself, and Call would recurse
        // without end.
        if (entry.slot == &probing) return;
        original = entry.slot;
        entry.slot = &probing;
    }
};

} // namespace

void InstallGLProbe(Renderer& renderer) {
    GLTable& table = static_cast<OpenGL2Renderer&>(renderer).GL();
#define ORBIX_GL_WRAP(name) Probed<kEntry##name, decltype(epoxy_gl##name)>::Install(table.name);
    ORBIX_GL_FUNCTIONS(ORBIX_GL_WRAP)
#undef ORBIX_GL_WRAP
    gFigures = {};
}

GLProbeFigures TakeGLProbeFigures() {
    return std::exchange(gFigures, {});
}

} // namespace orbix
