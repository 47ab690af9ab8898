/*
 * Turns round-robin analyses, tables and messages into German text for the terminal. An analysis
 * takes one of two ways: a table that is not valid gets its faults listed, a valid one gets the
 * balance of each team and the total of breaks. Faults quote the pairing as it stands in the
 * matrix, so a reader can find the cell.
 */
#include "cli/report_text.h"

#include <algorithm>
#include <cstdio>

namespace paarung {
namespace {

// The second team stands directly behind the first, so `offset` must be that of a first team: the
// values 3 and 7 give "3-7".
std::string pairingText(const TPaarungMatrix& matrix, std::size_t offset) {
    return std::to_string(matrix[offset]) + "-" + std::to_string(matrix[offset + 1]);
}

// The last argument 1 asks for the first team's cell, as the overload above needs it.
std::string pairingText(const TPaarungMatrix& matrix, int k, const PairingPlace& place) {
    return pairingText(matrix, cellOffset(k, place.day, place.pairing, 1));
}

std::string placeText(const TPaarungMatrix& matrix, int k, const PairingPlace& place) {
    return "Tag " + std::to_string(place.day) + ", Paarung " + std::to_string(place.pairing) +
           " (" + pairingText(matrix, k, place) + ")";
}

// Joins four kinds of fault in a fixed order; a kind without faults adds nothing. A wrong cell can
// show up under several kinds, as a team that is missing on a day may also miss a meeting.
std::string faultLines(const TPaarungMatrix& matrix, const RoundRobinAnalysis& a) {
    const int teams = teamClass(a.k).teams;
    std::string text;
    for (const ValueOutOfRange& v : a.valuesOutOfRange)
        text += "  " + placeText(matrix, a.k, v.place) + ": " +
                (v.slot == 1 ? "erstes" : "zweites") + " Team " + std::to_string(v.value) +
                " liegt nicht zwischen 1 und " + std::to_string(teams) + ".\n";
    for (const SelfPairing& s : a.selfPairings)
        text += "  " + placeText(matrix, a.k, s.place) + ": Team " + std::to_string(s.team) +
                " spielt gegen sich selbst.\n";
    for (const DayAppearance& f : a.dayFaults) {
        text += "  Tag " + std::to_string(f.day) + ": Team " + std::to_string(f.team);
        // No pairings means that the team is absent on that day; otherwise the list holds all its
        // pairings, as in "spielt 2-mal (Paarung 1: 3-7, Paarung 4: 3-5)".
        if (f.pairings.empty()) {
            text += " spielt nicht.\n";
            continue;
        }
        text += " spielt " + std::to_string(f.pairings.size()) + "-mal (";
        for (std::size_t i = 0; i < f.pairings.size(); ++i)
            text += (i ? ", Paarung " : "Paarung ") + std::to_string(f.pairings[i]) + ": " +
                    pairingText(matrix, a.k, {f.day, f.pairings[i]});
        text += ").\n";
    }
    for (const PairMeetings& m : a.meetingFaults) {
        text += "  Team " + std::to_string(m.team1) + " und Team " + std::to_string(m.team2);
        if (m.meetings.empty()) {
            text += " treffen nie aufeinander.\n";
            continue;
        }
        text += " treffen " + std::to_string(m.meetings.size()) + "-mal aufeinander (";
        for (std::size_t i = 0; i < m.meetings.size(); ++i)
            text += (i ? ", Tag " : "Tag ") + std::to_string(m.meetings[i].day) + ": " +
                    pairingText(matrix, a.k, m.meetings[i]);
        text += ").\n";
    }
    return text;
}

std::string balanceLines(const RoundRobinAnalysis& a) {
    // Numbers right-aligned under the headings; "längste Serie" is 13 characters wide. A
    // league with a bye number shows each team's bye day, too.
    std::string text = a.bye != 0 ? "  Team  Heimspiele  Breaks  längste Serie  spielfrei  "
                                    "Break an Tag\n"
                                  : "  Team  Heimspiele  Breaks  längste Serie  Break an Tag\n";
    for (const TeamBalance& b : a.balance) {
        char numbers[64];
        // The widths are those of the headings with their two leading blanks, 6 for "  Team" and
        // 15 for "  längste Serie"; the bye column below follows with 11.
        std::snprintf(numbers, sizeof numbers, "%6d%12d%8d%15d", b.team, b.homeGames, b.breaks,
                      b.longestRun);
        text += numbers;
        if (a.bye != 0) {
            std::snprintf(numbers, sizeof numbers, "%11d", b.byeDay);
            text += numbers;
        }
        for (std::size_t i = 0; i < b.breakDays.size(); ++i)
            text += (i ? ", " : "  ") + std::to_string(b.breakDays[i]);
        text += "\n";
    }
    // The bye number is no real team, so a class of 12 with a bye is reported as 11.
    text += "  Breaks gesamt: " + std::to_string(a.totalBreaks) + ", Minimum für " +
            std::to_string(teamClass(a.k).teams - (a.bye != 0 ? 1 : 0)) +
            " Teams: " + std::to_string(a.minimumBreaks) + "\n";
    return text;
}

} // namespace

std::string TerminalMessage(const std::string& message) {
    std::string text = message;
    for (char& c : text) {
        // Without the cast, a signed char would make the bytes of umlauts negative and thus
        // smaller than 0x20, and they would end up as question marks.
        const auto byte = static_cast<unsigned char>(c);
        // A carriage return would let later text overwrite the line, so it becomes a line break.
        // Other control characters except tab and line break, escape among them, become '?'.
        if (c == '\r')
            c = '\n';
        else if ((byte < 0x20 && c != '\n' && c != '\t') || byte == 0x7F)
            c = '?';
    }
    // Ends every message with a line break without doubling one; an empty message becomes a single
    // line break.
    if (!text.ends_with('\n'))
        text += '\n';
    return text;
}

// For a class of 12, bye 0 gives "12 Teams" and bye 12 gives "11 Teams, Nummer 12 spielfrei".
std::string LeagueText(int k, int bye) {
    const int teams = teamClass(k).teams;
    if (bye == 0)
        return std::to_string(teams) + " Teams";
    return std::to_string(teams - 1) + " Teams, Nummer " + std::to_string(bye) + " spielfrei";
}

// Prints the cells as they are without checking them, so a table with faults can be shown too.
std::string TableText(const TPaarungMatrix& matrix, int k) {
    const TeamClass& tc = teamClass(k);
    std::string text = std::string(tc.caption) + "\n";
    for (int d = 1; d <= tc.days; ++d) {
        text += "Tag " + std::to_string(d) + ":";
        for (const Cell& cell : Pairings(k, d))
            text += " " + pairingText(matrix, cell.offset);
        text += "\n";
    }
    return text;
}

std::string AnalysisText(const TPaarungMatrix& matrix, const RoundRobinAnalysis& analysis) {
    const std::string caption(teamClass(analysis.k).caption);
    // The balance is printed only for a valid table.
    if (!analysis.valid())
        return caption + ": kein gültiges Rundenturnier\n" + faultLines(matrix, analysis);
    const std::string league =
        analysis.bye != 0 ? " (" + LeagueText(analysis.k, analysis.bye) + ")" : "";
    return caption + ": gültiges Rundenturnier" + league + "\n" + balanceLines(analysis);
}

} // namespace paarung
