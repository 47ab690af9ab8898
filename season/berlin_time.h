#pragma once

// The wall clock of the games (Europe/Berlin): Central European Time, and summer time from
// the last Sunday of March 01:00 UTC to the last Sunday of October 01:00 UTC, the rule of
// the EU that the published calendars also declare. The plan's dates and kick-offs are
// wall-clock values; a game's length is real time.

#include <chrono>
#include <optional>

namespace paarung {

using LocalMinutes = std::chrono::local_time<std::chrono::minutes>;
using UtcMinutes = std::chrono::sys_time<std::chrono::minutes>;

// The wall clock at that moment.
LocalMinutes BerlinLocalTime(UtcMinutes moment);

// The moment of a wall-clock time; none in the hour that the clocks skip in March. Of the
// hour that October shows twice, the first (still summer time).
std::optional<UtcMinutes> BerlinMoment(LocalMinutes local);

} // namespace paarung
