// The search against an independent solver on 16-team leagues, too large to try every
// assignment: Z3 gets the wishes written out from the league's schedule, each a formula
// over Boolean variables "team t has number n", and finds the least weight of broken soft
// wishes by itself (MaxSAT).

#include "season/ground_wishes.h"
#include "season/key_number_search.h"

#include "season/plan_validation.h"
#include "season/random_plans.h"
#include "season/wish_evaluation.h"

#include <gtest/gtest.h>
#include <z3++.h>

#include <algorithm>

namespace paarung {
namespace {

// Turns a plan into Z3 formulas over one Boolean per team and number. The formulas from `met` mean
// what they should only together with addLeagueRules, which gives each team exactly one true
// variable; so a solver needs those rules besides the wishes. It keeps references to both
// contexts, which must outlive it.
class Z3Encoding {
public:
    Z3Encoding(z3::context& z3, const SeasonContext& context) : m_z3(z3), m_context(context) {
        for (int t = 0; t < context.teamCount(); ++t) {
            m_has.emplace_back();
            // Slot 0 is padding, so that a number indexes its variable directly. Z3 treats
            // constants of equal name and sort as the same variable; the "n" in the name keeps
            // team 1 with number 12 ("t1n12") apart from team 11 with number 2 ("t11n2").
            for (int n = 0; n <= kMaxTeams; ++n)
                m_has.back().push_back(
                    z3.bool_const(("t" + std::to_string(t) + "n" + std::to_string(n)).c_str()));
        }
    }

    // Every team a usable number, distinct within its league.
    void addLeagueRules(z3::solver& solver) const {
        // z3::solver and z3::optimize have no common base with an `add`, so the shared rules take
        // the call as a lambda.
        addLeagueRules([&](auto e) { solver.add(e); });
    }
    void addLeagueRules(z3::optimize& solver) const {
        addLeagueRules([&](auto e) { solver.add(e); });
    }

    // The formula says that the wish is met, whether must or soft; the caller decides if it is a
    // hard constraint or a weighted one. The wish must name at least one team, since
    // `teams.front()` is read for every kind.
    z3::expr met(const Wish& wish) const {
        std::vector<int> teams;
        for (const std::string& name : wish.teams)
            teams.push_back(m_context.teamIndex(name));
        const int t = teams.front();
        switch (wish.kind) {
        case WishKind::Venue: {
            z3::expr all = m_z3.bool_val(true);
            for (std::size_t i = 0; i < teams.size(); ++i)
                for (std::size_t j = i + 1; j < teams.size(); ++j)
                    all = all && sharedGround(teams[i], teams[j]);
            return all;
        }
        // Days and dates are joined, so all of them must hold. An away wish only asks for "not at
        // home": on a bye `atHome` is false, which equals `wish.home` == false and meets it.
        case WishKind::Home: {
            z3::expr all = m_z3.bool_val(true);
            for (const int day : wish.days)
                all = all && (atHome(t, day) == m_z3.bool_val(wish.home));
            for (const PlanDate date : wish.dates)
                all = all && (atHome(t, dayOf(leagueOf(t), date)) == m_z3.bool_val(wish.home));
            return all;
        }
        // The first game is the first day without a bye: a number that rests on day 1 is judged by
        // its venue on day 2. The loop needs a number that plays at least once.
        case WishKind::Start:
            return anyNumber(t, [&](int n) {
                const NumberSchedule& s = schedule(t);
                int day = 1;
                while (s.venue(n, day) == Venue::Bye)
                    ++day;
                return (s.venue(n, day) == Venue::Home) == wish.home;
            });
        // Walks the numbers of the first team; the schedule then dictates the opponent's number
        // `nb` on that day, with 0 for a bye. An unusable `nb` needs no check here, as the league
        // rules hold its variable false.
        case WishKind::Match: {
            const NumberSchedule& s = schedule(t);
            z3::expr any = m_z3.bool_val(false);
            for (const int na : usable(t)) {
                const int nb = s.opponent(na, wish.day);
                if (nb == 0)
                    continue;
                // The venue is looked up for the number of the team that should be host, which may
                // be either of the two; an empty `homeTeam` accepts both venues.
                const int homeNumber = wish.homeTeam == wish.teams[0] ? na : nb;
                if (!wish.homeTeam.empty() && s.venue(homeNumber, wish.day) != Venue::Home)
                    continue;
                any = any || (has(t, na) && has(teams[1], nb));
            }
            return any;
        }
        case WishKind::Number:
        case WishKind::NotNumber: {
            z3::expr any = m_z3.bool_val(false);
            for (const int n : wish.numbers)
                any = any || has(t, n);
            return wish.kind == WishKind::Number ? any : !any;
        }
        // Comparing each team with the first is enough, since equality carries over. A number
        // usable in only one team's league is fixed to false for the other, so neither can take
        // it.
        case WishKind::SameNumber: {
            z3::expr all = m_z3.bool_val(true);
            for (std::size_t i = 1; i < teams.size(); ++i)
                for (int n = 1; n <= kMaxTeams; ++n)
                    all = all && (has(t, n) == has(teams[i], n));
            return all;
        }
        case WishKind::Fixed:
            return has(t, wish.number);
        case WishKind::Together:
        case WishKind::Capacity:
            return homeCount(teams, wish.kind == WishKind::Together ? wish.atLeast : wish.capacity,
                             wish.kind == WishKind::Together);
        }
        // Each case above returns, so only a kind without a case gets here. It counts as never
        // met: a must-wish makes the plan infeasible, a soft one costs its weight.
        return m_z3.bool_val(false);
    }

private:
    // Exactly one usable number per team, each number at most once per league.
    template <class Add> void addLeagueRules(Add add) const {
        for (int l = 0; l < m_context.leagueCount(); ++l) {
            const int first = m_context.firstTeam(l);
            for (int t = first; t < first + teamsIn(l); ++t) {
                z3::expr_vector numbers(m_z3);
                // An unusable number is forced to false rather than left out, because formulas
                // such as SameNumber and Match may still mention its variable.
                for (int n = 1; n <= kMaxTeams; ++n)
                    if (m_context.usableNumbers(l) & NumberBit(n))
                        numbers.push_back(has(t, n));
                    else
                        add(!has(t, n));
                // "At least one" and "at most one" together make exactly one number per team.
                add(z3::mk_or(numbers));
                add(z3::atmost(numbers, 1));
            }
            for (int n = 1; n <= kMaxTeams; ++n) {
                z3::expr_vector holders(m_z3);
                for (int t = first; t < first + teamsIn(l); ++t)
                    holders.push_back(has(t, n));
                // At most one holder, not exactly one: a number may stay free when the league has
                // fewer teams than usable numbers.
                add(z3::atmost(holders, 1));
            }
        }
    }

    z3::expr has(int team, int number) const {
        return m_has[std::size_t(team)][std::size_t(number)];
    }

    int teamsIn(int league) const {
        return int(m_context.plan().leagues[std::size_t(league)].teams.size());
    }
    int leagueOf(int team) const { return m_context.leagueOf(team); }
    const NumberSchedule& schedule(int team) const { return m_context.schedule(leagueOf(team)); }

    std::vector<int> usable(int team) const {
        std::vector<int> numbers;
        for (int n = 1; n <= kMaxTeams; ++n)
            if (m_context.usableNumbers(leagueOf(team)) & NumberBit(n))
                numbers.push_back(n);
        return numbers;
    }

    // `keep` runs in C++ while the formula is built, so schedule lookups are settled here and Z3
    // sees only the variables of the numbers that pass. If none passes, the result is false.
    template <class Keep> z3::expr anyNumber(int team, Keep keep) const {
        z3::expr any = m_z3.bool_val(false);
        for (const int n : usable(team))
            if (keep(n))
                any = any || has(team, n);
        return any;
    }

    z3::expr atHome(int team, int day) const {
        return anyNumber(team, [&](int n) { return schedule(team).venue(n, day) == Venue::Home; });
    }

    // Days count from 1, so the date at index 0 is day 1 and 0 is free to mean that the league
    // does not play then.
    int dayOf(int league, PlanDate date) const {
        const std::vector<PlanDate>& dates = m_context.plan().leagues[std::size_t(league)].dates;
        for (std::size_t i = 0; i < dates.size(); ++i)
            if (dates[i] == date)
                return int(i) + 1;
        return 0;
    }

    // Together (`all`): on at least `count` dates every team at home; a capacity: on no date
    // more than `count` of them at home. Dates are calendar dates, or the days of play of
    // one league without dates.
    z3::expr homeCount(const std::vector<int>& teams, int count, bool all) const {
        std::vector<PlanDate> dates;
        for (const int t : teams) {
            const auto& own = m_context.plan().leagues[std::size_t(leagueOf(t))].dates;
            dates.insert(dates.end(), own.begin(), own.end());
        }
        // `unique` drops only equal neighbours, hence the sort. Leagues playing on dates {A, B}
        // and {B, C} give three positions, with B counted once.
        std::ranges::sort(dates);
        dates.erase(std::unique(dates.begin(), dates.end()), dates.end());
        const int positions =
            dates.empty() ? schedule(teams.front()).seasonDays() : int(dates.size());
        z3::expr together = m_z3.int_val(0);
        z3::expr within = m_z3.bool_val(true);
        for (int p = 0; p < positions; ++p) {
            z3::expr everyone = m_z3.bool_val(true);
            z3::expr atHomeThen = m_z3.int_val(0);
            for (const int t : teams) {
                const int day = dates.empty() ? p + 1 : dayOf(leagueOf(t), dates[std::size_t(p)]);
                // A team whose league rests on this date rules the date out for `together`, but
                // adds nothing to the number at home for a capacity.
                if (day == 0) {
                    everyone = m_z3.bool_val(false);
                    continue;
                }
                everyone = everyone && atHome(t, day);
                atHomeThen = atHomeThen + z3::ite(atHome(t, day), m_z3.int_val(1), m_z3.int_val(0));
            }
            together = together + z3::ite(everyone, m_z3.int_val(1), m_z3.int_val(0));
            // With capacity 2 and two of three teams at home, the date passes here (2 <= 2) but
            // adds 0 to `together`, as not everyone is at home.
            within = within && atHomeThen <= count;
        }
        return all ? together >= count : within;
    }

    z3::expr sharedGround(int a, int b) const {
        z3::expr all = m_z3.bool_val(true);
        const std::vector<PlanDate>& dates =
            m_context.plan().leagues[std::size_t(leagueOf(a))].dates;
        // Going through the days of `a` suffices: on a date when only the league of `b` plays, the
        // two cannot meet on the ground. Within one league the day itself is compared, so no dates
        // are needed; across leagues each day of `a` needs its date.
        for (int day = 1; day <= schedule(a).seasonDays(); ++day) {
            const int dayB =
                leagueOf(a) == leagueOf(b) ? day : dayOf(leagueOf(b), dates[std::size_t(day - 1)]);
            if (dayB != 0)
                all = all && !(atHome(a, day) && atHome(b, dayB));
        }
        return all;
    }

    z3::context& m_z3;
    const SeasonContext& m_context;
    std::vector<std::vector<z3::expr>> m_has;
};

// The least weight of broken soft wishes by Z3, or -1 when the must-wishes clash.
int z3Optimum(const SeasonContext& context) {
    // Declared first and so destroyed last: the optimizer, the encoding, the expressions and the
    // model all belong to this context.
    z3::context z3;
    z3::optimize optimize(z3);
    const Z3Encoding encoding(z3, context);
    encoding.addLeagueRules(optimize);
    std::vector<std::pair<z3::expr, int>> soft;
    for (const Wish& wish : context.plan().wishes) {
        if (wish.isMust())
            optimize.add(encoding.met(wish));
        else {
            soft.emplace_back(encoding.met(wish), *wish.weight);
            optimize.add_soft(soft.back().first, unsigned(*wish.weight));
        }
    }
    if (optimize.check() != z3::sat)
        return -1;
    const z3::model model = optimize.get_model();
    int cost = 0;
    // The cost is added up from the model, by the wishes it breaks. The `true` completes the
    // model, so variables that Z3 left open get a value and each formula evaluates to true or
    // false.
    for (const auto& [met, weight] : soft)
        cost += model.eval(met, true).is_true() ? 0 : weight;
    return cost;
}

// Whether Z3 can meet exactly these must-wishes (by plan index) together.
bool z3Feasible(const SeasonContext& context, const std::vector<int>& wishes) {
    z3::context z3;
    z3::solver solver(z3);
    const Z3Encoding encoding(z3, context);
    encoding.addLeagueRules(solver);
    for (const int w : wishes)
        solver.add(encoding.met(context.plan().wishes[std::size_t(w)]));
    return solver.check() == z3::sat;
}

struct OracleCase {
    const char* name;
    int teams;
    int venuePairs;
    int homeWishes;
    int derbies;
    double softShare;
    std::uint32_t seeds; // Z3's optimisation takes seconds per instance, the search not
};

// The search's answer against Z3's on one plan: the same optimum, or a clash that Z3 finds
// infeasible and feasible without any one of its wishes. Returns whether it was a clash.
bool expectAgreementWithZ3(const SeasonContext& context) {
    // The assignments are not compared, since several may share the optimum; only the cost has to
    // agree. The checks are EXPECT, because gtest's ASSERT macros need a function that returns
    // void.
    const KeyNumberResult result = SearchKeyNumbers(context);
    const int optimum = z3Optimum(context);
    if (optimum >= 0) {
        EXPECT_EQ(result.status, KeyNumberResult::Status::Solved);
        EXPECT_EQ(result.cost, optimum);
        return false;
    }
    EXPECT_EQ(result.status, KeyNumberResult::Status::Clash);
    EXPECT_FALSE(z3Feasible(context, result.conflict));
    // Tests that the clash is minimal: for {2, 5, 7} the sets {5, 7}, {2, 7} and {2, 5} must each
    // be feasible.
    for (const int dropped : result.conflict) {
        std::vector<int> rest;
        std::copy_if(result.conflict.begin(), result.conflict.end(), std::back_inserter(rest),
                     [&](int w) { return w != dropped; });
        EXPECT_TRUE(z3Feasible(context, rest)) << "still a clash without wish " << dropped + 1;
    }
    return true;
}

class AgainstZ3 : public ::testing::TestWithParam<OracleCase> {};

TEST_P(AgainstZ3, AgreesOnTheOptimumAndTheClash) {
    const OracleCase& c = GetParam();
    int clashes = 0;
    for (std::uint32_t seed = 1; seed <= c.seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // A new generator per seed makes each plan depend on its seed alone, so a failure named by
        // the trace can be replayed by itself.
        std::mt19937 random(seed);
        const SeasonPlan plan = testsupport::randomLeaguePlan(random, c.teams, c.venuePairs,
                                                              c.homeWishes, c.derbies, c.softShare);
        ASSERT_TRUE(ValidatePlan(plan).empty());
        const SeasonContext context(plan, testsupport::originalTablesFor(plan));
        clashes += expectAgreementWithZ3(context) ? 1 : 0;
    }
    // Only recorded in the test report, not checked: it shows how many seeds took the clash branch
    // rather than the optimum.
    RecordProperty("clashes", clashes);
}

// Clubs of three leagues on shared grounds (capacity 1 and 2, must or weighted) with
// `together` wishes: the wishes over several teams at once, beyond enumeration's reach.
TEST(AgainstZ3WithGrounds, AgreesOnTheOptimumAndTheClash) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const SeasonPlan club = testsupport::randomClubPlan(random, 3, 8);
        ASSERT_TRUE(ValidatePlan(club).empty());
        // The encoding reads only `wishes`, so the grounds have to become wishes first. The search
        // gets the same converted plan, and both judge the same list.
        const SeasonPlan plan = PlanWithGroundWishes(club);
        const SeasonContext context(plan, testsupport::originalTablesFor(plan));
        expectAgreementWithZ3(context);
    }
}

// With a soft share of 0.0 an optimum can only be 0, so that case tests feasibility and clashes;
// with 1.0 no must-wish is left to clash and only costs are compared. Thirteen teams, an odd
// number, bring byes into play.
INSTANTIATE_TEST_SUITE_P(
    Leagues, AgainstZ3,
    ::testing::Values(OracleCase{"SixteenTeamsHalfSoft", 16, 8, 30, 3, 0.5, 6},
                      OracleCase{"SixteenTeamsMostlySoft", 16, 8, 30, 3, 0.8, 3},
                      OracleCase{"SixteenTeamsAllMust", 16, 8, 20, 3, 0.0, 12},
                      OracleCase{"SixteenTeamsFewWishesSoft", 16, 4, 10, 2, 1.0, 4},
                      OracleCase{"ThirteenTeamsWithBye", 13, 5, 20, 2, 0.5, 4}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace paarung
