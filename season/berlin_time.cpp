/*
 * Computes Berlin's UTC offset from the date alone, and inverts that by trying both offsets and
 * keeping the one that converts back.
 */
#include "season/berlin_time.h"

namespace paarung {
namespace {

using namespace std::chrono;

// 01:00 UTC on the last Sunday of the month.
UtcMinutes changeOfClocks(year y, month m) {
    return sys_days(year_month_weekday_last(y, m, weekday_last(Sunday))) + hours(1);
}

} // namespace

LocalMinutes BerlinLocalTime(UtcMinutes moment) {
    const year y = year_month_day(floor<days>(moment)).year();
    const bool summer = moment >= changeOfClocks(y, March) && moment < changeOfClocks(y, October);
    return LocalMinutes((moment + hours(summer ? 2 : 1)).time_since_epoch());
}

std::optional<UtcMinutes> BerlinMoment(LocalMinutes local) {
    // Summer offset first: 02:30 on October's change day gives 00:30 UTC, not 01:30.
    for (const hours offset : {hours(2), hours(1)}) {
        const UtcMinutes moment(local.time_since_epoch() - offset);
        if (BerlinLocalTime(moment) == local)
            return moment;
    }
    // March's skipped 02:30 ends here: 00:30 and 01:30 UTC read back as 01:30 and 03:30.
    return std::nullopt;
}

} // namespace paarung
