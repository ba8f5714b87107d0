/*
 * Runs a neighbouring program as a child process, parses the figures it prints through a pipe, and
 * alternates such runs with the engine's. A run counts only if it printed a figures line and
 * exited with status 0.
 */
#include "RawProgram.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace orbix::bench {

RawFigures RunRawProgram(const std::string& name, const std::vector<std::string>& args) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    std::vector<std::string> words = {(self.parent_path() / name).string()};
    words.insert(words.end(), args.begin(), args.end());
    // These pointers lead into `words`, which must not change until execv.
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (error || pipe(pipeEnds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execv(argv[0], argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and stream buffers copied
        // from the parent.
        _exit(127);
    }
    // While the parent held this end open, fgets would not see the end of the output.
    close(pipeEnds[1]);
    RawFigures figures;
    if (std::FILE* out = fdopen(pipeEnds[0], "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, out))
            if (std::sscanf(line, "wall_ms=%lf work_ms=%lf", &figures.wallMs, &figures.workMs) == 2)
                figures.ran = true;
        std::fclose(out);
    } else {
        close(pipeEnds[0]);
    }
    int status = 0;
    // Waiting comes after reading, as a child blocked on a full pipe would not exit.
    if (child > 0) waitpid(child, &status, 0);
    figures.ran = figures.ran && child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return figures;
}

RawRuns TakeTurns(const std::string& name, int size, int warmUp, int frames, int rounds,
                  const std::string& pixelsPath, const std::function<void()>& engineRun) {
    RawRuns runs;
    for (int round = 0; round < rounds; ++round) {
        const RawFigures raw =
            RunRawProgram(name, {std::to_string(size), std::to_string(warmUp), std::to_string(frames),
                                 round == rounds - 1 ? pixelsPath : ""});
        runs.ran = runs.ran && raw.ran;
        // A failed run still adds its values, so index and round stay matched.
        runs.wallMs.push_back(raw.wallMs);
        runs.workMs.push_back(raw.workMs);
        engineRun();
    }
    return runs;
}

} // namespace orbix::bench
