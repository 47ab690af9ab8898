/*
 * Builds random season plans of different sizes and mixes of wishes from a generator that the
 * caller passes in. The leagues come first, because a wish draws its teams, days and numbers from
 * finished leagues; the wishes follow, each with a weight or without one, which makes it a must.
 * Small helpers draw single values, leagues and wishes, and the public functions combine them. The
 * generator is the state they share, and each draw moves it on, so adding, removing or reordering
 * a draw changes what the same seed yields from there on.
 */
#include "season/random_plans.h"

#include "pairing/original_tables.h"
#include "season/season_context.h"
#include "season/wish_evaluation.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <string>

namespace testsupport {

using namespace paarung;

namespace {

// Both ends are included, so callers pass size - 1 as the upper end of an index. low must not
// exceed high, which rules out drawing an index into an empty list.
int uniform(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

// The draw lies in [0, 1), so p = 0 is never met and p = 1 is always met; callers may pass a share
// of 1 to mean "every time".
bool chance(std::mt19937& random, double p) {
    return std::uniform_real_distribution<double>(0, 1)(random) < p;
}

// Callers draw the index as 0 to 3, so those bounds must change together with the length of this
// list.
constexpr Scheme kSchemes[] = {Scheme::Single, Scheme::Mirrored, Scheme::Reversed, Scheme::English};

// Weekly dates from `first`, one per day of play of the season.
std::vector<PlanDate> weekly(PlanDate first, int days) {
    std::vector<PlanDate> dates;
    // Counting in sys_days lets a step of seven days cross the end of a month: 21 August and 28
    // August are followed by 4 September.
    std::chrono::sys_days day{first};
    for (int i = 0; i < days; ++i, day += std::chrono::days(7))
        dates.emplace_back(day);
    return dates;
}

// Teams, scheme and bye are set before the dates, because the number of dates is worked out from
// the league itself. The team names are the league's name plus a counter from 1, so leagues of one
// plan need different names for a wish to point at one team.
League makeLeague(std::mt19937& random, const std::string& name, int teams, Scheme scheme,
                  PlanDate firstDate) {
    League league;
    league.name = name;
    league.scheme = scheme;
    for (int t = 1; t <= teams; ++t) {
        PlanTeam team;
        team.name = name + " " + std::to_string(t);
        league.teams.push_back(std::move(team));
    }
    // Only an odd league can get a bye number here, and only half of the time; otherwise the field
    // stays unset. With 7 teams the bye is drawn from 1 to 8.
    if (teams % 2 == 1 && chance(random, 0.5))
        league.bye = uniform(random, 1, teams + 1);
    league.dates = weekly(firstDate, LeagueSeasonDays(league));
    return league;
}

// Returns a reference into the league, valid only while its list of teams is left unchanged. The
// league must have at least one team.
const std::string& randomTeam(std::mt19937& random, const League& league) {
    return league.teams[std::size_t(uniform(random, 0, int(league.teams.size()) - 1))].name;
}

// The numbers a team of this league can hold: all from 1 up, without the bye, which belongs to no
// team.
std::vector<int> usable(const League& league) {
    std::vector<int> numbers;
    for (int n = 1; n <= LeagueNumbers(league); ++n)
        if (n != LeagueBye(league))
            numbers.push_back(n);
    return numbers;
}

// Shuffling and then cutting gives distinct numbers without drawing again. most must not exceed
// the count of usable numbers, since resize would otherwise fill up with zeros, and 0 is no number
// of a league.
std::vector<int> someNumbers(std::mt19937& random, const League& league, int most) {
    std::vector<int> numbers = usable(league);
    std::shuffle(numbers.begin(), numbers.end(), random);
    numbers.resize(std::size_t(uniform(random, 1, most)));
    return numbers;
}

// Gives the wish a weight of 1 to 10 with the probability softShare; otherwise its weight is not
// touched, and a freshly built wish stays a must.
void soften(std::mt19937& random, Wish& wish, double softShare) {
    if (chance(random, softShare))
        wish.weight = uniform(random, 1, 10);
}

Wish homeWish(std::mt19937& random, const League& league, const std::string& team) {
    Wish wish;
    wish.kind = WishKind::Home;
    wish.teams = {team};
    wish.home = chance(random, 0.5);
    const int days = LeagueSeasonDays(league);
    const int count = uniform(random, 1, 3);
    for (int i = 0; i < count; ++i) {
        // A day counts from 1 and league.dates from 0, hence the day - 1 below. The same day may
        // be drawn twice.
        const int day = uniform(random, 1, days);
        if (chance(random, 0.5))
            wish.days.push_back(day);
        else
            wish.dates.push_back(league.dates[std::size_t(day - 1)]);
    }
    // A wish names either days or dates, not both. If the draws were mixed, the days win: day 4,
    // the date of day 2 and day 9 leave just days 4 and 9. At least one entry is left in either
    // case.
    if (!wish.days.empty() && !wish.dates.empty())
        wish.dates.clear();
    return wish;
}

Wish pairWish(WishKind kind, const std::string& a, const std::string& b) {
    Wish wish;
    wish.kind = kind;
    wish.teams = {a, b};
    return wish;
}

Wish matchWish(std::mt19937& random, const League& league) {
    const int first = uniform(random, 0, int(league.teams.size()) - 1);
    int second = uniform(random, 0, int(league.teams.size()) - 2);
    // Steps over the first team, so that the two differ and each other team is equally likely.
    // With 5 teams and first = 2, second is drawn from 0 to 3, and 2 and 3 become 3 and 4.
    second += second >= first ? 1 : 0;
    Wish wish = pairWish(WishKind::Match, league.teams[std::size_t(first)].name,
                         league.teams[std::size_t(second)].name);
    wish.day = uniform(random, 1, LeagueSeasonDays(league));
    // 0 leaves open who plays at home; 1 and 2 name the first or the second team of the wish.
    const int home = uniform(random, 0, 2);
    if (home > 0)
        wish.homeTeam = wish.teams[std::size_t(home - 1)];
    return wish;
}

// Two distinct teams of the plan, drawn from all its leagues.
std::pair<std::string, std::string> twoTeams(std::mt19937& random, const SeasonPlan& plan) {
    std::vector<std::string> all;
    for (const League& league : plan.leagues)
        for (const PlanTeam& team : league.teams)
            all.push_back(team.name);
    std::shuffle(all.begin(), all.end(), random);
    return {all[0], all[1]};
}

} // namespace

SeasonPlan randomSmallPlan(std::mt19937& random) {
    SeasonPlan plan;
    plan.name = "Zufall";
    const PlanDate start{std::chrono::year(2027), std::chrono::August, std::chrono::day(21)};
    const int first = uniform(random, 3, 8);
    plan.leagues.push_back(makeLeague(random, "A", first, kSchemes[uniform(random, 0, 3)], start));
    // The second league is bounded by the size of the first: up to 6 teams beside 5 or fewer, up
    // to 5 beside 6, none beside 7 or 8. A plan of two leagues thus has at most 11 teams.
    if (first <= 6 && chance(random, 0.6)) {
        const int second = uniform(random, 3, first <= 5 ? 6 : 5);
        // Sundays against Saturdays: some dates shared, by a shift of whole weeks.
        const PlanDate other{std::chrono::sys_days{start} +
                             std::chrono::days(7 * uniform(random, 0, 2))};
        plan.leagues.push_back(
            makeLeague(random, "B", second, kSchemes[uniform(random, 0, 3)], other));
    }
    const int wishes = uniform(random, 1, 9);
    for (int i = 0; i < wishes; ++i) {
        // The reference stays valid through the loop body, because only plan.wishes grows from
        // here on.
        const League& league =
            plan.leagues[std::size_t(uniform(random, 0, int(plan.leagues.size()) - 1))];
        Wish wish;
        switch (uniform(random, 0, 7)) {
        case 0: {
            const auto [a, b] = twoTeams(random, plan);
            wish = pairWish(WishKind::Venue, a, b);
            break;
        }
        case 1:
            wish = homeWish(random, league, randomTeam(random, league));
            break;
        case 2:
            wish.kind = WishKind::Start;
            wish.teams = {randomTeam(random, league)};
            wish.home = chance(random, 0.7);
            break;
        case 3:
            wish = matchWish(random, league);
            break;
        case 4:
        case 5:
            wish.kind = chance(random, 0.5) ? WishKind::Number : WishKind::NotNumber;
            wish.teams = {randomTeam(random, league)};
            wish.numbers = someNumbers(random, league, 3);
            break;
        case 6:
            // A shared number needs two leagues with equally many numbers. Without them the case
            // falls through and the draw becomes a wish for a fixed number.
            if (plan.leagues.size() == 2 &&
                LeagueNumbers(plan.leagues[0]) == LeagueNumbers(plan.leagues[1])) {
                wish = pairWish(WishKind::SameNumber, randomTeam(random, plan.leagues[0]),
                                randomTeam(random, plan.leagues[1]));
                break;
            }
            [[fallthrough]];
        default:
            wish.kind = WishKind::Fixed;
            wish.teams = {randomTeam(random, league)};
            wish.number = someNumbers(random, league, 1).front();
            break;
        }
        soften(random, wish, 0.5);
        plan.wishes.push_back(std::move(wish));
    }
    return plan;
}

SeasonPlan randomPlanWithSettledTeams(std::mt19937& random) {
    SeasonPlan plan;
    plan.name = "Gesetzt";
    const PlanDate start{std::chrono::year(2027), std::chrono::August, std::chrono::day(21)};
    const int first = uniform(random, 4, 7);
    plan.leagues.push_back(makeLeague(random, "A", first, kSchemes[uniform(random, 0, 3)], start));
    if (first <= 5)
        plan.leagues.push_back(
            makeLeague(random, "B", uniform(random, 3, 4), kSchemes[uniform(random, 0, 3)], start));
    // Each team is kept with a pointer to its league, so that a number can later be drawn from the
    // right one. The pointers hold because no league is added after this point.
    std::vector<std::pair<std::string, const League*>> all;
    for (const League& league : plan.leagues)
        for (const PlanTeam& team : league.teams)
            all.emplace_back(team.name, &league);
    std::vector<std::pair<std::string, const League*>> named;
    const int grounds = uniform(random, 2, 4);
    for (int i = 0; i < grounds; ++i) {
        std::shuffle(all.begin(), all.end(), random);
        Wish wish;
        wish.kind = WishKind::Venue;
        // Takes the entries at 1 to 3, or 1 and 2, of the fresh shuffle, so the teams of one
        // ground differ. Index 3 needs four teams in the plan, which the first league's minimum of
        // 4 ensures. Each ground shuffles anew, so a team may turn up in several grounds and more
        // than once in named.
        for (int j = chance(random, 0.75) ? 3 : 2; j > 0; --j) {
            wish.teams.push_back(all[std::size_t(j)].first);
            named.push_back(all[std::size_t(j)]);
        }
        soften(random, wish, 0.9);
        plan.wishes.push_back(std::move(wish));
    }
    for (int i = uniform(random, 0, 2); i > 0; --i) {
        const League& league =
            plan.leagues[std::size_t(uniform(random, 0, int(plan.leagues.size()) - 1))];
        Wish wish = homeWish(random, league, randomTeam(random, league));
        // A share of 1 gives each of these home wishes a weight, so none of them is a must.
        soften(random, wish, 1);
        plan.wishes.push_back(std::move(wish));
    }
    // Fixed numbers for one to three teams of the grounds (the same team twice is a clash,
    // which the search must name).
    for (int i = uniform(random, 1, 3); i > 0; --i) {
        const auto& [team, league] = named[std::size_t(uniform(random, 0, int(named.size()) - 1))];
        Wish wish;
        wish.kind = WishKind::Fixed;
        wish.teams = {team};
        wish.number = someNumbers(random, *league, 1).front();
        plan.wishes.push_back(std::move(wish));
    }
    return plan;
}

SeasonPlan randomLeaguePlan(std::mt19937& random, int teams, int venuePairs, int homeWishes,
                            int derbies, double softShare) {
    SeasonPlan plan;
    plan.name = "Liga";
    const PlanDate start{std::chrono::year(2027), std::chrono::August, std::chrono::day(22)};
    plan.leagues.push_back(makeLeague(random, "Liga", teams, Scheme::Mirrored, start));
    // An odd league may have been given a bye by makeLeague; it is cleared here, so this plan does
    // not fix one.
    plan.leagues[0].bye.reset();
    const League& league = plan.leagues[0];
    std::vector<int> order(static_cast<std::size_t>(teams));
    for (int i = 0; i < teams; ++i)
        order[std::size_t(i)] = i;
    std::shuffle(order.begin(), order.end(), random);
    // Neighbours in the shuffled order form the pairs, so no team is in two of them. The second
    // condition stops when the teams run out: 16 teams give at most 8 pairs and 5 teams give 2,
    // whatever venuePairs asks for.
    for (int p = 0; p < venuePairs && 2 * p + 1 < teams; ++p) {
        Wish wish =
            pairWish(WishKind::Venue, league.teams[std::size_t(order[std::size_t(2 * p)])].name,
                     league.teams[std::size_t(order[std::size_t(2 * p + 1)])].name);
        soften(random, wish, softShare);
        plan.wishes.push_back(std::move(wish));
    }
    for (int i = 0; i < homeWishes; ++i) {
        Wish wish = homeWish(random, league, randomTeam(random, league));
        // Cuts the wish to a single day or date. homeWish fills just one of the two lists, and the
        // minimum keeps resize from adding a day 0 or an empty date to the other.
        wish.days.resize(std::min<std::size_t>(wish.days.size(), 1));
        wish.dates.resize(std::min<std::size_t>(wish.dates.size(), 1));
        soften(random, wish, softShare);
        plan.wishes.push_back(std::move(wish));
    }
    for (int i = 0; i < derbies; ++i) {
        Wish wish = matchWish(random, league);
        soften(random, wish, softShare);
        plan.wishes.push_back(std::move(wish));
    }
    return plan;
}

// Needs at least two leagues as soon as a venue pair is asked for, because each pair joins teams
// of different leagues. The pairs get no weight, so all of them are musts, and a team may be in
// several.
SeasonPlan randomRegionPlan(std::mt19937& random, int leagues, int venuePairs) {
    SeasonPlan plan;
    plan.name = "Bezirk";
    const PlanDate start{std::chrono::year(2027), std::chrono::August, std::chrono::day(22)};
    for (int l = 0; l < leagues; ++l)
        plan.leagues.push_back(makeLeague(random, "Staffel " + std::string(1, char('A' + l)),
                                          uniform(random, 8, 16), Scheme::Mirrored, start));
    for (int p = 0; p < venuePairs; ++p) {
        const int a = uniform(random, 0, leagues - 1);
        int b = uniform(random, 0, leagues - 2);
        // Skips league a, so that b is another one: with 3 leagues and a = 1, a drawn 1 becomes 2
        // and a drawn 0 stays.
        b += b >= a ? 1 : 0;
        plan.wishes.push_back(pairWish(WishKind::Venue,
                                       randomTeam(random, plan.leagues[std::size_t(a)]),
                                       randomTeam(random, plan.leagues[std::size_t(b)])));
    }
    return plan;
}

SeasonPlan randomDistrictPlan(std::mt19937& random, int leagues, int wishes) {
    SeasonPlan plan;
    plan.name = "Bezirk";
    const PlanDate start{std::chrono::year(2027), std::chrono::August, std::chrono::day(22)};
    for (int l = 0; l < leagues; ++l)
        plan.leagues.push_back(makeLeague(random, "Staffel " + std::string(1, char('A' + l)), 16,
                                          Scheme::Mirrored, start));
    for (int i = 0; i < wishes; ++i) {
        const League& league =
            plan.leagues[std::size_t(uniform(random, 0, int(plan.leagues.size()) - 1))];
        Wish wish;
        // Of ten equal draws two give a shared ground, one a start, two a match and five a home
        // wish.
        switch (uniform(random, 0, 9)) {
        case 0:
        case 1: {
            const auto [a, b] = twoTeams(random, plan);
            wish = pairWish(WishKind::Venue, a, b);
            break;
        }
        case 2:
            wish.kind = WishKind::Start;
            wish.teams = {randomTeam(random, league)};
            wish.home = chance(random, 0.7);
            break;
        case 3:
        case 4:
            wish = matchWish(random, league);
            break;
        default:
            wish = homeWish(random, league, randomTeam(random, league));
            break;
        }
        // About one wish in ten stays a must; the others weigh 1 to 40.
        if (!chance(random, 0.1))
            wish.weight = uniform(random, 1, 40);
        plan.wishes.push_back(std::move(wish));
    }
    return plan;
}

namespace {

// A team of the plan other than those in `taken`, from league `league`.
std::string freeTeam(std::mt19937& random, const League& league,
                     const std::vector<std::string>& taken) {
    // Draws until a name is free, so the league must have a team outside taken, or the loop does
    // not end. The callers here pass at most two taken names.
    for (;;) {
        const std::string& name = randomTeam(random, league);
        if (std::find(taken.begin(), taken.end(), name) == taken.end())
            return name;
    }
}

// Two or three teams sharing a ground, of different leagues where the plan has several.
Wish sharedGroundWish(std::mt19937& random, const SeasonPlan& plan) {
    const int leagues = int(plan.leagues.size());
    const int first = uniform(random, 0, leagues - 1);
    int second = first;
    // With a single league second stays equal to first, and only freeTeam keeps the two teams
    // apart.
    if (leagues > 1) {
        second = uniform(random, 0, leagues - 2);
        second += second >= first ? 1 : 0;
    }
    Wish wish;
    wish.kind = WishKind::Venue;
    wish.teams.push_back(randomTeam(random, plan.leagues[std::size_t(first)]));
    wish.teams.push_back(freeTeam(random, plan.leagues[std::size_t(second)], wish.teams));
    if (chance(random, 0.15))
        wish.teams.push_back(freeTeam(
            random, plan.leagues[std::size_t(uniform(random, 0, leagues - 1))], wish.teams));
    return wish;
}

// A wish of any kind, shared grounds the most common; the weight is left to the caller.
Wish anyDistrictWish(std::mt19937& random, const SeasonPlan& plan) {
    const League& league =
        plan.leagues[std::size_t(uniform(random, 0, int(plan.leagues.size()) - 1))];
    // Twenty equal draws: 7 for a shared ground, 4 for home, 2 for a match, 1 for a start, 2 for a
    // list of numbers, 2 for a shared number and 2 for a fixed number.
    const int kind = uniform(random, 0, 19);
    if (kind < 7)
        return sharedGroundWish(random, plan);
    if (kind < 11)
        return homeWish(random, league, randomTeam(random, league));
    if (kind < 13)
        return matchWish(random, league);
    Wish wish;
    wish.teams = {randomTeam(random, league)};
    if (kind < 14) {
        wish.kind = WishKind::Start;
        wish.home = chance(random, 0.7);
        return wish;
    }
    if (kind < 16) {
        wish.kind = chance(random, 0.5) ? WishKind::Number : WishKind::NotNumber;
        wish.numbers = someNumbers(random, league, 4);
        return wish;
    }
    if (kind < 18) {
        std::vector<const League*> sameClass;
        // Leagues are told apart by address, so league must be a reference into plan.leagues and
        // not a copy. If no other league has as many numbers, the wish ends up as a fixed number
        // below.
        for (const League& other : plan.leagues)
            if (&other != &league && LeagueNumbers(other) == LeagueNumbers(league))
                sameClass.push_back(&other);
        if (!sameClass.empty()) {
            wish.kind = WishKind::SameNumber;
            wish.teams.push_back(randomTeam(
                random, *sameClass[std::size_t(uniform(random, 0, int(sameClass.size()) - 1))]));
            return wish;
        }
    }
    wish.kind = WishKind::Fixed;
    wish.number = someNumbers(random, league, 1).front();
    return wish;
}

} // namespace

SeasonPlan randomWeightedDistrictPlan(std::mt19937& random) {
    const int leagues = uniform(random, 1, 6);
    const int wishes = uniform(random, 10, 100);
    return randomWeightedDistrictPlan(random, leagues, wishes, 0.85);
}

// Makes plans whose musts can all be met at once. One assignment of numbers is drawn in advance,
// and a wish stays a must only if that assignment meets it; the rest get a weight and may
// contradict each other.
SeasonPlan randomWeightedDistrictPlan(std::mt19937& random, int leagues, int wishes,
                                      double softShare) {
    SeasonPlan plan;
    plan.name = "Bezirk";
    const PlanDate start{std::chrono::year(2027), std::chrono::August, std::chrono::day(22)};
    for (int l = 0; l < leagues; ++l)
        plan.leagues.push_back(makeLeague(random, "Staffel " + std::string(1, char('A' + l)),
                                          uniform(random, 8, 16), kSchemes[uniform(random, 0, 3)],
                                          start));
    // The numbers that every must-wish is drawn to agree with.
    const SeasonContext context(plan, originalTablesFor(plan));
    // One number per team, league after league in the order of the plan. Within a league the
    // numbers differ and leave out the bye, as in a real assignment.
    std::vector<int> chosen;
    for (int l = 0; l < leagues; ++l) {
        std::vector<int> numbers = usable(plan.leagues[std::size_t(l)]);
        std::shuffle(numbers.begin(), numbers.end(), random);
        numbers.resize(plan.leagues[std::size_t(l)].teams.size());
        chosen.insert(chosen.end(), numbers.begin(), numbers.end());
    }
    // Wishes are gathered apart from the plan, so the plan that the context was built from does
    // not change while WishMet is being asked.
    std::vector<Wish> drawn;
    for (int i = 0; i < wishes; ++i) {
        Wish wish = anyDistrictWish(random, plan);
        if (!chance(random, softShare)) {
            // A must: drawn again until the chosen numbers meet it, or else soft after all.
            for (int attempt = 0; attempt < 100 && !WishMet(context, wish, chosen); ++attempt)
                wish = anyDistrictWish(random, plan);
            // Asked again because the loop above also ends when its 100 attempts are used up; then
            // the last wish drawn falls through and gets a weight.
            if (WishMet(context, wish, chosen)) {
                drawn.push_back(std::move(wish));
                continue;
            }
        }
        wish.weight = uniform(random, 1, 40);
        drawn.push_back(std::move(wish));
    }
    plan.wishes = std::move(drawn);
    return plan;
}

// Each league has 16 teams with at most two shared grounds each, so 32 is the most that can be
// drawn. Asking for more uses up all draws and returns a plan with fewer wishes.
SeasonPlan twoLeagueSharedGroundsPlan(std::mt19937& random, int sharedGrounds) {
    SeasonPlan plan;
    plan.name = "Zwei Staffeln";
    const PlanDate start{std::chrono::year(2027), std::chrono::August, std::chrono::day(22)};
    for (const char* name : {"Staffel A", "Staffel B"}) {
        plan.leagues.push_back(makeLeague(random, name, 16, Scheme::Mirrored, start));
        plan.leagues.back().bye.reset();
    }
    // A club's ground is often shared by two of its teams in each league: a team may be in
    // two of the wishes, never in more.
    std::vector<std::pair<int, int>> pairs;
    std::array<int, 16> inA{};
    std::array<int, 16> inB{};
    // Near 32 the last free places may all be pairs already drawn: the draws are bounded.
    for (int draw = 0; int(pairs.size()) < sharedGrounds && draw < 100000; ++draw) {
        // The braces fix the order of the two draws from left to right, so a seed gives the same
        // pair whatever the compiler.
        const std::pair<int, int> pair{uniform(random, 0, 15), uniform(random, 0, 15)};
        if (std::find(pairs.begin(), pairs.end(), pair) != pairs.end() ||
            inA[std::size_t(pair.first)] == 2 || inB[std::size_t(pair.second)] == 2)
            continue;
        ++inA[std::size_t(pair.first)];
        ++inB[std::size_t(pair.second)];
        pairs.push_back(pair);
        Wish wish = pairWish(WishKind::Venue, plan.leagues[0].teams[std::size_t(pair.first)].name,
                             plan.leagues[1].teams[std::size_t(pair.second)].name);
        wish.weight = uniform(random, 1, 40);
        plan.wishes.push_back(std::move(wish));
    }
    return plan;
}

// Every league gets its own copy of the same tables, at the index the league has in the plan.
std::vector<TPaarungMatrix> originalTablesFor(const SeasonPlan& plan) {
    return std::vector<TPaarungMatrix>(plan.leagues.size(), OriginalTables);
}

// Makes plans in which the grounds are entries of their own and teams refer to them by name,
// instead of wishes for a shared venue. maxTeams must be at least 3, the smallest league drawn.
SeasonPlan randomClubPlan(std::mt19937& random, int leagues, int maxTeams) {
    const auto pick = [&random](int low, int high) { return uniform(random, low, high); };
    SeasonPlan plan;
    plan.name = "Grounds";
    const std::chrono::sys_days first{std::chrono::year(2027) / 8 / 22};
    for (int l = 0; l < leagues; ++l) {
        League league;
        league.name = "Staffel " + std::to_string(l + 1);
        // The first league the largest: enumerating the others stays cheap.
        const int teams = pick(3, l == 0 ? maxTeams : std::max(3, maxTeams - 1));
        for (int t = 0; t < teams; ++t)
            league.teams.push_back(
                {"T" + std::to_string(l + 1) + std::to_string(t + 1), 0, "", "", "", "", {}});
        league.scheme = pick(0, 2) == 0 ? Scheme::Mirrored : Scheme::Single;
        // Later leagues start 0, 7 or 14 days after the first, so their dates stay on the same
        // weekday and can coincide with those of the first league.
        const int offset = l == 0 ? 0 : 7 * pick(0, 2);
        for (int day = 0; day < LeagueSeasonDays(league); ++day)
            league.dates.push_back(PlanDate{first + std::chrono::days(offset + 7 * day)});
        plan.leagues.push_back(std::move(league));
    }
    const int grounds = pick(1, leagues);
    for (int g = 0; g < grounds; ++g) {
        Ground ground{"Platz " + std::to_string(g + 1), pick(1, 2), "", std::nullopt, {}};
        if (pick(0, 1) == 1)
            ground.weight = pick(1, 9);
        plan.grounds.push_back(ground);
    }
    std::vector<std::string> names;
    for (League& league : plan.leagues)
        for (PlanTeam& team : league.teams) {
            names.push_back(team.name);
            // Two teams in three get a ground. The text must be built exactly like the names in
            // plan.grounds above, since the name is the link between them.
            if (pick(0, 2) != 0)
                team.ground = "Platz " + std::to_string(pick(1, grounds));
        }
    // Built before any wish exists and used only to look up a team's league and the day that a
    // date has there.
    const SeasonContext bare(plan, originalTablesFor(plan));
    for (int w = pick(0, 2); w > 0; --w) {
        Wish wish;
        wish.kind = WishKind::Together;
        std::ranges::shuffle(names, random);
        // The first two or three names after a shuffle are distinct teams; there are always three,
        // as no league has fewer.
        wish.teams.assign(names.begin(), names.begin() + pick(2, 3));
        std::vector<PlanDate> common;
        const int league = bare.leagueOf(bare.teamIndex(wish.teams.front()));
        // Searching the dates of the first team's league is enough, because a date common to all
        // teams must be among them. A result of 0 from dayOfDate means that the league does not
        // play on that date.
        for (const PlanDate date : plan.leagues[std::size_t(league)].dates)
            if (std::ranges::all_of(wish.teams, [&](const std::string& team) {
                    return bare.dayOfDate(bare.leagueOf(bare.teamIndex(team)), date) != 0;
                }))
                common.push_back(date);
        // Teams that never play on the same date could not fulfil the wish, so it is dropped and
        // the plan gets fewer wishes than drawn.
        if (common.empty())
            continue;
        // Never asks for more dates than the teams have in common: with two common dates the draw
        // is 1 or 2.
        wish.atLeast = pick(1, std::min(int(common.size()), 3));
        if (pick(0, 2) != 0)
            wish.weight = pick(1, 9);
        plan.wishes.push_back(wish);
    }
    if (pick(0, 1) == 1) { // a wish of another kind that the grounds must make room for
        Wish wish;
        wish.kind = WishKind::Home;
        wish.teams = {names.front()};
        wish.days = {1};
        wish.weight = pick(1, 9);
        plan.wishes.push_back(wish);
    }
    return plan;
}

} // namespace testsupport
