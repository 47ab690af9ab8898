#pragma once

// A measured time as the benchmarks print it: "12.3 µs", "4.56 ms", "1.23 s".

#include <cstdio>
#include <string>

inline std::string DurationText(double seconds) {
    char text[32];
    if (seconds < 1e-3)
        std::snprintf(text, sizeof text, "%.1f µs", seconds * 1e6);
    else if (seconds < 1)
        std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
    else
        std::snprintf(text, sizeof text, "%.2f s", seconds);
    return text;
}
