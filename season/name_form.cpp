/*
 * Brings names into one byte form with utf8proc and a pass over the blanks, so that plain string
 * comparison finds equal names. NormaliseNames runs the same function over the names in a plan and
 * over the places that refer to them.
 */
#include "season/name_form.h"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>

namespace paarung {
namespace {

std::string mapped(std::string_view text, int options) {
    utf8proc_uint8_t* result = nullptr;
    const utf8proc_ssize_t length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                     utf8proc_ssize_t(text.size()), &result, utf8proc_option_t(options));
    // utf8proc allocates the result with malloc, so it is released with free, on the early return
    // too.
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owner(result, &std::free);
    if (length < 0)
        return std::string(text); // no UTF-8: the reader has refused it already
    return std::string(reinterpret_cast<const char*>(result), std::size_t(length));
}

// A blank is kept only after another character, which drops leading ones and shortens runs; at
// most one is then left at the end. "  FC  Nord " becomes "FC Nord". Tabs and other white space
// stay.
std::string blanksCollapsed(std::string_view text) {
    std::string collapsed;
    for (const char c : text) {
        if (c == ' ' && (collapsed.empty() || collapsed.back() == ' '))
            continue;
        collapsed += c;
    }
    if (!collapsed.empty() && collapsed.back() == ' ')
        collapsed.pop_back();
    return collapsed;
}

void normalise(std::string& name) {
    name = NormalisedName(name);
}

} // namespace

std::string NormalisedName(std::string_view name) {
    return blanksCollapsed(mapped(name, UTF8PROC_STABLE | UTF8PROC_COMPOSE));
}

std::string CaseFoldedName(std::string_view name) {
    return mapped(NormalisedName(name), UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD);
}

void NormaliseNames(SeasonPlan& plan) {
    normalise(plan.name);
    for (League& league : plan.leagues) {
        normalise(league.name);
        normalise(league.venue);
        for (PlanTeam& team : league.teams) {
            normalise(team.name);
            normalise(team.venue);
            normalise(team.club);
            normalise(team.ground);
        }
    }
    for (Ground& ground : plan.grounds) {
        normalise(ground.name);
        normalise(ground.address);
    }
    // Wishes and changes refer to teams by name, so they must change together with the teams above
    // or they would no longer match.
    for (Wish& wish : plan.wishes) {
        normalise(wish.id);
        for (std::string& team : wish.teams)
            normalise(team);
        normalise(wish.homeTeam);
    }
    for (GameChange& change : plan.changes) {
        normalise(change.league);
        normalise(change.home);
        normalise(change.away);
        normalise(change.venue);
        normalise(change.ground);
    }
}

} // namespace paarung
