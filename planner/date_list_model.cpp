/*
 * Two table models over the dates of one league, both reading the document afresh for each cell
 * instead of keeping a copy. The first lists the days of play and lets their dates be edited:
 * setData checks the new date against its neighbours, then changes the plan through a command on
 * the undo stack. The second lists the dates that the league's calendar skips and is for reading
 * only.
 */
#include "planner/date_list_model.h"

#include "pairing/team_classes.h"
#include "planner/display_texts.h"
#include "planner/plan_commands.h"
#include "planner/plan_document.h"
#include "season/league_calendar.h"

using namespace paarung;

int DateListModel::rowsOf(int league) const {
    return int(document().league(league).dates.size());
}

int DateListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant DateListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const League& l = document().league(league());
    const PlanDate date = l.dates[std::size_t(index.row())];
    if (index.column() == Date) {
        if (role == Qt::EditRole)
            return toQDate(date);
        if (role == Qt::DisplayRole)
            return longDateText(date);
        return {};
    }
    // The half is told from the row: with 9 days in the class, rows 0 to 8 are "Hinrunde" and row
    // 9, the tenth day, opens the "Rückrunde". A single round or a league without a class leaves
    // the cell empty.
    if (role == Qt::DisplayRole && l.scheme != Scheme::Single && LeagueClass(l) != 0)
        return index.row() < teamClass(LeagueClass(l)).days ? QStringLiteral("Hinrunde")
                                                            : QStringLiteral("Rückrunde");
    return {};
}

QVariant DateListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return QStringLiteral("%1.").arg(section + 1);
    return section == Date ? QStringLiteral("Termin") : QStringLiteral("Runde");
}

Qt::ItemFlags DateListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == Date)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DateListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid) ||
        index.column() != Date)
        return false;
    const QDate date = value.toDate();
    if (!date.isValid())
        return false;
    // A copy, so that the plan itself changes only when the command runs.
    League settings = document().league(league());
    const std::size_t row = std::size_t(index.row());
    const PlanDate wanted = toPlanDate(date);
    // The same date again counts as done, but leaves no empty step on the undo stack.
    if (settings.dates[row] == wanted)
        return true;
    // Both comparisons are strict, so a date equal to a neighbour's is refused too. The first row
    // has no date before it and the last none after it.
    const bool afterPrevious = row == 0 || settings.dates[row - 1] < wanted;
    const bool beforeNext = row + 1 == settings.dates.size() || wanted < settings.dates[row + 1];
    if (!afterPrevious || !beforeNext) {
        // Names only the neighbours that exist. Row 1 between 22.08.2027 and 05.09.2027 gives "Der
        // 2. Spieltag muss nach dem 22.08.2027 und vor dem 05.09.2027 liegen."
        QString range;
        if (row > 0)
            range += QStringLiteral(" nach dem %1").arg(shortDateText(settings.dates[row - 1]));
        if (row > 0 && row + 1 < settings.dates.size())
            range += QStringLiteral(" und");
        if (row + 1 < settings.dates.size())
            range += QStringLiteral(" vor dem %1").arg(shortDateText(settings.dates[row + 1]));
        emit editRefused(
            QStringLiteral("Der %1. Spieltag muss%2 liegen.").arg(index.row() + 1).arg(range));
        return false;
    }
    settings.dates[row] = wanted;
    document().undoStack()->push(
        new ChangeLeagueCommand(document(), league(), settings, QStringLiteral("Termin ändern")));
    return true;
}

int SkippedDateModel::rowsOf(int league) const {
    const std::optional<LeagueCalendar> calendar = LeagueCalendarOf(document().league(league));
    // Without a calendar there are no rows; data() relies on this when it reads the calendar
    // without testing it.
    return calendar ? int(calendar->skipped.size()) : 0;
}

int SkippedDateModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 1;
}

QVariant SkippedDateModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const std::optional<LeagueCalendar> calendar = LeagueCalendarOf(document().league(league()));
    const PlanDate date = calendar->skipped[std::size_t(index.row())];
    if (role == Qt::DisplayRole)
        return longDateText(date);
    if (role == Qt::EditRole)
        return toQDate(date);
    return {};
}

QVariant SkippedDateModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section != 0)
        return {};
    return QStringLiteral("Spielfreie Termine");
}
