#pragma once

#include <string>

namespace paarung {

// What a core routine that can fail tells its caller: whether to go on, and the German text
// to show (empty when there is nothing to say). The core never shows anything itself.
struct Outcome {
    bool ok;
    std::string message;
};

} // namespace paarung
