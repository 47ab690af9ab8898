/*
 * Answers the questions that come up while clubs and grounds are edited, mostly by reading the
 * plan; only KeepGroundAsVenue alters something, the one change it is given. Typed names are first
 * normalised and matched to a known spelling by the AsTyped functions, and the refusal checks then
 * judge the result. Lookups by ground or club compare spellings exactly, while the check for a
 * duplicate ground name and the matching of typed names ignore case. Teams and changes are
 * returned as positions in the plan, so they hold only until its lists are altered.
 */
#include "season/club_ground_edits.h"

#include "season/game_changes.h"
#include "season/name_form.h"
#include "season/quoted.h"

#include <algorithm>
#include <charconv>

namespace paarung {
namespace {

// A whole number written with digits alone; none for anything else (signs, blanks, letters,
// a number beyond int).
std::optional<int> wholeNumber(std::string_view text) {
    // The digit test comes first because from_chars would accept a leading minus. Empty text needs
    // its own test, since all_of is true for it.
    if (text.empty() || !std::all_of(text.begin(), text.end(),
                                     [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits alone can still fail: 99999999999 is out of range for int and gives no number.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Strips blanks only, so a tab stays and later fails as a digit. The result is a view into the
// caller's text and must not outlive it.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// `name` spelled as the first of `known` that folds alike, else as it is.
std::string spelledAsKnown(const std::vector<std::string>& known, std::string name) {
    // The order of the known names matters: when two of them fold alike, the earlier one gives the
    // spelling.
    const std::string folded = CaseFoldedName(name);
    for (const std::string& candidate : known)
        if (CaseFoldedName(candidate) == folded)
            return candidate;
    return name;
}

std::vector<std::string> groundNames(const SeasonPlan& plan) {
    std::vector<std::string> names;
    for (const Ground& ground : plan.grounds)
        names.push_back(ground.name);
    return names;
}

} // namespace

std::optional<std::string> GroundNameRefusal(const SeasonPlan& plan, const std::string& name,
                                             int except) {
    if (name.empty())
        return "Ein Platz braucht einen Namen.";
    // The ground being renamed is skipped, so it may keep its name or change only its case. The
    // default of -1 matches no position, which compares a new ground with all of them.
    const std::string folded = CaseFoldedName(name);
    for (std::size_t g = 0; g < plan.grounds.size(); ++g)
        if (int(g) != except && CaseFoldedName(plan.grounds[g].name) == folded)
            return "Den Platz " + InQuotes(plan.grounds[g].name) + " gibt es schon.";
    return std::nullopt;
}

std::optional<std::string> CapacityTextRefusal(std::string_view text) {
    text = trimmed(text);
    if (text.empty())
        return "Die Kapazität fehlt: eine ganze Zahl ab 1, so viele Heimspiele passen an einem "
               "Termin auf den Platz.";
    // "0" is a number and goes on to the message about the minimum, while "-1" and "2,5" are
    // refused here as no number at all.
    const std::optional<int> capacity = wholeNumber(text);
    if (!capacity)
        return InQuotes(text) +
               " ist keine Kapazität: eine ganze Zahl ab 1, so viele Heimspiele passen an "
               "einem Termin auf den Platz.";
    if (*capacity < 1)
        return "Die Kapazität muss mindestens 1 sein: auf einem Platz findet je Termin "
               "mindestens ein Spiel statt.";
    return std::nullopt;
}

std::optional<std::string> GroundWeightTextRefusal(std::string_view text) {
    text = trimmed(text);
    if (text.empty())
        return std::nullopt;
    // "0" is refused like any number outside the range; a ground whose capacity is a must is
    // expressed by leaving the text empty, which has returned above.
    const std::optional<int> weight = wholeNumber(text);
    if (!weight || *weight < kMinWeight || *weight > kMaxWeight)
        return InQuotes(text) + " ist kein Gewicht: " + WeightRangeText() +
               ", oder leer, wenn die Kapazität ein Muss ist.";
    return std::nullopt;
}

std::string ClubNameAsTyped(const SeasonPlan& plan, std::string_view typed) {
    // ClubNames is sorted, so among clubs that differ only in case the typed name takes the
    // spelling that comes first there.
    return spelledAsKnown(ClubNames(plan), NormalisedName(typed));
}

std::string GroundNameAsTyped(const SeasonPlan& plan, std::string_view typed) {
    return spelledAsKnown(groundNames(plan), NormalisedName(typed));
}

std::optional<std::string> TeamGroundRefusal(const SeasonPlan& plan, const std::string& ground) {
    // A plan without grounds gets a message of its own, as there is nothing to choose from yet.
    if (ground.empty() || FindGround(plan, ground) != nullptr)
        return std::nullopt;
    if (plan.grounds.empty())
        return "Den Platz " + InQuotes(ground) +
               " gibt es im Plan nicht, und der Plan hat noch keine Plätze; sie werden auf der "
               "Seite \"Vereine und Plätze\" angelegt.";
    return "Den Platz " + InQuotes(ground) +
           " gibt es im Plan nicht; zur Wahl stehen die Plätze der Seite \"Vereine und "
           "Plätze\".";
}

// Names are told apart by exact spelling, so "FC Nord" and "FC NORD" are two entries. They fold
// alike, and the stable sort keeps them in the order in which the plan first names them.
std::vector<std::string> ClubNames(const SeasonPlan& plan) {
    std::vector<std::string> clubs;
    for (const League& league : plan.leagues)
        for (const PlanTeam& team : league.teams)
            if (!team.club.empty() &&
                std::find(clubs.begin(), clubs.end(), team.club) == clubs.end())
                clubs.push_back(team.club);
    std::stable_sort(clubs.begin(), clubs.end(), [](const std::string& a, const std::string& b) {
        return CaseFoldedName(a) < CaseFoldedName(b);
    });
    return clubs;
}

std::vector<ClubTeams> TeamsByClub(const SeasonPlan& plan) {
    std::vector<ClubTeams> clubs;
    for (const std::string& club : ClubNames(plan))
        clubs.push_back({club, {}});
    // The list was built from these same teams with the same exact comparison, so each named club
    // is found and only teams with an empty club end up here.
    ClubTeams without;
    for (std::size_t l = 0; l < plan.leagues.size(); ++l)
        for (std::size_t t = 0; t < plan.leagues[l].teams.size(); ++t) {
            const std::string& club = plan.leagues[l].teams[t].club;
            const auto it = std::find_if(clubs.begin(), clubs.end(),
                                         [&](const ClubTeams& c) { return c.club == club; });
            (it == clubs.end() ? without : *it).teams.push_back({int(l), int(t)});
        }
    // Appended after the loop so that the group without a club comes last and does not disturb the
    // sorted order.
    if (!without.teams.empty())
        clubs.push_back(std::move(without));
    return clubs;
}

std::string TeamWithLeague(const SeasonPlan& plan, TeamPlace place) {
    // Neither index is checked: the place must come from this plan as it stands now.
    const League& league = plan.leagues[std::size_t(place.league)];
    return league.teams[std::size_t(place.team)].name + " (" + league.name + ")";
}

std::vector<TeamPlace> TeamsOnGround(const SeasonPlan& plan, const std::string& ground) {
    std::vector<TeamPlace> teams;
    for (std::size_t l = 0; l < plan.leagues.size(); ++l)
        for (std::size_t t = 0; t < plan.leagues[l].teams.size(); ++t)
            if (plan.leagues[l].teams[t].ground == ground)
                teams.push_back({int(l), int(t)});
    return teams;
}

// Ask before the removal is carried out: the sentences come from the teams and changes that still
// name the ground. Teams come first, then the moved games.
std::vector<std::string> GroundRemovalConsequences(const SeasonPlan& plan,
                                                   const std::string& ground) {
    std::vector<std::string> sentences;
    for (const TeamPlace place : TeamsOnGround(plan, ground))
        sentences.push_back(
            InQuotes(plan.leagues[std::size_t(place.league)].teams[std::size_t(place.team)].name) +
            " (" + plan.leagues[std::size_t(place.league)].name + ") hat danach keinen Platz.");
    for (const std::size_t index : ChangesOnGround(plan, ground)) {
        const GameChange& change = plan.changes[index];
        // The sentence names only league, home and away, so two changes of one game read the same
        // and the search below finds the second.
        std::string sentence = "Das verlegte Spiel " +
                               GameKeyText({change.league, change.home, change.away}) + " behält " +
                               InQuotes(ground) + " als Spielort, ohne Platz.";
        // A game moved onto the ground twice is one sentence.
        if (std::ranges::find(sentences, sentence) == sentences.end())
            sentences.push_back(std::move(sentence));
    }
    return sentences;
}

std::vector<std::size_t> ChangesOnGround(const SeasonPlan& plan, const std::string& ground) {
    std::vector<std::size_t> indices;
    for (std::size_t i = 0; i < plan.changes.size(); ++i)
        if (plan.changes[i].ground == ground)
            indices.push_back(i);
    return indices;
}

// Collect the positions with ChangesOnGround first, because a change treated here no longer names
// the ground and would not be found. A venue the change already had is overwritten.
void KeepGroundAsVenue(GameChange& change) {
    change.venue = std::move(change.ground);
    // A string that was moved from has no guaranteed content, so it is emptied explicitly;
    // otherwise the change might still seem to name a ground.
    change.ground.clear();
}

} // namespace paarung
