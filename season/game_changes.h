#pragma once

// The season in progress: games moved to another date, called off, or put back, as the
// plan's `changes` record them (GameChange), judged against the fixtures and edited with
// the same rules by the companion and the planner.
//
// A change is sound when its league and both teams exist, the teams meet in that order in
// the fixtures, no team then plays twice on one date, and no ground of the plan's `grounds`
// holds more home games on a date than its capacity: for a ground that is a must, that is a
// problem; for one with a weight, a warning.
//
// Qt-free.

#include "pairing/matrix.h"
#include "season/plan_validation.h"
#include "season/season_plan.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace paarung {

// A game of a league's fixtures: on season day `day` (1-based), number `home` at home
// against number `away`. Byes are no games.
struct FixtureGame {
    int day = 0;
    int home = 0;
    int away = 0;
};

// Every game of the league on its table, day by day in the table's pairing order, the second
// half of a double round robin with home and away swapped. None without a class.
std::vector<FixtureGame> LeagueFixtures(const League& league, const TPaarungMatrix& table);

// A game as changes name it.
struct GameKey {
    std::string league;
    std::string home;
    std::string away;

    bool operator==(const GameKey&) const = default;
};

// The date on which the fixtures put `key`'s game, its changes aside; none when there is no
// such game or its league has no date for that day.
std::optional<PlanDate> FixtureDate(const SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables,
                                    const GameKey& key);

// The changes that an edit of leagues or teams leaves without their game: those whose game
// the fixtures of `before` hold and those of `after` do not (its league or a team gone, or
// the teams' numbers no longer meeting in that order). By their place in `changes`, which
// the edit leaves as they are.
std::vector<std::size_t> ChangesLostByEdit(const SeasonPlan& before,
                                           const std::vector<TPaarungMatrix>& tablesBefore,
                                           const SeasonPlan& after,
                                           const std::vector<TPaarungMatrix>& tablesAfter);
// What an editor says of those before it drops them, one German sentence per game:
// "Die Änderung des Spiels Kreisliga A: FC Nord – SV Süd entfällt."
std::vector<std::string> LostChangeConsequences(const SeasonPlan& before,
                                                const std::vector<std::size_t>& lost);

// "Kreisliga A: FC Nord – SV Süd", as messages name a game.
std::string GameKeyText(const GameKey& key);

// What the plan's changes made of one game.
struct GameChangeState {
    int count = 0;                    // how many changes the plan records for it
    const GameChange* last = nullptr; // the one that counts; null when none

    bool moved() const { return last && last->date.has_value(); }
    bool cancelled() const { return last && last->cancelled; }
    // Moved or cancelled: not where the fixtures put it.
    bool changed() const { return moved() || cancelled(); }
};
GameChangeState ChangeStateOf(const SeasonPlan& plan, const GameKey& key);

// Every problem of the plan's changes, against the leagues' `tables` (one per league, as
// LoadedPlan::tables), placed as "Änderung 3: ..."; and the warnings of soft grounds that a
// change crowds, worded alike. A league without numbers or a class has no games to change.
struct ChangeFindings {
    std::vector<PlanProblem> problems;
    std::vector<std::string> warnings;
};
ChangeFindings JudgeChanges(const SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables);

// The warning of a soft ground that the plan's last change crowds, worded without its
// place; nothing when there is none. What an editor says after a move it made.
std::optional<std::string> LastChangeWarning(const SeasonPlan& plan,
                                             const std::vector<TPaarungMatrix>& tables);

// A new date for a game, with its kick-off, venue or ground there (empty: the usual ones).
struct GameMove {
    PlanDate date;
    std::string time;
    std::string venue;
    std::string ground;
};

// The edits. Each adds one change made at `made` (MadeText) to the end of the plan's
// changes, or refuses in German and leaves the plan as it was: an unknown league or team, no
// such game in the fixtures, a bad kick-off or ground, a date on which a team already
// plays, a must ground over its capacity, cancelling a game that is already off, or undoing
// the changes of a game that has none in force.
std::optional<std::string> MoveGame(SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables,
                                    const GameKey& key, const GameMove& move,
                                    const std::string& note, const std::string& made);
std::optional<std::string> CancelGame(SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables,
                                      const GameKey& key, const std::string& note,
                                      const std::string& made);
std::optional<std::string> RestoreGame(SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables,
                                       const GameKey& key, const std::string& note,
                                       const std::string& made);

// `made` of a change made at `now`: the Berlin wall clock with its offset,
// "2027-10-02T18:00:00+02:00".
std::string MadeText(std::chrono::sys_seconds now);
// The Berlin date on which a change was made; none for a text of another form.
std::optional<PlanDate> MadeDate(std::string_view made);

} // namespace paarung
