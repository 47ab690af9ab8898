/*
 * Turns the JSON text of a season plan into a SeasonPlan and gathers a German message for each
 * fault it finds on the way. ReadPlanJson has the text parsed first, with readsPlanField telling
 * the parser which fields to hand over as JSON and which to keep as plain text. PlanReader then
 * walks the document and fills the plan, the names are normalised, and ValidatePlan judges the
 * result. The steps write to one shared list of problems, so a fault in one field does not hide
 * those in others. Faulty leagues, teams, wishes, grounds and changes still get an entry in the
 * plan, which keeps the positions named in messages equal to those in the file.
 */
#include "season/plan_json.h"

#include "pairing/team_classes.h"
#include "season/berlin_time.h"
#include "season/control_characters.h"
#include "season/kick_off.h"
#include "season/name_form.h"
#include "season/plan_dates.h"
#include "season/plan_json_syntax.h"
#include "season/quoted.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <set>
#include <span>

namespace paarung {
namespace {

using Json = nlohmann::ordered_json;

// The fields this version reads, of the plan, a league, a team given as an object, a wish,
// a ground and a change. Every other field is kept as its text and written back as it was.
constexpr std::array kPlanFields{"format",  "name", "leagues", "wishes",
                                 "grounds", "draw", "changes"};
constexpr std::array kLeagueFields{"name",  "table", "teams", "bye",    "scheme",
                                   "dates", "time",  "venue", "numbers"};
constexpr std::array kTeamFields{"name", "time", "venue", "club", "ground"};
constexpr std::array kGroundFields{"name", "capacity", "address", "weight"};
// The fields of all kinds of wish together. Whether a field suits the kind is decided in readWish,
// so a misplaced "at_least" gets a message there instead of being kept silently as an unknown
// field.
constexpr std::array kWishFields{"kind", "id",   "team",    "teams",  "dates",  "days",
                                 "day",  "home", "numbers", "number", "weight", "at_least"};
constexpr std::array kChangeFields{"league", "home",  "away",   "date", "cancelled", "restored",
                                   "time",   "venue", "ground", "note", "made"};

// Tells the parser whether the field `name` of the object at `path` is read here. The lists above
// must match the branches of PlanReader exactly: a field with a branch but no list entry would
// arrive as kept text instead of its real value, and a listed field without a branch would reach
// unreadField as raw JSON, where taking it as a string throws unless it happens to be one.
bool readsPlanField(std::span<const std::string> path, std::string_view name) {
    // List entries appear in a path with a label starting with '#', which tells them from the
    // names of fields.
    const auto isItem = [](const std::string& label) { return label.starts_with('#'); };
    const auto among = [name](const auto& fields) {
        return std::ranges::find(fields, name) != fields.end();
    };
    if (path.empty())
        return among(kPlanFields);
    if (path.size() == 2 && path[0] == "leagues" && isItem(path[1]))
        return among(kLeagueFields);
    // A team given as an object lies four steps deep, for example "leagues", a '#' label, "teams"
    // and another '#' label.
    if (path.size() == 4 && path[0] == "leagues" && isItem(path[1]) && path[2] == "teams" &&
        isItem(path[3]))
        return among(kTeamFields);
    if (path.size() == 2 && path[0] == "wishes" && isItem(path[1]))
        return among(kWishFields);
    if (path.size() == 2 && path[0] == "grounds" && isItem(path[1]))
        return among(kGroundFields);
    if (path.size() == 2 && path[0] == "changes" && isItem(path[1]))
        return among(kChangeFields);
    // Keys that are data also end up here: below "numbers" of a league the path has three parts
    // and the keys are names of teams, so they must not be measured against a list of fields.
    return true; // within a field that is read
}

// A field this version does not read, as the reader of the text kept it.
ExtraField unreadField(const std::string& name, const Json& keptText) {
    // The value must be a JSON string holding the field's text, which is how a field refused by
    // readsPlanField arrives. On another type get<std::string>() throws.
    return {name, keptText.get<std::string>()};
}

// Where a JSON object stands in the plan, for the messages.
struct Place {
    // Positions count from 1 as a user would count them in the file, and 0 means that the message
    // concerns no such entry. A default Place therefore speaks of the plan as a whole.
    int league = 0;
    int team = 0;
    int wish = 0;
};

// Walks the parsed document from the top down, one method per kind of object. The small readers
// (readText, readInteger, readBool) check the type, report a mismatch and leave the target
// untouched, so a caller may ignore their result unless it has a further check to make on the
// value.
class PlanReader {
public:
    // Keeps a reference, so the list must outlive the reader. Grounds and changes make use of this
    // by running a second reader on a list of their own.
    explicit PlanReader(std::vector<PlanProblem>& problems) : m_problems(problems) {}

    // Returns whatever could be read, even from a faulty document. The caller has to look at the
    // problems to know whether the plan may be used.
    SeasonPlan read(const Json& document) {
        SeasonPlan plan;
        if (!document.is_object()) {
            add({}, "Die Datei enthält kein JSON-Objekt; ein Saisonplan beginnt mit \"{\".");
            return plan;
        }
        // Without the right format number the meaning of the other fields is unknown, so none of
        // them is read and the one message about the format stands alone.
        if (!readFormat(document))
            return plan;
        // The fields are taken in the order of the file, so the messages follow that order too.
        // Nothing read at this level may depend on a sibling that could come later.
        for (const auto& [key, value] : document.items()) {
            if (key == "format")
                continue;
            if (key == "name")
                readText(value, {}, "name", plan.name);
            else if (key == "leagues")
                readLeagues(value, plan);
            else if (key == "wishes")
                readWishes(value, plan);
            else if (key == "grounds")
                readGrounds(value, plan);
            else if (key == "draw")
                readDraw(value, plan);
            else if (key == "changes")
                readChanges(value, plan);
            else
                plan.extra.push_back(unreadField(key, value));
        }
        // Asks for the key, not for entries: "leagues": [] passes here and is left to
        // ValidatePlan, while a value of the wrong type has already been reported by readLeagues.
        if (!document.contains("leagues"))
            add({}, "Die Staffeln (\"leagues\") fehlen.");
        return plan;
    }

    // Wishes whose own fields were faulty: ValidatePlan's findings about them would only
    // repeat the fault in other words.
    const std::set<int>& brokenWishes() const { return m_brokenWishes; }

private:
    // The one way by which the reader reports a fault. It marks the problem as one of shape and
    // remembers the wish concerned, so that ReadPlanJson can drop ValidatePlan's findings about
    // that wish.
    void add(Place place, const std::string& text) {
        m_problems.push_back(MakeProblem(place.league, place.team, place.wish, text));
        m_problems.back().kind = ProblemKind::Shape;
        if (place.wish > 0)
            m_brokenWishes.insert(place.wish);
    }

    bool readFormat(const Json& document) {
        const auto it = document.find("format");
        if (it == document.end()) {
            add({}, "Die Formatnummer (\"format\": 1) fehlt.");
            return false;
        }
        // The type is tested first because get<std::int64_t>() would convert a fraction such as
        // 1.5 to 1 and accept it. The text "1" is refused as well.
        if (!it->is_number_integer() || it->get<std::int64_t>() != SeasonPlan::kFormat) {
            add({}, "Das Format " + it->dump() +
                        " kann diese Version nicht lesen; sie liest Format 1.");
            return false;
        }
        return true;
    }

    bool readText(const Json& value, Place place, std::string_view field, std::string& target) {
        if (!value.is_string()) {
            add(place, InQuotes(field) + " muss ein Text sein.");
            return false;
        }
        target = value.get<std::string>();
        return true;
    }

    // A whole number that a plan can mean, or a message about it. One beyond any range is
    // refused here, quoted as written: a stand-in would put a number into the message that
    // the user never wrote.
    bool readInteger(const Json& value, Place place, std::string_view field, int& target) {
        // JSON numbers written with a fraction or an exponent, such as 3.0 or 1e2, are floating
        // point to the library and are refused even when their value is whole.
        if (!value.is_number_integer()) {
            add(place, InQuotes(field) + " muss eine ganze Zahl sein.");
            return false;
        }
        return inRange(value, place, field, target);
    }

    // Expects a value already known to be a whole number. Accepts -1000000 to 1000000, which fits
    // an int; the narrower limits of each field are checked by others.
    bool inRange(const Json& value, Place place, std::string_view field, int& target) {
        constexpr std::int64_t kLimit = 1000000;
        // Unsigned values are compared as unsigned, because one above the signed range would wrap
        // around: 18446744073709551615 read as std::int64_t gives -1 and would pass. Negative
        // numbers are held as signed and take the second branch.
        const bool fits =
            value.is_number_unsigned()
                ? value.get<std::uint64_t>() <= std::uint64_t(kLimit)
                : value.get<std::int64_t>() >= -kLimit && value.get<std::int64_t>() <= kLimit;
        if (fits) {
            target = int(value.get<std::int64_t>());
            return true;
        }
        // dump() gives the number back as digits, however large. The field's name picks the
        // wording, and what is not named here is spoken of as a Schlüsselzahl, which suits
        // "number" and "numbers"; a new integer field needs a branch of its own.
        const std::string written = value.dump();
        if (field == "weight")
            add(place, "Das Gewicht " + written + " liegt nicht in " + WeightRangeText() + ".");
        else if (field == "day" || field == "days")
            add(place, "Den Spieltag " + written + " gibt es nicht.");
        else if (field == "bye")
            add(place, "Die Spielfrei-Zahl " + written + " gibt es nicht.");
        else if (field == "at_least")
            add(place, "So viele Termine (\"at_least\": " + written + ") gibt es nicht.");
        else if (field == "capacity")
            add(place, "Die Kapazität " + written + " ist zu groß.");
        else
            add(place, "Die Schlüsselzahl " + written + " gibt es nicht.");
        return false;
    }

    // Accepts the JSON literals true and false alone; 0, 1 and "true" are reported.
    bool readBool(const Json& value, Place place, std::string_view field, bool& target) {
        if (!value.is_boolean()) {
            add(place, InQuotes(field) + " muss true oder false sein.");
            return false;
        }
        target = value.get<bool>();
        return true;
    }

    bool isList(const Json& value, Place place, std::string_view field) {
        if (!value.is_array()) {
            add(place, InQuotes(field) + " muss eine Liste sein.");
            return false;
        }
        return true;
    }

    // The list keeps its length whatever its entries hold: of three dates with a bad second one,
    // three are stored and the message says "Termin 2". The entry is quoted with dump(), so a
    // number written without quotes shows as it stands.
    void readDates(const Json& value, Place place, std::vector<PlanDate>& dates) {
        if (!isList(value, place, "dates"))
            return;
        for (std::size_t i = 0; i < value.size(); ++i) {
            const Json& item = value[i];
            const std::string text = item.is_string() ? item.get<std::string>() : std::string();
            // A refused date keeps its place as a date that is none (!ok()), so that the
            // judgement of the plan counts the dates as written and adds no second problem.
            const std::optional<PlanDate> date = DateFromIsoText(text);
            dates.push_back(date.value_or(PlanDate{}));
            if (!date)
                add(place, "Termin " + std::to_string(i + 1) + " (" + item.dump() + ") " +
                               IsoDateTextProblem(text).value_or(""));
        }
    }

    // Unlike readDates, this leaves a refused entry out: [3, "x", 5] gives 3 and 5 and one
    // message. The positions of these numbers are not used here.
    void readIntegers(const Json& value, Place place, std::string_view field,
                      std::vector<int>& numbers) {
        if (!isList(value, place, field))
            return;
        for (const Json& item : value) {
            int number = 0;
            if (!item.is_number_integer())
                add(place, InQuotes(field) + " enthält " + item.dump() +
                               "; dort stehen nur ganze Zahlen.");
            else if (inRange(item, place, field, number))
                numbers.push_back(number);
        }
    }

    void readLeagues(const Json& value, SeasonPlan& plan) {
        if (!isList(value, {}, "leagues"))
            return;
        for (std::size_t l = 0; l < value.size(); ++l) {
            const Place place{int(l) + 1, 0, 0};
            League league;
            if (!value[l].is_object())
                add(place, "Eine Staffel muss ein JSON-Objekt sein.");
            else
                readLeague(value[l], place, league);
            // Added even when nothing could be read from it. Otherwise the judgement of the plan
            // would count the following leagues one lower than the messages given here.
            plan.leagues.push_back(std::move(league));
        }
    }

    // Reads the fields in whatever order they stand, and puts off what needs several of them until
    // the loop is done.
    void readLeague(const Json& object, Place place, League& league) {
        // "numbers" refers to teams by name and may stand before "teams" in the file, so its value
        // is remembered here and read last. The pointer stays valid because the document is not
        // changed meanwhile.
        const Json* numbers = nullptr;
        bool schemeRead = false;
        for (const auto& [key, value] : object.items()) {
            if (key == "name")
                readText(value, place, key, league.name);
            else if (key == "table")
                readText(value, place, key, league.table);
            else if (key == "teams")
                readTeams(value, place, league);
            else if (key == "bye") {
                int bye = 0;
                if (readInteger(value, place, key, bye))
                    league.bye = bye;
            } else if (key == "scheme")
                schemeRead = readScheme(value, place, league);
            else if (key == "dates")
                readDates(value, place, league.dates);
            else if (key == "time")
                readText(value, place, key, league.time);
            else if (key == "venue")
                readText(value, place, key, league.venue);
            else if (key == "numbers")
                numbers = &value;
            else
                league.extra.push_back(unreadField(key, value));
        }
        if (!object.contains("table"))
            league.table.clear(); // reported as missing by the judgement of the plan
        if (!object.contains("scheme"))
            add(place, "Die Spielordnung (\"scheme\") fehlt: einfach, gespiegelt, umgekehrt "
                       "oder englisch.");
        // Must follow the loop, since the guess needs both the teams and the dates. It covers a
        // missing scheme as well as one of the wrong type or with an unknown name.
        if (!schemeRead)
            assumeSchemeOfDates(league);
        if (numbers != nullptr)
            readNumbers(*numbers, place, league);
    }

    bool readScheme(const Json& value, Place place, League& league) {
        std::string name;
        if (!readText(value, place, "scheme", name))
            return false;
        const std::optional<Scheme> scheme = SchemeFromName(name);
        if (!scheme) {
            add(place, "Die Spielordnung " + InQuotes(name) +
                           " gibt es nicht; es gibt einfach, gespiegelt, umgekehrt und englisch.");
            return false;
        }
        league.scheme = *scheme;
        return true;
    }

    // A league without a readable scheme is refused already; a scheme that fits its dates
    // keeps the judgement of the plan from adding a second, misleading problem about them.
    static void assumeSchemeOfDates(League& league) {
        // A class of 0 means that the number of teams fits none; it is tested first so that
        // teamClass is not asked for it. If a mirrored season of the class has 22 days, then 22
        // dates choose Mirrored and any other count, such as 11 or 21, chooses Single.
        const int k = LeagueClass(league);
        const bool doubleCount = k != 0 && int(league.dates.size()) ==
                                               SeasonDayCount(Scheme::Mirrored, teamClass(k).days);
        league.scheme = doubleCount ? Scheme::Mirrored : Scheme::Single;
    }

    // A team may be a plain text, which is its name, or an object with further fields. Both forms
    // end in the same PlanTeam.
    void readTeams(const Json& value, Place place, League& league) {
        if (!isList(value, place, "teams"))
            return;
        for (std::size_t t = 0; t < value.size(); ++t) {
            const Place teamPlace{place.league, int(t) + 1, 0};
            const Json& item = value[t];
            PlanTeam team;
            if (item.is_string()) {
                team.name = item.get<std::string>();
            } else if (item.is_object()) {
                for (const auto& [key, field] : item.items()) {
                    if (key == "name")
                        readText(field, teamPlace, key, team.name);
                    else if (key == "time")
                        readText(field, teamPlace, key, team.time);
                    else if (key == "venue")
                        readText(field, teamPlace, key, team.venue);
                    else if (key == "club")
                        readText(field, teamPlace, key, team.club);
                    else if (key == "ground")
                        readText(field, teamPlace, key, team.ground);
                    else
                        team.extra.push_back(unreadField(key, field));
                }
            } else {
                add(teamPlace, "Eine Mannschaft ist ein Name (Text) oder ein Objekt mit "
                               "\"name\".");
            }
            // An entry of the wrong type still takes its place as a team. Dropping it would change
            // the number of teams, and with it the league's class, and so bring up problems the
            // user did not cause.
            league.teams.push_back(std::move(team));
        }
    }

    // Needs league.teams to be filled. Each key is the name of a team and each value the number
    // that team is to have.
    void readNumbers(const Json& value, Place place, League& league) {
        if (!value.is_object()) {
            add(place, "\"numbers\" muss ein Objekt sein: Mannschaft und ihre Schlüsselzahl.");
            return;
        }
        for (const auto& [name, number] : value.items()) {
            // Both sides are normalised for the comparison because the names of the plan itself
            // are normalised only after the whole document has been read. The search stops at the
            // first team that matches.
            const auto team =
                std::ranges::find(league.teams, NormalisedName(name),
                                  [](const PlanTeam& t) { return NormalisedName(t.name); });
            if (team == league.teams.end()) {
                add(place, "\"numbers\" nennt " + InQuotes(name) +
                               ", die in dieser Staffel nicht spielt.");
                continue;
            }
            // The message points to the team's position in "teams", not to the position of the
            // entry in "numbers": a match with the third team gives 3.
            const Place teamPlace{place.league, int(team - league.teams.begin()) + 1, 0};
            int given = 0;
            if (!readInteger(number, teamPlace, "numbers", given))
                continue;
            // Zero and negative numbers are refused here and never stored. Whether a number is too
            // high for the league is not checked at this point.
            if (given < 1)
                add(teamPlace, "Die Schlüsselzahl " + std::to_string(given) +
                                   " ist keine; Schlüsselzahlen beginnen bei 1.");
            else
                team->number = given;
        }
    }

    void readWishes(const Json& value, SeasonPlan& plan) {
        if (!isList(value, {}, "wishes"))
            return;
        for (std::size_t w = 0; w < value.size(); ++w) {
            const Place place{0, 0, int(w) + 1};
            Wish wish;
            if (!value[w].is_object())
                add(place, "Ein Wunsch muss ein JSON-Objekt sein.");
            else
                readWish(value[w], place, wish);
            // Wishes that could not be read keep their place too, because brokenWishes() and the
            // problems of ValidatePlan are matched by this number.
            plan.wishes.push_back(std::move(wish));
        }
    }

    void readTeamList(const Json& value, Place place, Wish& wish) {
        if (!isList(value, place, "teams"))
            return;
        for (const Json& item : value) {
            if (item.is_string())
                wish.teams.push_back(item.get<std::string>());
            else
                add(place, "\"teams\" enthält " + item.dump() +
                               "; dort stehen nur Namen von Mannschaften.");
        }
    }

    // The kind is looked up before all else, wherever it stands in the object, because it decides
    // which other fields are allowed and what type they have. Without a known kind the remaining
    // fields are not looked at; the message has marked the wish as broken, so no follow-up
    // findings about it appear.
    void readWish(const Json& object, Place place, Wish& wish) {
        const auto kindField = object.find("kind");
        std::string kindName;
        if (kindField == object.end()) {
            add(place, "Die Art des Wunsches (\"kind\") fehlt.");
            return;
        }
        if (!readText(*kindField, place, "kind", kindName))
            return;
        const std::optional<WishKind> kind = WishKindFromName(kindName);
        if (!kind) {
            add(place, "Die Art " + InQuotes(kindName) +
                           " gibt es nicht; es gibt venue, home, start, match, number, "
                           "not-number, same-number, fixed und together.");
            return;
        }
        wish.kind = *kind;
        const bool oneTeam = WishKindTakesOneTeam(*kind);
        for (const auto& [key, value] : object.items()) {
            if (key == "kind")
                continue;
            if (key == "id") {
                if (readText(value, place, key, wish.id) && wish.id.empty())
                    add(place, "Die Kennung (\"id\") ist leer.");
            } else if (key == "team" || key == "teams") {
                // True when the singular is used for a kind with several teams or the plural for a
                // kind with one. With "teams" on a one-team kind the left side is false and
                // oneTeam is true, so they differ and the message asks for "team".
                if ((key == "team") != oneTeam)
                    add(place, "Ein Wunsch der Art " + InQuotes(kindName) + " nennt " +
                                   (oneTeam ? "seine Mannschaft mit \"team\"."
                                            : "seine Mannschaften mit \"teams\"."));
                else if (oneTeam) {
                    // A single team goes into the same list as several, so later code finds the
                    // teams of a wish in one place whichever field named them.
                    std::string name;
                    if (readText(value, place, key, name))
                        wish.teams.push_back(name);
                } else
                    readTeamList(value, place, wish);
            } else if (key == "dates")
                readDates(value, place, wish.dates);
            else if (key == "days")
                readIntegers(value, place, key, wish.days);
            else if (key == "day") {
                // The comparison runs only after a successful read, so a value of the wrong type
                // gets one message and not a second about day 0. Other numbers, negative ones
                // included, pass on to the judgement of the plan.
                if (readInteger(value, place, key, wish.day) && wish.day == 0)
                    add(place, "Den Spieltag 0 gibt es nicht.");
            } else if (key == "home")
                readHome(value, place, kindName, wish);
            else if (key == "numbers")
                readIntegers(value, place, key, wish.numbers);
            else if (key == "number") {
                if (readInteger(value, place, key, wish.number) && wish.number == 0)
                    add(place, "Die Schlüsselzahl 0 gibt es nicht.");
            } else if (key == "weight") {
                // Read into a local first, so that wish.weight is set only by a usable number and
                // a refused one leaves it as it was.
                int weight = 0;
                if (readInteger(value, place, key, weight))
                    wish.weight = weight;
            } else if (key == "at_least") {
                // Relies on wish.kind having been set before the loop; the order of the fields in
                // the file therefore does not matter.
                if (wish.kind != WishKind::Together)
                    add(place, "\"at_least\" gehört nicht zu einem Wunsch der Art " +
                                   InQuotes(kindName) + ".");
                else
                    readInteger(value, place, key, wish.atLeast);
            } else
                wish.extra.push_back(unreadField(key, value));
        }
    }

    void readGrounds(const Json& value, SeasonPlan& plan) {
        if (!isList(value, {}, "grounds"))
            return;
        for (std::size_t g = 0; g < value.size(); ++g) {
            // A ground has no place of the kinds of PlanProblem: its number leads the text.
            const std::string where = "Platz " + std::to_string(g + 1) + ": ";
            Ground ground;
            const Json& item = value[g];
            if (!item.is_object()) {
                add({}, where + "Ein Platz ist ein JSON-Objekt mit \"name\".");
                plan.grounds.push_back(std::move(ground));
                continue;
            }
            for (const auto& [key, field] : item.items()) {
                std::vector<PlanProblem> found;
                // A reader of its own collects the faults of this one field, and they are then
                // passed on with the ground's number in front. A bad capacity of the second ground
                // is thus reported as "Platz 2: " and the usual message. The inner reader is given
                // an empty Place, so copying the text alone loses no position.
                PlanReader fieldReader(found);
                if (key == "name")
                    fieldReader.readText(field, {}, key, ground.name);
                else if (key == "address")
                    fieldReader.readText(field, {}, key, ground.address);
                else if (key == "capacity")
                    fieldReader.readInteger(field, {}, key, ground.capacity);
                else if (key == "weight") {
                    int weight = 0;
                    if (fieldReader.readInteger(field, {}, key, weight))
                        ground.weight = weight;
                } else
                    ground.extra.push_back(unreadField(key, field));
                for (const PlanProblem& problem : found)
                    add({}, where + problem.message);
            }
            plan.grounds.push_back(std::move(ground));
        }
    }

    // The shape of each change; whether its game exists and its new date fits is judged
    // against the tables when the plan loads (JudgeChanges).
    void readChanges(const Json& value, SeasonPlan& plan) {
        if (!isList(value, {}, "changes"))
            return;
        for (std::size_t c = 0; c < value.size(); ++c) {
            // A change has no place of the kinds of PlanProblem: its number leads the text.
            const std::string where = "Änderung " + std::to_string(c + 1) + ": ";
            // The same detour as for grounds, but with one reader for the whole change, so that
            // the checks across its fields get the number in front as well.
            std::vector<PlanProblem> found;
            PlanReader changeReader(found);
            GameChange change;
            if (value[c].is_object())
                changeReader.readChange(value[c], change);
            else
                changeReader.add({}, "Eine Änderung ist ein JSON-Objekt mit \"league\", "
                                     "\"home\" und \"away\".");
            for (const PlanProblem& problem : found)
                add({}, where + problem.message);
            // Added even when faulty, so that a change's index in the plan stays one less than its
            // number in the messages.
            plan.changes.push_back(std::move(change));
        }
    }

    // First reads each field by itself, then makes the checks that need several fields. The latter
    // have to come after the loop because the fields may stand in any order.
    void readChange(const Json& object, GameChange& change) {
        for (const auto& [key, field] : object.items()) {
            if (key == "league")
                readText(field, {}, key, change.league);
            else if (key == "home")
                readText(field, {}, key, change.home);
            else if (key == "away")
                readText(field, {}, key, change.away);
            else if (key == "date")
                readChangeDate(field, change);
            else if (key == "cancelled")
                readBool(field, {}, key, change.cancelled);
            else if (key == "restored")
                readBool(field, {}, key, change.restored);
            else if (key == "time") {
                // An empty time is let through without a message, like one not given. For any
                // other text KickOffProblem decides and supplies the wording.
                if (readText(field, {}, key, change.time) && !change.time.empty())
                    if (const std::optional<std::string> problem = KickOffProblem(change.time))
                        add({}, *problem);
            } else if (key == "venue")
                readText(field, {}, key, change.venue);
            else if (key == "ground")
                readText(field, {}, key, change.ground);
            else if (key == "note")
                readText(field, {}, key, change.note);
            else if (key == "made")
                readText(field, {}, key, change.made);
            else
                change.extra.push_back(unreadField(key, field));
        }
        requireName(object, "league", "Die Staffel");
        requireName(object, "home", "Die Heimmannschaft");
        requireName(object, "away", "Die Gastmannschaft");
        checkWhatBecomesOfTheGame(object);
        if (object.contains("venue") && object.contains("ground"))
            add({}, "Eine Änderung nennt den Spielort (\"venue\") oder den Platz (\"ground\"), "
                    "nicht beide.");
        refuseControlCharacters(change);
        refuseSkippedKickOff(change);
    }

    // Tells a missing name from one that is blank after normalising. A value that is not a text
    // gets no message here, because readText has already given one.
    void requireName(const Json& object, const char* field, const std::string& what) {
        const auto it = object.find(field);
        if (it == object.end())
            add({}, what + " (" + InQuotes(field) + ") fehlt.");
        else if (it->is_string() && NormalisedName(it->get<std::string>()).empty())
            add({}, what + " (" + InQuotes(field) + ") ist leer.");
    }

    void readChangeDate(const Json& field, GameChange& change) {
        std::string text;
        if (!readText(field, {}, "date", text))
            return;
        const std::optional<PlanDate> date = DateFromIsoText(text);
        if (!date)
            add({}, "Das Datum " + field.dump() + " " + IsoDateTextProblem(text).value_or(""));
        else if (!IsPlanYear(*date))
            add({}, "Das Datum " + field.dump() + " " + PlanYearProblemText());
        // A date outside the permitted years is stored too, although it is reported. An unreadable
        // one leaves change.date without a value, which refuseSkippedKickOff checks for.
        change.date = date;
    }

    // A change moves the game to a date, calls it off, or puts it back: exactly one. A field
    // of the wrong shape counts as given, so that its own message stays the only one.
    void checkWhatBecomesOfTheGame(const Json& object) {
        // "cancelled": false says what its absence says.
        const auto given = [&object](const char* field) {
            // Looks at the JSON and not at the GameChange, where a field of the wrong type can no
            // longer be told from an absent one. "cancelled": "ja" differs from false and so
            // counts as given.
            const auto it = object.find(field);
            return it != object.end() && *it != Json(false);
        };
        std::vector<std::string> named;
        if (object.contains("date"))
            named.emplace_back("\"date\"");
        if (given("cancelled"))
            named.emplace_back("\"cancelled\": true");
        if (given("restored"))
            named.emplace_back("\"restored\": true");
        if (named.empty())
            add({}, "Es fehlt, was aus dem Spiel wird: ein neuer Termin (\"date\"), "
                    "\"cancelled\": true oder \"restored\": true.");
        else if (named.size() > 1)
            add({}, (named.size() == 2 ? named[0] : named[0] + ", " + named[1]) + " und " +
                        named.back() +
                        " schließen einander aus: ein Spiel wird verlegt, abgesetzt oder "
                        "zurückgenommen.");
        // Time, venue and ground describe where and when a moved game is played, so without a new
        // date each one present is reported separately. The presence of "date" is enough, even if
        // its value was refused.
        if (object.contains("date"))
            return;
        for (const char* field : {"time", "venue", "ground"})
            if (object.contains(field))
                add({}, InQuotes(field) + " gehört nur zu einer Änderung mit neuem Termin "
                                          "(\"date\").");
    }

    // Texts of a change reach the calendars, web pages and tables like names do.
    void refuseControlCharacters(const GameChange& change) {
        // Pointers avoid copying the texts. The time is not in the table because readChange has it
        // judged by KickOffProblem; a new text field of GameChange has to be added here.
        const std::pair<const char*, const std::string*> texts[] = {
            {"Die Staffel", &change.league},      {"Die Heimmannschaft", &change.home},
            {"Die Gastmannschaft", &change.away}, {"Der Spielort", &change.venue},
            {"Der Platz", &change.ground},        {"Die Bemerkung", &change.note},
            {"Der Zeitpunkt", &change.made}};
        for (const auto& [what, text] : texts)
            if (const std::optional<char32_t> control = FirstControlCharacter(*text))
                add({}, std::string(what) + " \"" + VisibleText(*text) +
                            "\" enthält ein Steuerzeichen (" + CodePointText(*control) + ").");
    }

    // The night the clocks go forward has no 02:00 to 02:59, as for the leagues' kick-offs.
    void refuseSkippedKickOff(const GameChange& change) {
        // Looks at the change's own time only. Without a valid date or a readable kick-off there
        // is nothing to compare, and such faults have been reported before.
        const std::optional<KickOff> kickOff = KickOffFromText(change.time);
        if (!change.date || !change.date->ok() || !kickOff)
            return;
        // Takes the calendar day as local time without shifting it by any zone, then adds the
        // clock time. On 30 March 2025, when German clocks went forward, 02:30 has no moment in
        // Berlin and is refused, while 01:59 and 03:00 exist.
        const LocalMinutes start =
            std::chrono::local_days(std::chrono::sys_days(*change.date).time_since_epoch()) +
            std::chrono::hours(kickOff->hour) + std::chrono::minutes(kickOff->minute);
        if (!BerlinMoment(start))
            add({}, "Die Anstoßzeit " + change.time + " gibt es am " +
                        GermanDateText(*change.date) +
                        " nicht: in dieser Nacht wird die Uhr von 02:00 auf 03:00 Uhr "
                        "(Sommerzeit) vorgestellt.");
    }

    // Any whole number from 0 up, as a draw's seed may be.
    void readDraw(const Json& value, SeasonPlan& plan) {
        // The library holds non-negative whole numbers as unsigned, so this test turns away -1 and
        // 1.5 alike. The limit of inRange does not apply: a draw may use the full 64 bits.
        if (value.is_number_unsigned())
            plan.draw = value.get<std::uint64_t>();
        else
            add({}, "Die Losnummer (\"draw\") muss eine ganze Zahl ab 0 sein.");
    }

    // The same key has two types: for a match it is the name of the home team, for the kinds Home
    // and Start it is true or false. Must be called after wish.kind is set.
    void readHome(const Json& value, Place place, const std::string& kindName, Wish& wish) {
        if (wish.kind == WishKind::Match)
            readText(value, place, "home", wish.homeTeam);
        else if (wish.kind == WishKind::Home || wish.kind == WishKind::Start)
            readBool(value, place, "home", wish.home);
        else
            add(place, "\"home\" gehört nicht zu einem Wunsch der Art " + InQuotes(kindName) + ".");
    }

    // Belongs to the caller, who may add to it between calls; for the main reader it is the list
    // inside the PlanReading.
    std::vector<PlanProblem>& m_problems;
    // Numbers of wishes, counted from 1. Since add() leaves out 0, looking up a problem that
    // concerns no wish finds nothing.
    std::set<int> m_brokenWishes;
};

} // namespace

// Reports faults through PlanReading::problems. The order of the steps matters: normalising needs
// the finished plan, and the judgement needs the normalised names.
PlanReading ReadPlanJson(std::string_view text) {
    PlanReading reading;
    PlanSyntax syntax = ReadPlanSyntax(text, readsPlanField);
    // A refused text gives no document to read, so this one problem is the whole answer and the
    // plan stays empty.
    if (syntax.refusal) {
        reading.problems.push_back(std::move(*syntax.refusal));
        return reading;
    }
    const Json& document = syntax.document;
    const std::vector<PlanProblem>& duplicates = syntax.duplicates;
    PlanReader reader(reading.problems);
    reading.plan = reader.read(document);
    NormaliseNames(reading.plan);
    // Fields given twice were noticed while parsing, yet they are listed after the faults of
    // shape. They do not pass through add(), so a duplicate alone does not mark its wish as
    // broken.
    reading.problems.insert(reading.problems.end(), duplicates.begin(), duplicates.end());
    // With faults found and neither leagues nor wishes read there is nothing worth judging, and
    // findings about an empty plan would bury the real cause. An empty plan without faults is
    // still judged.
    if (!reading.problems.empty() && reading.plan.leagues.empty() && reading.plan.wishes.empty())
        return reading;
    // Findings about a broken wish are left out. Those about leagues, teams or the plan carry wish
    // number 0, which is never in the set, so they are kept.
    for (PlanProblem& problem : ValidatePlan(reading.plan))
        if (!reader.brokenWishes().contains(problem.wish))
            reading.problems.push_back(std::move(problem));
    // Comes last so that it covers the problems of all steps, those of the reader as well as those
    // of the judgement.
    NameWishesByTheirIds(reading.plan, reading.problems);
    return reading;
}

} // namespace paarung
