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

} // namespace

std::string CountText(const KeyNumberResult& result) {
    if (!result.countKnown)
        return "unbekannt";
    return (result.countIsLowerBound ? "mehr als " : "") + grouped(result.count);
}

std::string ClashText(const SeasonPlan& plan, const std::vector<int>& clash) {
    if (clash.empty())
        return {};
    if (clash.size() == 1)
        return "Der Muss-Wunsch " + described(plan, clash.front()) +
               " lässt sich mit diesen Tabellen und Terminen allein nicht erfüllen.";
    std::string named;
    for (std::size_t i = 0; i < clash.size(); ++i)
        named += (i == 0 ? "" : i + 1 == clash.size() ? " und " : ", ") + described(plan, clash[i]);
    return "Diese " + std::to_string(clash.size()) + " Muss-Wünsche widersprechen sich: " + named +
           ". Ohne einen beliebigen von ihnen ließen sich die übrigen erfüllen; ändern oder "
           "streichen Sie einen, oder machen Sie ihn zu einem weichen Wunsch (Gewicht).";
}

} // namespace paarung
