#pragma once

// What the searches of one key-number run may spend together before they stop with what
// they have: a deadline on the steady clock, a count of nodes (which, unlike time, does not
// depend on the machine, so tests use it), and a flag that the caller sets to end the run
// early with the best found. It also paces the reports of a search's progress.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>

namespace paarung {

class SearchBudget {
public:
    using Clock = std::chrono::steady_clock;

    struct Limits {
        std::optional<Clock::time_point> deadline;
        std::optional<std::uint64_t> nodes;
        const std::atomic<bool>* finish = nullptr;
        // Report progress at most this often; none: never.
        std::optional<Clock::duration> reportEvery;
    };

    enum class Verdict { Go, Report, Stop };

    explicit SearchBudget(const Limits& limits);

    // Counts one node of some search. The first node already looks at the clock, so that a
    // limit of 0 stops before any work, whatever the machine.
    Verdict spend();
    bool exhausted() const { return m_exhausted; }
    std::uint64_t spent() const { return m_spent; }

private:
    Limits m_limits;
    std::uint64_t m_spent = 0;
    bool m_exhausted = false;
    Clock::time_point m_nextReport;
};

} // namespace paarung
