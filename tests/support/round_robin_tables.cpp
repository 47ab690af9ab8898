/*
 * Builds whole matrices in which one class holds a generated round robin and the rest keeps the
 * bytes of OriginalTables. circleDay makes the games of one day as number pairs and writeDay puts
 * them into the cells. CircleTable takes the days in order, while RandomRoundRobin renames,
 * reorders and swaps first.
 */
#include "support/round_robin_tables.h"

#include "pairing/original_tables.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>
#include <vector>

namespace testsupport {

using namespace paarung;

namespace {

using Game = std::pair<int, int>; // home, away

// Day r (0-based) of the circle method for N numbers.
std::vector<Game> circleDay(int numbers, int r) {
    // `numbers` must be even and r at most numbers - 2: at r = numbers - 1 the last number would
    // meet itself.
    const int turning = numbers - 1;
    std::vector<Game> games;
    games.push_back(r % 2 == 0 ? Game{r + 1, numbers} : Game{numbers, r + 1});
    for (int i = 1; i < numbers / 2; ++i) {
        // The two walk away from r in opposite directions; adding `turning` keeps the remainder
        // from going negative. For 6 numbers and r = 1 the games are 6-2, 3-1 and 5-4, so each
        // number plays once.
        const int a = (r + i) % turning + 1;
        const int b = (r - i + turning) % turning + 1;
        games.push_back(i % 2 == 1 ? Game{a, b} : Game{b, a});
    }
    return games;
}

// Positions and slots count from 1: games[0] goes to position 1, home in slot 1 and away in slot
// 2.
void writeDay(TPaarungMatrix& matrix, int k, int d, const std::vector<Game>& games) {
    for (std::size_t p = 0; p < games.size(); ++p) {
        matrix[cellOffset(k, d, int(p) + 1, 1)] = std::uint8_t(games[p].first);
        matrix[cellOffset(k, d, int(p) + 1, 2)] = std::uint8_t(games[p].second);
    }
}

} // namespace

TPaarungMatrix CircleTable(int k) {
    const TeamClass& tc = teamClass(k);
    TPaarungMatrix matrix = OriginalTables;
    for (int d = 1; d <= tc.days; ++d)
        writeDay(matrix, k, d, circleDay(tc.teams, d - 1));
    return matrix;
}

TPaarungMatrix RandomRoundRobin(int k, std::mt19937& random) {
    const TeamClass& tc = teamClass(k);
    std::vector<int> name(std::size_t(tc.teams) + 1);
    std::iota(name.begin(), name.end(), 0);
    // Numbers start at 1, so entry 0 is left out of the shuffle and no team can be renamed to 0.
    std::shuffle(name.begin() + 1, name.end(), random);
    std::vector<int> dayOrder(std::size_t(tc.days));
    std::iota(dayOrder.begin(), dayOrder.end(), 0);
    std::shuffle(dayOrder.begin(), dayOrder.end(), random);

    TPaarungMatrix matrix = OriginalTables;
    std::bernoulli_distribution coin;
    for (int d = 1; d <= tc.days; ++d) {
        std::vector<Game> games = circleDay(tc.teams, dayOrder[std::size_t(d - 1)]);
        for (Game& game : games) {
            game = {name[std::size_t(game.first)], name[std::size_t(game.second)]};
            if (coin(random))
                std::swap(game.first, game.second);
        }
        std::shuffle(games.begin(), games.end(), random);
        writeDay(matrix, k, d, games);
    }
    return matrix;
}

} // namespace testsupport
