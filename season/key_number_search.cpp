#include "season/key_number_search.h"

#include "season/branch_and_bound.h"
#include "season/clash_analysis.h"
#include "season/wish_components.h"
#include "season/wish_evaluation.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <random>

namespace paarung {
namespace {

// How uniform the draw is. All optimal assignments of one component are enumerated and
// one is taken uniformly when there are at most drawEnumerationLimit of them. Beyond that,
// the component's teams are fixed one at a time: for each number of the next team the
// optimal completions are counted, and the number is drawn in proportion to its count
// (self-reducibility). While every such count stays within the limit, each step is exact
// and so is the whole draw; a count that reaches the limit stands in for its true value,
// and the result says that the draw was not exact. Components are drawn independently,
// which keeps uniformity since the optimum is the sum of theirs, and the teams without
// wishes take the remaining numbers of their league in a uniformly shuffled order: every
// assignment of the others leaves them the same count of ways.

// Saturating arithmetic for counts that may exceed any cap.
constexpr std::uint64_t kCountCeiling = std::uint64_t(1) << 62;

std::uint64_t saturatingProduct(std::uint64_t a, std::uint64_t b) {
    if (a == 0 || b == 0)
        return 0;
    return a > kCountCeiling / b ? kCountCeiling : a * b;
}

std::uint64_t factorial(int n) {
    std::uint64_t result = 1;
    for (int i = 2; i <= n; ++i)
        result = saturatingProduct(result, std::uint64_t(i));
    return result;
}

// A uniform integer in 0..bound-1 from the fully specified mt19937_64, by rejection, so
// that a seed gives the same draw on every platform.
class Lottery {
public:
    explicit Lottery(std::uint64_t seed) : m_engine(seed) {}

    std::uint64_t below(std::uint64_t bound) {
        const std::uint64_t threshold = (0 - bound) % bound;
        for (;;) {
            const std::uint64_t x = m_engine();
            if (x >= threshold)
                return x % bound;
        }
    }

private:
    std::mt19937_64 m_engine;
};

// The settings of a component's search, tried in turn (Searcher::run); the first are those
// that prove most plans soonest.
struct SearchTry {
    BranchAndBound::Branching branching;
    double rootStep;
};
constexpr std::array<SearchTry, 8> kTries{{
    {BranchAndBound::Branching::FewestNumbers, 1},
    {BranchAndBound::Branching::StrongestChildren, 4},
    {BranchAndBound::Branching::FewestNumbers, 4},
    {BranchAndBound::Branching::StrongestChildren, 1},
    {BranchAndBound::Branching::FewestNumbers, 2},
    {BranchAndBound::Branching::StrongestChildren, 2},
    {BranchAndBound::Branching::FewestNumbers, 8},
    {BranchAndBound::Branching::StrongestChildren, 8},
}};
// The nodes of the first two tries. Most plans are proven within the first; a try cut off
// just before its end loses all it did, and with 5000 a plan of 6462 nodes took twice as
// long as before.
constexpr std::uint64_t kFirstShare = 10000;

class Searcher {
public:
    Searcher(const SeasonContext& context, const KeyNumberOptions& options)
        : m_context(context), m_options(options), m_model(BuildWishModel(context)),
          m_components(WishComponents(context, m_model)), m_allEnabled(m_model.wishes.size(), 1),
          m_budget(limitsOf(options)), m_states(m_components.size()) {}

    KeyNumberResult run() {
        KeyNumberResult result;
        result.numbers.assign(std::size_t(m_context.teamCount()), 0);
        // First an assignment of every component, so that there is one whenever the limit
        // comes; the first dive is quick, and the search below starts from it.
        for (std::size_t c = 0; c < m_components.size(); ++c) {
            BranchAndBound search = searchOf(m_components[c]);
            ComponentState& state = m_states[c];
            const std::optional<int> cost = search.firstAssignment(state.values);
            result.nodes += search.nodes();
            if (search.cancelled())
                return cancelled(result);
            // Without an assignment the must-wishes clash; naming a minimal set of them is
            // not held to the budget, only to `cancel`.
            if (!cost)
                return search.outOfBudget() ? timedOut(result) : clash(c, result);
            state.cost = *cost;
            state.bound = search.provenBound();
        }
        reportProgress();
        // Then the optimum of each component, as long as the budget lasts. How the search
        // branches and where its multipliers start change the size of its tree by orders of
        // magnitude on some plans, and which plans those are is not known beforehand: a
        // search that has spent its share of nodes starts again with the next settings, from
        // the best assignment found, with a share that doubles every second try. No try is
        // lost but its nodes: each ends proven or with the best found, and the bound that
        // each proves holds for all.
        for (std::size_t c = 0; c < m_components.size() && !m_budget.exhausted(); ++c) {
            ComponentState& state = m_states[c];
            for (int attempt = 0; state.bound < state.cost && !m_budget.exhausted(); ++attempt) {
                const SearchTry& settings = kTries[std::size_t(attempt) % kTries.size()];
                BranchAndBound search = searchOf(m_components[c]);
                search.setBranching(settings.branching);
                search.setRootStep(settings.rootStep);
                search.capMinimise(kFirstShare << std::min(attempt / 2, 40));
                search.startFrom(state.cost, state.values);
                search.countWhileMinimising(m_options.countLimit);
                if (m_options.progress)
                    search.setProgress([this, &state](int best, int bound) {
                        state.cost = best;
                        state.bound = std::max(state.bound, bound);
                        reportProgress();
                    });
                const std::optional<int> cost = search.minimise(state.values);
                result.nodes += search.nodes();
                if (search.cancelled())
                    return cancelled(result);
                state.cost = *cost;
                state.bound = std::max(state.bound, search.provenBound());
                state.count = search.optimalCount();
                if (!search.capReached())
                    break;
            }
        }
        result.proven = true;
        for (const ComponentState& state : m_states) {
            result.cost += state.cost;
            result.lowerBound += std::min(state.bound, state.cost);
            result.proven = result.proven && state.bound >= state.cost;
        }
        reportProgress();

        // Last the optimal assignments are counted, and drawn from, which only a proven
        // optimum allows.
        std::optional<Lottery> lottery;
        if (m_options.drawSeed)
            lottery.emplace(*m_options.drawSeed);
        std::uint64_t count = 1;
        result.countKnown = result.proven;
        result.drawn = lottery.has_value() && result.proven;
        for (std::size_t c = 0; c < m_components.size() && result.proven; ++c) {
            const Component& component = m_components[c];
            ComponentState& state = m_states[c];
            const std::uint64_t found =
                state.count ? *state.count : countOptimal(component, state.cost, result);
            if (m_stopped)
                return cancelled(result);
            if (m_outOfBudget) {
                result.countKnown = false;
                result.drawn = false;
                break;
            }
            count = saturatingProduct(count, found);
            if (lottery) {
                std::vector<int> values = draw(component, state.cost, found, *lottery, result);
                if (m_stopped)
                    return cancelled(result);
                if (m_outOfBudget) {
                    result.countKnown = false;
                    result.drawn = false;
                    break;
                }
                state.values = std::move(values);
            }
        }
        for (std::size_t c = 0; c < m_components.size(); ++c)
            for (std::size_t v = 0; v < m_states[c].values.size(); ++v)
                result.numbers[std::size_t(m_components[c].teams[v])] = m_states[c].values[v];
        if (!result.drawn)
            lottery.reset();
        count = saturatingProduct(count, fillUnnamedTeams(result.numbers, lottery));
        if (result.countKnown) {
            result.countIsLowerBound = count > m_options.countLimit;
            result.count = std::min(count, m_options.countLimit);
        }
        if (m_options.drawSeed && !result.drawn)
            result.drawExact = false;
        for (std::size_t w = 0; w < m_context.plan().wishes.size(); ++w) {
            const Wish& wish = m_context.plan().wishes[w];
            if (!wish.isMust() && !WishMet(m_context, wish, result.numbers))
                result.violated.push_back(int(w));
        }
        result.status = KeyNumberResult::Status::Solved;
        return result;
    }

private:
    // The best assignment of a component known so far, its cost, and the bound proven.
    struct ComponentState {
        std::vector<int> values;
        int cost = 0;
        int bound = 0;
        // The optimal assignments, up to countLimit + 1, where the search counted them.
        std::optional<std::uint64_t> count;
    };

    static SearchBudget::Limits limitsOf(const KeyNumberOptions& options) {
        SearchBudget::Limits limits;
        if (options.timeLimit)
            limits.deadline = SearchBudget::Clock::now() + *options.timeLimit;
        limits.nodes = options.nodeLimit;
        limits.finish = options.finish;
        if (options.progress)
            limits.reportEvery = std::chrono::milliseconds(250);
        return limits;
    }

    BranchAndBound searchOf(const Component& component) {
        BranchAndBound search(component, m_model, m_allEnabled, true, m_options.cancel);
        search.setBudget(&m_budget);
        return search;
    }

    // The sum over the components; a best cost only once each has an assignment.
    void reportProgress() {
        if (!m_options.progress)
            return;
        KeyNumberProgress progress;
        int cost = 0;
        for (const ComponentState& state : m_states) {
            cost += state.cost;
            progress.lowerBound += std::min(state.bound, state.cost);
        }
        progress.bestCost = cost;
        m_options.progress(progress);
    }

    KeyNumberResult cancelled(KeyNumberResult& result) {
        result.status = KeyNumberResult::Status::Cancelled;
        result.numbers.clear();
        return result;
    }

    KeyNumberResult timedOut(KeyNumberResult& result) {
        result.status = KeyNumberResult::Status::TimedOut;
        result.numbers.clear();
        result.proven = false;
        result.countKnown = false;
        return result;
    }

    // The smallest clash and the fewest corrections, from the first clashing component on.
    KeyNumberResult clash(std::size_t first, KeyNumberResult& result) {
        PlanClash found = AnalysePlanClash(m_model, m_components, first, m_options.cancel);
        result.nodes += found.nodes;
        if (found.cancelled)
            return cancelled(result);
        result.conflict = std::move(found.conflict);
        result.conflictIsSmallest = found.conflictIsSmallest;
        result.correction = std::move(found.correction);
        result.correctionIsFewest = found.correctionIsFewest;
        result.status = KeyNumberResult::Status::Clash;
        result.numbers.clear();
        return result;
    }

    // Optimal assignments of the component's teams, counted up to `limit` + 1.
    std::uint64_t countUpTo(const Component& component, int cost, std::uint64_t limit,
                            const std::vector<NumberSet>& restriction, KeyNumberResult& result) {
        BranchAndBound search = searchOf(component);
        for (std::size_t v = 0; v < restriction.size(); ++v)
            search.restrict(int(v), restriction[v]);
        const std::uint64_t count = search.count(cost, limit);
        result.nodes += search.nodes();
        m_stopped = m_stopped || search.cancelled();
        m_outOfBudget = m_outOfBudget || search.outOfBudget();
        return count;
    }

    std::uint64_t countOptimal(const Component& component, int cost, KeyNumberResult& result) {
        const std::vector<NumberSet> none(component.teams.size(), ~NumberSet(0));
        return countUpTo(component, cost, m_options.countLimit, none, result);
    }

    std::vector<int> nthOptimal(const Component& component, int cost,
                                const std::vector<NumberSet>& restriction, std::uint64_t n) {
        BranchAndBound search = searchOf(component);
        for (std::size_t v = 0; v < restriction.size(); ++v)
            search.restrict(int(v), restriction[v]);
        std::vector<int> chosen;
        std::uint64_t seen = 0;
        search.enumerate(cost, [&](const std::vector<int>& values) {
            if (seen++ < n)
                return true;
            chosen = values;
            return false;
        });
        m_stopped = m_stopped || search.cancelled();
        m_outOfBudget = m_outOfBudget || search.outOfBudget();
        return chosen;
    }

    // `optimal`: the component's optimal assignments as counted up to countLimit + 1.
    std::vector<int> draw(const Component& component, int cost, std::uint64_t optimal,
                          Lottery& lottery, KeyNumberResult& result) {
        std::vector<NumberSet> restriction(component.teams.size(), ~NumberSet(0));
        for (std::size_t var = 0;; ++var) {
            // The first count is known already where it is exact and within the limit.
            const bool known = var == 0 && optimal <= m_options.countLimit &&
                               optimal <= m_options.drawEnumerationLimit;
            const std::uint64_t count =
                known ? optimal
                      : countUpTo(component, cost, m_options.drawEnumerationLimit, restriction,
                                  result);
            if (m_stopped || m_outOfBudget)
                return {};
            if (count <= m_options.drawEnumerationLimit || var == component.teams.size())
                return nthOptimal(component, cost, restriction, lottery.below(count));
            // Too many to enumerate: fix this team's number in proportion to the counts.
            std::vector<std::pair<int, std::uint64_t>> weights;
            std::uint64_t total = 0;
            for (NumberSet m = component.usable[var] & restriction[var]; m != 0; m &= m - 1) {
                const int number = std::countr_zero(m);
                std::vector<NumberSet> narrowed = restriction;
                narrowed[var] = NumberBit(number);
                const std::uint64_t ways =
                    countUpTo(component, cost, m_options.drawEnumerationLimit, narrowed, result);
                if (m_stopped || m_outOfBudget)
                    return {};
                if (ways > m_options.drawEnumerationLimit)
                    result.drawExact = false;
                if (ways > 0)
                    weights.emplace_back(number, ways);
                total += ways;
            }
            std::uint64_t pick = lottery.below(total);
            for (const auto& [number, ways] : weights) {
                if (pick < ways) {
                    restriction[var] = NumberBit(number);
                    break;
                }
                pick -= ways;
            }
        }
    }

    // Gives the teams that no wish names the numbers left in their league: in ascending
    // order, or shuffled by the lottery. Returns the count of ways to do so.
    std::uint64_t fillUnnamedTeams(std::vector<int>& numbers, std::optional<Lottery>& lottery) {
        std::uint64_t ways = 1;
        for (int l = 0; l < m_context.leagueCount(); ++l) {
            const int first = m_context.firstTeam(l);
            const int size = int(m_context.plan().leagues[std::size_t(l)].teams.size());
            NumberSet left = m_context.usableNumbers(l);
            std::vector<int> open;
            for (int t = first; t < first + size; ++t) {
                if (numbers[std::size_t(t)] != 0)
                    left &= ~NumberBit(numbers[std::size_t(t)]);
                else
                    open.push_back(t);
            }
            std::vector<int> free;
            for (NumberSet m = left; m != 0; m &= m - 1)
                free.push_back(std::countr_zero(m));
            if (lottery)
                for (std::size_t i = free.size(); i > 1; --i)
                    std::swap(free[i - 1], free[std::size_t(lottery->below(i))]);
            for (std::size_t i = 0; i < open.size(); ++i)
                numbers[std::size_t(open[i])] = free[i];
            ways = saturatingProduct(ways, factorial(int(open.size())));
        }
        return ways;
    }

    const SeasonContext& m_context;
    const KeyNumberOptions& m_options;
    WishModel m_model;
    std::vector<Component> m_components;
    std::vector<char> m_allEnabled;
    SearchBudget m_budget;
    std::vector<ComponentState> m_states;
    bool m_stopped = false;     // cancelled while counting or drawing
    bool m_outOfBudget = false; // the budget ran out while counting or drawing
};

} // namespace

KeyNumberResult SearchKeyNumbers(const SeasonContext& context, const KeyNumberOptions& options) {
    return Searcher(context, options).run();
}

void ApplyNumbers(const SeasonContext& context, SeasonPlan& plan, const std::vector<int>& numbers) {
    for (int t = 0; t < context.teamCount(); ++t) {
        const int league = context.leagueOf(t);
        const int position = t - context.firstTeam(league);
        plan.leagues[std::size_t(league)].teams[std::size_t(position)].number =
            numbers[std::size_t(t)];
    }
}

} // namespace paarung
