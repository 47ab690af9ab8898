#include "season/plan_json.h"

#include "season/json_layout.h"
#include "season/plan_dates.h"
#include "season/plan_json_syntax.h"

#include <nlohmann/json.hpp>

#include <unordered_set>

namespace paarung {
namespace {

using Json = nlohmann::ordered_json;

// A field this version does not read, written back as it was read: laid out like the rest
// where that reads back into the same text, else as that text itself (a number written
// "2.50" stays so). Only a small value is tried: a later format's large field would take
// long to lay out and is no easier to read so.
Json extraValue(const ExtraField& field) {
    constexpr std::size_t kLaidOutUpTo = 64 << 10;
    if (field.json.size() <= kLaidOutUpTo) {
        PlanSyntax syntax = ReadPlanSyntax(field.json);
        if (!syntax.refusal && syntax.duplicates.empty() && syntax.document.dump() == field.json)
            return std::move(syntax.document);
    }
    if (!Json::accept(field.json))
        return Json(); // no JSON text (none is ever read so): null keeps the plan loadable
    return Json::binary(std::vector<std::uint8_t>(field.json.begin(), field.json.end()));
}

// Adds the fields of `extra` that `object` does not hold yet, `first` (when given) before the
// others. A set of the names keeps many fields from taking quadratic time: ordered_json finds
// a field by walking all of them.
void appendExtra(Json& object, const ExtraFields& extra, std::string_view first = {}) {
    auto& fields = object.get_ref<Json::object_t&>();
    std::unordered_set<std::string> present;
    for (const auto& [name, value] : fields)
        present.insert(name);
    const auto append = [&](const ExtraField& field) {
        if (present.insert(field.name).second)
            fields.emplace_back(field.name, extraValue(field));
    };
    for (const ExtraField& field : extra)
        if (field.name == first)
            append(field);
    for (const ExtraField& field : extra)
        append(field);
}

Json datesJson(const std::vector<PlanDate>& dates) {
    Json list = Json::array();
    for (const PlanDate date : dates)
        list.push_back(IsoDateText(date));
    return list;
}

Json leagueJson(const League& league) {
    Json object = Json::object();
    object["name"] = league.name;
    object["table"] = league.table;
    Json teams = Json::array();
    for (const PlanTeam& team : league.teams) {
        if (team.extra.empty() && team.time.empty() && team.venue.empty() && team.club.empty() &&
            team.ground.empty()) {
            teams.push_back(team.name);
            continue;
        }
        Json entry = {{"name", team.name}};
        if (!team.time.empty())
            entry["time"] = team.time;
        if (!team.venue.empty())
            entry["venue"] = team.venue;
        if (!team.club.empty())
            entry["club"] = team.club;
        if (!team.ground.empty())
            entry["ground"] = team.ground;
        appendExtra(entry, team.extra);
        teams.push_back(entry);
    }
    object["teams"] = teams;
    if (league.bye)
        object["bye"] = *league.bye;
    object["scheme"] = std::string(SchemeName(league.scheme));
    if (!league.dates.empty())
        object["dates"] = datesJson(league.dates);
    Json numbers = Json::object();
    for (const PlanTeam& team : league.teams)
        if (team.number != 0)
            numbers[team.name] = team.number;
    if (!numbers.empty())
        object["numbers"] = numbers;
    if (!league.time.empty())
        object["time"] = league.time;
    if (!league.venue.empty())
        object["venue"] = league.venue;
    // Kept for the planner, which reads it, but documented: in its place, not among the
    // unknown fields.
    appendExtra(object, league.extra, "calendar");
    return object;
}

Json wishJson(const Wish& wish) {
    Json object = Json::object();
    if (!wish.id.empty())
        object["id"] = wish.id;
    object["kind"] = std::string(WishKindName(wish.kind));
    // A wish whose team is still to be chosen is saved without one and opened as a problem.
    if (WishKindTakesOneTeam(wish.kind)) {
        if (!wish.teams.empty())
            object["team"] = wish.teams.front();
    } else
        object["teams"] = wish.teams;
    switch (wish.kind) {
    case WishKind::Home:
        if (!wish.dates.empty())
            object["dates"] = datesJson(wish.dates);
        if (!wish.days.empty())
            object["days"] = wish.days;
        object["home"] = wish.home;
        break;
    case WishKind::Start:
        object["home"] = wish.home;
        break;
    case WishKind::Match:
        object["day"] = wish.day;
        if (!wish.homeTeam.empty())
            object["home"] = wish.homeTeam;
        break;
    case WishKind::Number:
    case WishKind::NotNumber:
        object["numbers"] = wish.numbers;
        break;
    case WishKind::Fixed:
        object["number"] = wish.number;
        break;
    case WishKind::Together:
        object["at_least"] = wish.atLeast;
        break;
    case WishKind::Venue:
    case WishKind::SameNumber:
    case WishKind::Capacity: // never in a file
        break;
    }
    if (wish.weight)
        object["weight"] = *wish.weight;
    appendExtra(object, wish.extra);
    return object;
}

Json groundJson(const Ground& ground) {
    Json object = {{"name", ground.name}, {"capacity", ground.capacity}};
    if (!ground.address.empty())
        object["address"] = ground.address;
    if (ground.weight)
        object["weight"] = *ground.weight;
    appendExtra(object, ground.extra);
    return object;
}

Json changeJson(const GameChange& change) {
    Json object = {{"league", change.league}, {"home", change.home}, {"away", change.away}};
    if (change.date)
        object["date"] = IsoDateText(*change.date);
    if (change.cancelled)
        object["cancelled"] = true;
    if (change.restored)
        object["restored"] = true;
    if (!change.time.empty())
        object["time"] = change.time;
    if (!change.venue.empty())
        object["venue"] = change.venue;
    if (!change.ground.empty())
        object["ground"] = change.ground;
    if (!change.note.empty())
        object["note"] = change.note;
    if (!change.made.empty())
        object["made"] = change.made;
    appendExtra(object, change.extra);
    return object;
}

} // namespace

std::string PlanJsonText(const SeasonPlan& plan) {
    Json document = Json::object();
    document["format"] = SeasonPlan::kFormat;
    if (!plan.name.empty())
        document["name"] = plan.name;
    Json leagues = Json::array();
    for (const League& league : plan.leagues)
        leagues.push_back(leagueJson(league));
    document["leagues"] = leagues;
    Json wishes = Json::array();
    for (const Wish& wish : plan.wishes)
        wishes.push_back(wishJson(wish));
    document["wishes"] = wishes;
    if (!plan.grounds.empty()) {
        Json grounds = Json::array();
        for (const Ground& ground : plan.grounds)
            grounds.push_back(groundJson(ground));
        document["grounds"] = grounds;
    }
    if (plan.draw)
        document["draw"] = *plan.draw;
    if (!plan.changes.empty()) {
        Json changes = Json::array();
        for (const GameChange& change : plan.changes)
            changes.push_back(changeJson(change));
        document["changes"] = changes;
    }
    appendExtra(document, plan.extra);
    return LaidOutJson(document) + "\n";
}

} // namespace paarung
