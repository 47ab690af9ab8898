/*
 * Starts a program through posix_spawn and waits for it to end. The standard streams are set up as
 * file actions that the child carries out before the program runs, and a file-size limit is passed
 * on by lowering this process's own limit just around the spawn. A spawn error comes back as a
 * default ProgramExit.
 */
#include "support/program_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace testsupport {

ProgramExit runProgram(const std::string& program, const std::vector<std::string>& args,
                       const std::string& outputTo, const std::string& errorTo,
                       std::optional<std::uint64_t> fileSizeLimit) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outputTo.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_addopen(&actions, 2, errorTo.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // The pointers in argv lead into these strings, so the list must be complete before the first
    // pointer is taken and must outlive the spawn.
    std::vector<std::string> argvStrings{program};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argvStrings)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    // The child inherits the limit; this process has it only until the child runs.
    rlimit ownLimit{};
    ::getrlimit(RLIMIT_FSIZE, &ownLimit);
    if (fileSizeLimit) {
        rlimit lowered = ownLimit;
        // Only the soft limit goes down. The hard limit stays, so the old value can be set again
        // without root.
        lowered.rlim_cur = rlim_t(*fileSizeLimit);
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    ::setrlimit(RLIMIT_FSIZE, &ownLimit);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return {};
    int status = 0;
    waitpid(pid, &status, 0);
    return {true, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

} // namespace testsupport
