#pragma once

// Runs a program in a child process and measures it from the spawn to its end.

#include <string>
#include <vector>

struct TimedProcess {
    double seconds = 0; // wall time from before the spawn to after the child has ended
    int exitCode = -1;  // -1 when it could not start or did not end normally
    std::string output; // its standard output, when asked for
};

// Starts `arguments` (the program is looked up in PATH unless it holds a "/") in
// `workingFolder`, or in the current folder when that is empty. Standard output goes into
// `output` when `captureOutput` is set, otherwise to /dev/null; standard error is inherited,
// so that a program's complaints are seen.
TimedProcess RunTimed(const std::vector<std::string>& arguments, const std::string& workingFolder,
                      bool captureOutput);
