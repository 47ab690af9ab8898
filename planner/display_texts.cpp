/*
 * Turns the core's values into what the planner shows, and dates into Qt's type and back. Long
 * dates and titles of days come from the publishing core, so that the planner words them as the
 * published schedule does; the short date is formatted by Qt. The names and explanations of the
 * kinds of wishes are kept here, in two switches that must cover the same kinds.
 */
#include "planner/display_texts.h"

#include "publish/german_dates.h"
#include "publish/schedule_texts.h"

using namespace paarung;

QDate toQDate(PlanDate date) {
    // The core's month and day convert to unsigned only explicitly, hence the double casts.
    return QDate(int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())));
}

// An invalid QDate has 0 for its month and day and would become a PlanDate that is no calendar
// date, so test it first, as DateListModel::setData does.
PlanDate toPlanDate(QDate date) {
    return PlanDate{std::chrono::year(date.year()), std::chrono::month(unsigned(date.month())),
                    std::chrono::day(unsigned(date.day()))};
}

QString longDateText(PlanDate date) {
    return qtText(GermanWeekdayDateText(date));
}

QString dayText(int day, const std::optional<PlanDate>& date) {
    QString text = qtText(DayTitle(day));
    // Without a date the title of the day stands alone, with no dash after it.
    if (date)
        text += QStringLiteral(" – ") + longDateText(*date);
    return text;
}

QString shortDateText(PlanDate date) {
    // The fixed pattern pads with zeros, so 5 September 2027 reads "05.09.2027".
    return toQDate(date).toString(QStringLiteral("dd.MM.yyyy"));
}

QString wishKindText(WishKind kind) {
    // There is no default, so that a compiler can warn when a new kind has no text here. A value
    // outside the list falls through to the empty text below.
    switch (kind) {
    case WishKind::Venue:
        return QStringLiteral("Platzpartner");
    case WishKind::Home:
        return QStringLiteral("Heimrecht an Terminen");
    case WishKind::Start:
        return QStringLiteral("Erstes Spiel");
    case WishKind::Match:
        return QStringLiteral("Begegnung an einem Spieltag");
    case WishKind::Number:
        return QStringLiteral("Schlüsselzahl aus Liste");
    case WishKind::NotNumber:
        return QStringLiteral("Schlüsselzahl nicht");
    case WishKind::SameNumber:
        return QStringLiteral("Gleiche Schlüsselzahl");
    case WishKind::Fixed:
        return QStringLiteral("Feste Schlüsselzahl");
    case WishKind::Together:
        return QStringLiteral("Gemeinsam zu Hause");
    case WishKind::Capacity:
        return QStringLiteral("Platzkapazität");
    }
    return {};
}

// Explains the kind and not one particular wish, which is why the sentences say "so viele" where a
// wish has its own number. A new kind needs a sentence here as well as a name in wishKindText.
QString wishKindHelp(WishKind kind) {
    switch (kind) {
    case WishKind::Venue:
        return QStringLiteral("Die Mannschaften teilen sich einen Platz: nie zwei von ihnen am "
                              "selben Termin zu Hause.");
    case WishKind::Home:
        return QStringLiteral("Die Mannschaft ist an den Terminen zu Hause oder gerade nicht.");
    case WishKind::Start:
        return QStringLiteral("Das erste Spiel der Mannschaft ist ein Heimspiel (oder "
                              "Auswärtsspiel).");
    case WishKind::Match:
        return QStringLiteral("Die beiden Mannschaften treffen an dem Spieltag aufeinander, auf "
                              "Wunsch mit festem Gastgeber.");
    case WishKind::Number:
        return QStringLiteral("Die Mannschaft bekommt eine der Schlüsselzahlen.");
    case WishKind::NotNumber:
        return QStringLiteral("Die Mannschaft bekommt keine der Schlüsselzahlen.");
    case WishKind::SameNumber:
        return QStringLiteral("Die Mannschaften (aus Staffeln gleicher Größe) bekommen dieselbe "
                              "Schlüsselzahl.");
    case WishKind::Fixed:
        return QStringLiteral("Die Mannschaft bekommt genau diese Schlüsselzahl.");
    case WishKind::Together:
        return QStringLiteral("Die Mannschaften sind an mindestens so vielen Terminen gemeinsam "
                              "zu Hause.");
    case WishKind::Capacity:
        return QStringLiteral("Auf dem Platz finden je Termin höchstens so viele Heimspiele "
                              "statt.");
    }
    return {};
}

// Keeps the order given; one name stands without a comma and an empty list gives an empty text.
QString joinedNames(const std::vector<std::string>& names) {
    QStringList list;
    for (const std::string& name : names)
        list.append(qtText(name));
    return list.join(QStringLiteral(", "));
}
