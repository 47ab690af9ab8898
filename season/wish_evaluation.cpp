/*
 * Judges whether given key numbers meet a wish, from the schedules and dates in the context.
 * WishMet takes one of three ways by kind: wishes about several teams together go to the n-ary
 * part, pair wishes are tested pair by pair, and the rest look at one team's number. Team names
 * become indices without a check, so the plan must be sound. A number of 0 is not sorted out here
 * either; WishHasNumbers tells whether each team of a wish has one.
 */
#include "season/wish_evaluation.h"

#include "season/nary_parts.h"

#include <algorithm>

namespace paarung {
namespace {

bool atHome(const NumberSchedule& schedule, int number, int day) {
    return schedule.venue(number, day) == Venue::Home;
}

} // namespace

bool SharedGroundMet(const SeasonContext& context, int a, int na, int b, int nb) {
    const int la = context.leagueOf(a);
    const int lb = context.leagueOf(b);
    // Within a league both teams share the days of play, so one AND of the masks finds a common
    // home day, even without dates: days 1 and 3 (binary 101) and day 2 (010) have none.
    if (la == lb)
        return (context.homeDays(la, na) & context.homeDays(lb, nb)) == 0;
    const NumberSchedule& sa = context.schedule(la);
    const NumberSchedule& sb = context.schedule(lb);
    const std::vector<PlanDate>& datesA = context.plan().leagues[std::size_t(la)].dates;
    for (std::size_t i = 0; i < datesA.size(); ++i) {
        // Days of different leagues can only be matched by calendar date, as day 3 of one may be
        // day 5 of the other. Dates on which the second league does not play cannot collide;
        // without dates the wish counts as met.
        const int dayB = context.dayOfDate(lb, datesA[i]);
        if (dayB != 0 && atHome(sa, na, int(i) + 1) && atHome(sb, nb, dayB))
            return false;
    }
    return true;
}

namespace {

bool matchMet(const SeasonContext& context, const Wish& wish, int na, int nb) {
    const int a = context.teamIndex(wish.teams[0]);
    const NumberSchedule& schedule = context.schedule(context.leagueOf(a));
    if (schedule.opponent(na, wish.day) != nb)
        return false;
    if (wish.homeTeam.empty())
        return true;
    // `na` belongs to the first team and `nb` to the second; a home team that is not the first is
    // taken to be the second.
    return atHome(schedule, wish.homeTeam == wish.teams[0] ? na : nb, wish.day);
}

bool homeMet(const SeasonContext& context, const Wish& wish, int team, int number) {
    const int league = context.leagueOf(team);
    const NumberSchedule& schedule = context.schedule(league);
    // With `home` false the wish asks for "not at home", which a bye fulfils as well as an away
    // game.
    for (const int day : wish.days)
        if (atHome(schedule, number, day) != wish.home)
            return false;
    // Each date must be one of the league's own: dayOfDate turns another into 0, which is no day
    // of play.
    for (const PlanDate date : wish.dates)
        if (atHome(schedule, number, context.dayOfDate(league, date)) != wish.home)
            return false;
    return true;
}

bool startMet(const SeasonContext& context, const Wish& wish, int team, int number) {
    const NumberSchedule& schedule = context.schedule(context.leagueOf(team));
    // The first game decides, not the first day: a team with a bye on day 1 is judged by day 2.
    for (int day = 1; day <= schedule.seasonDays(); ++day)
        if (schedule.venue(number, day) != Venue::Bye)
            return atHome(schedule, number, day) == wish.home;
    return false;
}

bool contains(const std::vector<int>& numbers, int number) {
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

} // namespace

bool WishIsAboutPairs(WishKind kind) {
    return kind == WishKind::Venue || kind == WishKind::Match || kind == WishKind::SameNumber;
}

bool WishIsAboutSeveral(WishKind kind) {
    return kind == WishKind::Together || kind == WishKind::Capacity;
}

std::vector<int> WishNumbers(const SeasonContext& context, const Wish& wish,
                             std::span<const int> numbers) {
    // Keeps the order of `wish.teams`: own[i] is the number of the i-th team named.
    std::vector<int> own;
    for (const std::string& name : wish.teams)
        own.push_back(numbers[std::size_t(context.teamIndex(name))]);
    return own;
}

bool WishHasNumbers(const SeasonContext& context, const Wish& wish, std::span<const int> numbers) {
    return std::all_of(wish.teams.begin(), wish.teams.end(), [&](const std::string& name) {
        return numbers[std::size_t(context.teamIndex(name))] != 0;
    });
}

bool WishPairMet(const SeasonContext& context, const Wish& wish, std::size_t i, int ni,
                 std::size_t j, int nj) {
    switch (wish.kind) {
    case WishKind::Venue:
        return SharedGroundMet(context, context.teamIndex(wish.teams[i]), ni,
                               context.teamIndex(wish.teams[j]), nj);
    case WishKind::SameNumber:
        return ni == nj;
    case WishKind::Match:
        // matchMet expects the number of the wish's first team first, so the numbers are swapped
        // when `i` is the second team.
        return i == 0 ? matchMet(context, wish, ni, nj) : matchMet(context, wish, nj, ni);
    default:
        return true;
    }
}

bool WishMet(const SeasonContext& context, const Wish& wish, std::span<const int> numbers) {
    if (WishIsAboutSeveral(wish.kind))
        return NaryPartMet(BuildNaryPart(context, wish), WishNumbers(context, wish, numbers));
    if (!WishIsAboutPairs(wish.kind)) {
        const int team = context.teamIndex(wish.teams.front());
        return TeamWishMet(context, wish, team, numbers[std::size_t(team)]);
    }
    // Takes each pair once: three teams give 0-1, 0-2 and 1-2. The first pair that fails settles
    // the wish.
    for (std::size_t i = 0; i < wish.teams.size(); ++i)
        for (std::size_t j = i + 1; j < wish.teams.size(); ++j)
            if (!WishPairMet(context, wish, i,
                             numbers[std::size_t(context.teamIndex(wish.teams[i]))], j,
                             numbers[std::size_t(context.teamIndex(wish.teams[j]))]))
                return false;
    return true;
}

bool TeamWishMet(const SeasonContext& context, const Wish& wish, int team, int number) {
    switch (wish.kind) {
    // For these kinds true only means that one team's number alone rules nothing out, not that the
    // wish is met; WishMet judges them by other ways.
    case WishKind::Venue:
    case WishKind::SameNumber:
    case WishKind::Match:
    case WishKind::Together:
    case WishKind::Capacity:
        return true;
    case WishKind::Home:
        return homeMet(context, wish, team, number);
    case WishKind::Start:
        return startMet(context, wish, team, number);
    case WishKind::Number:
        return contains(wish.numbers, number);
    case WishKind::NotNumber:
        return !contains(wish.numbers, number);
    case WishKind::Fixed:
        return number == wish.number;
    }
    // Reached only by a value outside the cases; having no default lets compilers warn when a new
    // kind lacks its case.
    return false;
}

} // namespace paarung
