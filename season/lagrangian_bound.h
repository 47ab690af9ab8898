#pragma once

// A stronger bound for the key-number search where wishes tie teams together in pairs
// (shared grounds across leagues, above all), by Lagrangian relaxation.
//
// Each wish between two unsettled teams becomes a small problem of its own: which pair of
// numbers its two teams take, at its weight when the pair breaks it (a must-wish allows
// only the pairs that meet it). Each league alone is an assignment problem: distinct
// numbers for its teams at the cost of the wishes of one team. The pairs' choices need not
// agree with the leagues' choices; multipliers charge every disagreement, so that
//
//     bound(λ) = constant + Σ leagues least assignment(costs + λ) + Σ pairs least(cost − λ)
//
// is a lower bound of every assignment's cost for any multipliers λ. A subgradient ascent
// raises it; the multipliers are kept from node to node, where they are nearly right.
//
// Two pairs that share a team, whose other two teams play in one league (a team in two
// shared grounds, above all), are solved together as one problem of three teams in which
// those two take distinct numbers, as in every assignment: judged apart, each pair could
// take the same number for them, and the relaxation of such a chain proved next to nothing.
// A team with wishes towards three or more teams of one league is solved with all of them
// at once in the same way (a star). A wish of three unsettled teams (a shared ground of
// three) is solved whole, at its full weight when any of its pairs breaks it, where its
// pairs alone carry a third each. Chains of shared grounds between two leagues of one table,
// where every wish pairs the numbers alike, are solved as a matching: a team can meet only
// one of them, since its partners would need the same number of one league.
//
// The duals of the assignments then prove for single numbers that no better assignment
// takes them (reduced costs), and the search drops those numbers before it branches.

#include "season/season_context.h"

#include <array>
#include <vector>

namespace paarung {

struct PairFactor {
    int key = 0; // where its multipliers are kept, the same at every node
    int a = 0;   // the two variables, both unsettled
    int b = 0;
    // The cost of a pair that breaks it; kMust: such pairs are not allowed. A wish of more
    // teams is shared among its pairs, so it may be a fraction.
    double weight = 0;
    std::array<NumberSet, kMaxTeams + 1> meets{}; // meets[na]: numbers of b that meet it
    static constexpr double kMust = -1;
};

// A wish of three unsettled teams made of its three pairs (a shared ground of three): it
// costs its whole weight when any of them breaks it, where its pairs (which share the
// weight among them) are judged one by one.
struct TriangleFactor {
    std::array<std::size_t, 3> pairs{}; // indices into Relaxation::pairs, over three teams
    double weight = 0;
};

// A node's relaxation, filled by the search.
struct Relaxation {
    double constant = 0;                                  // wishes that can no longer be met
    std::vector<std::array<double, kMaxTeams + 1>> unary; // per variable and number
    std::vector<PairFactor> pairs;
    std::vector<TriangleFactor> triangles; // solved as one, in place of their pairs
};

class LagrangianBound {
public:
    // `keys`: how many distinct PairFactor::key values there are; `leagueVars`: the
    // variables of each league.
    LagrangianBound() = default;
    LagrangianBound(int vars, int keys, std::vector<std::vector<int>> leagueVars);

    // The bound of a node with these domains, after at most `iterations` steps of the
    // ascent; it stops early at `enough` (the node can be cut) or when the relaxation is
    // solved exactly. The step, a share `firstStep` of Polyak's step towards `enough` at
    // first, halves after `patience` steps without a better bound. Rounded up: costs are
    // whole numbers.
    int bound(const Relaxation& relaxation, const std::vector<NumberSet>& domains, int enough,
              int iterations, int patience, double firstStep = 1.0);

    // After bound(): removes from `domains` the numbers of unsettled teams with which no
    // assignment of the node can cost less than `enough`. Returns whether any went.
    bool dropHopelessNumbers(std::vector<NumberSet>& domains, int enough) const;

    // After bound(): the number an unsettled variable takes in its league's assignment.
    int choice(int var) const { return m_choice[std::size_t(var)]; }
    // After bound(): the least that the node costs, as far as the relaxation proves, with an
    // unsettled variable at a number of its domain.
    double leastWith(int var, int number) const {
        return m_value + m_reduced[std::size_t(var)][std::size_t(number)] +
               m_byNumber[std::size_t(var)][std::size_t(number)];
    }

private:
    using Multipliers = std::array<double, kMaxTeams + 1>;
    struct PairSolution {
        double least = 0;
        int na = 0;
        int nb = 0;
    };
    // Evaluates the relaxation at the current multipliers: the bound, the leagues' numbers
    // (m_choice) and the pairs' choices (m_pairSolution); with `duals`, also the reduced
    // costs of the assignments (m_reduced) and each pair's least by number (m_byNumber).
    double evaluate(const Relaxation& relaxation, const std::vector<NumberSet>& domains,
                    bool duals);
    PairSolution solvePair(const PairFactor& pair, const std::vector<NumberSet>& domains,
                           std::array<double, kMaxTeams + 1>* leastForA,
                           std::array<double, kMaxTeams + 1>* leastForB) const;
    double solveLeague(const std::vector<int>& vars, const std::vector<NumberSet>& domains,
                       bool duals);
    // Two pairs (indices into relaxation.pairs) that share the team `shared`; their other
    // teams `first` and `second` play in one league.
    struct Triple {
        std::size_t firstPair = 0;
        std::size_t secondPair = 0;
        int shared = 0;
        int first = 0;
        int second = 0;
        // Per pair (first, second) and number of the shared team: the numbers of the
        // pair's other team with which its wish is met.
        std::array<std::array<NumberSet, kMaxTeams + 1>, 2> meetsByShared{};
    };
    // A team with wishes towards three or more teams of one league (a team in three or more
    // shared grounds): its pairs solved as one, the partners at distinct numbers.
    struct Star {
        int center = 0;
        std::vector<std::size_t> pairs; // indices into Relaxation::pairs, distinct partners
    };
    // Pairs between two leagues whose wishes every number of one league meets with at most
    // one number of the other, the same one in every pair (teams of leagues with one table
    // and one calendar that share a ground): no team can meet two of them at once, since
    // its partners would need the same number of one league. The pairs met are a matching,
    // and the pairs are solved as one: each met or broken, the met ones a matching of the
    // greatest gain. Only pairs of a chain are grouped, where a team has two of them.
    // Judged so, a team of two pairs may take a different number in each, which a triple
    // does not allow: on some plans the matchings prove more, on others the triples. The
    // first node tries both and keeps what proves more for the whole search.
    struct Matching {
        std::vector<std::size_t> pairs; // indices into Relaxation::pairs
        std::vector<int> rows;          // per pair: the row of its team of the first league
        std::vector<int> columns;       // per pair: the column of its team of the second
        int size = 0;                   // rows and columns of the gain table
    };
    // Groups the pairs into matchings first, then stars, then triples of those left.
    void groupTriples(const Relaxation& relaxation);
    void groupMatchings(const Relaxation& relaxation);
    void groupStars(const Relaxation& relaxation);
    // The least of a matching at the current multipliers; writes each pair's numbers into
    // m_pairSolution and, with `duals`, its extra cost per number into m_byNumber.
    double solveMatching(const Relaxation& relaxation, const Matching& matching,
                         const std::vector<NumberSet>& domains, bool duals);
    // A pair of a matching, broken at least at `broken` and met at least at `met`: its
    // extra cost per number of each of its teams.
    void noteLeastByNumber(const PairFactor& pair, const std::vector<NumberSet>& domains,
                           double broken, double met);
    enum class MatchingUse { Undecided, Grouped, Apart };
    // The subgradient ascent of bound(), with the grouping as m_matchingUse says.
    double ascend(const Relaxation& relaxation, const std::vector<NumberSet>& domains, int enough,
                  int iterations, int patience, double firstStep);
    // The least of a triple at the current multipliers; writes its numbers into both pairs'
    // m_pairSolution and, with `duals`, its extra cost per number into m_byNumber.
    double solveTriple(const Relaxation& relaxation, const Triple& triple,
                       const std::vector<NumberSet>& domains, bool duals);
    // The least of a star, like solveTriple: per number of its center, an assignment of
    // numbers to its partners.
    double solveStar(const Relaxation& relaxation, const Star& star,
                     const std::vector<NumberSet>& domains, bool duals);
    // The least of a triangle, like solveTriple.
    double solveTriangle(const Relaxation& relaxation, const TriangleFactor& triangle,
                         const std::vector<NumberSet>& domains, bool duals);
    bool sameLeague(int v, int w) const {
        return m_leagueOf[std::size_t(v)] == m_leagueOf[std::size_t(w)];
    }

    int m_vars = 0;
    std::vector<std::vector<int>> m_leagueVars;
    std::vector<Multipliers> m_forA; // by PairFactor::key
    std::vector<Multipliers> m_forB;
    std::vector<Multipliers> m_bestForA;
    std::vector<Multipliers> m_bestForB;
    std::vector<Multipliers> m_theta;   // per variable: its costs in the league's assignment
    std::vector<int> m_choice;          // per variable: its number in the assignment
    std::vector<Multipliers> m_reduced; // per variable and number
    std::vector<PairSolution> m_pairSolution;
    std::vector<Multipliers> m_byNumber; // per variable: its pairs' extra cost per number
    std::vector<int> m_leagueOf;         // per variable
    std::vector<Triple> m_triples;       // of the relaxation being bounded
    std::vector<Star> m_stars;           // of the relaxation being bounded
    std::vector<Matching> m_matchings;   // of the relaxation being bounded
    MatchingUse m_matchingUse = MatchingUse::Undecided;
    std::vector<int> m_starSizes; // per variable and league: its pairs towards it
    std::vector<char> m_inTriple; // per pair of it: in a matching, star, triple or triangle
    double m_value = 0;
};

} // namespace paarung
