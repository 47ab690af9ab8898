/*
 * Holds the rules of the plan that other code shares: the names of wish kinds, what a league's
 * team count leads to, lookups by name, renaming, and dates as text. The league functions build on
 * one another: the team count gives N, N gives the class and the bye, and the class gives the days
 * of play. What cannot be found or read comes back as 0, null or an empty value, so callers must
 * test for it. Lookups scan the plan on each call, and the pointers they return lead into its
 * vectors, so they last only until those are changed.
 */
#include "season/season_plan.h"

#include "pairing/team_classes.h"

#include <algorithm>
#include <cstdio>

namespace paarung {

std::string WeightRangeText() {
    return std::to_string(kMinWeight) + ".." + std::to_string(kMaxWeight);
}
namespace {

struct KindNaming {
    WishKind kind;
    std::string_view name;
};

// Both directions of the translation read this table: a kind without an entry gets an empty name
// and cannot be read from a file's name either.
constexpr KindNaming kKindNames[] = {
    {WishKind::Venue, "venue"},
    {WishKind::Home, "home"},
    {WishKind::Start, "start"},
    {WishKind::Match, "match"},
    {WishKind::Number, "number"},
    {WishKind::NotNumber, "not-number"},
    {WishKind::SameNumber, "same-number"},
    {WishKind::Fixed, "fixed"},
    {WishKind::Together, "together"},
    {WishKind::Capacity, "capacity"},
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

std::string_view WishKindName(WishKind kind) {
    for (const KindNaming& naming : kKindNames)
        if (naming.kind == kind)
            return naming.name;
    return {};
}

std::optional<WishKind> WishKindFromName(std::string_view name) {
    for (const KindNaming& naming : kKindNames)
        if (naming.name == name && naming.kind != WishKind::Capacity)
            return naming.kind;
    return std::nullopt;
}

bool WishKindTakesOneTeam(WishKind kind) {
    return kind != WishKind::Venue && kind != WishKind::Match && kind != WishKind::SameNumber &&
           kind != WishKind::Together && kind != WishKind::Capacity;
}

int LeagueNumbers(const League& league) {
    const int n = int(league.teams.size());
    if (n < 3 || n > kMaxTeams)
        return 0;
    return n % 2 == 0 ? n : n + 1;
}

int LeagueClass(const League& league) {
    const int numbers = LeagueNumbers(league);
    // 3 or 4 teams give class 1, 5 or 6 give class 2, 15 or 16 give class 7. No numbers must be
    // caught first, as the formula would turn 0 into -1.
    return numbers == 0 ? 0 : numbers / 2 - 1;
}

int LeagueBye(const League& league) {
    const int numbers = LeagueNumbers(league);
    // N equals the team count only when that is even; then no number is free, and a `bye` set in
    // the league is ignored.
    if (numbers == 0 || numbers == int(league.teams.size()))
        return 0;
    return league.bye.value_or(numbers);
}

int LeagueSeasonDays(const League& league) {
    const int k = LeagueClass(league);
    return k == 0 ? 0 : SeasonDayCount(league.scheme, teamClass(k).days);
}

int CommonDateCount(const std::vector<const League*>& leagues) {
    // A single league is counted by its days of play, so this works even while it has no dates.
    if (leagues.size() == 1)
        return LeagueSeasonDays(*leagues.front());
    // Starts with the first league's dates and strikes those that another league lacks: the 1st,
    // 8th and 15th against the 8th, 15th and 22nd leave 2. The binary search needs each league's
    // dates in increasing order.
    std::vector<PlanDate> shared = leagues.front()->dates;
    for (const League* league : leagues)
        std::erase_if(shared, [league](PlanDate date) {
            return !std::binary_search(league->dates.begin(), league->dates.end(), date);
        });
    return int(shared.size());
}

std::string WishLabel(const SeasonPlan& plan, std::size_t index) {
    if (index < plan.wishes.size() && !plan.wishes[index].id.empty())
        return plan.wishes[index].id;
    return "Wunsch " + std::to_string(index + 1);
}

TeamPlace FindTeam(const SeasonPlan& plan, std::string_view name) {
    for (std::size_t l = 0; l < plan.leagues.size(); ++l) {
        const std::vector<PlanTeam>& teams = plan.leagues[l].teams;
        for (std::size_t t = 0; t < teams.size(); ++t)
            if (teams[t].name == name)
                return {int(l), int(t)};
    }
    return {};
}

const League* FindLeague(const SeasonPlan& plan, std::string_view name) {
    const auto it = std::ranges::find(plan.leagues, name, &League::name);
    return it == plan.leagues.end() ? nullptr : &*it;
}

const PlanTeam* FindLeagueTeam(const League& league, std::string_view name) {
    const auto it = std::ranges::find(league.teams, name, &PlanTeam::name);
    return it == league.teams.end() ? nullptr : &*it;
}

const Ground* FindGround(const SeasonPlan& plan, std::string_view name) {
    const auto it = std::ranges::find(plan.grounds, name, &Ground::name);
    return it == plan.grounds.end() ? nullptr : &*it;
}

// Teams are told apart by name alone, so `newName` must not belong to another team already.
// `oldName` must be a string of its own, not a reference into the plan, because the first loop
// overwrites team names while the later loops still compare with it.
void RenameTeam(SeasonPlan& plan, const std::string& oldName, const std::string& newName) {
    for (League& league : plan.leagues)
        for (PlanTeam& team : league.teams)
            if (team.name == oldName)
                team.name = newName;
    for (Wish& wish : plan.wishes) {
        std::replace(wish.teams.begin(), wish.teams.end(), oldName, newName);
        if (wish.homeTeam == oldName)
            wish.homeTeam = newName;
    }
    for (GameChange& change : plan.changes) {
        if (change.home == oldName)
            change.home = newName;
        if (change.away == oldName)
            change.away = newName;
    }
}

std::string IsoDateText(PlanDate date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()));
    return text;
}

std::string GermanDateText(PlanDate date) {
    char text[16];
    std::snprintf(text, sizeof text, "%02u.%02u.%04d", unsigned(date.day()), unsigned(date.month()),
                  int(date.year()));
    return text;
}

std::optional<PlanDate> IsoDateFields(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    // Digits are required everywhere but at the two dashes, which rules out signs and blanks and
    // lets value() calculate without checks: "2027-08-22" gives 2027, 8 and 22.
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!isDigit(text[i]))
            return std::nullopt;
    auto value = [&](std::size_t from, std::size_t count) {
        int v = 0;
        for (std::size_t i = from; i < from + count; ++i)
            v = v * 10 + (text[i] - '0');
        return v;
    };
    return PlanDate{std::chrono::year(value(0, 4)), std::chrono::month(unsigned(value(5, 2))),
                    std::chrono::day(unsigned(value(8, 2)))};
}

std::optional<PlanDate> DateFromIsoText(std::string_view text) {
    const std::optional<PlanDate> date = IsoDateFields(text);
    // "2027-02-30" has the right form and passes IsoDateFields; ok() is what turns it down.
    if (!date || !date->ok())
        return std::nullopt;
    return date;
}

} // namespace paarung
