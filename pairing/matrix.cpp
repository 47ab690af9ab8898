#include "pairing/matrix.h"

namespace paarung {

TPaarungMatrix Matrix{};

} // namespace paarung
