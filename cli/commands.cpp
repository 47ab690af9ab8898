#include "cli/commands.h"

#include "check/pairing_check.h"
#include "check/round_robin.h"
#include "cli/argument_walk.h"
#include "cli/matrix_csv.h"
#include "cli/output_rules.h"
#include "cli/patterns_command.h"
#include "cli/publish_command.h"
#include "cli/report_text.h"
#include "cli/season_commands.h"
#include "cli/transform_command.h"
#include "pairing/field_texts.h"
#include "pairing/original_tables.h"
#include "pairing/pairing_file.h"
#include "pairing/utf8_path.h"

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

  analyse DATEI [--teams N [--bye K]]          (auch: analyze)
      Prüft jede Tabelle als vollständiges Rundenturnier: alle Werte von 1
      bis N, kein Team gegen sich selbst, an jedem Tag jedes Team genau
      einmal, je zwei Teams treffen genau einmal aufeinander. Zu einer
      gültigen Tabelle zeigt es je Team die Heimspiele (erstes Team einer
      Paarung), die Breaks (an zwei aufeinanderfolgenden Tagen derselbe
      Platz; „Break an Tag 4“: Tag 3 und 4), die längste Serie auf demselben
      Platz und die Summe der Breaks neben dem Minimum N-2. Bei einer
      ungeraden Teamzahl ist eine Nummer spielfrei (siehe Begriffe): sie
      steht nicht in der Liste, ihr Gegner des Tages hat spielfrei (Spalte
      „spielfrei“), und das Minimum ist 0.
      Beispiel: paarung analyse liga.par --teams 8
                paarung analyse liga.par --teams 7 --bye 2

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
      auf die Standardausgabe. Eine Ausgabe auf .par wird nur mit --force
      geschrieben.
      Beispiel: paarung export liga.par -o liga.csv

  import EINGABE.csv -o AUSGABE.par
      Der umgekehrte Weg. Trennzeichen Komma oder Semikolon, Zellen auch in
      Anführungszeichen; Zellen werden nicht gekürzt. Zeilenenden CR LF, LF
      oder CR allein. Die Teamzellen werden wie Eingaben im Editor gelesen
      und müssen von 0 bis 255 reichen. Jede Paarung muss genau einmal
      vorkommen. Beim ersten Fehler wird nichts geschrieben. Der Name
      AUSGABE.par wird genau so verwendet; eine Ausgabe auf .csv wird nur mit
      --force geschrieben.
      Beispiel: paarung import liga.csv -o liga.par

  originals -o AUSGABE.par
      Schreibt die eingebauten Originalwerte.
      Beispiel: paarung originals -o Files/Original.Par

  patterns DATEI --teams N [--bye K] [--double FOLGE] [--json]
      Heim- und Auswärtsmuster der Tabelle, die eine Staffel von N Teams
      spielt: je Nummer das Muster, die Heimspiele, die Breaks, die längste
      Heim- und Auswärtsserie, die komplementäre Nummer und die Nummern, mit
      denen sie nie zugleich daheim spielt; dann die komplementären Paare,
      die Paare, die nie zugleich daheim spielen, und die Breaks gesamt neben
      dem Minimum. Mit --double gespiegelt, umgekehrt oder englisch gilt das
      für die ganze Saison mit Rückrunde, dazu der kleinste Abstand zwischen
      Hin- und Rückspiel. Mit --json dasselbe als ein JSON-Objekt: numbers
      (je number, pattern aus H, A und -, home, breaks, longest_home_run,
      longest_away_run), complementary und never_home_together (Paare,
      kleinere Nummer zuerst), breaks, minimum_breaks, mit --double auch
      separation. Ist die Tabelle kein gültiges Rundenturnier, zeigt es wie
      analyse, warum (mit --json auf der Fehlerausgabe).
      Beispiel: paarung patterns liga.par --teams 16
                paarung patterns liga.par --teams 7 --double umgekehrt --json

  transform DATEI --teams N OPERATION... -o AUSGABE.par
      Wendet die Operationen der Reihe nach auf die Tabelle für N Teams an
      und schreibt alle sieben Tabellen sicher nach AUSGABE.par (der Name
      wird genau so verwendet); nur die Bytes dieser Tabelle ändern sich.
      Jede Operation erhält ein gültiges Rundenturnier und meldet die Breaks
      gesamt vorher und nachher. Die Paarungen eines Tages behalten ihre
      Plätze, es wird nicht neu sortiert: so macht jede Operation, gefolgt
      von ihrer Umkehrung, die Tabelle Byte für Byte wieder wie zuvor. Eine
      Tabelle, die kein gültiges Rundenturnier ist, wird trotzdem umgeformt,
      mit einer Warnung. Eine falsche Operation: nichts wird geschrieben.
        swap-numbers A B         Nummern A und B tauschen überall die Plätze
        renumber P1,P2,…,PN      aus Nummer i wird Pi
        swap-days D1 D2          zwei Tage tauschen
        reverse-days             alle Tage in umgekehrter Reihenfolge
        shift-days K             Tag d wird Tag ((d-1+K) mod D)+1, K auch < 0
        reorder-days T1,T2,…,TD  aus Tag d wird Tag Td
        flip-pairing D P         Paarung P an Tag D tauscht Heim und Auswärts
        flip-day D               alle Paarungen an Tag D tauschen
        flip-all                 alle Paarungen tauschen
      Beispiel: paarung transform liga.par --teams 16 flip-all -o neu.par
                paarung transform liga.par --teams 7 swap-days 1 2 -o neu.par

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
      Zahlen ("numbers"), auch in den Plan selbst; bei -o - steht der Plan
      auf der Standardausgabe und der Bericht auf der Fehlerausgabe. --json gibt ein JSON-Objekt aus: feasible, cost,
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
  --teams N       nur die Tabelle für N Teams (3 bis 16; bei ungeradem N die
                  Tabelle für N+1 Teams mit einer spielfreien Nummer)
  --bye K         die spielfreie Nummer bei ungeradem N (Vorgabe N+1)
  --double FOLGE  Hin- und Rückrunde: gespiegelt, umgekehrt oder englisch
  --json          patterns, assign: Ausgabe als JSON-Objekt
  --format FORMAT publish: pdf, html, csv oder ics
  --league NAME   publish: nur diese Staffel
  --team NAME     publish: nur die Spiele dieser Mannschaft
  -o, --output DATEI
                  Ausgabedatei; -o - schreibt auf die Standardausgabe. Sie
                  darf keine der gelesenen Dateien sein (Eingabe, Saisonplan
                  und seine Tabellen), auch nicht unter einem anderen Namen;
                  nur assign schreibt den Plan mit den Zahlen in sich selbst.
  --force         export schreibt auch in eine Datei auf .par, import auch in
                  eine Datei auf .csv
  --los STARTWERT assign: lost unter den optimalen Zuordnungen aus
                  (STARTWERT 0 bis 18446744073709551615, wiederholbar)
  -h, --help      diese Hilfe
  -V, --version   Programmversion
  --              alles danach sind Dateinamen; Zahlen wie -1 sind nie
                  Optionen

Rückgabewerte:
  0  in Ordnung: check meldet „Alles okay !“, analyse findet nur gültige
     Rundenturniere, die Ausgabe ist geschrieben
  1  check meldet einen Fehler, analyse oder patterns findet eine ungültige
     Tabelle, import scheitert an der Eingabe, publish fehlen Schlüsselzahlen
     oder Termine, oder eine Ausgabedatei kann nicht geschrieben werden;
     assign: ein weicher Wunsch bleibt verletzt oder Muss-Wünsche
     widersprechen sich; verify: ein Wunsch ist verletzt oder offen
  2  falscher Aufruf (auch eine falsche Operation von transform), oder eine
     Paarungsdatei oder ein Saisonplan kann nicht geladen werden

Begriffe:
  Heim und auswärts: das erste Team einer Paarung spielt daheim (H), das
  zweite auswärts (A).
  Ungerade Teamzahl: eine Staffel von n Teams, n ungerade, spielt die
  Tabelle für N = n+1; eine Nummer steht für „spielfrei“ (Vorgabe N, jede
  andere mit --bye). Sie ist kein Team und wird nicht aufgeführt; wer an
  einem Tag auf sie trifft, hat spielfrei (-), weder daheim noch auswärts.
  Muster: die Buchstaben einer Nummer Tag für Tag. Break: zwei gespielte
  Tage hintereinander mit demselben Buchstaben; ein spielfreier Tag wird
  übersprungen, H - H ist also ein Break. Serie: eine längste Folge
  desselben Buchstabens.
  Komplementär: genau entgegengesetzte Muster; an jedem Tag, an dem beide
  spielen, ist die eine Nummer daheim und die andere auswärts. Eine Tabelle
  mit dem Minimum von N-2 Breaks zerfällt in N/2 komplementäre Paare.
  Nie zugleich daheim („Platzpartner“): nie am selben Tag beide daheim; das
  brauchen zwei Teams, die sich einen Platz teilen. Es ist schwächer als
  komplementär: bei einer ungeraden Zahl von Tagen kann es mehr solche
  Paare geben.
  Hin- und Rückrunde: die Rückrunde spielt jede Paarung noch einmal mit
  getauschtem Heimrecht, gespiegelt (Tage 1..D noch einmal), umgekehrt
  (D..1) oder englisch (D, 1, 2, …, D-1). Abstand: die Spieltage zwischen
  Hin- und Rückspiel eines Paares, 0 an aufeinanderfolgenden Spieltagen.
  Minimum der Breaks: so wenige hat mindestens jede Tabelle, und mehr
  braucht keine: einfach N-2, gespiegelt 3N-6, umgekehrt und englisch 2N-4;
  mit spielfreier Nummer einfach und umgekehrt 0, gespiegelt N-1,
  englisch 1.
)";

// Options beyond --teams and -o, as bits of CommandSpec::moreOptions.
constexpr unsigned kByeOption = 1;
constexpr unsigned kDoubleOption = 2;
constexpr unsigned kJsonOption = 4;

struct CommandSpec {
    std::string_view name;
    bool takesTeams;
    bool takesOutput;
    bool needsOutput;
    std::size_t minFiles;
    std::size_t maxFiles;
    const char* filesRule; // what the usage error says when the count is wrong
    unsigned moreOptions = 0;
    bool needsTeams = false;
    // A command that reads its own options gets the whole argument list; it returns an exit
    // code or kShowHelp.
    int (*runOwn)(const std::vector<std::string>&, std::ostream&, std::ostream&) = nullptr;
};

constexpr CommandSpec kCommands[] = {
    {"check", false, false, false, 1, SIZE_MAX, "mindestens eine Paarungsdatei"},
    {"analyse", true, false, false, 1, 1, "genau eine Paarungsdatei", kByeOption},
    {"analyze", true, false, false, 1, 1, "genau eine Paarungsdatei", kByeOption},
    {"show", true, false, false, 1, 1, "genau eine Paarungsdatei"},
    {"export", false, true, false, 1, 1, "genau eine Paarungsdatei"},
    {"import", false, true, true, 1, 1, "genau eine CSV-Datei"},
    {"originals", false, true, true, 0, 0, "keine Eingabedatei"},
    {"patterns", true, false, false, 1, 1, "genau eine Paarungsdatei",
     kByeOption | kDoubleOption | kJsonOption, true},
    // The words after the file are the operations.
    {"transform", true, true, true, 1, SIZE_MAX, "eine Paarungsdatei und Operationen", kByeOption,
     true},
    {"assign", false, false, false, 1, 1, "genau einen Saisonplan", 0, false, RunAssign},
    {"verify", false, false, false, 1, 1, "genau einen Saisonplan", 0, false, RunVerify},
    {"publish", false, false, false, 1, 1, "genau einen Saisonplan", 0, false, RunPublish},
};

struct CommandLine {
    const CommandSpec* command = nullptr;
    std::vector<std::string> files;
    std::optional<std::string> output;
    std::optional<int> teamClass; // k of --teams N
    int teams = 0;                // N of --teams N, odd for a league with a bye
    std::optional<std::string> byeText;
    int bye = 0; // of --bye K, or N + 1 for an odd N without it
    std::optional<Scheme> scheme;
    bool json = false;
    std::vector<TableOperation> operations; // of transform
    bool help = false;
    bool force = false;
};

struct UsageError {
    std::string text;
};

// A league of n teams plays the class with N = n or, for an odd n, N = n + 1.
std::optional<int> classOfTeamsOption(const std::string& value) {
    for (const TeamClass& tc : kTeamClasses)
        if (value == std::to_string(tc.teams) || value == std::to_string(tc.teams - 1))
            return tc.k;
    return std::nullopt;
}

// "-1" is a number for an operation, not an option.
bool isNegativeNumber(const std::string& arg) {
    return arg.size() > 1 && arg[0] == '-' &&
           arg.find_first_not_of("0123456789", 1) == std::string::npos;
}

// Stores the value of --teams, --bye or --double.
std::optional<UsageError> takeLeagueOption(const std::string& option, const std::string& value,
                                           CommandLine& line) {
    if (option == "--teams") {
        if (line.teamClass)
            return UsageError{"--teams ist doppelt angegeben."};
        line.teamClass = classOfTeamsOption(value);
        if (!line.teamClass)
            return UsageError{"--teams verlangt eine Teamzahl von 3 bis 16, nicht \"" + value +
                              "\"."};
        line.teams = std::stoi(value);
    } else if (option == "--bye") {
        if (line.byeText)
            return UsageError{"--bye ist doppelt angegeben."};
        line.byeText = value;
    } else {
        if (line.scheme)
            return UsageError{"--double ist doppelt angegeben."};
        line.scheme = SchemeFromName(value);
        if (!line.scheme || *line.scheme == Scheme::Single)
            return UsageError{"--double verlangt gespiegelt, umgekehrt oder englisch, nicht \"" +
                              value + "\"."};
    }
    return std::nullopt;
}

// The bye number: --bye K for an odd team count, N + 1 by default.
std::optional<UsageError> settleBye(CommandLine& line) {
    const bool odd = line.teams % 2 == 1;
    if (line.byeText && !odd)
        return UsageError{"--bye gilt nur mit einer ungeraden Teamzahl (--teams 3, 5, …, 15)."};
    if (!odd)
        return std::nullopt;
    const int numbers = line.teams + 1;
    line.bye = numbers;
    if (line.byeText) {
        const std::string& text = *line.byeText;
        line.bye = text.size() <= 2 && !text.empty() &&
                           text.find_first_not_of("0123456789") == std::string::npos
                       ? std::stoi(text)
                       : 0;
        if (line.bye < 1 || line.bye > numbers)
            return UsageError{"--bye verlangt eine Nummer von 1 bis " + std::to_string(numbers) +
                              ", nicht \"" + text + "\"."};
    }
    return std::nullopt;
}

// Fills `line` from the arguments after the command name; an error text when they are bad.
std::optional<UsageError> parseOptions(const std::vector<std::string>& args, CommandLine& line) {
    const std::string name(line.command->name);
    ArgumentWalk walk(args, isNegativeNumber);
    while (const std::optional<Argument> arg = walk.next()) {
        if (arg->kind == Argument::Kind::Word) {
            line.files.push_back(arg->text);
            continue;
        }
        if (arg->kind == Argument::Kind::Help) {
            line.help = true;
            continue;
        }
        if (arg->given == "--force" && !ForcedOutputEnding(name).empty()) {
            line.force = true;
            continue;
        }
        const std::string& option = arg->text;
        const bool isTeams = option == "--teams";
        const bool isOutput = option == "-o" || option == "--output";
        const unsigned more = option == "--bye"      ? kByeOption
                              : option == "--double" ? kDoubleOption
                              : option == "--json"   ? kJsonOption
                                                     : 0u;
        const bool known = isTeams    ? line.command->takesTeams
                           : isOutput ? line.command->takesOutput
                                      : (more & line.command->moreOptions) != 0;
        if (!known || (option == "-o" && arg->attachedValue))
            return UsageError{name + " kennt die Option \"" + arg->given + "\" nicht."};
        if (more == kJsonOption) {
            if (arg->attachedValue)
                return UsageError{"--json hat keinen Wert."};
            line.json = true;
            continue;
        }
        const std::optional<std::string> value = walk.value(*arg);
        if (!value)
            return UsageError{option + (isTeams              ? " verlangt eine Teamzahl."
                                        : isOutput           ? " verlangt einen Dateinamen."
                                        : more == kByeOption ? " verlangt eine Nummer."
                                                             : " verlangt eine Reihenfolge.")};
        if (isOutput) {
            if (value->empty())
                return UsageError{option + " verlangt einen Dateinamen."};
            if (line.output)
                return UsageError{"Die Ausgabedatei ist doppelt angegeben."};
            line.output = *value;
        } else if (std::optional<UsageError> error = takeLeagueOption(option, *value, line)) {
            return error;
        }
    }
    if (line.help)
        return std::nullopt;
    if (line.command->needsTeams && !line.teamClass)
        return UsageError{name + " verlangt --teams N."};
    if (std::optional<UsageError> error = settleBye(line))
        return error;
    if (line.files.size() < line.command->minFiles || line.files.size() > line.command->maxFiles)
        return UsageError{name + " verlangt " + line.command->filesRule + "."};
    if (line.command->needsOutput && !line.output)
        return UsageError{name + " verlangt -o AUSGABE.par."};
    if (line.command->name == "transform") {
        ParsedOperations parsed =
            ParseOperations({line.files.begin() + 1, line.files.end()}, *line.teamClass);
        if (!parsed.problem.empty())
            return UsageError{parsed.problem};
        line.operations = std::move(parsed.operations);
    }
    if (line.output)
        if (std::optional<std::string> refusal =
                OutputRefusal(name, line.files.empty() ? std::string() : line.files.front(),
                              *line.output, line.force))
            return UsageError{*refusal};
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

InputFile readCsvFile(const std::string& name) {
    const std::filesystem::path path = Utf8Path(name);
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
        const RoundRobinAnalysis analysis = AnalyseRoundRobin(matrix, classes[i], line.bye);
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

// Writes the output of -o: standard output for "-", else the file, written safely. A failed
// write is reported; the file that was there is untouched.
int writeOutput(const CommandLine& line, std::span<const std::uint8_t> bytes, std::ostream& out,
                std::ostream& err) {
    if (*line.output == kStandardOutputName) {
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return kExitOk;
    }
    if (const Outcome written = WriteFileBytes(*line.output, bytes); !written.ok) {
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
    return writeOutput(line, bytes, out, err);
}

int runImport(const CommandLine& line, std::ostream& out, std::ostream& err) {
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
    return writeOutput(line, imported.matrix, out, err);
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
        return runImport(line, out, err);
    if (command == "originals")
        return writeOutput(line, OriginalTables, out, err);

    TPaarungMatrix matrix{};
    if (const Outcome loaded = LoadMatrix(line.files.front(), matrix); !loaded.ok) {
        err << TerminalMessage(loaded.message);
        return kExitUsage;
    }
    if (command == "show")
        return runShow(line, matrix, out);
    if (command == "export")
        return runExport(line, matrix, out, err);
    if (command == "patterns")
        return RunPatterns(
            matrix, {*line.teamClass, line.bye, line.scheme.value_or(Scheme::Single), line.json},
            out, err);
    if (command == "transform")
        return RunTransform(matrix, {*line.teamClass, line.bye, line.operations, *line.output}, out,
                            err);
    return runAnalyse(line, matrix, out);
}

} // namespace paarung
