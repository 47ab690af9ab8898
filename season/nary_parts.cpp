/*
 * Judges wishes over several teams with bit masks, one bit per date. BuildNaryPart works out, for
 * each team and usable number, the dates at home; NaryPartMet and NaryOverloads then judge a full
 * choice of numbers. During the search a LocalNary combines the masks over whole domains of
 * numbers, and NarrowByNaryParts uses it to cut domains or report a dead end. The const methods of
 * LocalNary write to shared scratch vectors, so one object must not be used by two threads at
 * once.
 */
#include "season/nary_parts.h"

#include <algorithm>
#include <bit>

namespace paarung {
namespace {

int bitCount(const std::vector<std::uint64_t>& bits) {
    int count = 0;
    for (const std::uint64_t word : bits)
        count += std::popcount(word);
    return count;
}

bool anyBit(const std::vector<std::uint64_t>& bits) {
    return std::ranges::any_of(bits, [](std::uint64_t word) { return word != 0; });
}

// Adds `mask` to counters kept as bit slices: levels[k] holds the dates counted more than
// k times.
void countIn(std::vector<std::vector<std::uint64_t>>& levels, const std::uint64_t* mask) {
    for (std::size_t w = 0; w < levels.front().size(); ++w) {
        // From the top level down, so that each level sees the one below as it was before this
        // mask. Upwards, a single mask would climb through all the levels at once and count one
        // team several times.
        for (std::size_t k = levels.size() - 1; k > 0; --k)
            levels[k][w] |= levels[k - 1][w] & mask[w];
        levels[0][w] |= mask[w];
    }
}

} // namespace

NaryPart BuildNaryPart(const SeasonContext& context, const Wish& wish) {
    NaryPart part;
    part.rule = wish.kind == WishKind::Together ? NaryPart::Rule::AllAtHomeAtLeast
                                                : NaryPart::Rule::AtMostAtHome;
    part.count = wish.kind == WishKind::Together ? wish.atLeast : wish.capacity;
    std::vector<int> leagues;
    for (const std::string& name : wish.teams) {
        part.teams.push_back(context.teamIndex(name));
        const int league = context.leagueOf(part.teams.back());
        if (std::ranges::find(leagues, league) == leagues.end())
            leagues.push_back(league);
    }
    const SeasonPlan& plan = context.plan();
    for (const int league : leagues) {
        const std::vector<PlanDate>& dates = plan.leagues[std::size_t(league)].dates;
        part.dates.insert(part.dates.end(), dates.begin(), dates.end());
    }
    std::ranges::sort(part.dates);
    // A date on which several leagues play becomes a single position, which is what makes their
    // teams comparable.
    part.dates.erase(std::unique(part.dates.begin(), part.dates.end()), part.dates.end());
    // One league without dates: its days of play are the dates (a sound plan has dates for
    // every league where several are compared).
    part.days = part.dates.empty() ? context.schedule(leagues.front()).seasonDays()
                                   : int(part.dates.size());
    // Rounded up: 64 days take one word, 65 take two.
    part.words = (part.days + 63) / 64;
    // With kMaxTeams + 1 slots per team a number is its own index; slot 0 stays empty, as do the
    // slots of unusable numbers.
    part.homeBits.assign(part.teams.size() * std::size_t(kMaxTeams + 1) * std::size_t(part.words),
                         0);
    for (std::size_t i = 0; i < part.teams.size(); ++i) {
        const int league = context.leagueOf(part.teams[i]);
        const NumberSchedule& schedule = context.schedule(league);
        const std::vector<PlanDate>& dates = plan.leagues[std::size_t(league)].dates;
        for (int number = 1; number <= kMaxTeams; ++number) {
            if ((context.usableNumbers(league) & NumberBit(number)) == 0)
                continue;
            // `home` returns a pointer to const, so its offset is applied to the writable data.
            std::uint64_t* bits =
                part.homeBits.data() + (part.home(i, number) - part.homeBits.data());
            for (int day = 1; day <= schedule.seasonDays(); ++day) {
                if (schedule.venue(number, day) != Venue::Home)
                    continue;
                int position = day - 1;
                if (!part.dates.empty()) {
                    // A day of play beyond the league's list of dates has no position to be
                    // counted on.
                    if (std::size_t(day) > dates.size())
                        continue;
                    // Finds the exact date, because the dates of every league involved were merged
                    // into part.dates above. Position 70, for example, is then bit 6 of word 1.
                    position =
                        int(std::ranges::lower_bound(part.dates, dates[std::size_t(day) - 1]) -
                            part.dates.begin());
                }
                bits[position / 64] |= std::uint64_t(1) << (position % 64);
            }
        }
    }
    return part;
}

std::vector<int> NaryOverloads(const NaryPart& part, std::span<const int> numbers) {
    std::vector<int> over;
    if (part.rule != NaryPart::Rule::AtMostAtHome)
        return over;
    for (int position = 0; position < part.days; ++position) {
        int atHome = 0;
        for (std::size_t i = 0; i < part.teams.size(); ++i)
            atHome += int((part.home(i, numbers[i])[position / 64] >> (position % 64)) & 1);
        if (atHome > part.count)
            over.push_back(position);
    }
    return over;
}

bool NaryPartMet(const NaryPart& part, std::span<const int> numbers) {
    if (part.rule == NaryPart::Rule::AtMostAtHome)
        return NaryOverloads(part, numbers).empty();
    // Starts with every bit set and keeps those on which all teams are at home. The surplus bits
    // beyond part.days go as well, since no home mask sets them.
    std::vector<std::uint64_t> all(std::size_t(part.words), ~std::uint64_t(0));
    for (std::size_t i = 0; i < part.teams.size(); ++i)
        for (int w = 0; w < part.words; ++w)
            all[std::size_t(w)] &= part.home(i, numbers[i])[w];
    return bitCount(all) >= part.count;
}

std::string NaryDateText(const NaryPart& part, int position) {
    return part.dates.empty() ? "Spieltag " + std::to_string(position + 1)
                              : GermanDateText(part.dates[std::size_t(position)]);
}

// Keeps a pointer to `part`, which must outlive this object, and expects vars[i] to stand for
// part.teams[i]. A capacity gets count + 1 levels, so that the last one marks the dates with more
// than `count` teams: for a capacity of 2, level 2 means three or more.
LocalNary::LocalNary(const NaryPart& part, std::vector<int> vars)
    : m_part(&part), m_vars(std::move(vars)), m_certain(std::size_t(part.words)),
      m_possible(std::size_t(part.words)), m_all(std::size_t(part.words)),
      m_levels(part.rule == NaryPart::Rule::AtMostAtHome ? std::size_t(part.count) + 1 : 0,
               std::vector<std::uint64_t>(std::size_t(part.words))) {}

int LocalNary::openCount(const std::vector<NumberSet>& domains) const {
    return int(std::ranges::count_if(m_vars, [&](int v) {
        const NumberSet domain = domains[std::size_t(v)];
        // Clearing the lowest bit leaves something only when the domain holds at least two
        // numbers; an empty domain therefore counts as settled.
        return (domain & (domain - 1)) != 0;
    }));
}

// Certain is the intersection of the home masks over the domain, possible their union. If one
// number is at home on dates 0 and 2 and the other on 0 and 1, date 0 is certain and dates 0, 1
// and 2 are possible.
void LocalNary::certainAndPossible(std::size_t i, NumberSet domain) const {
    std::ranges::fill(m_certain, ~std::uint64_t(0));
    std::ranges::fill(m_possible, 0);
    for (NumberSet m = domain; m != 0; m &= m - 1) {
        const std::uint64_t* home = m_part->home(i, std::countr_zero(m));
        for (std::size_t w = 0; w < m_certain.size(); ++w) {
            m_certain[w] &= home[w];
            m_possible[w] |= home[w];
        }
    }
}

bool LocalNary::judge(const std::vector<NumberSet>& domains) const {
    if (m_part->rule == NaryPart::Rule::AtMostAtHome) {
        // The teams certainly at home on a date already exceed the capacity there.
        for (auto& level : m_levels)
            std::ranges::fill(level, 0);
        for (std::size_t i = 0; i < m_vars.size(); ++i) {
            certainAndPossible(i, domains[std::size_t(m_vars[i])]);
            countIn(m_levels, m_certain.data());
        }
        return anyBit(m_levels.back());
    }
    // Fewer dates than asked on which every team may still be at home.
    std::ranges::fill(m_all, ~std::uint64_t(0));
    for (std::size_t i = 0; i < m_vars.size(); ++i) {
        certainAndPossible(i, domains[std::size_t(m_vars[i])]);
        for (std::size_t w = 0; w < m_all.size(); ++w)
            m_all[w] &= m_possible[w];
    }
    // This count may be too high, since a team may need different numbers for different dates. Too
    // few dates therefore prove the part dead, while enough of them prove nothing as long as teams
    // are open.
    return bitCount(m_all) < m_part->count;
}

bool LocalNary::dead(const std::vector<NumberSet>& domains) const {
    return judge(domains);
}

NumberSet LocalNary::keeps(const std::vector<NumberSet>& domains, int var) const {
    const auto at = std::ranges::find(m_vars, var);
    const NumberSet domain = domains[std::size_t(var)];
    // All bits set, so that the caller's intersection leaves the domain as it is.
    if (at == m_vars.end() || (domain & (domain - 1)) == 0)
        return ~NumberSet(0);
    const std::size_t own = std::size_t(at - m_vars.begin());
    // What the others certainly (capacity) or possibly (together) do, judged once; with the
    // others settled that is exact, and each number of var is judged exactly.
    NumberSet kept = 0;
    if (m_part->rule == NaryPart::Rule::AtMostAtHome) {
        for (auto& level : m_levels)
            std::ranges::fill(level, 0);
        for (std::size_t i = 0; i < m_vars.size(); ++i)
            if (i != own) {
                certainAndPossible(i, domains[std::size_t(m_vars[i])]);
                countIn(m_levels, m_certain.data());
            }
        // The others alone exceed the capacity, so no number of var can help.
        if (anyBit(m_levels.back()))
            return 0;
        // The dates on which the others fill the ground already.
        const std::vector<std::uint64_t>& full = m_levels[std::size_t(m_part->count) - 1];
        // A number goes when it is at home on any full date. With a capacity of 2 those are the
        // dates in level 1, where at least two others are certainly at home.
        for (NumberSet m = domain; m != 0; m &= m - 1) {
            const std::uint64_t* home = m_part->home(own, std::countr_zero(m));
            bool fits = true;
            for (std::size_t w = 0; w < full.size() && fits; ++w)
                fits = (home[w] & full[w]) == 0;
            // `m & -m` is the lowest bit of m, the number just judged.
            if (fits)
                kept |= m & -m;
        }
        return kept;
    }
    std::ranges::fill(m_all, ~std::uint64_t(0));
    for (std::size_t i = 0; i < m_vars.size(); ++i)
        if (i != own) {
            certainAndPossible(i, domains[std::size_t(m_vars[i])]);
            for (std::size_t w = 0; w < m_all.size(); ++w)
                m_all[w] &= m_possible[w];
        }
    // Each number is counted on the dates where it is at home and all the others may be.
    for (NumberSet m = domain; m != 0; m &= m - 1) {
        const std::uint64_t* home = m_part->home(own, std::countr_zero(m));
        int together = 0;
        for (std::size_t w = 0; w < m_all.size(); ++w)
            together += std::popcount(m_all[w] & home[w]);
        if (together >= m_part->count)
            kept |= m & -m;
    }
    return kept;
}

// Makes a single pass and narrows `domains` in place, so later variables and parts already work
// with the smaller domains. `changed` is set but not cleared here, and after a false result the
// domains may be partly narrowed.
bool NarrowByNaryParts(const std::vector<LocalNary>& parts, std::vector<NumberSet>& domains,
                       bool& changed) {
    for (const LocalNary& part : parts) {
        // Needed besides `keeps`, because the loop below passes over settled variables and would
        // not notice a fully settled part that is broken.
        if (part.dead(domains))
            return false;
        for (const int v : part.vars()) {
            NumberSet& domain = domains[std::size_t(v)];
            if ((domain & (domain - 1)) == 0)
                continue;
            const NumberSet kept = domain & part.keeps(domains, v);
            if (kept == 0)
                return false;
            changed = changed || kept != domain;
            domain = kept;
        }
    }
    return true;
}

bool NaryPartsSettledButOne(const std::vector<LocalNary>& parts,
                            const std::vector<NumberSet>& domains) {
    return std::ranges::all_of(parts,
                               [&](const LocalNary& part) { return part.openCount(domains) < 2; });
}

} // namespace paarung
