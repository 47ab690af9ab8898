#pragma once

// Wishes over several teams at once, judged on the dates on which the teams are at home:
// a ground's capacity (on no date more than `count` of them at home) and `together` (on at
// least `count` dates all of them at home). Unlike the parts of wish_model.h they do not
// break down into pairs; the search checks them once their teams are settled, and earlier
// where the settled teams decide them already.

#include "season/season_context.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace paarung {

struct NaryPart {
    enum class Rule : std::uint8_t {
        AtMostAtHome,     // a ground's capacity
        AllAtHomeAtLeast, // together
    };
    Rule rule = Rule::AtMostAtHome;
    int count = 0;
    std::vector<int> teams; // team indices
    // The dates compared: the calendar dates of the teams' leagues, or, when all teams play
    // in one league without dates, its days of play (then `dates` is empty).
    std::vector<PlanDate> dates;
    int days = 0; // how many dates or days
    int words = 0;
    // Per position in `teams` and number: the dates (bits in `words` 64-bit words) on which
    // that team with that number is at home.
    std::vector<std::uint64_t> homeBits;

    const std::uint64_t* home(std::size_t position, int number) const {
        return homeBits.data() +
               (position * std::size_t(kMaxTeams + 1) + std::size_t(number)) * std::size_t(words);
    }
};

// The part of a together or capacity wish; `wish` names teams of the context's plan.
NaryPart BuildNaryPart(const SeasonContext& context, const Wish& wish);

// Whether `numbers` (per position in part.teams, none 0) meet the part.
bool NaryPartMet(const NaryPart& part, std::span<const int> numbers);

// The dates or days (positions as in NaryPart::dates) on which a capacity is exceeded.
std::vector<int> NaryOverloads(const NaryPart& part, std::span<const int> numbers);

// "22.08.2027" or "Spieltag 3": a date of the part in reports.
std::string NaryDateText(const NaryPart& part, int position);

// A part as the search sees it: its teams as the search's variables, and room to count.
class LocalNary {
public:
    LocalNary(const NaryPart& part, std::vector<int> vars);

    const std::vector<int>& vars() const { return m_vars; }
    // How many of its variables are not settled yet (a domain of one number is settled).
    int openCount(const std::vector<NumberSet>& domains) const;
    // Whether no numbers within `domains` can meet it any more. Certain where it says so;
    // with two or more open variables it may miss a part that is dead already.
    bool dead(const std::vector<NumberSet>& domains) const;
    // The numbers of var's domain with which it may still be met (as `dead` judges); with
    // `var` its only open variable exactly those that meet it. Every number when var is
    // settled or not one of its variables.
    NumberSet keeps(const std::vector<NumberSet>& domains, int var) const;

private:
    // The dates on which variable i is certainly at home (every number of its domain is),
    // and those on which it may be (some number is).
    void certainAndPossible(std::size_t i, NumberSet domain) const;
    bool judge(const std::vector<NumberSet>& domains) const;

    const NaryPart* m_part;
    std::vector<int> m_vars;
    // Room for the counting, kept to spare the search allocations.
    mutable std::vector<std::uint64_t> m_certain, m_possible, m_all;
    mutable std::vector<std::vector<std::uint64_t>> m_levels; // dates with more than k at home
};

// The must-parts at a node of the search: false when one of them is dead; each open
// variable keeps only the numbers that `keeps` leaves it (`changed` set when that is less).
bool NarrowByNaryParts(const std::vector<LocalNary>& parts, std::vector<NumberSet>& domains,
                       bool& changed);

// Whether every part has at most one open variable: only then is a bound that leaves the
// parts to the open teams one by one exact.
bool NaryPartsSettledButOne(const std::vector<LocalNary>& parts,
                            const std::vector<NumberSet>& domains);

} // namespace paarung
