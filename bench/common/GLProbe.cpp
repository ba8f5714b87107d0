/*
 * Points the slots of the renderer's GL table at wrappers that count each call, time the driver's
 * function on the thread's CPU clock and pass arguments and result through. ORBIX_GL_FUNCTIONS
 * expands into the indices, the names and the installs, which keeps the three in step. The figures
 * are plain globals without locks, so the GL calls and the functions that read them belong on one
 * thread. InstallGLProbe comes first; TakeGLProbeFigures then closes each measured stretch, while
 * the counts per entry point and the live sets run on.
 */
#include "common/GLProbe.h"

#include <algorithm>
#include <iterator>
#include <tuple>
#include <type_traits>
#include <unordered_set>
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

uint64_t gEntryCalls[kEntryCount] = {};

constexpr const char* kEntryNames[kEntryCount] = {
#define ORBIX_GL_NAME(name) "gl" #name,
    ORBIX_GL_FUNCTIONS(ORBIX_GL_NAME)
#undef ORBIX_GL_NAME
};

int gExtraReads = 0;
volatile double gExtraReadSink = 0;

void Tally(int entry) {
    // Runs before Call takes its start time, so the extra readings load the caller and stay out of
    // driverCpuSeconds.
    for (int i = 0; i < gExtraReads; ++i)
        gExtraReadSink = ThreadCpuSeconds();
    ++gFigures.calls;
    ++gEntryCalls[entry];
    if (entry == kEntryDrawArrays || entry == kEntryDrawElements) ++gFigures.draws;
    if (entry == kEntryBindTexture) ++gFigures.textureBinds;
    if (entry == kEntryUseProgram) ++gFigures.programBinds;
}

std::unordered_set<GLuint> gLiveTextures, gLiveBuffers, gLivePrograms;

// Generating and deleting textures, buffers and programs keeps the live sets; name 0 is never an
// object.
template <int N, class... Args> void TrackObjects(Args... args) {
    if constexpr (N == kEntryDeleteProgram) gLivePrograms.erase(std::get<0>(std::tuple(args...)));
    constexpr bool kGen = N == kEntryGenTextures || N == kEntryGenBuffers;
    constexpr bool kDelete = N == kEntryDeleteTextures || N == kEntryDeleteBuffers;
    if constexpr (kGen || kDelete) {
        auto& live = N == kEntryGenTextures || N == kEntryDeleteTextures ? gLiveTextures : gLiveBuffers;
        // Only the Gen and Delete entry points for textures and buffers get here, with a count and
        // an array of names; other argument lists would not unpack this way.
        const auto [count, names] = std::tuple(args...);
        for (GLsizei i = 0; i < count; ++i) {
            if (names[i] == 0) continue;
            if constexpr (kGen)
                live.insert(names[i]);
            else
                live.erase(names[i]);
        }
    }
}

template <int N, class Function> struct Probed;

template <int N, class R, class... Args> struct Probed<N, R (*)(Args...)> {
    using Function = R (*)(Args...);
    // The address of the function pointer, not its value, so each call goes to whatever that
    // pointer holds at the time.
    static inline Function* original = nullptr;

    static R Call(Args... args) {
        Tally(N);
        const double started = ThreadCpuSeconds();
        if constexpr (std::is_void_v<R>) {
            (*original)(args...);
            gFigures.driverCpuSeconds += ThreadCpuSeconds() - started;
            // Must follow the driver's call, since a Gen function fills in the names only then;
            // the clock has already stopped, so the set's work is not charged to the driver.
            TrackObjects<N>(args...);
        } else {
            R result = (*original)(args...);
            gFigures.driverCpuSeconds += ThreadCpuSeconds() - started;
            // Creating a program returns its name instead of filling an array, so it is tracked
            // here; 0 means it failed.
            if constexpr (N == kEntryCreateProgram)
                if (result != 0) gLivePrograms.insert(result);
            return result;
        }
    }
    static inline Function probing = &Call;
    static void Install(GLEntry<Function>& entry) {
        // Wrapping twice would make `original` point at the wrapper itself, and Call would recurse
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
    std::fill(std::begin(gEntryCalls), std::end(gEntryCalls), 0);
}

GLProbeFigures TakeGLProbeFigures() {
    return std::exchange(gFigures, {});
}

void ChargeDriverSeconds(double seconds) {
    gFigures.driverCpuSeconds += seconds;
}

void SetGLProbeExtraReads(int reads) {
    gExtraReads = reads;
}

const GLProbeFigures& PeekGLProbeFigures() {
    return gFigures;
}

std::vector<GLEntryCount> GLCallsByEntry() {
    std::vector<GLEntryCount> entries;
    for (int i = 0; i < kEntryCount; ++i)
        if (gEntryCalls[i] > 0) entries.push_back({kEntryNames[i], gEntryCalls[i]});
    std::sort(entries.begin(), entries.end(),
              [](const GLEntryCount& a, const GLEntryCount& b) { return a.calls > b.calls; });
    return entries;
}

double ThreadClockReadSeconds() {
    std::vector<double> pairs(2001);
    for (double& pair : pairs) {
        const double a = ThreadCpuSeconds();
        // The difference of two adjacent readings spans the cost of one.
        pair = ThreadCpuSeconds() - a;
    }
    // Of 2001 sorted pairs, index 1000 is the exact middle, so a few interrupted pairs do not
    // shift the result.
    std::nth_element(pairs.begin(), pairs.begin() + 1000, pairs.end());
    return pairs[1000];
}

GLObjectCounts LiveGLObjects() {
    return {static_cast<int>(gLiveTextures.size()), static_cast<int>(gLiveBuffers.size()),
            static_cast<int>(gLivePrograms.size())};
}

} // namespace orbix
