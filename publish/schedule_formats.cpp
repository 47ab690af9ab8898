/*
 * Maps format names to formats, says why a document cannot be made as a format, and passes it to
 * the writer for that format. The checks and the writing are separate calls: ScheduleText does not
 * ask MissingDatesText again, so a caller that wants the reason asks first. Without that, the
 * calendar writer leaves undated games out instead of reporting them.
 */
#include "publish/schedule_formats.h"

#include "publish/schedule_csv.h"
#include "publish/schedule_html.h"
#include "publish/schedule_ics.h"

namespace paarung {
namespace {

std::string noDatesText(const std::string& league) {
    return "Die Staffel \"" + league + "\" hat keine Termine; ein Kalender braucht Termine.";
}

} // namespace

bool NeedsDates(ScheduleFormat format) {
    return format == ScheduleFormat::Ics;
}

// The match is exact and case-sensitive: "ics" gives Ics, while "ICS" and ".ics" give nullopt.
std::optional<ScheduleFormat> ScheduleFormatNamed(std::string_view name) {
    for (const auto& [format, formatName] : kScheduleFormatNames)
        if (formatName == name)
            return format;
    return std::nullopt;
}

// The first gap found ends the search, so the text names one league even when several lack dates.
std::optional<std::string> MissingDatesText(const ScheduleDocument& document,
                                            ScheduleFormat format) {
    if (!NeedsDates(format))
        return std::nullopt;
    for (const LeagueSchedule& league : document.leagues)
        if (!league.hasDates())
            return noDatesText(league.league);
    for (const TeamSchedule& team : document.teams)
        if (!team.hasDates())
            return noDatesText(team.league);
    // A club's or ground's games can come from different leagues, so the dates are checked game by
    // game and the text names the league of the undated game.
    for (const GatheredSchedule& gathered : document.gathered)
        for (const LeagueGame& game : gathered.games)
            if (!game.date)
                return noDatesText(game.league);
    return std::nullopt;
}

// The entries of `leagues` are indices into plan.leagues and must be below its size. The texts
// keep the order of `leagues`.
std::vector<std::string> MissingNumbersTexts(const SeasonPlan& plan,
                                             const std::vector<std::size_t>& leagues) {
    std::vector<std::string> texts;
    for (const std::size_t l : leagues)
        if (std::string text = MissingNumbersText(plan.leagues[l]); !text.empty())
            texts.push_back(std::move(text));
    return texts;
}

std::optional<std::string> ScheduleText(ScheduleFormat format, const ScheduleDocument& document,
                                        std::chrono::sys_seconds now) {
    switch (format) {
    case ScheduleFormat::Html:
        return ScheduleHtml(document);
    case ScheduleFormat::Csv:
        return ScheduleCsv(document);
    case ScheduleFormat::Ics:
        return ScheduleIcs(document, now);
    case ScheduleFormat::Pdf:
        break;
    }
    return std::nullopt;
}

} // namespace paarung
