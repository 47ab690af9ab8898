#pragma once

// The pairing matrix: the seven pairing tables back to back, 742 unsigned bytes, which is
// also the whole pairing file. The matrix holds any byte 0..255; only the check judges them.

#include "pairing/team_classes.h"

#include <array>
#include <cstdint>

namespace paarung {

using TPaarungMatrix = std::array<std::uint8_t, kMatrixSize>;

// The editor's one working copy: all zero at start, replaced by a load, filled from the
// fields by a save. It is the staging area between the fields and the file.
extern TPaarungMatrix Matrix;

} // namespace paarung
