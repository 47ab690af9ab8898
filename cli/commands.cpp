#include "cli/commands.h"

#include "check/pairing_check.h"
#include "check/round_robin.h"
#include "cli/matrix_csv.h"
#include "cli/publish_command.h"
#include "cli/report_text.h"
#include "cli/season_commands.h"
#include "pairing/field_texts.h"
#include "pairing/original_tables.h"
#include "pairing/pairing_file.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <span>
#include <string_view>

namespace paarung {
namespace {

constexpr const char* kHelp = R"(paarung – Befehlszeilenwerkzeug zum Paarungseditor

Eine Paarungsdatei (.Par, 742 Bytes) enthält die sieben Paarungstabellen für
4, 6, 8, 10, 12, 14 und 16 Teams. paarung prüft, zeigt und wandelt sie um.

Aufruf:
  paarung BEFEHL [ARGUMENTE]
  paarung --help | --version

Befehle:
  check DATEI...
      Prüft wie „Check“ im Editor: jedes Feld eine Zahl von 1 bis N, jedes
      Team genau N-1 Spiele. Gibt genau die Meldung des Editors aus. Bei
      mehreren Dateien steht vor jeder Meldung eine Zeile „DATEI:“; kann eine
      Datei nicht geladen werden, steht nur ihre Meldung auf der Fehlerausgabe.
      Beispiel: paarung check liga.par Files/Original.Par

  analyse DATEI [--teams N]          (auch: analyze)
      Prüft jede Tabelle als vollständiges Rundenturnier: alle Werte von 1
      bis N, kein Team gegen sich selbst, an jedem Tag jedes Team genau
      einmal, je zwei Teams treffen genau einmal aufeinander. Zu einer
      gültigen Tabelle zeigt es je Team die Heimspiele (erstes Team einer
      Paarung), die Breaks (an zwei aufeinanderfolgenden Tagen derselbe
      Platz; „Break an Tag 4“: Tag 3 und 4), die längste Serie auf demselben
      Platz und die Summe der Breaks neben dem Minimum N-2.
      Beispiel: paarung analyse liga.par --teams 8

  show DATEI [--teams N]
      Zeigt die Tabellen als Text, eine Zeile je Tag, jede Paarung als
      erstes Team, Bindestrich, zweites Team.
      Beispiel: paarung show liga.par --teams 4
          3-4 Teams
          Tag 1: 1-3 4-2
          ...

  export DATEI [-o AUSGABE.csv]
      Schreibt die Tabellen als CSV nach RFC 4180 (UTF-8, Komma, Zeilenende
      CR LF) mit der Kopfzeile Teams,Tag,Paarung,Team1,Team2 und einer Zeile
      je Paarung, alle sieben Tabellen in der Reihenfolge der Datei. Ohne -o
      auf die Standardausgabe.
      Beispiel: paarung export liga.par -o liga.csv

  import EINGABE.csv -o AUSGABE.par
      Der umgekehrte Weg. Trennzeichen Komma oder Semikolon, Zellen auch in
      Anführungszeichen; Zellen werden nicht gekürzt. Die Teamzellen werden
      wie Eingaben im Editor gelesen und wie beim Speichern abgelegt. Jede
      Paarung muss genau einmal vorkommen. Beim ersten Fehler wird nichts
      geschrieben. Der Name AUSGABE.par wird genau so verwendet.
      Beispiel: paarung import liga.csv -o liga.par

  originals -o AUSGABE.par
      Schreibt die eingebauten Originalwerte.
      Beispiel: paarung originals -o Files/Original.Par

  assign PLAN.saison [--los STARTWERT] [-o AUSGABE.saison] [--json]
      Sucht für jede Mannschaft des Saisonplans ihre Schlüsselzahl: alle
      Muss-Wünsche erfüllt, weiche Wünsche (mit "weight") mit dem kleinsten
      Gesamtgewicht verletzt, und beweist, dass es nicht besser geht. Zeigt
      je Staffel Mannschaft, Zahl und Heim/Auswärts-Muster (H, A, - für
      spielfrei), jeden Wunsch erfüllt oder verletzt, die Kosten und wie viele
      optimale Zuordnungen es gibt (genau bis 10000). Widersprechen sich
      Muss-Wünsche, nennt es eine kleinste Auswahl von ihnen, die sich
      widerspricht: ohne einen beliebigen davon ginge der Rest. Ohne --los
      ist das Ergebnis immer dasselbe; --los lost mit dem Startwert unter den
      optimalen Zuordnungen aus ("Auslosung"). -o schreibt den Plan mit den
      Zahlen ("numbers"). --json gibt ein JSON-Objekt aus: feasible, cost,
      numbers, violated, conflict, count, count_is_lower_bound.
      Das Format des Saisonplans steht in season/FORMAT.md.
      Beispiel: paarung assign kreis.saison --los 2027 -o kreis.saison

  verify PLAN.saison
      Prüft die Schlüsselzahlen, die im Plan stehen, gegen jeden Wunsch und
      zeigt, was verletzt ist, welche Wünsche offen sind und welche
      Mannschaften keine Zahl haben.
      Beispiel: paarung verify kreis.saison

  publish PLAN.saison --format FORMAT [--league NAME] [--team NAME] -o AUSGABE
      Veröffentlicht den Spielplan eines Saisonplans mit Terminen und Namen:
      je Spieltag Datum („So., 22.08.2027“) und Spiele „Heim – Gast“, wer
      spielfrei hat, bei Hin- und Rückrunde beide Hälften. Formate: pdf (A4 zum
      Drucken), html (eine Seite ohne fremde Dateien, auch fürs Handy), csv
      (Staffel,Spieltag,Datum,Heim,Gast) und ics (Kalender fürs Handy; ein
      erneuter Import aktualisiert die Termine). Ohne --league alle Staffeln;
      --team nur die Spiele einer Mannschaft. Jede Mannschaft braucht ihre
      Schlüsselzahl (paarung assign). -o - schreibt auf die Standardausgabe.
      Beispiel: paarung publish kreis.saison --format pdf -o kreis.pdf

Optionen:
  --teams N       nur die Tabelle für N Teams (4, 6, 8, 10, 12, 14 oder 16)
  --format FORMAT publish: pdf, html, csv oder ics
  --league NAME   publish: nur diese Staffel
  --team NAME     publish: nur die Spiele dieser Mannschaft
  -o, --output DATEI
                  Ausgabedatei
  --los STARTWERT assign: lost unter den optimalen Zuordnungen aus
                  (STARTWERT 0 bis 18446744073709551615, wiederholbar)
  --json          assign: Ergebnis als JSON-Objekt
  -h, --help      diese Hilfe
  -V, --version   Programmversion
  --              alles danach sind Dateinamen

Rückgabewerte:
  0  in Ordnung: check meldet „Alles okay !“, analyse findet nur gültige
     Rundenturniere, die Ausgabe ist geschrieben
  1  check meldet einen Fehler, analyse findet eine ungültige Tabelle, import
     scheitert an der Eingabe, publish fehlen Schlüsselzahlen oder Termine,
     oder eine Ausgabedatei kann nicht geschrieben werden
     assign: ein weicher Wunsch bleibt verletzt oder Muss-Wünsche
     widersprechen sich; verify: ein Wunsch ist verletzt oder offen
  2  falscher Aufruf, oder eine Paarungsdatei oder ein Saisonplan kann nicht
     geladen werden
)";

struct CommandSpec {
    std::string_view name;
    bool takesTeams;
    bool takesOutput;
    bool needsOutput;
    std::size_t minFiles;
    std::size_t maxFiles;
    const char* filesRule; // what the usage error says when the count is wrong
    // A command that reads its own options gets the whole argument list.
    int (*runOwn)(const std::vector<std::string>&, std::ostream&, std::ostream&) = nullptr;
};

constexpr CommandSpec kCommands[] = {
    {"check", false, false, false, 1, SIZE_MAX, "mindestens eine Paarungsdatei"},
    {"analyse", true, false, false, 1, 1, "genau eine Paarungsdatei"},
    {"analyze", true, false, false, 1, 1, "genau eine Paarungsdatei"},
    {"show", true, false, false, 1, 1, "genau eine Paarungsdatei"},
    {"export", false, true, false, 1, 1, "genau eine Paarungsdatei"},
    {"import", false, true, true, 1, 1, "genau eine CSV-Datei"},
    {"originals", false, true, true, 0, 0, "keine Eingabedatei"},
    {"assign", false, false, false, 1, 1, "genau einen Saisonplan", RunAssign},
    {"verify", false, false, false, 1, 1, "genau einen Saisonplan", RunVerify},
};

// Commands that read their own options, each in files of its own.
struct OwnCommand {
    std::string_view name;
    int (*run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

constexpr OwnCommand kOwnCommands[] = {
    {"publish", RunPublish},
};

struct CommandLine {
    const CommandSpec* command = nullptr;
    std::vector<std::string> files;
    std::optional<std::string> output;
    std::optional<int> teamClass; // k of --teams N
    bool help = false;
};

struct UsageError {
    std::string text;
};

std::optional<int> classOfTeamsOption(const std::string& value) {
    for (const TeamClass& tc : kTeamClasses)
        if (value == std::to_string(tc.teams))
            return tc.k;
    return std::nullopt;
}

// Fills `line` from the arguments after the command name; an error text when they are bad.
std::optional<UsageError> parseOptions(const std::vector<std::string>& args, CommandLine& line) {
    const std::string name(line.command->name);
    bool onlyFiles = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (onlyFiles || arg == "-" || !arg.starts_with("-")) {
            line.files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyFiles = true;
            continue;
        }
        if (arg == "-h" || arg == "--help") {
            line.help = true;
            continue;
        }
        // An option with its value, given as "--teams 8" or "--teams=8".
        const std::size_t equals = arg.find('=');
        const std::string option = arg.substr(0, equals);
        const bool isTeams = option == "--teams";
        const bool isOutput = option == "-o" || option == "--output";
        if ((isTeams && !line.command->takesTeams) || (isOutput && !line.command->takesOutput) ||
            (!isTeams && !isOutput) || (option == "-o" && equals != std::string::npos))
            return UsageError{name + " kennt die Option \"" + arg + "\" nicht."};
        std::string value;
        if (equals != std::string::npos)
            value = arg.substr(equals + 1);
        else if (i + 1 < args.size())
            value = args[++i];
        else
            return UsageError{
                option + (isTeams ? " verlangt eine Teamzahl." : " verlangt einen Dateinamen.")};
        if (isOutput) {
            if (value.empty())
                return UsageError{option + " verlangt einen Dateinamen."};
            if (line.output)
                return UsageError{"Die Ausgabedatei ist doppelt angegeben."};
            line.output = value;
        } else {
            if (line.teamClass)
                return UsageError{"--teams ist doppelt angegeben."};
            line.teamClass = classOfTeamsOption(value);
            if (!line.teamClass)
                return UsageError{"--teams verlangt 4, 6, 8, 10, 12, 14 oder 16, nicht \"" + value +
                                  "\"."};
        }
    }
    if (line.help)
        return std::nullopt;
    if (line.files.size() < line.command->minFiles || line.files.size() > line.command->maxFiles)
        return UsageError{name + " verlangt " + line.command->filesRule + "."};
    if (line.command->needsOutput && !line.output)
        return UsageError{name + " verlangt -o AUSGABE.par."};
    return std::nullopt;
}

std::optional<UsageError> parseCommandLine(const std::vector<std::string>& args,
                                           CommandLine& line) {
    if (args.empty())
        return UsageError{"Befehl fehlt."};
    for (const CommandSpec& spec : kCommands)
        if (args[0] == spec.name)
            line.command = &spec;
    if (line.command == nullptr && args[0].starts_with("-"))
        return UsageError{"unbekannte Option \"" + args[0] + "\"."};
    if (line.command == nullptr)
        return UsageError{"unbekannter Befehl \"" + args[0] + "\"."};
    if (line.command->runOwn != nullptr)
        return std::nullopt;
    return parseOptions(args, line);
}

// The classes that a command covers: the one of --teams, or all seven.
std::vector<int> chosenClasses(const CommandLine& line) {
    if (line.teamClass)
        return {*line.teamClass};
    std::vector<int> all;
    for (const TeamClass& tc : kTeamClasses)
        all.push_back(tc.k);
    return all;
}

// A CSV file of all pairings has about 5 KB. Far beyond that no such file lies, and reading
// on would only fill the memory: /dev/zero never ends.
constexpr std::size_t kMaxCsvBytes = 1 << 20;

struct InputFile {
    enum class State { Read, Unreadable, TooLarge } state;
    std::string content;
};

InputFile readCsvFile(const std::string& path) {
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored))
        return {InputFile::State::Unreadable, {}};
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {InputFile::State::Unreadable, {}};
    std::string content;
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        content.append(chunk, std::size_t(in.gcount()));
        if (content.size() > kMaxCsvBytes)
            return {InputFile::State::TooLarge, {}};
    }
    if (in.bad())
        return {InputFile::State::Unreadable, {}};
    return {InputFile::State::Read, std::move(content)};
}

int runCheck(const CommandLine& line, std::ostream& out, std::ostream& err) {
    int worst = kExitOk;
    for (const std::string& file : line.files) {
        TPaarungMatrix matrix{};
        if (const Outcome loaded = LoadMatrix(file, matrix); !loaded.ok) {
            err << TerminalMessage(loaded.message);
            worst = std::max(worst, kExitUsage);
            continue;
        }
        if (line.files.size() > 1)
            out << TerminalMessage(file + ":");
        const CheckResult result = CheckFieldTexts(MatrixFieldTexts(matrix));
        out << TerminalMessage(result.message);
        worst = std::max(worst, result.passed ? kExitOk : kExitFindings);
    }
    return worst;
}

int runAnalyse(const CommandLine& line, const TPaarungMatrix& matrix, std::ostream& out) {
    const std::vector<int> classes = chosenClasses(line);
    std::size_t valid = 0;
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const RoundRobinAnalysis analysis = AnalyseRoundRobin(matrix, classes[i]);
        out << (i ? "\n" : "") << AnalysisText(matrix, analysis);
        valid += analysis.valid() ? 1 : 0;
    }
    if (classes.size() > 1)
        out << "\nErgebnis: " << valid << " von " << classes.size()
            << " Tabellen sind gültige Rundenturniere.\n";
    return valid == classes.size() ? kExitOk : kExitFindings;
}

int runShow(const CommandLine& line, const TPaarungMatrix& matrix, std::ostream& out) {
    const std::vector<int> classes = chosenClasses(line);
    for (std::size_t i = 0; i < classes.size(); ++i)
        out << (i ? "\n" : "") << TableText(matrix, classes[i]);
    return kExitOk;
}

// Reports a failed write; the file that was there is untouched.
int writeOutcome(const Outcome& written, std::ostream& err) {
    if (!written.ok) {
        err << TerminalMessage(written.message);
        return kExitFindings;
    }
    return kExitOk;
}

int runExport(const CommandLine& line, const TPaarungMatrix& matrix, std::ostream& out,
              std::ostream& err) {
    const std::string csv = ExportMatrixCsv(matrix);
    if (!line.output) {
        out << csv;
        return kExitOk;
    }
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(csv.data()),
                                              csv.size());
    return writeOutcome(WriteFileBytes(*line.output, bytes), err);
}

int runImport(const CommandLine& line, std::ostream& err) {
    const std::string& input = line.files.front();
    const InputFile csv = readCsvFile(input);
    if (csv.state == InputFile::State::Unreadable) {
        err << TerminalMessage("Die Datei " + input + " konnte nicht geöffnet werden");
        return kExitFindings;
    }
    if (csv.state == InputFile::State::TooLarge) {
        err << TerminalMessage("Die Datei " + input +
                               " ist zu groß für eine CSV-Datei der Paarungen (mehr als 1 MB). "
                               "Sie wurde nicht gelesen.");
        return kExitFindings;
    }
    const CsvImport imported = ImportMatrixCsv(csv.content);
    if (!imported.outcome.ok) {
        err << TerminalMessage(imported.outcome.message);
        return kExitFindings;
    }
    return writeOutcome(WriteMatrixFile(*line.output, imported.matrix), err);
}

} // namespace

int RunPaarung(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (!args.empty() && (args[0] == "-h" || args[0] == "--help")) {
        out << kHelp;
        return kExitOk;
    }
    if (!args.empty() && (args[0] == "-V" || args[0] == "--version")) {
        out << "paarung " << PAARUNG_VERSION << "\n";
        return kExitOk;
    }
    for (const OwnCommand& command : kOwnCommands)
        if (!args.empty() && args[0] == command.name)
            return command.run(args, out, err);
    CommandLine line;
    if (const std::optional<UsageError> error = parseCommandLine(args, line)) {
        err << TerminalMessage("paarung: " + error->text) << "Hilfe: paarung --help\n";
        return kExitUsage;
    }
    if (line.command->runOwn != nullptr) {
        const int code = line.command->runOwn(args, out, err);
        if (code != kShowHelp)
            return code;
        line.help = true;
    }
    if (line.help) {
        out << kHelp;
        return kExitOk;
    }

    const std::string_view command = line.command->name;
    if (command == "check")
        return runCheck(line, out, err);
    if (command == "import")
        return runImport(line, err);
    if (command == "originals")
        return writeOutcome(WriteMatrixFile(*line.output, OriginalTables), err);

    TPaarungMatrix matrix{};
    if (const Outcome loaded = LoadMatrix(line.files.front(), matrix); !loaded.ok) {
        err << TerminalMessage(loaded.message);
        return kExitUsage;
    }
    if (command == "show")
        return runShow(line, matrix, out);
    if (command == "export")
        return runExport(line, matrix, out, err);
    return runAnalyse(line, matrix, out);
}

} // namespace paarung
