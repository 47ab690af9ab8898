#include "season/search_texts.h"

#include "season/wish_text.h"

namespace paarung {
namespace {

// "1234567" as "1.234.567".
std::string grouped(std::uint64_t number) {
    const std::string digits = std::to_string(number);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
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

} // namespace

std::string CountText(const KeyNumberResult& result) {
    if (!result.countKnown)
        return "unbekannt";
    return (result.countIsLowerBound ? "mehr als " : "") + grouped(result.count);
}

std::string ClashText(const SeasonPlan& plan, const std::vector<int>& clash, bool smallest) {
    if (clash.empty())
        return {};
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

} // namespace paarung
