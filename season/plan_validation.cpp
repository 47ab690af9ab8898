/*
 * Judges a season plan held in memory and gathers what is wrong with it as German sentences, each
 * with the place it concerns. ValidatePlan builds one Validator, which goes through the leagues
 * with their teams, then the grounds, the wish labels and the wishes, and appends to one shared
 * list instead of stopping at the first problem. The leagues have to come first: they fill the
 * index of team names through which the wish checks find a team's league. Last, the ids of wishes
 * are written into the finished messages.
 */
#include "season/plan_validation.h"

#include "season/berlin_time.h"
#include "season/control_characters.h"
#include "season/ground_wishes.h"
#include "season/kick_off.h"
#include "season/name_form.h"
#include "season/plan_dates.h"

#include <algorithm>
#include <map>
#include <set>

namespace paarung {
namespace {

// Names enter a message through VisibleText, since the same text may have just been reported for a
// control character.
std::string inQuotes(const std::string& text) {
    return "\"" + VisibleText(text) + "\"";
}

// Two names that read as one when spoken or typed without care.
std::string onlyCaseDiffers(const std::string& name, const std::string& other,
                            const std::string& otherPlace) {
    // Both callers have ruled out equal names before they come here, so the sentence holds. `name`
    // belongs to the later entry, which gets the problem; `otherPlace` says where the earlier one
    // stands.
    return inQuotes(name) + " und " + inQuotes(other) + " (" + otherPlace +
           ") unterscheiden sich nur in Groß- und Kleinschreibung.";
}

// 12 gives "1..12". Callers leave out the check when their count is 0, so "1..0" does not reach a
// message.
std::string rangeText(int numbers) {
    return "1.." + std::to_string(numbers);
}

// Good for one run over one plan: the team index and the problem list start empty and grow with
// the checks. The methods take 0-based indexes for leagues and wishes (`l`, `w`), while `place` is
// the 1-based number that goes into a PlanProblem.
class Validator {
public:
    explicit Validator(const SeasonPlan& plan) : m_plan(plan) {}

    // checkLeague must run for all leagues before checkWish, because checkTeams fills m_teamPlaces
    // and leagueOf reads it. With the order turned round, the wishes would report their teams as
    // unknown.
    std::vector<PlanProblem> run() {
        checkText(0, 0, 0, "Der Name der Saison", m_plan.name);
        if (m_plan.leagues.empty())
            add(0, 0, 0, "Die Saison hat noch keine Staffel.");
        for (std::size_t l = 0; l < m_plan.leagues.size(); ++l)
            checkLeague(int(l));
        checkGrounds();
        checkWishLabels();
        for (std::size_t w = 0; w < m_plan.wishes.size(); ++w)
            checkWish(int(w));
        // A member is not moved by a plain return, so the move saves copying the list. The list is
        // spent afterwards while m_teamPlaces stays filled: a second run would report named teams
        // as already there.
        return std::move(m_problems);
    }

private:
    // A 0 stands for "not about one", so three zeros place the problem at the plan as a whole.
    void add(int league, int team, int wish, const std::string& text) {
        m_problems.push_back(MakeProblem(league, team, wish, text));
    }

    // Control characters would break the published files and the tables of reports.
    void checkText(int league, int team, int wish, const std::string& what,
                   const std::string& text) {
        // Stops at the first control character, so a text with several still yields one problem.
        if (const std::optional<char32_t> control = FirstControlCharacter(text))
            add(league, team, wish,
                what + " " + inQuotes(text) + " enthält ein Steuerzeichen (" +
                    CodePointText(*control) + ").");
    }

    void checkLeague(int l) {
        const League& league = m_plan.leagues[std::size_t(l)];
        const int place = l + 1;
        checkText(place, 0, 0, "Der Name", league.name);
        checkText(place, 0, 0, "Der Spielort", league.venue);
        if (league.name.empty())
            add(place, 0, 0, "Der Name fehlt.");
        // Looks only at earlier leagues and stops at the first hit, so a clash is reported once,
        // at the later league. If leagues 1, 2 and 3 share a name, 2 and 3 each get one problem,
        // both naming Staffel 1.
        for (int other = 0; other < l; ++other) {
            const std::string& otherName = m_plan.leagues[std::size_t(other)].name;
            // A missing name has its own problem above; two unnamed leagues are not called
            // duplicates as well.
            if (league.name.empty())
                break;
            if (otherName == league.name) {
                add(place, 0, 0,
                    "Den Namen " + inQuotes(league.name) + " trägt schon Staffel " +
                        std::to_string(other + 1) + ".");
                break;
            }
            // Reached only when the names are not equal, which leaves case as the difference.
            if (CaseFoldedName(otherName) == CaseFoldedName(league.name)) {
                add(place, 0, 0,
                    onlyCaseDiffers(league.name, otherName,
                                    "Staffel " + std::to_string(other + 1)));
                break;
            }
        }
        if (league.table.empty())
            add(place, 0, 0, "Die Tabelle fehlt (eine Paarungsdatei oder \"original\").");
        const int count = int(league.teams.size());
        // The count of key numbers the teams can hold. It is 0 when the team count fits no league;
        // the checks that need a range then step aside, so that one wrong count does not bring a
        // row of follow-up problems.
        const int numbers = LeagueNumbers(league);
        if (numbers == 0)
            add(place, 0, 0,
                std::to_string(count) + " Mannschaften; eine Staffel hat 3 bis 16 Mannschaften.");
        // Where there are as many numbers as teams, none is left over for a bye. Otherwise both
        // ends of the range count: with 12 numbers a bye of 12 passes and 13 is refused.
        if (league.bye && numbers != 0) {
            if (numbers == count)
                add(place, 0, 0,
                    "Eine Spielfrei-Zahl (\"bye\") gibt es nur bei ungerader Mannschaftszahl.");
            else if (*league.bye < 1 || *league.bye > numbers)
                add(place, 0, 0,
                    "Die Spielfrei-Zahl " + std::to_string(*league.bye) + " liegt nicht in " +
                        rangeText(numbers) + ".");
        }
        checkKickOff(place, 0, league.time);
        checkDates(l);
        checkTeams(l);
        // The league's own time goes with team 0, then each team's time with its 1-based place.
        // Teams have no dates of their own, so their times are held against the dates of the
        // league.
        checkKickOffsExist(place, 0, league.time, league.dates);
        for (std::size_t t = 0; t < league.teams.size(); ++t)
            checkKickOffsExist(place, int(t) + 1, league.teams[t].time, league.dates);
    }

    // The night the clocks go forward has no 02:00 to 02:59: no calendar could show a game
    // starting then.
    void checkKickOffsExist(int league, int team, const std::string& time,
                            const std::vector<PlanDate>& dates) {
        // A time that cannot be read is passed over here; its form is the business of
        // checkKickOff.
        const std::optional<KickOff> kickOff = KickOffFromText(time);
        if (!kickOff)
            return;
        for (const PlanDate date : dates) {
            // Turning an invalid calendar date into a day count gives no usable result, so it must
            // be left out before the conversion.
            if (!date.ok())
                continue;
            // Takes the day count over into local time unchanged, so the date stays the same and
            // no zone offset creeps in, then adds the wall-clock time. On the last Sunday of March
            // at 02:30 this is a local time that Berlin skips, and BerlinMoment yields nothing.
            const LocalMinutes start =
                std::chrono::local_days(std::chrono::sys_days(date).time_since_epoch()) +
                std::chrono::hours(kickOff->hour) + std::chrono::minutes(kickOff->minute);
            if (!BerlinMoment(start))
                add(league, team, 0,
                    "Die Anstoßzeit " + time + " gibt es am " + GermanDateText(date) +
                        " nicht: in dieser Nacht wird die Uhr von 02:00 auf 03:00 Uhr "
                        "(Sommerzeit) vorgestellt.");
        }
    }

    // An empty time is allowed and means that none was given.
    void checkKickOff(int league, int team, const std::string& time) {
        if (!time.empty())
            if (const std::optional<std::string> problem = KickOffProblem(time))
                add(league, team, 0, *problem);
    }

    // Dates must rise strictly, so a repeated date is refused just like one that goes back.
    // checkHome searches this list by halving and counts on that order.
    void checkDates(int l) {
        const League& league = m_plan.leagues[std::size_t(l)];
        const int days = LeagueSeasonDays(league);
        // A league may do without dates. The checks that compare several leagues, and a home wish
        // given by dates, ask for them where they are needed.
        if (league.dates.empty())
            return;
        // When the number of days is 0 there is nothing to compare with. Otherwise the counts must
        // match exactly: 21 dates for 22 days are a problem, and so are 23.
        if (days != 0 && int(league.dates.size()) != days)
            add(l + 1, 0, 0,
                std::to_string(league.dates.size()) + " Termine für " + std::to_string(days) +
                    " Spieltage (\"dates\" braucht einen Termin je Spieltag der Saison).");
        for (std::size_t i = 0; i < league.dates.size(); ++i)
            if (league.dates[i].ok() && !IsPlanYear(league.dates[i]))
                add(l + 1, 0, 0,
                    "Termin " + std::to_string(i + 1) + " (" + GermanDateText(league.dates[i]) +
                        ") " + PlanYearProblemText());
        // A date that is none was refused when the file was read.
        for (std::size_t i = 1; i < league.dates.size(); ++i)
            if (league.dates[i].ok() && league.dates[i - 1].ok() &&
                league.dates[i] <= league.dates[i - 1])
                add(l + 1, 0, 0,
                    "Termin " + std::to_string(i + 1) + " (" + GermanDateText(league.dates[i]) +
                        ") liegt nicht nach Termin " + std::to_string(i) + " (" +
                        GermanDateText(league.dates[i - 1]) + ").");
    }

    // Besides judging the teams, this enters their names in m_teamPlaces for the whole season. The
    // two maps below live for one league only.
    void checkTeams(int l) {
        const League& league = m_plan.leagues[std::size_t(l)];
        const int numbers = LeagueNumbers(league);
        const int bye = LeagueBye(league);
        // Key number to the name of the first team that holds it. It starts afresh with each
        // league, as teams of different leagues may hold the same number.
        std::map<int, std::string> holders;
        std::map<std::string, std::size_t> folded; // names of the league without case
        for (std::size_t t = 0; t < league.teams.size(); ++t) {
            const PlanTeam& team = league.teams[t];
            const int place = int(t) + 1;
            checkText(l + 1, place, 0, "Der Name", team.name);
            checkText(l + 1, place, 0, "Der Spielort", team.venue);
            checkText(l + 1, place, 0, "Der Verein", team.club);
            checkText(l + 1, place, 0, "Der Platz", team.ground);
            // An empty ground means that none is given; only a name that no ground carries is a
            // problem.
            if (!team.ground.empty() && FindGround(m_plan, team.ground) == nullptr)
                add(l + 1, place, 0,
                    "Den Platz " + inQuotes(team.ground) +
                        " gibt es nicht; die Plätze stehen unter \"grounds\".");
            // Names must be unique across the season because wishes refer to teams by name alone.
            // emplace leaves an existing entry untouched, so a duplicate is reported with the
            // place of the first holder, and leagueOf goes on finding that one.
            if (team.name.empty())
                add(l + 1, place, 0, "Der Name fehlt.");
            else if (const auto [it, fresh] = m_teamPlaces.emplace(team.name, TeamPlace{l, int(t)});
                     !fresh)
                add(l + 1, place, 0,
                    inQuotes(team.name) + " gibt es schon (Staffel " +
                        std::to_string(it->second.league + 1) + ", Mannschaft " +
                        std::to_string(it->second.team + 1) + ").");
            // Compares within the league only. Equal names are left out here since the test above
            // has reported them. With "Nord" as team 2 and "NORD" as team 5, the problem stands at
            // team 5 and names Mannschaft 2.
            if (const auto [it, fresh] = folded.emplace(CaseFoldedName(team.name), t);
                !fresh && !team.name.empty() && league.teams[it->second].name != team.name)
                add(l + 1, place, 0,
                    onlyCaseDiffers(team.name, league.teams[it->second].name,
                                    "Mannschaft " + std::to_string(it->second + 1)));
            checkKickOff(l + 1, place, team.time);
            // Number 0 means that no key number is set yet. The `continue` skips the rest of the
            // loop body, so a check that does not concern key numbers belongs above it.
            if (team.number == 0 || numbers == 0)
                continue;
            // The tests exclude each other, so a team gets at most one problem about its number.
            // Only a number in range that is not the bye reaches `holders`: if two teams have 5,
            // the second is reported with the name of the first.
            if (team.number < 1 || team.number > numbers)
                add(l + 1, place, 0,
                    "Die Schlüsselzahl " + std::to_string(team.number) + " liegt nicht in " +
                        rangeText(numbers) + ".");
            else if (team.number == bye)
                add(l + 1, place, 0,
                    "Die Schlüsselzahl " + std::to_string(team.number) +
                        " ist die Spielfrei-Zahl der Staffel.");
            else if (const auto [it, fresh] = holders.emplace(team.number, team.name); !fresh)
                add(l + 1, place, 0,
                    "Die Schlüsselzahl " + std::to_string(team.number) + " hat schon " +
                        inQuotes(it->second) + ".");
        }
    }

    // A ground has no place of PlanProblem's kinds: its number leads the text.
    void addForGround(std::size_t g, const std::string& text) {
        add(0, 0, 0, "Platz " + std::to_string(g + 1) + ": " + text);
    }

    void checkGrounds() {
        for (std::size_t g = 0; g < m_plan.grounds.size(); ++g) {
            const Ground& ground = m_plan.grounds[g];
            // checkText has no parameter for a ground, so its number goes in with the description
            // of the text.
            checkText(0, 0, 0, "Platz " + std::to_string(g + 1) + ": Der Name", ground.name);
            checkText(0, 0, 0, "Platz " + std::to_string(g + 1) + ": Die Anschrift",
                      ground.address);
            if (ground.name.empty())
                addForGround(g, "Der Name fehlt.");
            // The test for an empty name sits in the loop condition, so unnamed grounds are not
            // compared with each other.
            for (std::size_t other = 0; other < g && !ground.name.empty(); ++other)
                if (m_plan.grounds[other].name == ground.name) {
                    addForGround(g, "Den Platz " + inQuotes(ground.name) +
                                        " gibt es schon (Platz " + std::to_string(other + 1) +
                                        ").");
                    // The first earlier ground of that name is enough; further ones would repeat
                    // the problem.
                    break;
                }
            if (ground.capacity < 1)
                addForGround(g, "Die Kapazität " + std::to_string(ground.capacity) +
                                    " ist zu klein; auf einem Platz findet je Termin mindestens "
                                    "ein Heimspiel statt (\"capacity\" ab 1).");
            // The weight is optional and both limits are allowed values. checkWish keeps the same
            // rule for wishes.
            if (ground.weight && (*ground.weight < kMinWeight || *ground.weight > kMaxWeight))
                addForGround(g, "Das Gewicht " + std::to_string(*ground.weight) +
                                    " liegt nicht in " + WeightRangeText() + ".");
            checkGroundLeagues(g);
        }
    }

    // Home games on one ground in several leagues are compared by their calendar dates.
    void checkGroundLeagues(std::size_t g) {
        const Ground& ground = m_plan.grounds[g];
        // The leagues with at least one team on this ground, each once however many of its teams
        // play there. The pointers lead into m_plan, so equal addresses mean the same league.
        std::vector<const League*> leagues;
        for (const League& league : m_plan.leagues)
            for (const PlanTeam& team : league.teams)
                if (!ground.name.empty() && team.ground == ground.name &&
                    std::ranges::find(leagues, &league) == leagues.end())
                    leagues.push_back(&league);
        // Within a single league the days of play suffice for the comparison, so dates are not
        // required.
        if (leagues.size() < 2)
            return;
        for (const League* league : leagues)
            if (league->dates.empty())
                addForGround(g, "Auf " + inQuotes(ground.name) +
                                    " spielen Mannschaften mehrerer Staffeln; dafür brauchen "
                                    "diese Staffeln Termine (\"dates\"), die Staffel " +
                                    inQuotes(league->name) + " hat keine.");
    }

    void checkWishLabels() {
        // Label to the 1-based number of the first wish that carries it. If wishes 2 and 6 share a
        // label, wish 6 gets the problem and wish 2 is named in it.
        std::map<std::string, int> firstWithLabel;
        for (std::size_t w = 0; w < m_plan.wishes.size(); ++w) {
            const std::string label = WishLabel(m_plan, w);
            if (const auto [it, fresh] = firstWithLabel.emplace(label, int(w) + 1); !fresh)
                add(0, 0, int(w) + 1, WishLabelTakenText(label, it->second));
        }
        // Reports name a ground's capacity like a wish; a wish of the same name would make
        // them ambiguous.
        for (const Ground& ground : m_plan.grounds)
            if (const auto it = firstWithLabel.find(GroundWishLabel(ground));
                !ground.name.empty() && it != firstWithLabel.end())
                add(0, 0, it->second,
                    "Die Kennung " + inQuotes(it->first) + " ist für den Platz " +
                        inQuotes(ground.name) +
                        " vergeben: so nennen Berichte seine Kapazität. Bitte eine andere "
                        "Kennung wählen.");
    }

    // Null for a name that no league holds. The checks of single kinds dereference the result
    // without a test, which is sound only after checkTeamsNamed has returned true. The pointer
    // leads into m_plan, so callers compare addresses to tell whether two teams share a league.
    const League* leagueOf(const std::string& team) const {
        const auto it = m_teamPlaces.find(team);
        return it == m_teamPlaces.end() ? nullptr : &m_plan.leagues[std::size_t(it->second.league)];
    }

    // Fields filled that the kind does not take.
    void checkFieldsOfKind(int place, const Wish& wish) {
        const WishKind k = wish.kind;
        struct Field {
            const char* name;
            bool filled;
            bool taken;
        };
        // One row for each field that only certain kinds take; a new field of that sort needs a
        // row here. "home" has two rows because two members go by that name: homeTeam counts as
        // filled when it is not empty, the flag when it is false, since true is its unset state. A
        // Match with the flag at false is thus reported, though a Match may name a homeTeam.
        const Field fields[] = {
            {"dates", !wish.dates.empty(), k == WishKind::Home},
            {"days", !wish.days.empty(), k == WishKind::Home},
            {"day", wish.day != 0, k == WishKind::Match},
            {"home", !wish.homeTeam.empty(), k == WishKind::Match},
            {"home", !wish.home, k == WishKind::Home || k == WishKind::Start},
            {"numbers", !wish.numbers.empty(), k == WishKind::Number || k == WishKind::NotNumber},
            {"number", wish.number != 0, k == WishKind::Fixed},
            {"at_least", wish.atLeast != 0, k == WishKind::Together},
        };
        for (const Field& field : fields)
            if (field.filled && !field.taken)
                add(0, 0, place,
                    inQuotes(field.name) + " gehört nicht zu einem Wunsch der Art " +
                        inQuotes(std::string(WishKindName(k))) + ".");
    }

    // Whether the wish names the right count of distinct, existing teams.
    bool checkTeamsNamed(int place, const Wish& wish) {
        // Goes through all names even after a problem, so that one pass shows everything wrong
        // with the list.
        bool ok = true;
        if (const std::optional<std::string> problem =
                WishTeamCountProblem(wish.kind, wish.teams.size())) {
            add(0, 0, place, *problem);
            ok = false;
        }
        std::set<std::string> named;
        for (const std::string& team : wish.teams) {
            // The count above includes repeats: a match between "A" and "A" has two entries and is
            // caught only here. An unknown name listed twice is reported once as unknown and once
            // as repeated.
            if (!named.insert(team).second) {
                add(0, 0, place, "Die Mannschaft " + inQuotes(team) + " ist doppelt genannt.");
                ok = false;
            } else if (leagueOf(team) == nullptr) {
                add(0, 0, place, "Mannschaft " + inQuotes(team) + " gibt es nicht");
                ok = false;
            }
        }
        return ok;
    }

    // The team must be known to leagueOf. A league without a valid team count is skipped, as
    // checkLeague has reported it.
    void checkNumberOf(int place, const std::string& team, int number) {
        const League& league = *leagueOf(team);
        const int numbers = LeagueNumbers(league);
        if (numbers == 0)
            return;
        if (number < 1 || number > numbers)
            add(0, 0, place,
                "Die Schlüsselzahl " + std::to_string(number) + " gibt es in der Staffel " +
                    inQuotes(league.name) + " nicht (" + rangeText(numbers) + ").");
        else if (number == LeagueBye(league))
            add(0, 0, place,
                "Die Schlüsselzahl " + std::to_string(number) + " ist in der Staffel " +
                    inQuotes(league.name) + " die Spielfrei-Zahl.");
    }

    // With 22 days, day 23 is refused with the range "1..22", and so is 0 or a negative day.
    void checkDay(int place, const League& league, int day) {
        const int days = LeagueSeasonDays(league);
        if (days != 0 && (day < 1 || day > days))
            add(0, 0, place,
                "Den Spieltag " + std::to_string(day) + " gibt es in der Staffel " +
                    inQuotes(league.name) + " nicht (" + rangeText(days) + ").");
    }

    void checkHome(int place, const Wish& wish) {
        const League& league = *leagueOf(wish.teams.front());
        // The two sides are equal when both lists are empty or both are filled, so this one
        // comparison demands exactly one of them. The message then tells the two cases apart.
        if (wish.dates.empty() == wish.days.empty()) {
            add(0, 0, place,
                wish.dates.empty() ? "Termine (\"dates\") oder Spieltage (\"days\") fehlen."
                                   : "Nur Termine (\"dates\") oder nur Spieltage (\"days\"), "
                                     "nicht beides.");
            return;
        }
        for (const int day : wish.days)
            checkDay(place, league, day);
        if (wish.dates.empty())
            return;
        // Without dates in the league no wished date could be matched, so one problem replaces one
        // per date.
        if (league.dates.empty()) {
            add(0, 0, place,
                "Die Staffel " + inQuotes(league.name) + " von " + inQuotes(wish.teams.front()) +
                    " hat keine Termine; der Wunsch braucht Spieltage (\"days\").");
            return;
        }
        // Whether a date the reader refused was meant is not known.
        const bool datesKnown = std::ranges::all_of(league.dates, &PlanDate::ok);
        // A date gets at most one problem: outside the plan years it is not looked up any more.
        for (const PlanDate date : wish.dates)
            if (!IsPlanYear(date))
                add(0, 0, place,
                    "Der Termin " + GermanDateText(date) + " " + PlanYearProblemText());
            else if (datesKnown &&
                     !std::binary_search(league.dates.begin(), league.dates.end(), date))
                add(0, 0, place,
                    "Am " + GermanDateText(date) + " spielt die Staffel " + inQuotes(league.name) +
                        " nicht.");
    }

    // Holds each further team against the first, not all pairs. Teams of one league need no dates,
    // as their days of play are the same. A first league without dates is reported once for each
    // team from another league.
    void checkVenue(int place, const Wish& wish) {
        for (std::size_t i = 1; i < wish.teams.size(); ++i) {
            const League& first = *leagueOf(wish.teams.front());
            const League& other = *leagueOf(wish.teams[i]);
            if (&first == &other)
                continue;
            for (const League* league : {&first, &other})
                if (league->dates.empty())
                    add(0, 0, place,
                        inQuotes(wish.teams.front()) + " und " + inQuotes(wish.teams[i]) +
                            " spielen in verschiedenen Staffeln; dafür brauchen beide Staffeln "
                            "Termine (\"dates\"), die Staffel " +
                            inQuotes(league->name) + " hat keine.");
        }
    }

    // The dates on which all of the teams can be at home together: the days of play of their
    // one league, or the calendar dates that the leagues of all of them share.
    void checkTogether(int place, const Wish& wish) {
        // Each league once, so its size tells whether days of play or shared calendar dates count.
        std::vector<const League*> leagues;
        for (const std::string& team : wish.teams)
            if (std::ranges::find(leagues, leagueOf(team)) == leagues.end())
                leagues.push_back(leagueOf(team));
        const int common = CommonDateCount(leagues);
        if (leagues.size() > 1) {
            for (const League* league : leagues)
                if (league->dates.empty()) {
                    add(0, 0, place,
                        "Die Mannschaften spielen in verschiedenen Staffeln; dafür brauchen "
                        "ihre Staffeln Termine (\"dates\"), die Staffel " +
                            inQuotes(league->name) + " hat keine.");
                    // Without dates in all of the leagues neither the shared count nor the limit
                    // of "at_least" says anything, so the check ends here.
                    return;
                }
            if (common == 0) {
                add(0, 0, place,
                    "Die Staffeln von " + listedTeams(wish) +
                        " haben keinen Termin gemeinsam; zusammen zu Hause sein können die "
                        "Mannschaften nie.");
                return;
            }
        }
        // 0 means that the field was not given and has its own text. Otherwise `common` is the
        // upper limit: with 9 shared dates, 9 passes and 10 is refused.
        if (wish.atLeast == 0)
            add(0, 0, place, "Die Zahl der Termine (\"at_least\") fehlt.");
        else if (common != 0 && (wish.atLeast < 1 || wish.atLeast > common))
            add(0, 0, place,
                "\"at_least\": " + std::to_string(wish.atLeast) + " liegt nicht in 1.." +
                    std::to_string(common) +
                    (leagues.size() > 1 ? " (die gemeinsamen Termine "
                                          "der Staffeln)."
                                        : " (die Spieltage der Staffel)."));
    }

    // The separator is chosen before each name: three teams give "A", "B" und "C", two give "A"
    // und "B".
    static std::string listedTeams(const Wish& wish) {
        std::string text;
        for (std::size_t i = 0; i < wish.teams.size(); ++i)
            text += (i == 0                       ? ""
                     : i + 1 == wish.teams.size() ? " und "
                                                  : ", ") +
                    inQuotes(wish.teams[i]);
        return text;
    }

    // Both indexes exist because WishTeamCountProblem demands exactly two teams for a match. If
    // the teams come from different leagues the check goes on, and the day is judged by the first
    // team's league.
    void checkMatch(int place, const Wish& wish) {
        const League& league = *leagueOf(wish.teams[0]);
        if (&league != leagueOf(wish.teams[1]))
            add(0, 0, place,
                inQuotes(wish.teams[0]) + " und " + inQuotes(wish.teams[1]) +
                    " spielen nicht in derselben Staffel.");
        if (wish.day == 0)
            add(0, 0, place, "Der Spieltag (\"day\") fehlt.");
        else
            checkDay(place, league, wish.day);
        // An empty home team is accepted; a given one must be spelled exactly like one of the two
        // names.
        if (!wish.homeTeam.empty() && wish.homeTeam != wish.teams[0] &&
            wish.homeTeam != wish.teams[1])
            add(0, 0, place,
                "Die Heimmannschaft " + inQuotes(wish.homeTeam) +
                    " ist keine der beiden Mannschaften.");
    }

    // Looks at every pair, so four teams mean six comparisons and each message can name the two
    // that clash.
    void checkSameNumber(int place, const Wish& wish) {
        for (std::size_t i = 0; i < wish.teams.size(); ++i)
            for (std::size_t j = i + 1; j < wish.teams.size(); ++j) {
                const League& a = *leagueOf(wish.teams[i]);
                const League& b = *leagueOf(wish.teams[j]);
                const std::string both =
                    inQuotes(wish.teams[i]) + " und " + inQuotes(wish.teams[j]);
                if (LeagueNumbers(a) == 0 || LeagueNumbers(b) == 0)
                    continue; // a league without a class is reported on its own
                // Within a league a key number has one holder, a rule checkTeams keeps, so such a
                // wish could not be met.
                if (&a == &b)
                    add(0, 0, place,
                        both + " spielen in derselben Staffel und können keine gleiche "
                               "Schlüsselzahl haben.");
                else if (LeagueNumbers(a) != LeagueNumbers(b))
                    add(0, 0, place,
                        "Gleiche Schlüsselzahl gibt es nur in Staffeln derselben Klasse; " + both +
                            " spielen mit " + std::to_string(LeagueNumbers(a)) + " und " +
                            std::to_string(LeagueNumbers(b)) + " Schlüsselzahlen.");
            }
    }

    void checkWish(int w) {
        const Wish& wish = m_plan.wishes[std::size_t(w)];
        const int place = w + 1;
        checkText(0, 0, place, "Die Kennung", wish.id);
        if (wish.weight && (*wish.weight < kMinWeight || *wish.weight > kMaxWeight))
            add(0, 0, place,
                "Das Gewicht " + std::to_string(*wish.weight) + " liegt nicht in " +
                    WeightRangeText() + ".");
        // Comes before the teams are judged, so wrong fields are reported even when the team list
        // is faulty.
        checkFieldsOfKind(place, wish);
        // The gate for everything below. Once passed, the list has at least one team, which makes
        // front() valid, and leagueOf finds each of them.
        if (!checkTeamsNamed(place, wish))
            return;
        switch (wish.kind) {
        case WishKind::Venue:
            checkVenue(place, wish);
            break;
        case WishKind::Home:
            checkHome(place, wish);
            break;
        case WishKind::Start:
            break;
        case WishKind::Match:
            checkMatch(place, wish);
            break;
        case WishKind::Number:
        case WishKind::NotNumber:
            if (wish.numbers.empty())
                add(0, 0, place, "Die Schlüsselzahlen (\"numbers\") fehlen.");
            for (const int number : wish.numbers)
                checkNumberOf(place, wish.teams.front(), number);
            break;
        case WishKind::SameNumber:
            checkSameNumber(place, wish);
            break;
        case WishKind::Together:
            checkTogether(place, wish);
            break;
        // This kind is refused whatever its fields say, as the plan keeps capacities with its
        // grounds.
        case WishKind::Capacity:
            add(0, 0, place,
                "Eine Platzkapazität steht unter \"grounds\", nicht unter den "
                "Wünschen.");
            break;
        case WishKind::Fixed:
            // 0 means that the field was not given; other values, negative ones too, go to the
            // range check.
            if (wish.number == 0)
                add(0, 0, place, "Die Schlüsselzahl (\"number\") fehlt.");
            else
                checkNumberOf(place, wish.teams.front(), wish.number);
            break;
        }
    }

    // Held by reference, so the plan must outlive the Validator and stay unchanged during the run.
    const SeasonPlan& m_plan;
    // Team name to the 0-based league and team where it first appears. checkTeams writes it,
    // leagueOf reads it.
    std::map<std::string, TeamPlace> m_teamPlaces;
    std::vector<PlanProblem> m_problems;
};

} // namespace

// A wish takes precedence over the other two: (2, 5, 7) gives "Wunsch 7". A team without a league
// gives an empty place.
std::string ProblemPlace(int league, int team, int wish) {
    if (wish > 0)
        return "Wunsch " + std::to_string(wish);
    if (league == 0)
        return {};
    std::string place = "Staffel " + std::to_string(league);
    if (team > 0)
        place += ", Mannschaft " + std::to_string(team);
    return place;
}

// Only four members are set, so `kind` keeps its default, Meaning; a caller that needs another
// kind sets it afterwards. With an empty place the text stands alone, without a leading ": ".
PlanProblem MakeProblem(int league, int team, int wish, const std::string& text) {
    const std::string place = ProblemPlace(league, team, wish);
    return {league, team, wish, place.empty() ? text : place + ": " + text};
}

std::optional<std::string> WishTeamCountProblem(WishKind kind, std::size_t count) {
    // Stays null while no rule is broken. Match has its own branch before the general one: one
    // team or three give "genau zwei", and two fall through to the last test, which they pass. The
    // index accesses in checkMatch and the front() calls rely on these limits.
    const char* rule = nullptr;
    if (WishKindTakesOneTeam(kind) && count != 1)
        rule = "genau eine Mannschaft";
    else if (kind == WishKind::Match && count != 2)
        rule = "genau zwei Mannschaften";
    else if (!WishKindTakesOneTeam(kind) && count < 2)
        rule = "mindestens zwei Mannschaften";
    if (rule == nullptr)
        return std::nullopt;
    return "Ein Wunsch der Art " + inQuotes(std::string(WishKindName(kind))) + " nennt " + rule +
           ".";
}

std::string WishLabelTakenText(const std::string& label, int holder) {
    return "Die Kennung " + inQuotes(label) + " trägt schon Wunsch " + std::to_string(holder) + ".";
}

std::vector<PlanProblem> ValidatePlan(const SeasonPlan& plan) {
    // The ids are added only after the run, so the checks themselves deal with numbers alone.
    std::vector<PlanProblem> problems = Validator(plan).run();
    NameWishesByTheirIds(plan, problems);
    return problems;
}

// May run again over the same list: once the id is in, the message no longer starts with "Wunsch
// 3: " and is left as it is.
void NameWishesByTheirIds(const SeasonPlan& plan, std::vector<PlanProblem>& problems) {
    for (PlanProblem& problem : problems) {
        // Leaves out problems that concern no wish, and numbers beyond the plan's wishes, before
        // the number is used as an index.
        if (problem.wish < 1 || std::size_t(problem.wish) > plan.wishes.size())
            continue;
        const std::string& id = plan.wishes[std::size_t(problem.wish) - 1].id;
        // Built with ProblemPlace just as MakeProblem does, so the prefix matches its messages.
        // Both must keep the ": " ending, because the id goes in two characters before the end:
        // "Wunsch 3: " has 10 characters, so " (Nord)" is inserted at 8 and gives "Wunsch 3
        // (Nord): ".
        const std::string place = ProblemPlace(0, 0, problem.wish) + ": ";
        if (!id.empty() && problem.message.starts_with(place))
            problem.message.insert(place.size() - 2, " (" + VisibleText(id) + ")");
    }
}

} // namespace paarung
