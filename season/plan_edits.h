#pragma once

// What follows from an edit of a season plan, so that an editor keeps the plan as consistent
// as the edit allows: a league whose teams or order of play change, teams that go away, a
// new league, team or wish with sensible first values, a wish that changes its kind.
// Whatever an edit leaves unsound is reported by ValidatePlan, never silently mended.

#include "season/season_plan.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace paarung {

// League `after` (new teams or scheme) once it follows from `before`:
// - the bye number goes when the team count is even or the number no longer exists;
// - a team keeps its number while the league's table has it and it is not the bye number
//   (a league that grows into another class keeps all of them, one that shrinks loses the
//   numbers beyond its table, and a team that leaves may turn a number into the bye);
// - dates that were exactly those of the league's calendar rule follow the rule to the new
//   number of days of play; dates edited one by one stay as they are, and so do dates that
//   `after` sets itself.
League FollowTeamsAndScheme(const League& before, League after);

// The wishes once the teams named in `removed` are gone: a wish of several teams that share
// a ground or a number keeps the others while at least two remain; every other wish that
// names one of them goes.
std::vector<Wish> WishesWithoutTeams(const std::vector<Wish>& wishes,
                                     const std::set<std::string>& removed);

// `stem` followed by the first number from `from` on that makes a name not in `taken`:
// "Staffel 3", "Mannschaft 12".
std::string UnusedName(const std::string& stem, const std::set<std::string>& taken, int from = 1);
std::set<std::string> LeagueNames(const SeasonPlan& plan);
std::set<std::string> TeamNames(const SeasonPlan& plan);

// A wish of `kind` with first values that make it sound where the plan allows: the first
// team (the first two of one league for a derby or teams at home together, of two leagues for
// a ground shared across leagues), day of play 1 or the league's first date, number 1.
Wish NewWish(const SeasonPlan& plan, WishKind kind);

// A wish of `kind` that names no team yet, as an organiser starts one: the first values of
// NewWish without its teams (a home wish on day of play 1). Until its teams are named the plan
// lists it as a problem.
Wish BlankWish(const SeasonPlan& plan, WishKind kind);

// `wish` as a wish of another kind: the id, the weight and the teams that fit the new kind
// are kept, everything else starts as NewWish gives it; a wish without teams stays without.
Wish WishOfKind(const SeasonPlan& plan, const Wish& wish, WishKind kind);

// The dates on which `teams` can all be at home: the days of play of their one league, or the
// calendar dates that all their leagues play; 0 when a team is unknown or their leagues share
// no date.
int TogetherDateCount(const SeasonPlan& plan, const std::vector<std::string>& teams);

// Why a together wish cannot ask for `atLeast` dates, in German, or nothing when it can: at
// least 1, and at most TogetherDateCount of its teams where that is known.
std::optional<std::string> AtLeastRefusal(const SeasonPlan& plan, const Wish& wish, int atLeast);

// Why a name cannot be given, in German, or nothing when it can: it must not be empty and
// must not be taken. `except` is the league or team that carries the name now (-1: none).
std::optional<std::string> LeagueNameRefusal(const SeasonPlan& plan, const std::string& name,
                                             int except = -1);
std::optional<std::string> TeamNameRefusal(const SeasonPlan& plan, const std::string& name,
                                           TeamPlace except = {});
// Why team `row` of league `league` cannot have `number` (0 is "none" and always allowed).
std::optional<std::string> NumberRefusal(const SeasonPlan& plan, int league, int row, int number);

// Why wish `index` cannot be called `id`: another wish carries it, as its id or as the
// "Wunsch 3" of a wish without one. An empty id is always allowed.
std::optional<std::string> WishIdRefusal(const SeasonPlan& plan, int index, const std::string& id);
// Why a wish of `kind` cannot name `teams`: too few or too many for its kind.
std::optional<std::string> WishTeamsRefusal(WishKind kind, const std::vector<std::string>& teams);

// Team names pasted from a spreadsheet or a text: one a line, blanks around a name dropped,
// empty lines skipped; of a line with several cells (tabs) the first cell counts; quotes
// that a spreadsheet puts around a cell are taken off; each name in the form the plan keeps
// (NormalisedName).
std::vector<std::string> NamesFromPastedText(std::string_view text);

// What pasting `names` into league `league` does: which names go in, and a German message
// about those that do not (taken already, named twice in the text, beyond 16 teams).
struct TeamPaste {
    std::vector<std::string> accepted;
    // What did not go in and why, after how many did; nothing when every name went in.
    std::optional<std::string> refusal;
};
TeamPaste PasteTeams(const SeasonPlan& plan, int league, const std::vector<std::string>& names);

} // namespace paarung
