/*
 * Spawns a program, optionally drains its standard output through a pipe, waits for it and reports
 * wall time and exit code. A failure along the way returns a result whose exit code is still -1
 * and whose time is still 0. The clock starts after the pipe and the file actions are ready, so
 * their setup is not measured.
 */
#include "bench/timed_process.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// A signal can interrupt waitpid while the child still runs, so EINTR means waiting again; other
// errors give up.
bool waitForChild(pid_t child, int& status) {
    for (;;) {
        if (::waitpid(child, &status, 0) == child)
            return true;
        if (errno != EINTR)
            return false;
    }
}

} // namespace

TimedProcess RunTimed(const std::vector<std::string>& arguments, const std::string& workingFolder,
                      bool captureOutput) {
    // Only borrows the strings' memory, so arguments must outlive the spawn. The closing null ends
    // the list.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // Close-on-exec keeps both original ends out of the child; the copy that dup2 places on
    // standard output stays open.
    int pipeEnds[2] = {-1, -1};
    if (captureOutput && ::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return {};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (captureOutput)
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (!workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingFolder.c_str());

    TimedProcess result;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = -1;
    const int spawned = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Unless the parent closes its write end, read never sees the end. Reading comes before
    // waiting because a child facing a full pipe would block forever.
    if (captureOutput) {
        ::close(pipeEnds[1]);
        if (spawned == 0) {
            char chunk[4096];
            ssize_t n;
            while ((n = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0)
                result.output.append(chunk, std::size_t(n));
        }
        ::close(pipeEnds[0]);
    }
    if (spawned != 0)
        return result;
    int status = 0;
    if (!waitForChild(child, status))
        return result;
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
