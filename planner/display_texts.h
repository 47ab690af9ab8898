#pragma once

// How the planner shows the season core's values: German names of kinds of wishes, dates
// and days of play in the publishing core's words, and the conversions between the core's dates and
// Qt's.

#include "publish/print/qt_text.h"
#include "season/season_plan.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

QDate toQDate(paarung::PlanDate date);
paarung::PlanDate toPlanDate(QDate date);

// "So., 22.08.2027" and "22.08.2027".
QString longDateText(paarung::PlanDate date);
QString shortDateText(paarung::PlanDate date);
// "3. Spieltag", with a date "3. Spieltag – So., 05.09.2027".
QString dayText(int day, const std::optional<paarung::PlanDate>& date);
// "Platzpartner", "Heim/Auswärts an Terminen", ...
QString wishKindText(paarung::WishKind kind);
// One sentence on what a kind of wish asks, for tooltips and the kind menu.
QString wishKindHelp(paarung::WishKind kind);

// "FC Nord, FC Nord II"
QString joinedNames(const std::vector<std::string>& names);
