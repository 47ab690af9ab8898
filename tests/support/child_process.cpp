#include "support/child_process.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {
namespace {

bool writeProcFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ::close(fd);
    return written;
}

std::string failure(const char* step) {
    return std::string(step) + ": " + std::strerror(errno);
}

} // namespace

ChildReport runInChild(const std::function<std::string()>& body) {
    int channel[2];
    if (::pipe(channel) != 0)
        return {};
    const pid_t child = ::fork();
    if (child < 0)
        return {};
    if (child == 0) {
        ::close(channel[0]);
        // Nothing may leave the body: the child would go on running the parent's tests.
        std::string text;
        try {
            text = body();
        } catch (const std::exception& error) {
            text = std::string("exception: ") + error.what();
        } catch (...) {
            text = "exception";
        }
        for (std::size_t sent = 0; sent < text.size();) {
            const ssize_t n = ::write(channel[1], text.data() + sent, text.size() - sent);
            if (n <= 0)
                ::_exit(1);
            sent += std::size_t(n);
        }
        // No exit handlers: they belong to the parent's test run.
        ::_exit(0);
    }
    ::close(channel[1]);
    ChildReport report;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        report.text.append(buffer, std::size_t(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    report.finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return report;
}

std::string mountPrivateTmpfs(const std::string& folder, const std::string& options) {
    // Root may have a mount namespace of its own directly; anyone else, and root in many
    // containers, gets one together with a user namespace in which it is root.
    if (::unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return failure("unshare");
        if (!writeProcFile("/proc/self/setgroups", "deny") ||
            !writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return failure("user namespace map");
    }
    // Keep the new mount from spreading to the mount namespaces it was copied from.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return failure("private mounts");
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
        return failure("mount tmpfs");
    return {};
}

std::string becomeUser(uid_t uid, gid_t gid, const std::vector<gid_t>& groups) {
    if (::geteuid() != 0)
        return "not root, so no other user can be taken on";
    // Groups first: once the user is no longer root, it may change none of them.
    if (::setgroups(groups.size(), groups.data()) != 0)
        return failure("setgroups");
    if (::setgid(gid) != 0)
        return failure("setgid");
    if (::setuid(uid) != 0)
        return failure("setuid");
    return {};
}

} // namespace testsupport
