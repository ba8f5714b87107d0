/*
 * Runs an external file chooser and turns its exit status and printed path into a result. The
 * candidate programs are tried in order, and the next one is started only when the previous one is
 * not installed. The caller is blocked until the dialog exits.
 */
#include "OpenFileDialog.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

extern char** environ;

namespace orbix {
namespace {

// Both programs exit with 0 after a choice and 1 after a cancel.
constexpr int kCancelledStatus = 1;

struct Launch {
    int error = 0;  // errno of a launch that failed
    int status = 0; // exit status, or 128 + signal
    std::string output;
};

// Both dialogs want spaces between patterns: "*.png;*.jpg" becomes "*.png *.jpg".
std::string PatternsWithSpaces(std::string pattern) {
    for (char& c : pattern)
        if (c == ';') c = ' ';
    return pattern;
}

std::vector<std::vector<std::string>> DialogCommands(const std::string& pattern) {
    const std::string name = pattern.empty() ? "All Files" : "File";
    const std::string patterns = pattern.empty() ? "*" : PatternsWithSpaces(pattern);
    return {
        {"zenity", "--file-selection", "--title=Open File", "--file-filter=" + name + " | " + patterns},
        // kdialog reads "Name (patterns)"; starting with the name keeps it from reading as an option.
        {"kdialog", "--title", "Open File", "--getopenfilename", ".", name + " (" + patterns + ")"},
    };
}

// A signal arriving during the wait only restarts it. A child ended by signal 15 gives 143; a
// failed wait gives -1.
int WaitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs the program found on PATH with its standard output captured and no standard input.
Launch Run(const std::vector<std::string>& command) {
    Launch launch;
    int pipeEnds[2];
    // Close-on-exec keeps the child from inheriting the pipe's own descriptors; the copy made onto
    // standard output stays open.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        launch.error = errno;
        return launch;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    // These pointers refer to the strings in command, which must stay unchanged until the spawn.
    std::vector<char*> argv;
    for (const std::string& arg : command)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The error is the return value here, not errno.
    launch.error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go before reading, or the loop below would never see
    // end of file.
    close(pipeEnds[1]);
    if (launch.error == 0) {
        char buffer[4096];
        ssize_t n;
        // Output is drained before the wait, since a child blocked on a full pipe would never
        // exit.
        while ((n = read(pipeEnds[0], buffer, sizeof buffer)) != 0) {
            if (n > 0)
                launch.output.append(buffer, static_cast<size_t>(n));
            else if (errno != EINTR)
                break;
        }
        launch.status = WaitFor(pid);
    }
    close(pipeEnds[0]);
    return launch;
}

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n'));
}

} // namespace

OpenFileDialogResult RunOpenFileDialog(const std::string& pattern) {
    OpenFileDialogResult result;
    // This code remains if neither program is found.
    result.code = ENOENT;
    for (const std::vector<std::string>& command : DialogCommands(pattern)) {
        Launch launch = Run(command);
        if (launch.error == ENOENT) continue;
        if (launch.error != 0) {
            result.code = launch.error;
            return result;
        }
        result.path = FirstLine(launch.output);
        // Success with an empty path counts as a cancel, and any status other than 0 or 1 is a
        // failure that passes the status on.
        if (launch.status == 0 && !result.path.empty())
            result.status = OpenFileDialogResult::kChosen;
        else if (launch.status == 0 || launch.status == kCancelledStatus)
            result.status = OpenFileDialogResult::kCancelled;
        else
            result.code = launch.status;
        if (result.status != OpenFileDialogResult::kChosen) result.path.clear();
        return result;
    }
    return result;
}

} // namespace orbix
