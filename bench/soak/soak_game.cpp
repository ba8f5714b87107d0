// The game flown by its autopilot for a long time (an hour by default) in a small window,
// drawing every frame at the engine's own pace, with one row a minute of what it holds:
// resident memory, heap in use, and the engine's live objects, sprites, texts, tweens,
// emitters, lights, playing sounds, GL textures, buffers and programs; and a row with the same figures at
// each return to the title (an equal point of every run: every run uses one tunnel seed). The
// verdict (SoakVerdict.h) is printed at the end and is the exit status.
//
//   soak_game [--minutes N] [--table FILE]     (under Xvfb; `make soak`)
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Game.h"
#include "GameLoop.h"
#include "SoakVerdict.h"
#include "StartUp.h"
#include "audio/AudioSystem.h"
#include "common/GLProbe.h"
#include "graphics2d/Graphics2DRegistries.h"
#include "renderer/Renderer.h"
#include "scene3d/Scene3DRegistries.h"
#include "scene3d/particles/Particles3DRegistry.h"
#include "tween/TweenRunner.h"
#include <orbix/Orbix.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned kSeed = 20261218;

const std::vector<std::string> kCountNames = {"objects",     "sprites",    "texts",      "tweens",
                                              "tween_runs",  "emitters",   "lights",     "sounds",
                                              "gl_textures", "gl_buffers", "gl_programs"};

std::vector<long> EngineCounts() {
    const orbix::GLObjectCounts gl = orbix::LiveGLObjects();
    return {orbix::Objects().Count(),
            orbix::Sprites().Count(),
            orbix::Texts().Count(),
            orbix::Tweens().Count(),
            static_cast<long>(orbix::TweenInstances().size()),
            orbix::Emitters3D().Count(),
            orbix::PointLights().Count(),
            orbix::Audio().sounds.LiveInstanceCount(),
            gl.textures,
            gl.buffers,
            gl.programs};
}

double ResidentMb() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Blocks in the heap's arenas and blocks mapped on their own alike: glibc moves large blocks
// from the second kind to the first as its mapping threshold adapts, so either alone drifts.
double HeapMb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

struct Options {
    int minutes = 60;
    std::string table;
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--minutes") == 0 && i + 1 < argc)
            options.minutes = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--table") == 0 && i + 1 < argc)
            options.table = argv[++i];
        else
            return false;
    }
    return options.minutes > 0;
}

// Prints to standard output and, when named, to the table file as the run goes.
class Table {
  public:
    explicit Table(const std::string& path) : file_(path.empty() ? nullptr : std::fopen(path.c_str(), "w")) {}
    ~Table() {
        if (file_) std::fclose(file_);
    }
    void Line(const std::string& line) {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        if (file_) {
            std::fprintf(file_, "%s\n", line.c_str());
            std::fflush(file_);
        }
    }

  private:
    std::FILE* file_;
};

// `label` is the minute, or "title" for a return to the title.
std::string Row(const std::string& label, long frames, int runs, int bossRounds, double rss, double heap,
                const std::vector<long>& counts) {
    char head[160];
    std::snprintf(head, sizeof head, "%s\t%ld\t%d\t%d\t%.1f\t%.1f", label.c_str(), frames, runs, bossRounds,
                  rss, heap);
    std::string row = head;
    for (long c : counts)
        row.append("\t").append(std::to_string(c));
    return row;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: soak_game [--minutes N] [--table FILE]\n");
        return 2;
    }
    zindral::Game game;
    game.session.autopilot = true;
    game.session.seedOverride = kSeed;
    game.session.fullScreen = false;
    game.session.windowWidth = 640;
    game.session.windowHeight = 360;
    if (!orbix::OpenApplication({.width = 640, .height = 360})) return 1;
    orbix::InstallGLProbe(*orbix::CurrentRenderer());
    zindral::Begin(game);

    Table table(options.table);
    // Returns to the title have "title" in the minute's column.
    std::string header = "minute\tframes\truns\tboss_rounds\trss_mb\theap_mb";
    for (const std::string& name : kCountNames)
        header += "\t" + name;
    table.Line(header);

    std::vector<soak::MemoryRow> rows;
    std::vector<soak::TitlePoint> titles;
    const Clock::time_point start = Clock::now();
    long frames = 0;
    int runs = 0, bossRounds = 0, minute = 0;
    bool inBoss = false;
    int lastState = game.session.state;
    while (orbix::PumpMessages()) {
        zindral::Loop(game);
        ++frames;
        // A boss round is passed once the ship has reached the room (its banner) and the room is
        // gone again, left behind or cleared with the run.
        if (game.boss.announced && !inBoss) inBoss = true;
        if (!game.boss.boss && inBoss) {
            inBoss = false;
            ++bossRounds;
        }
        // Back at the title (Restart has rebuilt it): an equal point of every run.
        if (game.session.state == zindral::kReady && lastState != zindral::kReady) {
            titles.push_back({++runs, bossRounds > 0, ResidentMb(), HeapMb(), EngineCounts()});
            const soak::TitlePoint& t = titles.back();
            table.Line(Row("title", frames, runs, bossRounds, t.residentMb, t.heapMb, t.counts));
        }
        lastState = game.session.state;
        const auto elapsed = std::chrono::duration_cast<std::chrono::minutes>(Clock::now() - start);
        if (elapsed.count() > minute) {
            minute = static_cast<int>(elapsed.count());
            const double rss = ResidentMb(), heap = HeapMb();
            rows.push_back({minute, bossRounds > 0, rss, heap});
            table.Line(Row(std::to_string(minute), frames, runs, bossRounds, rss, heap, EngineCounts()));
            if (minute >= options.minutes) break;
        }
    }

    const soak::Verdict verdict = soak::JudgeSoak(rows, titles, kCountNames, 0.05);
    table.Line(verdict.passed ? "verdict: steady" : "verdict: NOT steady");
    for (const std::string& finding : verdict.findings)
        table.Line("  " + finding);
    orbix::CloseApplication();
    return verdict.passed ? 0 : 1;
}
