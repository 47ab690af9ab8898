/*
 * Works out what an edit makes of a league, a wish or the list of wishes, and why a value cannot
 * be taken. Nothing here changes the plan it is given: the results are copies or texts, and the
 * caller stores them. New wishes get their teams from teamsForKind and a home wish its day from
 * setFirstDayOfPlay; WishOfKind builds on both through NewWish and BlankWish. The refusals return
 * a German sentence, or nullopt when the value may be used. A league index passed in must name an
 * existing league, as it is used without a check.
 */
#include "season/plan_edits.h"

#include "season/league_calendar.h"
#include "season/name_form.h"
#include "season/plan_validation.h"
#include "season/wish_text.h"

#include <algorithm>

namespace paarung {
namespace {

bool names(const Wish& wish, const std::set<std::string>& teams) {
    return std::any_of(wish.teams.begin(), wish.teams.end(),
                       [&](const std::string& team) { return teams.contains(team); });
}

// Names of the teams of `league` (or of every league when -1), in order.
std::vector<std::string> teamNamesOf(const SeasonPlan& plan, int league = -1) {
    std::vector<std::string> teams;
    for (std::size_t l = 0; l < plan.leagues.size(); ++l)
        if (league < 0 || int(l) == league)
            for (const PlanTeam& team : plan.leagues[l].teams)
                teams.push_back(team.name);
    return teams;
}

// The first league with at least `count` teams, or -1.
int leagueWithTeams(const SeasonPlan& plan, std::size_t count) {
    for (std::size_t l = 0; l < plan.leagues.size(); ++l)
        if (plan.leagues[l].teams.size() >= count)
            return int(l);
    return -1;
}

// Picks the first teams that suit the kind. A plan with too few teams gives a shorter list or an
// empty one, so callers must not count on two names.
std::vector<std::string> teamsForKind(const SeasonPlan& plan, WishKind kind) {
    const std::vector<std::string> all = teamNamesOf(plan);
    if (WishKindTakesOneTeam(kind))
        return all.empty() ? all : std::vector<std::string>{all.front()};
    // Teams of one league always have days of play in common, as "together" needs.
    if (kind == WishKind::Match || kind == WishKind::Together) {
        // A league found here has at least two teams, which is what makes teams[0] and teams[1]
        // valid below.
        const int league = leagueWithTeams(plan, 2);
        if (league < 0)
            return {};
        const std::vector<std::string> teams = teamNamesOf(plan, league);
        return {teams[0], teams[1]};
    }
    // Teams that share a ground or a number usually play in different leagues.
    std::vector<std::string> firsts;
    for (const League& league : plan.leagues)
        if (!league.teams.empty())
            firsts.push_back(league.teams.front().name);
    // Fewer than two leagues have teams here, so the fallback takes the first two teams of the
    // same league.
    if (firsts.size() >= 2)
        return {firsts[0], firsts[1]};
    if (all.size() >= 2)
        return {all[0], all[1]};
    return all;
}

// Decides whether WishOfKind may keep a wish's teams as they are. Beyond the number of teams, a
// match needs both in the same league and "together" needs at least one common date.
bool teamsFitKind(const SeasonPlan& plan, const std::vector<std::string>& teams, WishKind kind) {
    if (WishKindTakesOneTeam(kind))
        return teams.size() == 1;
    if (kind == WishKind::Match)
        return teams.size() == 2 &&
               FindTeam(plan, teams[0]).league == FindTeam(plan, teams[1]).league;
    if (kind == WishKind::Together)
        return teams.size() >= 2 && TogetherDateCount(plan, teams) > 0;
    return teams.size() >= 2;
}

// A home wish on the first day of play of its team's league: its first date where the league
// has dates, else day 1.
void setFirstDayOfPlay(const SeasonPlan& plan, Wish& wish) {
    // Both lists are emptied first, so that the wish ends with either one date or one day and
    // nothing left from its former team.
    wish.dates.clear();
    wish.days.clear();
    const TeamPlace place = wish.teams.empty() ? TeamPlace{} : FindTeam(plan, wish.teams.front());
    if (place.found() && !plan.leagues[std::size_t(place.league)].dates.empty())
        wish.dates = {plan.leagues[std::size_t(place.league)].dates.front()};
    else
        wish.days = {1};
}

// The leagues of `teams`, each once; none when a team is unknown.
std::vector<const League*> leaguesOf(const SeasonPlan& plan,
                                     const std::vector<std::string>& teams) {
    std::vector<const League*> leagues;
    for (const std::string& team : teams) {
        const TeamPlace place = FindTeam(plan, team);
        if (!place.found())
            return {};
        // Leagues are compared by address, so two teams of one league add it once. The pointers
        // lead into plan.leagues and hold only while that vector is unchanged.
        const League* league = &plan.leagues[std::size_t(place.league)];
        if (std::find(leagues.begin(), leagues.end(), league) == leagues.end())
            leagues.push_back(league);
    }
    return leagues;
}

} // namespace

League FollowTeamsAndScheme(const League& before, League after) {
    const int numbers = LeagueNumbers(after);
    // A bye needs a number left over: with 8 numbers and 8 teams there is none, so it goes. It
    // also goes when the league has no table (numbers is 0) or when the bye lies beyond the
    // numbers.
    if (after.bye && (numbers == 0 || numbers == int(after.teams.size()) || *after.bye > numbers))
        after.bye.reset();
    // A number stays while the league's table has it and it does not mean "spielfrei".
    const int bye = LeagueBye(after);
    // With numbers at 0 this clears the number of each team that has one. LeagueBye is asked after
    // the reset above, so a bye that was just dropped no longer costs a team its number.
    for (PlanTeam& team : after.teams)
        if (team.number > numbers || team.number == bye)
            team.number = 0;
    if (const std::optional<LeagueCalendar> calendar = LeagueCalendarOf(after)) {
        const std::optional<LeagueCalendar> earlier = LeagueCalendarOf(before);
        // The old dates are compared with what the old rule gives for the old number of days. A
        // single date moved by hand makes them differ, and the list is then left alone even if its
        // length no longer fits.
        const bool followedTheRule =
            earlier && before.dates == CalendarDates(*earlier, LeagueSeasonDays(before));
        // Dates that the edit itself sets (one changed by hand, a new rule) are its point.
        if (followedTheRule && after.dates == before.dates)
            after.dates = CalendarDates(*calendar, LeagueSeasonDays(after));
    }
    return after;
}

std::vector<Wish> WishesWithoutTeams(const std::vector<Wish>& wishes,
                                     const std::set<std::string>& removed) {
    std::vector<Wish> kept;
    for (const Wish& wish : wishes) {
        if (!names(wish, removed)) {
            kept.push_back(wish);
            continue;
        }
        // Only these two kinds still mean something with fewer teams: a shared ground of A, B and
        // C without A goes on for B and C, but one of A and B without A is dropped. Wishes that
        // name none of the removed teams were copied unchanged above, whatever their number of
        // teams.
        if (wish.kind != WishKind::Venue && wish.kind != WishKind::SameNumber)
            continue;
        Wish trimmed = wish;
        std::erase_if(trimmed.teams,
                      [&](const std::string& team) { return removed.contains(team); });
        if (trimmed.teams.size() >= 2)
            kept.push_back(std::move(trimmed));
    }
    return kept;
}

std::string UnusedName(const std::string& stem, const std::set<std::string>& taken, int from) {
    for (int n = from;; ++n) {
        std::string name = stem + " " + std::to_string(n);
        if (!taken.contains(name))
            return name;
    }
}

std::set<std::string> LeagueNames(const SeasonPlan& plan) {
    std::set<std::string> names;
    for (const League& league : plan.leagues)
        names.insert(league.name);
    return names;
}

std::set<std::string> TeamNames(const SeasonPlan& plan) {
    const std::vector<std::string> teams = teamNamesOf(plan);
    return {teams.begin(), teams.end()};
}

// The teams must be set before the switch, because setFirstDayOfPlay reads the first of them to
// find the league's date. The kinds that only name teams need no further value.
Wish NewWish(const SeasonPlan& plan, WishKind kind) {
    Wish wish;
    wish.kind = kind;
    wish.teams = teamsForKind(plan, kind);
    switch (kind) {
    case WishKind::Home:
        wish.home = false; // the usual wish: not at home on a given date
        setFirstDayOfPlay(plan, wish);
        break;
    case WishKind::Match:
        wish.day = 1;
        break;
    case WishKind::Number:
    case WishKind::NotNumber:
        wish.numbers = {1};
        break;
    case WishKind::Fixed:
        wish.number = 1;
        break;
    case WishKind::Together:
        wish.atLeast = 1;
        break;
    case WishKind::Capacity:
        wish.capacity = 1;
        break;
    case WishKind::Venue:
    case WishKind::Start:
    case WishKind::SameNumber:
        break;
    }
    return wish;
}

Wish BlankWish(const SeasonPlan& plan, WishKind kind) {
    Wish wish = NewWish(plan, kind);
    wish.teams.clear();
    // NewWish took the date from the league of its first team. With the teams cleared, the second
    // call finds no league and sets day 1 instead.
    if (kind == WishKind::Home)
        setFirstDayOfPlay(plan, wish);
    return wish;
}

// Starts from a fresh wish of the new kind and puts back what outlives the change. The old teams
// stay if they fit as a whole; for a kind of one team the first stays, so a match of A and B
// becomes a wish of A. Otherwise the teams chosen by NewWish remain.
Wish WishOfKind(const SeasonPlan& plan, const Wish& wish, WishKind kind) {
    if (kind == wish.kind)
        return wish;
    Wish changed = wish.teams.empty() ? BlankWish(plan, kind) : NewWish(plan, kind);
    changed.id = wish.id;
    changed.weight = wish.weight;
    changed.extra = wish.extra;
    if (teamsFitKind(plan, wish.teams, kind))
        changed.teams = wish.teams;
    else if (WishKindTakesOneTeam(kind) && !wish.teams.empty())
        changed.teams = {wish.teams.front()};
    // The teams may have been replaced since NewWish chose the date, so it is taken again from the
    // league of the team now named.
    if (kind == WishKind::Home)
        setFirstDayOfPlay(plan, changed);
    return changed;
}

int TogetherDateCount(const SeasonPlan& plan, const std::vector<std::string>& teams) {
    const std::vector<const League*> leagues = leaguesOf(plan, teams);
    return leagues.empty() ? 0 : CommonDateCount(leagues);
}

std::optional<std::string> AtLeastRefusal(const SeasonPlan& plan, const Wish& wish, int atLeast) {
    const int dates = TogetherDateCount(plan, wish.teams);
    // With a count of 0 there is no upper limit to hold against the value, so only the lower one
    // applies. With 10 common dates, 10 passes while 0 and 11 are refused.
    if (atLeast >= 1 && (dates == 0 || atLeast <= dates))
        return std::nullopt;
    std::string text = "Gemeinsam zu Hause " + AtLeastDatesText(atLeast) + " geht nicht: ";
    if (dates == 0)
        return text + "die Zahl der Termine ist mindestens 1.";
    return text + "die Zahl der Termine liegt in 1.." + std::to_string(dates) +
           (leaguesOf(plan, wish.teams).size() == 1 ? " (die Spieltage der Staffel)."
                                                    : " (die gemeinsamen Termine der Staffeln).");
}

std::optional<std::string> LeagueNameRefusal(const SeasonPlan& plan, const std::string& name,
                                             int except) {
    if (name.empty())
        return "Eine Staffel braucht einen Namen.";
    for (std::size_t l = 0; l < plan.leagues.size(); ++l)
        if (int(l) != except && plan.leagues[l].name == name)
            return "Eine Staffel \"" + name + "\" gibt es schon.";
    return std::nullopt;
}

std::optional<std::string> TeamNameRefusal(const SeasonPlan& plan, const std::string& name,
                                           TeamPlace except) {
    if (name.empty())
        return "Eine Mannschaft braucht einen Namen.";
    const TeamPlace place = FindTeam(plan, name);
    // Finding the team at its own place is no clash, so a team may be given the name it already
    // has.
    if (place.found() && (place.league != except.league || place.team != except.team))
        return "Die Mannschaft \"" + name + "\" gibt es schon (Staffel \"" +
               plan.leagues[std::size_t(place.league)].name + "\").";
    return std::nullopt;
}

// The order matters: 0 passes before the league is looked at, and a league without a table is
// turned away before the range, which would otherwise read 1..0. A row of -1 matches no team, so
// the number is then compared with those of all teams in the league.
std::optional<std::string> NumberRefusal(const SeasonPlan& plan, int league, int row, int number) {
    if (number == 0)
        return std::nullopt;
    const League& l = plan.leagues[std::size_t(league)];
    const int numbers = LeagueNumbers(l);
    if (numbers == 0)
        return "Die Staffel \"" + l.name +
               "\" braucht 3 bis 16 Mannschaften, bevor sie "
               "Schlüsselzahlen bekommt.";
    if (number < 1 || number > numbers)
        return "Die Schlüsselzahl " + std::to_string(number) + " gibt es in der Staffel \"" +
               l.name + "\" nicht (1.." + std::to_string(numbers) + ").";
    if (number == LeagueBye(l))
        return "Die Schlüsselzahl " + std::to_string(number) + " ist in der Staffel \"" + l.name +
               "\" die Spielfrei-Zahl.";
    for (std::size_t t = 0; t < l.teams.size(); ++t)
        if (int(t) != row && l.teams[t].number == number)
            return "Die Schlüsselzahl " + std::to_string(number) + " hat schon \"" +
                   l.teams[t].name + "\".";
    return std::nullopt;
}

std::optional<std::string> WishIdRefusal(const SeasonPlan& plan, int index, const std::string& id) {
    if (id.empty())
        return std::nullopt;
    // Compares with the label shown for each other wish, not with its bare id, so that two wishes
    // never end up under the same label. The message counts wishes from 1.
    for (std::size_t other = 0; other < plan.wishes.size(); ++other)
        if (int(other) != index && WishLabel(plan, other) == id)
            return WishLabelTakenText(id, int(other) + 1);
    return std::nullopt;
}

std::optional<std::string> WishTeamsRefusal(WishKind kind, const std::vector<std::string>& teams) {
    return WishTeamCountProblem(kind, teams.size());
}

std::vector<std::string> NamesFromPastedText(std::string_view text) {
    auto isBlank = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
    };
    std::vector<std::string> names;
    std::size_t start = 0;
    // The bound includes text.size(), so empty text and the rest after a final line break are read
    // as one empty line, which adds no name. The loop ends at the break below, once a line reaches
    // the end of the text.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Cut at the tab before trimming: a line that starts with a tab has an empty first cell
        // and is skipped, rather than giving the name from its second cell. The '\r' of a Windows
        // line end goes with the blanks.
        line = line.substr(0, line.find('\t'));
        while (!line.empty() && isBlank(line.front()))
            line.remove_prefix(1);
        while (!line.empty() && isBlank(line.back()))
            line.remove_suffix(1);
        if (line.size() >= 2 && line.front() == '"' && line.back() == '"') {
            std::string cell;
            // Runs over the characters between the outer quotes, so "SV ""Blau""" becomes SV
            // "Blau".
            for (std::size_t i = 1; i + 1 < line.size(); ++i) {
                cell += line[i];
                if (line[i] == '"' && line[i + 1] == '"')
                    ++i; // a doubled quote inside a quoted cell is one quote
            }
            names.push_back(NormalisedName(cell));
        } else if (!line.empty()) {
            names.push_back(NormalisedName(line));
        }
        if (end == text.size())
            break;
    }
    // An empty pair of quotes passes the check for an empty line, so names that came out empty are
    // dropped here.
    std::erase_if(names, [](const std::string& name) { return name.empty(); });
    return names;
}

// Sorts each name into one of four lists and words the refusal from three of them. The plan stays
// as it is; the caller adds the accepted names.
TeamPaste PasteTeams(const SeasonPlan& plan, int league, const std::vector<std::string>& names) {
    TeamPaste paste;
    std::vector<std::string> taken;
    std::vector<std::string> twice;
    std::vector<std::string> beyond;
    std::set<std::string> seen;
    // The min keeps the unsigned subtraction from wrapping when the league already holds more than
    // kMaxTeams teams; room is then 0.
    std::size_t room = kMaxTeams - std::min<std::size_t>(
                                       kMaxTeams, plan.leagues[std::size_t(league)].teams.size());
    // The first test that applies decides. In a league with 14 of 16 teams, the new names A, B, A,
    // C, C give A and B accepted, the second A as a repeat, C as beyond the limit, and the second
    // C as a repeat, since a name counts as seen even when it found no room.
    for (const std::string& name : names) {
        if (FindTeam(plan, name).found())
            taken.push_back(name);
        else if (!seen.insert(name).second)
            twice.push_back(name);
        else if (paste.accepted.size() == room)
            beyond.push_back(name);
        else
            paste.accepted.push_back(name);
    }
    auto list = [](const std::vector<std::string>& items) {
        std::string text;
        for (const std::string& item : items)
            text += (text.empty() ? "\"" : ", \"") + item + "\"";
        return text;
    };
    std::vector<std::string> sentences;
    if (!taken.empty())
        sentences.push_back((taken.size() == 1 ? "Diese Mannschaft gibt es schon: "
                                               : "Diese Mannschaften gibt es schon: ") +
                            list(taken) + ".");
    if (!twice.empty())
        sentences.push_back("Doppelt im eingefügten Text: " + list(twice) + ".");
    if (!beyond.empty())
        sentences.push_back("Eine Staffel hat höchstens 16 Mannschaften; nicht mehr aufgenommen: " +
                            list(beyond) + ".");
    // The refusal stays unset when all names went in, and also for an empty list of names.
    if (sentences.empty())
        return paste;
    std::string refusal = paste.accepted.empty()
                              ? std::string("Keine Mannschaft eingefügt.")
                              : "Eingefügt: " + std::to_string(paste.accepted.size()) +
                                    (paste.accepted.size() == 1 ? " Mannschaft." : " Mannschaften.");
    for (const std::string& sentence : sentences)
        refusal += "\n" + sentence;
    paste.refusal = std::move(refusal);
    return paste;
}

} // namespace paarung
