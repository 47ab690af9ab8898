/*
 * Builds the German sentence for a wish from its kind and fields. WishLine puts the parts
 * together: label, text and, in brackets, the weight. Lists of teams, days, dates and numbers all
 * pass through one helper, which takes a function for the text of an item, and singular and plural
 * are chosen by the count.
 */
#include "season/wish_text.h"

namespace paarung {
namespace {

// "a", "a und b", "a, b und c".
template <class T, class Text>
std::string listed(const std::vector<T>& items, Text text, const char* last = " und ") {
    // The separator is written before each item but the first, and `last` only before the final
    // one: 3, 5, 7 with " oder " gives "3, 5 oder 7". One item stands alone, and no items give an
    // empty text.
    std::string result;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            result += i + 1 == items.size() ? last : ", ";
        result += text(items[i]);
    }
    return result;
}

// Lets `listed` take team names, which need no conversion, the same way as numbers and dates.
std::string name(const std::string& team) {
    return team;
}

std::string number(int n) {
    return std::to_string(n);
}

// Days of play take precedence: the dates are read only when `days` is empty.
std::string homeText(const Wish& wish) {
    const std::string where = wish.home ? " zu Hause " : " nicht zu Hause ";
    if (!wish.days.empty())
        return wish.teams.front() + where +
               (wish.days.size() == 1 ? "an Spieltag " : "an den Spieltagen ") +
               listed(wish.days, number);
    return wish.teams.front() + where + "am " + listed(wish.dates, GermanDateText);
}

} // namespace

std::string WishText(const Wish& wish) {
    // A wish whose teams are still to be chosen.
    if (wish.teams.empty())
        return WishKindTakesOneTeam(wish.kind) ? "nennt noch keine Mannschaft"
                                               : "nennt noch keine Mannschaften";
    // Together with the test for no teams above, this must stay ahead of the switch, whose cases
    // read teams.front() and, for a match, teams[1] without checking.
    if (wish.kind == WishKind::Match && wish.teams.size() < 2)
        return "nennt erst eine der beiden Mannschaften";
    // There is no default label, so a compiler that warns about switches can point out a kind
    // without a case. Such a value would get the empty text at the end.
    switch (wish.kind) {
    case WishKind::Venue:
        return listed(wish.teams, name) +
               (wish.teams.size() == 2 ? " nie am selben Termin zu Hause (gemeinsamer Platz)"
                                       : " nie zu zweit am selben Termin zu Hause (gemeinsamer "
                                         "Platz)");
    case WishKind::Home:
        return homeText(wish);
    case WishKind::Start:
        return wish.teams.front() +
               (wish.home ? " beginnt mit einem Heimspiel" : " beginnt mit einem Auswärtsspiel");
    case WishKind::Match: {
        std::string text =
            wish.teams[0] + " gegen " + wish.teams[1] + " an Spieltag " + std::to_string(wish.day);
        // The home team is optional; without it the text names only the two opponents and the day.
        if (!wish.homeTeam.empty())
            text += ", " + wish.homeTeam + " zu Hause";
        return text;
    }
    case WishKind::Number:
        return wish.teams.front() + " bekommt die Schlüsselzahl " +
               listed(wish.numbers, number, " oder ");
    case WishKind::NotNumber:
        return wish.teams.front() + " bekommt nicht die Schlüsselzahl " +
               listed(wish.numbers, number, " oder ");
    case WishKind::SameNumber:
        return listed(wish.teams, name) + " bekommen dieselbe Schlüsselzahl";
    case WishKind::Fixed:
        return wish.teams.front() + " bekommt die Schlüsselzahl " + std::to_string(wish.number);
    case WishKind::Together:
        return listed(wish.teams, name) + " " + AtLeastDatesText(wish.atLeast) +
               " gemeinsam zu Hause";
    case WishKind::Capacity:
        return (wish.capacity == 1 ? std::string("höchstens ein Heimspiel")
                                   : "höchstens " + std::to_string(wish.capacity) + " Heimspiele") +
               " je Termin von " + listed(wish.teams, name);
    }
    return {};
}

std::string AtLeastDatesText(int atLeast) {
    return "an mindestens " + std::to_string(atLeast) + (atLeast == 1 ? " Termin" : " Terminen");
}

std::string WishWeightText(const Wish& wish) {
    // The weight is dereferenced only when isMust() is false, so a wish that isn't a must has to
    // carry one.
    return wish.isMust() ? "Muss" : "Gewicht " + std::to_string(*wish.weight);
}

std::string WishLine(const SeasonPlan& plan, std::size_t index) {
    // `index` counts from 0 and must be below the number of wishes; it isn't checked here.
    const Wish& wish = plan.wishes[index];
    return WishLabel(plan, index) + ": " + WishText(wish) + " (" + WishWeightText(wish) + ")";
}

} // namespace paarung
