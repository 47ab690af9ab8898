/*
 * Turns the results of a key-number search into German sentences and figures. The functions keep
 * no state: each builds its string from the plan, indices or numbers handed to it. Clash and
 * correction texts name their wishes through one shared helper, so a wish reads the same in both.
 * Indices are used unchecked and must belong to the same plan.
 */
#include "season/search_texts.h"

#include "season/wish_text.h"

#include <cmath>

namespace paarung {
namespace {

// "1234567" as "1.234.567".
std::string grouped(std::uint64_t number) {
    const std::string digits = std::to_string(number);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A point goes in front of a digit when a multiple of three digits is left: in 1234567 at
        // i = 1 (six left) and i = 4 (three left). Without i > 0, 123456 would begin with a point.
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += '.';
        text += digits[i];
    }
    return text;
}

std::string described(const SeasonPlan& plan, int w) {
    return WishLabel(plan, std::size_t(w)) + " (" + WishText(plan.wishes[std::size_t(w)]) + ")";
}

// "Wunsch 1 (…), Wunsch 2 (…) und Wunsch 3 (…)".
std::string namedAll(const SeasonPlan& plan, const std::vector<int>& wishes) {
    std::string named;
    for (std::size_t i = 0; i < wishes.size(); ++i) {
        if (i > 0)
            named += i + 1 == wishes.size() ? " und " : ", ";
        named += described(plan, wishes[i]);
    }
    return named;
}

// `value` to a tenth, with a decimal comma and without ",0": "2,4", "10".
std::string tenthsText(double value) {
    // Rounding to whole tenths before splitting lets a carry reach the integer part: 9.96 gives
    // 100 tenths and reads "10", 2.44 gives 24 and reads "2,4".
    const long long tenths = std::llround(value * 10);
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0)
        text += "," + std::to_string(tenths % 10);
    return text;
}

} // namespace

std::string CountText(const KeyNumberResult& result) {
    if (!result.countKnown)
        return "unbekannt";
    return (result.countIsLowerBound ? "mehr als " : "") + grouped(result.count);
}

std::string ClashText(const SeasonPlan& plan, const std::vector<int>& clash, bool smallest) {
    if (clash.empty())
        return {};
    // A single wish ignores `smallest`: no smaller clash than one wish can be left to look for.
    if (clash.size() == 1)
        return "Der Muss-Wunsch " + described(plan, clash.front()) +
               " lässt sich mit diesen Tabellen und Terminen allein nicht erfüllen.";
    const std::string open =
        smallest ? ""
                 : " Ob sich schon weniger Wünsche widersprechen, ließ sich in vertretbarer "
                   "Zeit nicht klären.";
    return "Diese " + std::to_string(clash.size()) +
           " Muss-Wünsche widersprechen sich: " + namedAll(plan, clash) +
           ". Ohne einen beliebigen von ihnen ließen sich die übrigen erfüllen; ändern oder "
           "streichen Sie einen, oder machen Sie ihn zu einem weichen Wunsch (Gewicht)." +
           open;
}

std::string CorrectionText(const SeasonPlan& plan, const std::vector<int>& correction,
                           bool fewest) {
    if (correction.empty())
        return {};
    const std::string lead =
        correction.size() == 1
            ? std::string("Wenn dieser Wunsch weich wird")
            : "Wenn diese " + std::to_string(correction.size()) + " Wünsche weich werden";
    return lead + ", lassen sich alle übrigen erfüllen: " + namedAll(plan, correction) + "." +
           (fewest ? ""
                   : " Ob es mit weniger weichen Wünschen geht, ließ sich in vertretbarer "
                     "Zeit nicht klären.");
}

std::string KeptChangesText(const SeasonContext& context, const std::vector<int>& numbers,
                            const std::vector<int>& changed) {
    if (changed.empty())
        return "Keine bisherige Schlüsselzahl ändert sich.";
    std::string text =
        changed.size() == 1
            ? std::string("Eine bisherige Schlüsselzahl ändert sich: ")
            : std::to_string(changed.size()) + " bisherige Schlüsselzahlen ändern sich: ";
    for (std::size_t i = 0; i < changed.size(); ++i) {
        // The old number comes from the plan, the new one from `numbers`, both under the same team
        // index.
        const int t = changed[i];
        if (i > 0)
            text += "; ";
        text += context.team(t).name + " (" +
                context.plan().leagues[std::size_t(context.leagueOf(t))].name + "): bisher " +
                std::to_string(context.team(t).number) + ", jetzt " +
                std::to_string(numbers[std::size_t(t)]);
    }
    return text + ".";
}

std::string GermanDurationText(double seconds) {
    const double milliseconds = seconds * 1000;
    // The limits lie where rounding would spill into the next form: 9.94 ms reads "9,9 ms", while
    // 9.96 ms goes on to the next branch and reads "10 ms".
    if (milliseconds < 9.95)
        return tenthsText(milliseconds) + " ms";
    if (milliseconds < 999.5)
        return std::to_string(std::llround(milliseconds)) + " ms";
    // 59.97 s would round to "60 s" here; it falls through instead, becomes 60 whole seconds and
    // reads "1 min".
    if (seconds < 59.95)
        return tenthsText(seconds) + " s";
    const long long whole = std::llround(seconds);
    if (whole < 3600)
        return std::to_string(whole / 60) + " min" +
               (whole % 60 == 0 ? std::string() : " " + std::to_string(whole % 60) + " s");
    // Rounds to the nearest minute before hours are split off, so the minutes stay below 60: 3629
    // s gives 60 minutes, "1 h", and 3630 s gives 61, "1 h 1 min".
    const long long minutes = (whole + 30) / 60;
    return std::to_string(minutes / 60) + " h" +
           (minutes % 60 == 0 ? std::string() : " " + std::to_string(minutes % 60) + " min");
}

} // namespace paarung
