#pragma once

// Real faults for tests that must not reach the rest of the test run: a forked child
// process takes the file-size limit, the private mount or whatever else the fault needs.

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

struct ChildReport {
    bool finished = false; // false when the child was killed or did not end normally
    std::string text;      // what the body returned
};

// Runs `body` in a forked child and hands back its text, or "exception: " and the error's
// text when the body throws. Whatever the body changes in its process (limits, namespaces,
// mounts, signal handling) ends with the child.
ChildReport runInChild(const std::function<std::string()>& body);

// For the body of runInChild: makes the process the owner of a mount namespace of its own
// (a new user namespace when needed) and mounts a tmpfs with `options`, for example
// "size=8k", on the existing folder `folder`. Nobody outside the child sees the mount.
// Returns an empty text, or why it is not possible here.
std::string mountPrivateTmpfs(const std::string& folder, const std::string& options);

// For the body of runInChild: gives up root for the ordinary user `uid` with the primary
// group `gid` and the supplementary `groups`. Root may take any numbers; no account needs
// to exist. Returns an empty text, or why it is not possible (not root, or not allowed).
std::string becomeUser(uid_t uid, gid_t gid, const std::vector<gid_t>& groups = {});

} // namespace testsupport
