#pragma once

// A pairing table seen from its numbers over a whole season.
//
// A pairing table is a framework schedule: a team that gets number n plays, on every day of
// play, number n's game. The first slot of a pairing plays at home, the second away. A
// league of n teams, n odd, uses the class with N = n + 1 teams and one number stands for
// "spielfrei": it is no team, and whoever meets it has a bye that day, neither home nor
// away. Most leagues play the table twice; the second half repeats every pairing with home
// and away swapped, in one of three orders.
//
// Everything here lives in fixed arrays: the key-number search asks these questions
// millions of times and must not allocate.

#include "pairing/matrix.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace paarung {

// What one number does on one day of play.
enum class Venue : std::uint8_t { Home, Away, Bye };

// 'H', 'A' or '-', the letters of a pattern.
char VenueLetter(Venue venue);

// The order of a season's days over a table of D days. Single: days 1..D once. The double
// schemes play D more days with home and away swapped: Mirrored ("gespiegelt") days 1..D
// again, Reversed ("umgekehrt") D..1, English ("englisch") D, 1, 2, ..., D-1.
enum class Scheme : std::uint8_t { Single, Mirrored, Reversed, English };

inline constexpr int kMaxSeasonDays = 2 * kMaxDays;

// The names used in plan files and on the command line: "einfach", "gespiegelt",
// "umgekehrt", "englisch".
std::string_view SchemeName(Scheme scheme);
std::optional<Scheme> SchemeFromName(std::string_view name);

// D for Single, 2D for the double schemes.
int SeasonDayCount(Scheme scheme, int tableDays);

// Season day t (1-based) plays day `tableDay` of the table; `swapped` in the second half.
struct SeasonDay {
    int tableDay;
    bool swapped;
};
SeasonDay SeasonDayOf(Scheme scheme, int tableDays, int seasonDay);

// The table of one class as a season, per number and season day. Indices count from 1;
// index 0 is unused. For a table that is not a valid round robin the entries follow the
// last pairing that names a number on a day (a number that no pairing names has a bye).
class NumberSchedule {
public:
    // Class k (1..7) of `matrix`, played in `scheme`. `bye` is the number that stands for
    // "spielfrei" (1..N), or 0 when every number is a team.
    NumberSchedule(const TPaarungMatrix& matrix, int k, Scheme scheme, int bye = 0);

    int k() const { return m_k; }             // the team class, 1..7
    int numbers() const { return m_numbers; } // N of the class
    int seasonDays() const { return m_seasonDays; }
    int bye() const { return m_bye; }
    Scheme scheme() const { return m_scheme; }

    // Home, away or bye for number n on season day t. The bye number itself has Bye on
    // every day.
    Venue venue(int number, int seasonDay) const {
        return m_venue[std::size_t(number)][std::size_t(seasonDay)];
    }
    // The number that n meets on day t; 0 when n has a bye or is the bye number.
    int opponent(int number, int seasonDay) const {
        return m_opponent[std::size_t(number)][std::size_t(seasonDay)];
    }

private:
    int m_k;
    int m_numbers;
    int m_seasonDays;
    int m_bye;
    Scheme m_scheme;
    std::array<std::array<Venue, kMaxSeasonDays + 1>, kMaxTeams + 1> m_venue{};
    std::array<std::array<std::uint8_t, kMaxSeasonDays + 1>, kMaxTeams + 1> m_opponent{};
};

} // namespace paarung
