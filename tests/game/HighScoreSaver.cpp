// The game at the moment it stores its high score, as a program a test can start, stop and
// kill: saves each score given on the command line in turn with the game's own SaveHighScore,
// in the write folder under the data root given, and writes "." to standard output after each.
//   high_score_saver <data root> <score>...
// The file system calls a save makes are wrapped here, so a test can stop it between two steps:
//   ORBIX_TEST_AT_RENAME=kill   the process kills itself where the temporary would replace the file
//   ORBIX_TEST_AT_RENAME=hold   it writes "R" and waits for a byte on standard input first
//   ORBIX_TEST_TRACE=1          "fsync <path>" and "rename <from> <to>" lines on standard error
// The first lock attempt that finds the lock taken writes "B" to standard output.
#include <dlfcn.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "HighScore.h"
#include "platform/linux/files/FilePaths.h"
#include <orbix/Errors.h>

namespace {

template <class Function> Function Real(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool Is(const char* variable, const char* value) {
    const char* set = std::getenv(variable);
    return set && std::strcmp(set, value) == 0;
}

void Say(const char* text) {
    if (write(STDOUT_FILENO, text, std::strlen(text)) < 0) _exit(3);
}

std::string PathOf(int fd) {
    char path[PATH_MAX] = {};
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    return readlink(link.c_str(), path, sizeof path - 1) > 0 ? path : "?";
}

} // namespace

extern "C" int fsync(int fd) {
    if (Is("ORBIX_TEST_TRACE", "1")) std::fprintf(stderr, "fsync %s\n", PathOf(fd).c_str());
    return Real<int (*)(int)>("fsync")(fd);
}

extern "C" int rename(const char* from, const char* to) {
    if (Is("ORBIX_TEST_TRACE", "1")) std::fprintf(stderr, "rename %s %s\n", from, to);
    if (Is("ORBIX_TEST_AT_RENAME", "kill")) raise(SIGKILL);
    if (Is("ORBIX_TEST_AT_RENAME", "hold")) {
        Say("R");
        char go;
        if (read(STDIN_FILENO, &go, 1) != 1) _exit(4);
    }
    return Real<int (*)(const char*, const char*)>("rename")(from, to);
}

extern "C" int flock(int fd, int operation) {
    const int result = Real<int (*)(int, int)>("flock")(fd, operation);
    static bool told = false;
    if (result != 0 && errno == EWOULDBLOCK && !told) {
        told = true;
        Say("B");
        errno = EWOULDBLOCK;
    }
    return result;
}

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    orbix::SetErrorMode(orbix::kErrorReport);
    const std::string root = argv[1];
    // The folders the game's own would be: <root>/OrbixApps/zindral/ with "media/" current.
    orbix::BuildFoldersFrom(root + "/zindral", root);
    for (int i = 2; i < argc; ++i) {
        zindral::SaveHighScore(std::atoi(argv[i]));
        Say(".");
    }
    return 0;
}
