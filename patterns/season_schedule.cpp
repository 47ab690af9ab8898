/*
 * Fills two grids, venue and opponent by number and season day, once in the constructor, so that
 * later questions are plain array reads. SeasonDayOf maps each season day to a table day; the
 * pairings of that day are read from the matrix, turned round in the second half, and entered for
 * both numbers. The scheme names serve both directions of lookup from one list.
 */
#include "patterns/season_schedule.h"

namespace paarung {
namespace {

struct SchemeNaming {
    Scheme scheme;
    std::string_view name;
};

constexpr SchemeNaming kSchemeNames[] = {
    {Scheme::Single, "einfach"},
    {Scheme::Mirrored, "gespiegelt"},
    {Scheme::Reversed, "umgekehrt"},
    {Scheme::English, "englisch"},
};

} // namespace

char VenueLetter(Venue venue) {
    switch (venue) {
    case Venue::Home:
        return 'H';
    case Venue::Away:
        return 'A';
    case Venue::Bye:
        break;
    }
    return '-';
}

// Gives an empty view for a value that is not in the list.
std::string_view SchemeName(Scheme scheme) {
    for (const SchemeNaming& naming : kSchemeNames)
        if (naming.scheme == scheme)
            return naming.name;
    return {};
}

std::optional<Scheme> SchemeFromName(std::string_view name) {
    for (const SchemeNaming& naming : kSchemeNames)
        if (naming.name == name)
            return naming.scheme;
    return std::nullopt;
}

int SeasonDayCount(Scheme scheme, int tableDays) {
    return scheme == Scheme::Single ? tableDays : 2 * tableDays;
}

// With D = 5, season day 7 has second = 2: Mirrored plays table day 2, Reversed 5 + 1 - 2 = 4,
// English 2 - 1 = 1. Season day 6 plays table day 1, 5 and 5.
SeasonDay SeasonDayOf(Scheme scheme, int tableDays, int seasonDay) {
    if (seasonDay <= tableDays)
        return {seasonDay, false};
    const int second = seasonDay - tableDays; // 1..D within the second half
    switch (scheme) {
    case Scheme::Reversed:
        return {tableDays + 1 - second, true};
    case Scheme::English:
        return {second == 1 ? tableDays : second - 1, true};
    case Scheme::Single:
    case Scheme::Mirrored:
        break;
    }
    return {second, true};
}

NumberSchedule::NumberSchedule(const TPaarungMatrix& matrix, int k, Scheme scheme, int bye)
    : m_k(k), m_numbers(paarung::teamClass(k).teams),
      m_seasonDays(SeasonDayCount(scheme, paarung::teamClass(k).days)), m_bye(bye),
      m_scheme(scheme) {
    const TeamClass& tc = paarung::teamClass(k);
    // A zeroed Venue reads as Home, the first enumerator, so every entry must be set to Bye before
    // the pairings are entered. The opponents can stay at 0, which already means none.
    for (auto& row : m_venue)
        row.fill(Venue::Bye);
    for (int t = 1; t <= m_seasonDays; ++t) {
        const SeasonDay day = SeasonDayOf(scheme, tc.days, t);
        for (int p = 1; p <= tc.pairings; ++p) {
            int home = matrix[cellOffset(k, day.tableDay, p, 1)];
            int away = matrix[cellOffset(k, day.tableDay, p, 2)];
            // The values become array indices below, so a pairing with a number outside 1..N, or
            // with the same number twice, is skipped and leaves the entries as they are.
            if (home < 1 || home > m_numbers || away < 1 || away > m_numbers || home == away)
                continue;
            if (day.swapped)
                std::swap(home, away);
            if (home == bye || away == bye)
                continue; // the other number has a bye: neither home nor away
            m_venue[std::size_t(home)][std::size_t(t)] = Venue::Home;
            m_venue[std::size_t(away)][std::size_t(t)] = Venue::Away;
            m_opponent[std::size_t(home)][std::size_t(t)] = std::uint8_t(away);
            m_opponent[std::size_t(away)][std::size_t(t)] = std::uint8_t(home);
        }
    }
}

} // namespace paarung
