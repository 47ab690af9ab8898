#pragma once

// A full disk for tests of the Windows build, which cannot mount anything itself:
// `make test-windows` runs the tests where a few tiny disks of their own are mounted below the
// folder that PAARUNG_TINY_DISKS names, and each test claims one of them for its time.

#include <string>

namespace testsupport {

class TinyDisk {
public:
    TinyDisk();
    ~TinyDisk();
    TinyDisk(const TinyDisk&) = delete;
    TinyDisk& operator=(const TinyDisk&) = delete;

    // Why there is no tiny disk to use; empty when there is one.
    const std::string& unavailable() const { return m_unavailable; }
    // An empty folder on the claimed disk, as a UTF-8 name.
    const std::string& folder() const { return m_folder; }
    // Writes the file "füllung" in folder() until the disk takes no more byte.
    void fill() const;

private:
    std::string m_unavailable;
    std::string m_folder;
    void* m_claim = nullptr; // open while the disk is ours; the system removes it on closing
};

} // namespace testsupport
