#include "cli/publish_command.h"

#include "cli/commands.h"
#include "cli/output_rules.h"
#include "cli/refusal.h"
#include "cli/report_text.h"
#include "pairing/pairing_file.h"
#include "publish/schedule_formats.h"
#include "season/plan_file.h"

#include <chrono>
#include <optional>
#include <ostream>

namespace paarung {
namespace {

SchedulePdfMaker& pdfMaker() {
    static SchedulePdfMaker maker;
    return maker;
}

using Format = ScheduleFormat;

// What --format, --league and --team ask for.
struct PublishLine {
    std::optional<Format> format;
    std::optional<std::string> league;
    std::optional<std::string> team;
};

std::string leagueNames(const SeasonPlan& plan) {
    std::string names;
    for (std::size_t l = 0; l < plan.leagues.size(); ++l)
        names += (l == 0 ? "\"" : ", \"") + plan.leagues[l].name + "\"";
    return names;
}

// The document that --league and --team ask for, or why there is none.
std::optional<Refusal> chooseDocument(const PublishLine& line, const LoadedPlan& loaded,
                                      ScheduleDocument& document) {
    const SeasonPlan& plan = loaded.plan;
    std::vector<std::size_t> leagues;
    if (line.league) {
        for (std::size_t l = 0; l < plan.leagues.size(); ++l)
            if (plan.leagues[l].name == *line.league)
                leagues.push_back(l);
        if (leagues.empty())
            return Refusal{"Die Staffel \"" + *line.league +
                               "\" gibt es im Saisonplan nicht; es gibt " + leagueNames(plan) + ".",
                           kExitUsage};
    } else {
        for (std::size_t l = 0; l < plan.leagues.size(); ++l)
            leagues.push_back(l);
    }
    TeamPlace team;
    if (line.team) {
        team = FindTeam(plan, *line.team);
        if (!team.found())
            return Refusal{"Die Mannschaft \"" + *line.team + "\" gibt es im Saisonplan nicht.",
                           kExitUsage};
        if (line.league && std::size_t(team.league) != leagues.front())
            return Refusal{"Die Mannschaft \"" + *line.team + "\" spielt nicht in der Staffel \"" +
                               *line.league + "\", sondern in \"" +
                               plan.leagues[std::size_t(team.league)].name + "\".",
                           kExitUsage};
        leagues = {std::size_t(team.league)};
    }
    std::string missing;
    for (const std::string& text : MissingNumbersTexts(plan, leagues))
        missing += text + "\n";
    if (!missing.empty())
        return Refusal{missing + "Erst paarung assign ausführen (oder die Schlüsselzahlen unter "
                                 "\"numbers\" eintragen); nichts wurde geschrieben.",
                       kExitFindings};
    document = line.team ? TeamDocument(plan, loaded.tables, team)
                         : LeaguesDocument(plan, loaded.tables, leagues);
    if (const std::optional<std::string> text = MissingDatesText(document, *line.format))
        return Refusal{*text + " Nichts wurde geschrieben.", kExitFindings};
    return std::nullopt;
}

std::optional<std::string> render(Format format, const ScheduleDocument& document) {
    if (format != Format::Pdf)
        return ScheduleText(
            format, document,
            std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
    if (!pdfMaker())
        return std::nullopt;
    return pdfMaker()(document);
}

} // namespace

void SetSchedulePdfMaker(SchedulePdfMaker maker) {
    pdfMaker() = std::move(maker);
}

int RunPublish(const CommandLine& options, const LoadedPlan& loaded, std::ostream& out,
               std::ostream& err) {
    PublishLine line{std::nullopt, options.league, options.team};
    if (options.format)
        line.format = ScheduleFormatNamed(*options.format);
    ScheduleDocument document;
    if (const std::optional<Refusal> refusal = chooseDocument(line, loaded, document))
        return ReportRefusal(*refusal, err);
    const std::optional<std::string> bytes = render(*line.format, document);
    if (!bytes) {
        err << TerminalMessage(pdfMaker() ? "Das PDF konnte nicht erzeugt werden; nichts wurde "
                                            "geschrieben."
                                          : "Dieses paarung wurde ohne Qt gebaut und kann kein "
                                            "PDF erzeugen; html, csv und ics gehen.");
        return kExitFindings;
    }
    return WriteOutput(*options.output, *bytes, out, err);
}

} // namespace paarung
