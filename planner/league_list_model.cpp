/*
 * Shows the document's leagues as table rows and turns edited cells into undo commands. No league
 * is cached here: reads go to the document each time, and its signals are passed on as Qt's reset,
 * row and data signals. setData asks flags whether a cell may change, alters a copy of the league
 * and pushes a command only if the copy differs. It emits no dataChanged itself; that comes when
 * the document reports the changed league.
 */
#include "planner/league_list_model.h"

#include "planner/display_texts.h"
#include "planner/plan_commands.h"
#include "planner/plan_document.h"
#include "publish/schedule_texts.h"
#include "season/name_form.h"
#include "season/plan_edits.h"

#include <QFileInfo>

using namespace paarung;

LeagueListModel::LeagueListModel(PlanDocument& document, QObject* parent)
    : QAbstractTableModel(parent), m_document(document) {
    // rowCount reads the document live, so the begin calls must run before the document changes
    // and the end calls after it. Each "about to" signal therefore needs its partner.
    connect(&document, &PlanDocument::aboutToReset, this, [this] { beginResetModel(); });
    connect(&document, &PlanDocument::wasReset, this, [this] { endResetModel(); });
    connect(&document, &PlanDocument::leaguesAboutToBeInserted, this,
            [this](int first, int last) { beginInsertRows({}, first, last); });
    connect(&document, &PlanDocument::leaguesInserted, this, [this] { endInsertRows(); });
    connect(&document, &PlanDocument::leaguesAboutToBeRemoved, this,
            [this](int first, int last) { beginRemoveRows({}, first, last); });
    connect(&document, &PlanDocument::leaguesRemoved, this, [this] { endRemoveRows(); });
    // The signal names the league but not the setting, so the whole row is reported, from column 0
    // to the last one.
    connect(&document, &PlanDocument::leagueChanged, this, [this](int league) {
        emit dataChanged(index(league, 0), index(league, ColumnCount - 1));
    });
}

int LeagueListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and the cells of a flat table have no children.
    return parent.isValid() ? 0 : m_document.leagueCount();
}

int LeagueListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LeagueListModel::data(const QModelIndex& index, int role) const {
    // Refuses an invalid index, one of another model and one out of range, so the row can be
    // handed to the document unchecked.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const League& league = m_document.league(index.row());
    const bool display = role == Qt::DisplayRole;
    const bool edit = role == Qt::EditRole;
    switch (index.column()) {
    case Name:
        if (display || edit)
            return qtText(league.name);
        break;
    case Teams:
        if (display || edit)
            return int(league.teams.size());
        break;
    case Table: {
        const QString file = m_document.tableFilePath(index.row());
        if (edit)
            return file;
        // The cell shows only the file's name to stay short; the tooltip gives the full path.
        if (display)
            return file.isEmpty() ? QStringLiteral("Eingebaute Tabellen")
                                  : QFileInfo(file).fileName();
        if (role == Qt::ToolTipRole)
            return file.isEmpty() ? QStringLiteral("Die eingebauten Originaltabellen") : file;
        break;
    }
    case Scheme:
        if (edit)
            return int(league.scheme);
        if (display)
            return qtText(SchemeFullText(league.scheme));
        break;
    case Bye:
        if (edit)
            return LeagueBye(league);
        if (display)
            return LeagueBye(league) == 0 ? QStringLiteral("–")
                                          : QString::number(LeagueBye(league));
        break;
    case Dates:
        if (display) {
            if (league.dates.empty())
                return QStringLiteral("keine Termine");
            // Front and back are the earliest and latest date only while the league keeps its
            // dates in ascending order; nothing is sorted here.
            return QStringLiteral("%1 – %2 (%3 Termine)")
                .arg(shortDateText(league.dates.front()), shortDateText(league.dates.back()))
                .arg(league.dates.size());
        }
        break;
    default:
        break;
    }
    return {};
}

QVariant LeagueListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    switch (section) {
    case Name:
        return QStringLiteral("Staffel");
    case Teams:
        return QStringLiteral("Mannschaften");
    case Table:
        return QStringLiteral("Tabelle");
    case Scheme:
        return QStringLiteral("Rundenart");
    case Bye:
        return QStringLiteral("Spielfrei-Zahl");
    case Dates:
        return QStringLiteral("Termine");
    default:
        return {};
    }
}

Qt::ItemFlags LeagueListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!index.isValid())
        return flags;
    const int column = index.column();
    // The bye number can be edited only while the league has one. Teams and Dates are read-only in
    // this table.
    const bool odd = LeagueBye(m_document.league(index.row())) != 0;
    if (column == Name || column == Table || column == Scheme || (column == Bye && odd))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool LeagueListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !checkIndex(index, CheckIndexOption::IndexIsValid) ||
        !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int row = index.row();
    // A copy, so that a refusal halfway leaves the document untouched and the old settings remain
    // for the comparison at the end.
    League settings = m_document.league(row);
    QString text;
    switch (index.column()) {
    case Name: {
        const std::string name = NormalisedName(coreText(value.toString().trimmed()));
        // The unchanged name counts as accepted and skips the refusal test, so closing the editor
        // without a change gives no message.
        if (name == settings.name)
            return true;
        if (const auto refusal = LeagueNameRefusal(m_document.plan(), name, row)) {
            emit editRefused(qtText(*refusal));
            return false;
        }
        settings.name = name;
        text = QStringLiteral("Staffel umbenennen");
        break;
    }
    case Table: {
        const QString file = value.toString();
        // An empty path chooses the built-in tables, which the league stores under their own name.
        settings.table = file.isEmpty() ? kOriginalTableName : coreText(file);
        text = QStringLiteral("Tabelle der Staffel wählen");
        break;
    }
    case Scheme: {
        const int scheme = value.toInt();
        if (scheme < int(Scheme::Single) || scheme > int(Scheme::English))
            return false;
        // The qualified name is needed: inside this class plain `Scheme` is the column. Before
        // `::`, as in the range check above, only types and namespaces are looked up, so the enum
        // is found there.
        settings.scheme = static_cast<paarung::Scheme>(scheme);
        text = QStringLiteral("Rundenart ändern");
        break;
    }
    case Bye: {
        const int bye = value.toInt();
        const int numbers = LeagueNumbers(settings);
        // Text that is no number converts to 0 and is refused here too. With 10 numbers, 0 and 11
        // are refused, 3 is stored as 3 and 10 as no number.
        if (bye < 1 || bye > numbers) {
            emit editRefused(
                QStringLiteral("Die Spielfrei-Zahl liegt zwischen 1 und %1.").arg(numbers));
            return false;
        }
        // The default number is written as no number, as the file leaves it out.
        settings.bye = bye == numbers ? std::nullopt : std::optional<int>(bye);
        text = QStringLiteral("Spielfrei-Zahl ändern");
        break;
    }
    default:
        return false;
    }
    // Choosing the value already set succeeds without leaving an empty step on the undo stack.
    if (settings == m_document.league(row))
        return true;
    // The stack takes ownership and runs the command at once, so the document has changed before
    // this method returns.
    m_document.undoStack()->push(new ChangeLeagueCommand(m_document, row, settings, text));
    return true;
}
