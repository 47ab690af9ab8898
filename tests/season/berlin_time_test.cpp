// The wall clock of the games against the moments at which the clocks change.

#include "season/berlin_time.h"

#include <gtest/gtest.h>

namespace paarung {
namespace {

using namespace std::chrono;

// Adding hours and minutes to sys_days gives a time point on the UTC clock.
UtcMinutes utc(int y, unsigned m, unsigned d, int h, int min) {
    return sys_days(year(y) / month(m) / day(d)) + hours(h) + minutes(min);
}

// local_days carries no time zone, so a wall clock time is not mixed up with a UTC one.
LocalMinutes local(int y, unsigned m, unsigned d, int h, int min) {
    return local_days(year(y) / month(m) / day(d)) + hours(h) + minutes(min);
}

TEST(BerlinTime, SummerTimeFromTheLastSundayOfMarchToTheLastOfOctoberAt0100Utc) {
    EXPECT_EQ(BerlinLocalTime(utc(2027, 1, 10, 12, 0)), local(2027, 1, 10, 13, 0));
    EXPECT_EQ(BerlinLocalTime(utc(2027, 7, 10, 12, 0)), local(2027, 7, 10, 14, 0));
    // The last minute of winter time, one hour ahead of UTC. One minute later the wall clock reads
    // 3:00, not 2:00.
    EXPECT_EQ(BerlinLocalTime(utc(2027, 3, 28, 0, 59)), local(2027, 3, 28, 1, 59));
    EXPECT_EQ(BerlinLocalTime(utc(2027, 3, 28, 1, 0)), local(2027, 3, 28, 3, 0));
    // In autumn the clock goes from 2:59 back to 2:00, so a later moment gets an earlier local
    // time.
    EXPECT_EQ(BerlinLocalTime(utc(2027, 10, 31, 0, 59)), local(2027, 10, 31, 2, 59));
    EXPECT_EQ(BerlinLocalTime(utc(2027, 10, 31, 1, 0)), local(2027, 10, 31, 2, 0));
    // 2028: the last Sundays are the 26th of March and the 29th of October.
    EXPECT_EQ(BerlinLocalTime(utc(2028, 3, 26, 1, 0)), local(2028, 3, 26, 3, 0));
    EXPECT_EQ(BerlinLocalTime(utc(2028, 10, 29, 1, 0)), local(2028, 10, 29, 2, 0));
    // A Sunday in late October that is not the last one: still two hours ahead.
    EXPECT_EQ(BerlinLocalTime(utc(2028, 10, 22, 1, 0)), local(2028, 10, 22, 3, 0));
}

TEST(BerlinTime, TheSkippedHourHasNoMomentAndTheRepeatedOneItsFirst) {
    EXPECT_EQ(BerlinMoment(local(2027, 3, 28, 1, 59)), utc(2027, 3, 28, 0, 59));
    // The wall clock never shows 2:00 to 2:59 on this day, so both ends of that hour give no
    // moment.
    EXPECT_EQ(BerlinMoment(local(2027, 3, 28, 2, 0)), std::nullopt);
    EXPECT_EQ(BerlinMoment(local(2027, 3, 28, 2, 59)), std::nullopt);
    EXPECT_EQ(BerlinMoment(local(2027, 3, 28, 3, 0)), utc(2027, 3, 28, 1, 0));
    // 2:30 happens twice, at 0:30 and at 1:30 UTC; the first is expected.
    EXPECT_EQ(BerlinMoment(local(2027, 10, 31, 2, 30)), utc(2027, 10, 31, 0, 30));
    EXPECT_EQ(BerlinMoment(local(2027, 10, 31, 3, 0)), utc(2027, 10, 31, 2, 0));
    EXPECT_EQ(BerlinMoment(local(2027, 8, 22, 15, 0)), utc(2027, 8, 22, 13, 0));
}

} // namespace
} // namespace paarung
