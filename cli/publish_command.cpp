/*
 * Carries one publish request from its options to the written output. The options first select a
 * document or end in a refusal, then the document may be replaced by its change notice, and last
 * it is rendered to bytes and handed to the output. Names, numbers and dates are checked before
 * rendering, so a refused request writes nothing. The website takes a path of its own, since it is
 * a folder and not the bytes of one document. PDFs need a maker that was set beforehand; it is
 * shared state of the whole program.
 */
#include "cli/publish_command.h"

#include "cli/commands.h"
#include "cli/output_rules.h"
#include "cli/refusal.h"
#include "cli/report_text.h"
#include "pairing/pairing_file.h"
#include "pairing/utf8_path.h"
#include "publish/schedule_formats.h"
#include "publish/season_website.h"
#include "season/plan_file.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <ostream>

namespace paarung {
namespace {

// A static inside a function is built on first use, so the maker can be set at any time without
// regard to the order of static initialisation. It starts empty, which means that no PDF can be
// made.
SchedulePdfMaker& pdfMaker() {
    static SchedulePdfMaker maker;
    return maker;
}

using Format = ScheduleFormat;

// What --format, --league, --team, --club and --ground ask for.
struct PublishLine {
    // Must hold a value before chooseDocument runs, because the check for missing dates reads it
    // without a test.
    std::optional<Format> format;
    std::optional<std::string> league;
    std::optional<std::string> team;
    // A club or a ground stands alone, while league and team may be given together.
    std::optional<std::string> club;
    std::optional<std::string> ground;
};

// The names A and B give "A", "B", quotes included; an empty list gives an empty text.
std::string quotedNames(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "\"" : ", \"") + names[i] + "\"";
    return text;
}

std::string leagueNames(const SeasonPlan& plan) {
    std::vector<std::string> names;
    for (const League& league : plan.leagues)
        names.push_back(league.name);
    return quotedNames(names);
}

// "Den Verein "X" gibt es im Saisonplan nicht; es gibt "A", "B"." or, without any,
// how a plan names them.
std::string unknownText(const std::string& what, const std::string& name,
                        const std::vector<std::string>& known, const std::string& noneText) {
    return what + " \"" + name + "\" gibt es im Saisonplan nicht; " +
           (known.empty() ? noneText : "es gibt " + quotedNames(known) + ".");
}

// The refusal of --club and --ground together with each other or with --league or --team:
// a club's and a ground's games span every league.
std::optional<Refusal> clashingChoice(const PublishLine& line) {
    // Counting the options separates the three cases: 0 is no clash here, 2 is a clash in itself,
    // and 1 still has to be compared with --league and --team.
    const int chosen = int(line.club.has_value()) + int(line.ground.has_value());
    if (chosen == 0)
        return std::nullopt;
    if (chosen == 2)
        return Refusal{"--club und --ground gehen nicht zusammen; bitte eines von beiden.",
                       kExitUsage};
    // Exactly one of club and ground is set at this point, so line.club alone tells which option
    // to name. If both --league and --team were given, the text names only --league.
    if (line.league || line.team)
        return Refusal{std::string(line.club ? "--club" : "--ground") +
                           " zeigt die Spiele aller Staffeln und geht nicht mit " +
                           (line.league ? "--league" : "--team") + ".",
                       kExitUsage};
    return std::nullopt;
}

// Refuses when at least one of the given leagues has something to report, with one line per report
// ahead of the advice. The indices in `leagues` refer to plan.leagues.
std::optional<Refusal> missingNumbers(const SeasonPlan& plan,
                                      const std::vector<std::size_t>& leagues) {
    std::string missing;
    for (const std::string& text : MissingNumbersTexts(plan, leagues))
        missing += text + "\n";
    if (missing.empty())
        return std::nullopt;
    return Refusal{missing + "Erst paarung assign ausführen (oder die Schlüsselzahlen unter "
                             "\"numbers\" eintragen); nichts wurde geschrieben.",
                   kExitFindings};
}

// The document of --club or --ground, or why there is none. Every league with a game of the
// club or on the ground needs its numbers: a list without that league's games would look
// complete to the club.
std::optional<Refusal> chooseGathered(const PublishLine& line, const LoadedPlan& loaded,
                                      ScheduleDocument& document) {
    const SeasonPlan& plan = loaded.plan;
    // The caller comes here only with one of the two options set, so without a club the ground can
    // be read without a test.
    if (line.club) {
        const std::vector<std::string> known = ClubNames(plan);
        // The name must match exactly, including upper and lower case. An unknown one is refused
        // here, before it is used to look up leagues and games.
        if (std::find(known.begin(), known.end(), *line.club) == known.end())
            return Refusal{unknownText("Den Verein", *line.club, known,
                                       "keine Mannschaft nennt einen Verein (\"club\")."),
                           kExitUsage};
        if (std::optional<Refusal> refusal = missingNumbers(plan, ClubLeagues(plan, *line.club)))
            return refusal;
        // The document is assigned only after both checks have passed; on a refusal it stays as
        // the caller made it.
        document = ClubDocument(plan, loaded.tables, *line.club);
    } else {
        const std::vector<std::string> known = GroundNames(plan);
        if (std::find(known.begin(), known.end(), *line.ground) == known.end())
            return Refusal{unknownText("Den Platz", *line.ground, known,
                                       "der Plan nennt keine Plätze (\"grounds\")."),
                           kExitUsage};
        if (std::optional<Refusal> refusal =
                missingNumbers(plan, GroundLeagues(plan, *line.ground)))
            return refusal;
        document = GroundDocument(plan, loaded.tables, *line.ground);
    }
    return std::nullopt;
}

// The document that --league, --team, --club and --ground ask for, or why there is none.
std::optional<Refusal> chooseDocument(const PublishLine& line, const LoadedPlan& loaded,
                                      ScheduleDocument& document) {
    // Has to come first: the branches below rely on club and ground not being set together, nor
    // beside a league or team, and would otherwise silently ignore one of the options.
    if (std::optional<Refusal> refusal = clashingChoice(line))
        return refusal;
    if (line.club || line.ground) {
        if (std::optional<Refusal> refusal = chooseGathered(line, loaded, document))
            return refusal;
        // Whether dates are missing depends on the finished document and on the format, so this
        // can only be asked after the games have been gathered.
        if (const std::optional<std::string> text = MissingDatesText(document, *line.format))
            return Refusal{*text + " Nichts wurde geschrieben.", kExitFindings};
        return std::nullopt;
    }
    const SeasonPlan& plan = loaded.plan;
    // Indices into plan.leagues in the order of the plan; without --league they cover all leagues.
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
        // leagues.front() exists here, because a league name without a match was refused above.
        if (line.league && std::size_t(team.league) != leagues.front())
            return Refusal{"Die Mannschaft \"" + *line.team + "\" spielt nicht in der Staffel \"" +
                               *line.league + "\", sondern in \"" +
                               plan.leagues[std::size_t(team.league)].name + "\".",
                           kExitUsage};
        // Narrowed to the team's own league before the numbers are checked, so that numbers
        // missing in another league do not hold up this team's schedule.
        leagues = {std::size_t(team.league)};
    }
    if (std::optional<Refusal> refusal = missingNumbers(plan, leagues))
        return refusal;
    document = line.team ? TeamDocument(plan, loaded.tables, team)
                         : LeaguesDocument(plan, loaded.tables, leagues);
    if (const std::optional<std::string> text = MissingDatesText(document, *line.format))
        return Refusal{*text + " Nichts wurde geschrieben.", kExitFindings};
    return std::nullopt;
}

// Returns nothing in two cases, when no maker is set and when the maker itself fails. RunPublish
// tells them apart by asking for the maker again.
std::optional<std::string> render(Format format, const ScheduleDocument& document) {
    if (format != Format::Pdf)
        return ScheduleText(
            format, document,
            std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
    // Calling an empty std::function would throw std::bad_function_call, so the test must stand
    // before the call.
    if (!pdfMaker())
        return std::nullopt;
    return pdfMaker()(document);
}

// The whole season as a folder of pages: one league or team alone makes no website.
int runWebsite(const CommandLine& options, const LoadedPlan& loaded, std::ostream& out,
               std::ostream& err) {
    // The first option given in this order is the one named in the refusal. std::pair turns the
    // literals into const char*, so the entries share one type although the texts differ in
    // length.
    for (const auto& [given, option] : {std::pair{options.league.has_value(), "--league"},
                                        std::pair{options.team.has_value(), "--team"},
                                        std::pair{options.club.has_value(), "--club"},
                                        std::pair{options.ground.has_value(), "--ground"},
                                        std::pair{options.changedSince.has_value(),
                                                  "--changed-since"}})
        if (given)
            return ReportRefusal(Refusal{std::string("--format website zeigt die ganze Saison "
                                                     "und geht nicht mit ") +
                                             option + ".",
                                         kExitUsage},
                                 err);
    // The output is read without a test, so it must have been given. The time is cut to whole
    // seconds.
    const Outcome written = WriteSeasonWebsite(
        loaded.plan, loaded.tables, Utf8Path(*options.output),
        std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
    if (!written.ok) {
        err << TerminalMessage(written.message);
        return kExitFindings;
    }
    out << TerminalMessage(written.message);
    return kExitOk;
}

} // namespace

// Replaces the maker set before; an empty function takes the ability to make PDFs away again.
void SetSchedulePdfMaker(SchedulePdfMaker maker) {
    pdfMaker() = std::move(maker);
}

int RunPublish(const CommandLine& options, const LoadedPlan& loaded, std::ostream& out,
               std::ostream& err) {
    // An absent format compares unequal to the name and goes on below. The website is sorted out
    // before the name is looked up among the document formats.
    if (options.format == kWebsiteFormatName)
        return runWebsite(options, loaded, out, err);
    PublishLine line{std::nullopt, options.league, options.team, options.club, options.ground};
    if (options.format)
        line.format = ScheduleFormatNamed(*options.format);
    ScheduleDocument document;
    if (const std::optional<Refusal> refusal = chooseDocument(line, loaded, document))
        return ReportRefusal(*refusal, err);
    // The change notice covers the games of the chosen publication: a club gets its own.
    if (options.changedSince) {
        // The chosen document is input and target at once: the notice is built from it in full
        // before the assignment replaces it.
        document =
            ChangeNoticeDocument(loaded.plan, loaded.tables, document, *options.changedSince);
        // An empty notice is only reported, not refused; it is still rendered and written, and the
        // exit code comes from the writing.
        if (document.notice->games.empty())
            err << TerminalMessage(NoChangesText(*options.changedSince) +
                                   " Die Mitteilung enthält keine Spiele.");
    }
    // All bytes are made in memory before the output is touched, so a PDF that fails leaves an
    // existing file as it was.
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
