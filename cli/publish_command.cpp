#include "cli/publish_command.h"

#include "cli/argument_walk.h"
#include "cli/commands.h"
#include "cli/output_rules.h"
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

struct FormatNaming {
    Format format;
    std::string_view name;
};

constexpr FormatNaming kFormats[] = {
    {Format::Pdf, "pdf"}, {Format::Html, "html"}, {Format::Csv, "csv"}, {Format::Ics, "ics"}};

struct PublishLine {
    std::vector<std::string> files;
    std::optional<Format> format;
    std::optional<std::string> league;
    std::optional<std::string> team;
    std::optional<std::string> output;
    bool help = false;
};

struct Refusal {
    std::string text;
    int code;
};

std::optional<std::string> parse(const std::vector<std::string>& args, PublishLine& line) {
    ArgumentWalk walk(args);
    while (const std::optional<Argument> arg = walk.next()) {
        if (arg->kind == Argument::Kind::Word) {
            line.files.push_back(arg->text);
            continue;
        }
        if (arg->kind == Argument::Kind::Help) {
            line.help = true;
            continue;
        }
        const std::string& option = arg->text;
        std::optional<std::string>* target = nullptr;
        if (option == "-o" && !arg->attachedValue)
            target = &line.output;
        else if (option == "--output")
            target = &line.output;
        else if (option == "--league")
            target = &line.league;
        else if (option == "--team")
            target = &line.team;
        else if (option != "--format")
            return "publish kennt die Option \"" + arg->given + "\" nicht.";
        const std::optional<std::string> value = walk.value(*arg);
        if (!value)
            return option + " verlangt einen Wert.";
        if (option == "--format") {
            if (line.format)
                return "--format ist doppelt angegeben.";
            for (const FormatNaming& naming : kFormats)
                if (naming.name == *value)
                    line.format = naming.format;
            if (!line.format)
                return "--format verlangt pdf, html, csv oder ics, nicht \"" + *value + "\".";
            continue;
        }
        if (value->empty())
            return option + " verlangt einen Wert.";
        if (*target)
            return option + " ist doppelt angegeben.";
        *target = *value;
    }
    if (line.help)
        return std::nullopt;
    if (line.files.size() != 1)
        return "publish verlangt genau einen Saisonplan.";
    if (!line.format)
        return "publish verlangt --format pdf, html, csv oder ics.";
    if (!line.output)
        return "publish verlangt -o AUSGABE (oder -o - für die Standardausgabe).";
    return std::nullopt;
}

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
    if (const std::string text = MissingDatesText(document, *line.format); !text.empty())
        return Refusal{text + " Nichts wurde geschrieben.", kExitFindings};
    return std::nullopt;
}

std::optional<std::string> render(Format format, const ScheduleDocument& document) {
    if (format != Format::Pdf)
        return ScheduleText(
            format, document,
            std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
    if (!pdfMaker())
        return std::nullopt;
    std::string pdf = pdfMaker()(document);
    if (pdf.empty())
        return std::nullopt;
    return pdf;
}

} // namespace

void SetSchedulePdfMaker(SchedulePdfMaker maker) {
    pdfMaker() = std::move(maker);
}

int RunPublish(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    PublishLine line;
    if (const std::optional<std::string> error = parse(args, line)) {
        err << TerminalMessage("paarung: " + *error) << "Hilfe: paarung --help\n";
        return kExitUsage;
    }
    if (line.help)
        return kShowHelp;
    const std::string& planPath = line.files.front();
    const LoadedPlan loaded = LoadPlan(planPath);
    if (!loaded.loaded()) {
        err << TerminalMessage("Der Saisonplan " + planPath + " kann nicht geladen werden:\n" +
                               ProblemsText(loaded.problems));
        return kExitUsage;
    }
    std::vector<std::string> inputs{planPath};
    inputs.insert(inputs.end(), loaded.tableFiles.begin(), loaded.tableFiles.end());
    if (const std::optional<std::string> refusal =
            OutputRefusal("publish", inputs, *line.output, false)) {
        err << TerminalMessage("paarung: " + *refusal) << "Hilfe: paarung --help\n";
        return kExitUsage;
    }
    ScheduleDocument document;
    if (const std::optional<Refusal> refusal = chooseDocument(line, loaded, document)) {
        err << TerminalMessage(refusal->text);
        return refusal->code;
    }
    const std::optional<std::string> bytes = render(*line.format, document);
    if (!bytes) {
        err << TerminalMessage(pdfMaker() ? "Das PDF konnte nicht erzeugt werden; nichts wurde "
                                            "geschrieben."
                                          : "Dieses paarung wurde ohne Qt gebaut und kann kein "
                                            "PDF erzeugen; html, csv und ics gehen.");
        return kExitFindings;
    }
    if (*line.output == kStandardOutputName) {
        out << *bytes;
        return kExitOk;
    }
    const Outcome written =
        WriteFileBytes(*line.output, std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()),
                                               bytes->size()));
    if (!written.ok) {
        err << TerminalMessage(written.message);
        return kExitFindings;
    }
    return kExitOk;
}

} // namespace paarung
