/*
 * Judges the moves, cancellations and restorations recorded in a plan against the games its tables
 * yield, and adds new ones. A game is named by league, home and away team; resolveGame turns that
 * into teams and a season day through LeagueFixtures. JudgeChanges lets the last sound change of a
 * game count, puts the games on their dates and grounds, and then looks for double bookings and
 * crowded grounds. The edits build one change each and hand it to addChange, which appends it,
 * judges the plan again and takes it back if a new problem appears.
 */
#include "season/game_changes.h"

#include "pairing/team_classes.h"
#include "patterns/season_schedule.h"
#include "season/berlin_time.h"
#include "season/kick_off.h"
#include "season/plan_json.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <variant>
#include <utility>

namespace paarung {
namespace {

// A change's game found in the fixtures.
struct ResolvedGame {
    std::size_t league = 0;
    int day = 0; // season day of the fixtures
    // Both point into the plan's teams, so they hold only while its leagues and teams stay as they
    // are.
    const PlanTeam* home = nullptr;
    const PlanTeam* away = nullptr;
};

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The game `key` names, or why there is none.
std::variant<ResolvedGame, std::string> resolveGame(const SeasonPlan& plan,
                                                    const std::vector<TPaarungMatrix>& tables,
                                                    const GameKey& key) {
    const League* found = FindLeague(plan, key.league);
    if (!found)
        return "Die Staffel " + quoted(key.league) + " gibt es nicht.";
    const League& league = *found;
    // The position in `leagues` is also the position in `tables`, so `found` has to point into the
    // plan's own vector and not to a copy.
    const auto index = std::size_t(found - plan.leagues.data());
    ResolvedGame game{index, 0, FindLeagueTeam(league, key.home), FindLeagueTeam(league, key.away)};
    for (const auto& [team, name] : {std::pair{game.home, &key.home}, std::pair{game.away, &key.away}}) {
        if (!team)
            return "Die Mannschaft " + quoted(*name) + " spielt nicht in der Staffel " +
                   quoted(key.league) + ".";
        // The fixtures know teams only by number, so a team still at 0 cannot be looked up in
        // them.
        if (team->number == 0)
            return "Die Mannschaft " + quoted(*name) + " hat noch keine Schlüsselzahl.";
    }
    // A league without a table, or without a class and so without fixtures, falls through to the
    // last message. The order of home and away matters: in a double round robin the same two teams
    // meet again the other way round, and that is a different game.
    if (index < tables.size())
        for (const FixtureGame& fixture : LeagueFixtures(league, tables[index]))
            if (fixture.home == game.home->number && fixture.away == game.away->number) {
                game.day = fixture.day;
                return game;
            }
    return GameKeyText(key) + " ist kein Spiel des Spielplans.";
}

// Empty fields pass, since they mean that the change says nothing about them. The venue is not
// checked here: it may be free text, and groundOf decides whether it names a ground.
std::optional<std::string> kickOffOrGroundProblem(const SeasonPlan& plan, const GameChange& change) {
    if (!change.time.empty())
        if (auto problem = KickOffProblem(change.time))
            return problem;
    if (!change.ground.empty() && !FindGround(plan, change.ground))
        return "Den Platz " + quoted(change.ground) + " gibt es nicht.";
    if (!change.made.empty() && !MadeDate(change.made))
        return "Der Zeitpunkt " + quoted(change.made) +
               " ist keiner wie \"2027-10-02T18:00:00+02:00\".";
    return std::nullopt;
}

GameKey keyOf(const GameChange& change) {
    return {change.league, change.home, change.away};
}

// Where and when a game is played once the changes in force apply.
struct PlayedGame {
    std::size_t change = 0; // 1-based index of the change in force, 0 when none
    std::size_t league = 0;
    const PlanTeam* home = nullptr;
    const PlanTeam* away = nullptr;
    std::optional<PlanDate> date;
    std::string ground; // the ground of the plan's `grounds` it takes, or empty
};

// The ground that a game fills, for the capacity count. A change with a date may name a ground, or
// a venue that counts only if it is the name of one of the plan's grounds; any other venue fills
// none. A change without a date, or one that names neither, leaves the game on the host's own
// ground. An empty result keeps the game out of the count.
std::string groundOf(const SeasonPlan& plan, const PlanTeam& host, const GameChange* change) {
    if (change && change->date) {
        if (!change->ground.empty())
            return change->ground;
        if (!change->venue.empty())
            return FindGround(plan, change->venue) ? change->venue : std::string();
    }
    return FindGround(plan, host.ground) ? host.ground : std::string();
}

// Good for one call of judge(): the games pile up in a member and the findings are moved out at
// the end. It keeps references, so plan and tables must outlive it.
class ChangeJudge {
public:
    ChangeJudge(const SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables)
        : m_plan(plan), m_tables(tables) {}

    // First settles which change counts for each game, then builds the played games from that, and
    // only then compares them with each other. Both checks read `m_games`, so collectPlayedGames
    // has to run before them.
    ChangeFindings judge() {
        std::map<std::pair<std::size_t, std::pair<const PlanTeam*, const PlanTeam*>>, std::size_t>
            inForce; // the last sound change of each game
        for (std::size_t i = 0; i < m_plan.changes.size(); ++i) {
            const GameChange& change = m_plan.changes[i];
            auto game = resolveGame(m_plan, m_tables, keyOf(change));
            if (auto* why = std::get_if<std::string>(&game)) {
                problem(i + 1, *why);
                // An unsound change never reaches `inForce`, so an earlier sound change of the
                // same game stays in force.
                continue;
            }
            if (auto why = kickOffOrGroundProblem(m_plan, change)) {
                problem(i + 1, GameKeyText(keyOf(change)) + ": " + *why);
                continue;
            }
            const ResolvedGame& found = std::get<ResolvedGame>(game);
            // Overwrites the entry of an earlier change. If change 1 moves a game and change 3
            // cancels it, the entry ends as 3. The index is 1-based, which leaves 0 free to mean
            // no change in PlayedGame.
            inForce[{found.league, {found.home, found.away}}] = i + 1;
        }
        collectPlayedGames(inForce);
        judgeDoubleBookings();
        judgeCapacities();
        return std::move(m_findings);
    }

private:
    void problem(std::size_t change, const std::string& text) {
        m_findings.problems.push_back(
            {0, 0, 0, "Änderung " + std::to_string(change) + ": " + text, ProblemKind::Meaning});
    }

    template <typename InForce> void collectPlayedGames(const InForce& inForce) {
        for (std::size_t l = 0; l < m_plan.leagues.size() && l < m_tables.size(); ++l) {
            const League& league = m_plan.leagues[l];
            // One slot more than kMaxTeams, so that a team's number is its index; slot 0 stays
            // null.
            std::vector<const PlanTeam*> byNumber(kMaxTeams + 1, nullptr);
            for (const PlanTeam& team : league.teams)
                if (team.number >= 1 && team.number <= kMaxTeams)
                    byNumber[std::size_t(team.number)] = &team;
            for (const FixtureGame& fixture : LeagueFixtures(league, m_tables[l])) {
                PlayedGame game{0, l, byNumber[std::size_t(fixture.home)],
                                byNumber[std::size_t(fixture.away)], {}, {}};
                // A number in the table that no team of the league holds makes no game.
                if (!game.home || !game.away)
                    continue;
                // Season days count from 1, dates from 0. A day beyond the league's dates leaves
                // the game without a date, and both checks then pass over it unless a change gives
                // it one.
                if (std::size_t(fixture.day) <= league.dates.size())
                    game.date = league.dates[std::size_t(fixture.day - 1)];
                const GameChange* change = nullptr;
                if (auto it = inForce.find({l, {game.home, game.away}}); it != inForce.end()) {
                    game.change = it->second;
                    change = &m_plan.changes[it->second - 1];
                    // A cancelled game loses its date and so occupies neither its teams nor its
                    // ground. A change that neither cancels nor sets a date, like the one
                    // RestoreGame adds, leaves the date of the fixtures standing.
                    if (change->cancelled)
                        game.date.reset();
                    else if (change->date)
                        game.date = change->date;
                }
                game.ground = groundOf(m_plan, *game.home, change);
                m_games.push_back(std::move(game));
            }
        }
    }

    // True only if the change in force sets a date; a cancelled or restored game does not count as
    // moved and is never the one blamed.
    bool moved(const PlayedGame& game) const {
        return game.change != 0 && m_plan.changes[game.change - 1].date.has_value();
    }

    // A team plays at most once a date; only a moved game can break that.
    void judgeDoubleBookings() {
        // The stored pointers go into `m_games`, which must not grow from here on. The map sorts
        // by team and date, so problems do not come out in the order of the changes.
        std::map<std::pair<const PlanTeam*, PlanDate>, std::vector<const PlayedGame*>> byTeamDate;
        for (const PlayedGame& game : m_games)
            if (game.date)
                for (const PlanTeam* team : {game.home, game.away})
                    byTeamDate[{team, *game.date}].push_back(&game);
        for (const auto& [teamDate, games] : byTeamDate) {
            if (games.size() < 2)
                continue;
            for (const PlayedGame* game : games) {
                if (!moved(*game))
                    continue;
                // The moved game gets the blame and the other one is named as the reason. With a
                // fixture first and a moved game second, the loop skips the fixture and reports
                // the moved game against it; if the moved game is first, it is set against the
                // second.
                const PlayedGame* other = games.front() == game ? games[1] : games.front();
                const PlanTeam* team = teamDate.first;
                const PlanTeam* opponent = other->home == team ? other->away : other->home;
                problem(game->change, GameKeyText(keyOf(m_plan.changes[game->change - 1])) +
                                          ": " + quoted(team->name) + " spielt am " +
                                          GermanDateText(teamDate.second) + " schon gegen " +
                                          quoted(opponent->name) + ".");
                break; // once per team and date
            }
        }
    }

    // A ground holds at most its capacity of home games a date; only a moved game can break
    // that here (the search answers for the fixtures).
    void judgeCapacities() {
        // Keyed by the ground's name and not by league, so home games of different leagues on one
        // ground add up.
        std::map<std::pair<std::string, PlanDate>, std::vector<const PlayedGame*>> byGroundDate;
        for (const PlayedGame& game : m_games)
            if (game.date && !game.ground.empty())
                byGroundDate[{game.ground, *game.date}].push_back(&game);
        for (const auto& [groundDate, games] : byGroundDate) {
            const Ground* ground = FindGround(m_plan, groundDate.first);
            if (!ground || int(games.size()) <= ground->capacity)
                continue;
            // Unlike a double booking, this is reported for every moved game in the group. With
            // capacity 2 and three home games, two of them moved, both moves get the message.
            for (const PlayedGame* game : games) {
                if (!moved(*game))
                    continue;
                const std::string text =
                    GameKeyText(keyOf(m_plan.changes[game->change - 1])) + ": Auf dem Platz " +
                    quoted(ground->name) + " sind am " + GermanDateText(groundDate.second) + " " +
                    std::to_string(games.size()) + " Heimspiele, Kapazität " +
                    std::to_string(ground->capacity) + ".";
                // A ground with a weight is a soft one and only warns, so addChange, which looks
                // at problems alone, keeps such a move. The warning carries the same "Änderung N:
                // " prefix as a problem, which LastChangeWarning needs to find it.
                if (ground->weight)
                    m_findings.warnings.push_back("Änderung " + std::to_string(game->change) +
                                                  ": " + text);
                else
                    problem(game->change, text);
            }
        }
    }

    const SeasonPlan& m_plan;
    const std::vector<TPaarungMatrix>& m_tables;
    std::vector<PlayedGame> m_games;
    ChangeFindings m_findings;
};

// The problems of the plan's changes without their places, so that those of one state of the
// plan can be told from those of the next.
std::set<std::string> unplacedProblems(const std::vector<PlanProblem>& problems) {
    std::set<std::string> texts;
    for (const PlanProblem& problem : problems)
        texts.insert(problem.message.substr(problem.message.find(": ") + 2));
    return texts;
}

// Adds `change` and keeps it when it adds no problem to the plan's changes and the plan file
// would read it back; else the refusal. A clash may be reported at an earlier change than the
// new one (the first moved game of a team on a date), so every new problem counts.
std::optional<std::string> addChange(SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables,
                                     GameChange change) {
    // Checked before anything is appended, so these refusals come without a place and the plan is
    // untouched.
    auto game = resolveGame(plan, tables, keyOf(change));
    if (auto* why = std::get_if<std::string>(&game))
        return *why;
    if (auto why = kickOffOrGroundProblem(plan, change))
        return *why;
    // Has to be taken before the change goes in: problems that the plan already had must not block
    // a new change.
    const std::set<std::string> before = unplacedProblems(JudgeChanges(plan, tables).problems);
    plan.changes.push_back(std::move(change));
    // Built after the append, so it is the new change's own number. The colon keeps "Änderung 1: "
    // from matching "Änderung 12: ".
    const std::string place = "Änderung " + std::to_string(plan.changes.size()) + ": ";
    std::optional<std::string> refusal;
    // Writes the whole plan and reads it back, but only a problem placed at the new change refuses
    // it.
    for (const PlanProblem& problem : ReadPlanJson(PlanJsonText(plan)).problems)
        if (problem.message.starts_with(place)) {
            refusal = problem.message.substr(place.size());
            break;
        }
    if (!refusal)
        for (const std::string& problem : unplacedProblems(JudgeChanges(plan, tables).problems))
            if (!before.contains(problem)) {
                refusal = problem;
                break;
            }
    // The new change is still the last one, so removing it restores the list.
    if (refusal)
        plan.changes.pop_back();
    return refusal;
}

GameChange changeOf(const GameKey& key, const std::string& note, const std::string& made) {
    GameChange change;
    change.league = key.league;
    change.home = key.home;
    change.away = key.away;
    change.note = note;
    change.made = made;
    return change;
}

} // namespace

std::optional<PlanDate> FixtureDate(const SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables,
                                    const GameKey& key) {
    const auto found = resolveGame(plan, tables, key);
    const auto* game = std::get_if<ResolvedGame>(&found);
    if (!game)
        return std::nullopt;
    const std::vector<PlanDate>& dates = plan.leagues[game->league].dates;
    // A league may have fewer dates than season days; such a game exists but has no date.
    if (game->day < 1 || std::size_t(game->day) > dates.size())
        return std::nullopt;
    return dates[std::size_t(game->day) - 1];
}

std::vector<std::size_t> ChangesLostByEdit(const SeasonPlan& before,
                                           const std::vector<TPaarungMatrix>& tablesBefore,
                                           const SeasonPlan& after,
                                           const std::vector<TPaarungMatrix>& tablesAfter) {
    std::vector<std::size_t> lost;
    for (std::size_t i = 0; i < before.changes.size() && i < after.changes.size(); ++i) {
        const GameKey key = keyOf(before.changes[i]);
        // A change whose game was already missing before the edit is not counted as lost by it.
        if (std::holds_alternative<ResolvedGame>(resolveGame(before, tablesBefore, key)) &&
            !std::holds_alternative<ResolvedGame>(resolveGame(after, tablesAfter, key)))
            lost.push_back(i);
    }
    return lost;
}

std::vector<std::string> LostChangeConsequences(const SeasonPlan& before,
                                                const std::vector<std::size_t>& lost) {
    std::vector<std::string> sentences;
    for (const std::size_t index : lost) {
        std::string sentence =
            "Die Änderung des Spiels " + GameKeyText(keyOf(before.changes[index])) + " entfällt.";
        // Several changes of one game give the same sentence, which is said once: a game moved and
        // later cancelled appears a single time.
        if (std::find(sentences.begin(), sentences.end(), sentence) == sentences.end())
            sentences.push_back(std::move(sentence));
    }
    return sentences;
}

std::vector<FixtureGame> LeagueFixtures(const League& league, const TPaarungMatrix& table) {
    std::vector<FixtureGame> games;
    const int k = LeagueClass(league);
    if (k == 0)
        return games;
    const TeamClass& tc = teamClass(k);
    const int bye = LeagueBye(league);
    const int seasonDays = SeasonDayCount(league.scheme, tc.days);
    for (int t = 1; t <= seasonDays; ++t) {
        // `t` is the day of the season and goes into the result; the table is read at the table
        // day that belongs to it, which a second half uses again with `swapped` set.
        const SeasonDay tableDay = SeasonDayOf(league.scheme, tc.days, t);
        for (int p = 1; p <= tc.pairings; ++p) {
            int home = table[cellOffset(k, tableDay.tableDay, p, 1)];
            int away = table[cellOffset(k, tableDay.tableDay, p, 2)];
            // Skips cells that hold no valid pair, so a partly filled table still yields its valid
            // games. The range test comes first, so a bye of 0 would match nothing.
            if (home < 1 || home > tc.teams || away < 1 || away > tc.teams || home == away ||
                home == bye || away == bye)
                continue;
            if (tableDay.swapped)
                std::swap(home, away);
            games.push_back({t, home, away});
        }
    }
    return games;
}

std::string GameKeyText(const GameKey& key) {
    return key.league + ": " + key.home + " – " + key.away;
}

// Goes by names alone, without asking the fixtures, and counts a change even if JudgeChanges finds
// it unsound. `last` points into the plan's changes, so it must not be used after a change has
// been added.
GameChangeState ChangeStateOf(const SeasonPlan& plan, const GameKey& key) {
    GameChangeState state;
    for (const GameChange& change : plan.changes)
        if (change.league == key.league && change.home == key.home && change.away == key.away) {
            ++state.count;
            state.last = &change;
        }
    return state;
}

ChangeFindings JudgeChanges(const SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables) {
    // Without changes no game is moved, and only changes and moved games can give a finding.
    if (plan.changes.empty())
        return {};
    return ChangeJudge(plan, tables).judge();
}

std::optional<std::string> LastChangeWarning(const SeasonPlan& plan,
                                             const std::vector<TPaarungMatrix>& tables) {
    const std::string place = "Änderung " + std::to_string(plan.changes.size()) + ": ";
    // A change belongs to one game on one ground and date, so at most one warning bears its
    // number.
    for (const std::string& warning : JudgeChanges(plan, tables).warnings)
        if (warning.starts_with(place))
            return warning.substr(place.size());
    return std::nullopt;
}

std::optional<std::string> MoveGame(SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables,
                                    const GameKey& key, const GameMove& move,
                                    const std::string& note, const std::string& made) {
    // A change has room for both, but groundOf would follow the ground and pass over the venue.
    if (!move.venue.empty() && !move.ground.empty())
        return std::string("Ein Spielort oder ein Platz, nicht beides.");
    GameChange change = changeOf(key, note, made);
    change.date = move.date;
    change.time = move.time;
    change.venue = move.venue;
    change.ground = move.ground;
    return addChange(plan, tables, std::move(change));
}

std::optional<std::string> CancelGame(SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables,
                                      const GameKey& key, const std::string& note,
                                      const std::string& made) {
    // JudgeChanges sees nothing wrong in a second cancellation, so it is turned away here. A moved
    // game can be cancelled; the new change then takes the place of the move.
    if (ChangeStateOf(plan, key).cancelled())
        return GameKeyText(key) + " ist schon abgesetzt.";
    GameChange change = changeOf(key, note, made);
    change.cancelled = true;
    return addChange(plan, tables, std::move(change));
}

std::optional<std::string> RestoreGame(SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables,
                                       const GameKey& key, const std::string& note,
                                       const std::string& made) {
    // An unknown league, team or game also has no change in force, so resolveGame is asked first
    // for the more exact reason. After a restoration the last change has no date and is not
    // cancelled, so a second one ends here as well.
    if (!ChangeStateOf(plan, key).changed()) {
        auto game = resolveGame(plan, tables, key);
        if (auto* why = std::get_if<std::string>(&game))
            return *why;
        return GameKeyText(key) + " ist weder verlegt noch abgesetzt.";
    }
    GameChange change = changeOf(key, note, made);
    change.restored = true;
    // Putting a game back can fail: if another game of the team has since been moved to the old
    // date, the two clash. The problem is then reported at that other move, and addChange still
    // refuses because its text is new.
    return addChange(plan, tables, std::move(change));
}

std::string MadeText(std::chrono::sys_seconds now) {
    using namespace std::chrono;
    const auto utcMinutes = floor<minutes>(now);
    // The offset is Berlin's wall clock minus UTC, found on whole minutes and then added to `now`
    // so that the seconds survive. 16:00:00 UTC on 2 October 2027 gives 120 minutes, so 18:00:00
    // and "+02:00".
    const minutes offset =
        BerlinLocalTime(utcMinutes).time_since_epoch() - utcMinutes.time_since_epoch();
    const local_seconds local{now.time_since_epoch() + offset};
    const auto day = floor<days>(local);
    const year_month_day date{day};
    const hh_mm_ss clock{local - day};
    char text[40];
    // Plus sign and ":00" are fixed text, which fits Berlin's offsets of one and two hours. The
    // result has the 25 characters that MadeDate expects.
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d+%02d:00", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(clock.hours().count()),
                  int(clock.minutes().count()), int(clock.seconds().count()),
                  int(offset.count() / 60));
    return text;
}

std::optional<PlanDate> MadeDate(std::string_view made) {
    // "JJJJ-MM-TTTHH:MM:SS+HH:MM": the date is the wall clock's where it was made.
    if (made.size() != 25 || made[10] != 'T' || (made[19] != '+' && made[19] != '-'))
        return std::nullopt;
    for (std::size_t i : {11u, 12u, 14u, 15u, 17u, 18u, 20u, 21u, 23u, 24u})
        if (made[i] < '0' || made[i] > '9')
            return std::nullopt;
    if (made[13] != ':' || made[16] != ':' || made[22] != ':')
        return std::nullopt;
    // The offset is not applied: "2027-10-02T00:30:00+02:00" gives 2 October, although it is still
    // 1 October in UTC.
    return DateFromIsoText(made.substr(0, 10));
}

} // namespace paarung
