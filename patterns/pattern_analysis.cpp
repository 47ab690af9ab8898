/*
 * Turns a finished NumberSchedule into home and away day sets per number, counts breaks and runs
 * along the way, then compares the numbers pairwise. AnalysePatterns runs the steps in a fixed
 * order: class data first, because isTeam depends on it, then the walk over each number's days,
 * then the pair relations, which read the day sets that the walk has filled. TotalBreaks repeats
 * only the break count and builds no analysis.
 */
#include "patterns/pattern_analysis.h"

#include <algorithm>
#include <bit>

namespace paarung {
namespace {

// Walks the played days of one number: breaks, their days and the longest runs.
void measureRuns(NumberPattern& pattern, const NumberSchedule& schedule, int number) {
    // Bye stands for "nothing played yet" and is not stored again, so the first played day cannot
    // be a break and a bye in between leaves the run going. H - H A gives one break, on day 3, a
    // longest home run of 2 and a longest away run of 1.
    Venue previous = Venue::Bye;
    int run = 0;
    for (int t = 1; t <= schedule.seasonDays(); ++t) {
        const Venue venue = schedule.venue(number, t);
        if (venue == Venue::Bye)
            continue;
        const DaySet day = DaySet(1) << t;
        (venue == Venue::Home ? pattern.home : pattern.away) |= day;
        if (venue == previous) {
            ++pattern.breaks;
            pattern.breakDays |= day;
            ++run;
        } else {
            run = 1;
        }
        int& longest = venue == Venue::Home ? pattern.longestHomeRun : pattern.longestAwayRun;
        longest = std::max(longest, run);
        previous = venue;
    }
    pattern.homeGames = std::popcount(pattern.home);
    pattern.awayGames = std::popcount(pattern.away);
}

void relatePatterns(PatternAnalysis& analysis) {
    for (int a = 1; a <= analysis.numbers; ++a)
        for (int b = a + 1; b <= analysis.numbers; ++b) {
            if (!analysis.isTeam(a) || !analysis.isTeam(b))
                continue;
            NumberPattern& first = analysis.of[std::size_t(a)];
            NumberPattern& second = analysis.of[std::size_t(b)];
            // One shared home day rules out both relations, so complementary is a subset of
            // neverHomeTogether. A day on which either number has a bye is missing from both of
            // its sets and cannot clash.
            if ((first.home & second.home) != 0)
                continue;
            first.neverHomeTogether |= NumberSet(1) << b;
            second.neverHomeTogether |= NumberSet(1) << a;
            if ((first.away & second.away) == 0) {
                first.complementary |= NumberSet(1) << b;
                second.complementary |= NumberSet(1) << a;
            }
        }
}

// Days strictly between two meetings of the same two teams, least over all pairs.
int leastSeparation(const NumberSchedule& schedule, const PatternAnalysis& analysis) {
    std::array<std::array<std::uint8_t, kMaxTeams + 1>, kMaxTeams + 1> lastMeeting{};
    int least = -1;
    for (int t = 1; t <= schedule.seasonDays(); ++t)
        for (int a = 1; a <= analysis.numbers; ++a) {
            const int b = schedule.opponent(a, t);
            // Taking only b > a counts each meeting once and also drops byes, whose opponent is 0.
            if (b <= a || !analysis.isTeam(a) || !analysis.isTeam(b))
                continue;
            std::uint8_t& last = lastMeeting[std::size_t(a)][std::size_t(b)];
            // 0 means not met yet, which works because days count from 1. Meetings on days 3 and 8
            // leave 8 - 3 - 1 = 4 days between.
            if (last != 0) {
                const int between = t - last - 1;
                least = least < 0 ? between : std::min(least, between);
            }
            last = std::uint8_t(t);
        }
    return least;
}

} // namespace

PatternAnalysis AnalysePatterns(const NumberSchedule& schedule) {
    PatternAnalysis analysis;
    analysis.k = schedule.k();
    analysis.numbers = schedule.numbers();
    analysis.bye = schedule.bye();
    analysis.scheme = schedule.scheme();
    analysis.seasonDays = schedule.seasonDays();
    for (int n = 1; n <= analysis.numbers; ++n) {
        if (!analysis.isTeam(n))
            continue;
        NumberPattern& pattern = analysis.of[std::size_t(n)];
        measureRuns(pattern, schedule, n);
        analysis.totalBreaks += pattern.breaks;
    }
    relatePatterns(analysis);
    analysis.minimumBreaks = MinimumBreaks(analysis.numbers, analysis.scheme, analysis.bye != 0);
    if (analysis.scheme != Scheme::Single)
        analysis.separation = leastSeparation(schedule, analysis);
    return analysis;
}

// Same break rule as measureRuns. The bye number needs no check here: it has Bye on every day and
// adds nothing.
int TotalBreaks(const NumberSchedule& schedule) {
    int breaks = 0;
    for (int n = 1; n <= schedule.numbers(); ++n) {
        Venue previous = Venue::Bye;
        for (int t = 1; t <= schedule.seasonDays(); ++t) {
            const Venue venue = schedule.venue(n, t);
            if (venue == Venue::Bye)
                continue;
            breaks += venue == previous ? 1 : 0;
            previous = venue;
        }
    }
    return breaks;
}

// For N = 6 without a bye this gives 4 single, 12 mirrored, 8 reversed and 8 English; with a bye
// 0, 5, 0 and 1.
int MinimumBreaks(int numbers, Scheme scheme, bool withBye) {
    switch (scheme) {
    case Scheme::Single:
        return withBye ? 0 : numbers - 2;
    case Scheme::Mirrored:
        return withBye ? numbers - 1 : 3 * numbers - 6;
    case Scheme::Reversed:
        return withBye ? 0 : 2 * numbers - 4;
    case Scheme::English:
        return withBye ? 1 : 2 * numbers - 4;
    }
    return 0;
}

} // namespace paarung
