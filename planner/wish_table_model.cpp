/*
 * Presents the document's wishes as an editable table with one row for each wish and keeps no
 * copy: reads go straight to the document and to WishStatus. An edit enters at setData, which
 * builds a changed Wish and hands it to pushChange, which puts a command on the undo stack; the
 * document's signals then come back here and tell the views what to redraw. Those signals must
 * come in pairs around each change of the rows, because Qt requires its begin call before the data
 * changes and its end call after. editRefused carries the text when one of the plan's checks turns
 * an edit down.
 */
#include "planner/wish_table_model.h"

#include "planner/display_texts.h"
#include "planner/plan_commands.h"
#include "planner/plan_document.h"
#include "planner/wish_status.h"
#include "season/name_form.h"
#include "season/plan_edits.h"
#include "season/wish_text.h"

#include <QBrush>
#include <QColor>

using namespace paarung;

namespace {

const QColor kClashBackground(255, 214, 214);
const QColor kMetBackground(214, 240, 214);
const QColor kBrokenBackground(255, 232, 200);
const QColor kProblemText(160, 0, 0);

// Dates come first, then days of play, so a wish holding both reads like "<date>, Spieltag 5".
// Kinds without a time or number give an empty text.
QString whenText(const Wish& wish) {
    QStringList parts;
    switch (wish.kind) {
    case WishKind::Home:
        for (const PlanDate date : wish.dates)
            parts.append(shortDateText(date));
        for (const int day : wish.days)
            parts.append(QStringLiteral("Spieltag %1").arg(day));
        break;
    case WishKind::Match:
        return QStringLiteral("Spieltag %1").arg(wish.day);
    case WishKind::Number:
    case WishKind::NotNumber:
        for (const int number : wish.numbers)
            parts.append(QString::number(number));
        break;
    case WishKind::Fixed:
        return QString::number(wish.number);
    case WishKind::Together:
        return qtText(AtLeastDatesText(wish.atLeast));
    default:
        break;
    }
    return parts.join(QStringLiteral(", "));
}

QString homeText(const Wish& wish) {
    switch (wish.kind) {
    case WishKind::Home:
        return wish.home ? QStringLiteral("zu Hause") : QStringLiteral("nicht zu Hause");
    case WishKind::Start:
        return wish.home ? QStringLiteral("Heimspiel") : QStringLiteral("Auswärtsspiel");
    case WishKind::Match:
        // An empty home team means that either team may be at home, the same reading as in the
        // delegate's box.
        return wish.homeTeam.empty() ? QStringLiteral("beliebig") : qtText(wish.homeTeam);
    default:
        return {};
    }
}

} // namespace

WishTableModel::WishTableModel(PlanDocument& document, WishStatus& status, QObject* parent)
    : QAbstractTableModel(parent), m_document(document), m_status(status) {
    // The document announces a full reset and an exchange of all wishes by separate signals, but
    // both may change every row, so both lead to a model reset.
    auto beginReset = [this] { beginResetModel(); };
    auto endReset = [this] { endResetModel(); };
    connect(&document, &PlanDocument::aboutToReset, this, beginReset);
    connect(&document, &PlanDocument::wasReset, this, endReset);
    connect(&document, &PlanDocument::wishesAboutToBeReplaced, this, beginReset);
    connect(&document, &PlanDocument::wishesReplaced, this, endReset);
    // first and last are both included, as Qt expects: inserting one wish at row 4 gives 4 and 4.
    // The empty parent index is the root, the only level of a table.
    connect(&document, &PlanDocument::wishesAboutToBeInserted, this,
            [this](int first, int last) { beginInsertRows({}, first, last); });
    connect(&document, &PlanDocument::wishesInserted, this, [this] { endInsertRows(); });
    connect(&document, &PlanDocument::wishesAboutToBeRemoved, this,
            [this](int first, int last) { beginRemoveRows({}, first, last); });
    connect(&document, &PlanDocument::wishesRemoved, this, [this] { endRemoveRows(); });
    // The whole row is reported, not one cell, since a new kind also changes which of the other
    // cells apply.
    connect(&document, &PlanDocument::wishChanged, this,
            [this](int wish) { emit dataChanged(index(wish, 0), index(wish, ColumnCount - 1)); });
    // Problems, verdicts and the clash can change with any change of the plan. Labels
    // "Wunsch <n>" follow the positions.
    auto everything = [this] {
        // In an empty table index(0, 0) would be invalid, and the signal would name no real cells.
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
    };
    connect(&document, &PlanDocument::planChanged, this, everything);
    connect(&status, &WishStatus::changed, this, everything);
}

int WishTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : m_document.wishCount();
}

int WishTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

// Decides through flags which cells can be edited. A Start wish, for example, has a home right but
// nothing in the When column, while a Fixed wish has the reverse. The remaining columns apply to
// every kind.
bool WishTableModel::columnApplies(int column, WishKind kind) {
    switch (column) {
    case When:
        return kind == WishKind::Home || kind == WishKind::Match || kind == WishKind::Number ||
               kind == WishKind::NotNumber || kind == WishKind::Fixed || kind == WishKind::Together;
    case Home:
        return kind == WishKind::Home || kind == WishKind::Start || kind == WishKind::Match;
    default:
        return column >= 0 && column < ColumnCount;
    }
}

QString WishTableModel::problemsOf(int wish) const {
    QStringList lines;
    // Problems count wishes from 1 and rows count from 0, so row 0 collects the problems with wish
    // 1. A problem whose wish is 0 belongs to no row. Several messages are put on lines of their
    // own.
    for (const PlanProblem& problem : m_document.problems())
        if (problem.wish == wish + 1)
            lines.append(qtText(problem.message));
    return lines.join(QLatin1Char('\n'));
}

QVariant WishTableModel::data(const QModelIndex& index, int role) const {
    // Turns away invalid indexes and those of other models before the row is used to reach into
    // the document.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const int row = index.row();
    const Wish& wish = m_document.wish(row);
    switch (role) {
    // The delegate's way in: it needs the whole wish, since the editor for one column depends on
    // the kind and the teams too.
    case WishRole:
        return QVariant::fromValue(wish);
    case ProblemRole:
        return problemsOf(row);
    case ClashRole:
        return m_status.inClash(row);
    case Qt::BackgroundRole:
        // A clash colours the whole row and goes before the verdict, which colours only its own
        // cell. An unknown verdict gets no colour.
        if (m_status.inClash(row))
            return QBrush(kClashBackground);
        if (index.column() == Verdict) {
            const WishStatus::Verdict verdict = m_status.verdict(row);
            if (verdict != WishStatus::Verdict::Unknown)
                return QBrush(verdict == WishStatus::Verdict::Met ? kMetBackground
                                                                  : kBrokenBackground);
        }
        return {};
    case Qt::ForegroundRole:
        // Problems colour the text, not the background, so they stay visible in a row that is also
        // part of a clash.
        if (!problemsOf(row).isEmpty())
            return QBrush(kProblemText);
        return {};
    case Qt::ToolTipRole: {
        // What concerns the whole row comes first, then what belongs to the column. With no lines
        // an empty QVariant is returned, so no tooltip appears.
        QStringList lines;
        if (m_status.inClash(row))
            lines.append(m_status.clashSentence());
        const QString problems = problemsOf(row);
        if (!problems.isEmpty())
            lines.append(problems);
        if (index.column() == Kind)
            lines.append(wishKindHelp(wish.kind));
        if (index.column() == Label && wish.id.empty())
            lines.append(QStringLiteral("Ohne Kennung heißt der Wunsch „Wunsch %1“.").arg(row + 1));
        if (index.column() == Verdict && !m_status.verdictDetail(row).isEmpty())
            lines.append(m_status.verdictDetail(row));
        return lines.isEmpty() ? QVariant() : QVariant(lines.join(QLatin1Char('\n')));
    }
    default:
        break;
    }
    const bool display = role == Qt::DisplayRole;
    const bool edit = role == Qt::EditRole;
    if (!display && !edit)
        return {};
    switch (index.column()) {
    case Label:
        // Without an id a wish is called by its position, which the row header shows.
        return qtText(wish.id);
    case Kind:
        // For editing the kind is a number, the same form that setData takes back; for display it
        // is its German name.
        return edit ? QVariant(int(wish.kind)) : QVariant(wishKindText(wish.kind));
    case Teams: {
        if (display)
            return joinedNames(wish.teams);
        // Editing gets the separate names, as setData reads a list; the joined text above is for
        // display only.
        QStringList names;
        for (const std::string& team : wish.teams)
            names.append(qtText(team));
        return names;
    }
    case When:
        // Only the together count is edited as a plain value. The other kinds give the same text
        // in both roles, because their editors read the wish through WishRole.
        if (edit && wish.kind == WishKind::Together)
            return wish.atLeast;
        return whenText(wish);
    case Home:
        return homeText(wish);
    case Weight:
        // A must has no weight and is edited as 0; setData turns the 0 back into no weight.
        if (edit)
            return wish.weight.value_or(0);
        return wish.weight ? QString::number(*wish.weight) : QStringLiteral("Muss");
    case Verdict:
        switch (m_status.verdict(row)) {
        case WishStatus::Verdict::Met:
            return QStringLiteral("ja");
        case WishStatus::Verdict::Broken:
            return QStringLiteral("nein");
        case WishStatus::Verdict::Unknown:
            // An unknown verdict leaves the cell empty, so that it is not mistaken for a "nein".
            return QString();
        }
        break;
    default:
        break;
    }
    return {};
}

QVariant WishTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    // Row 0 is headed 1, which matches the name "Wunsch 1" of a wish without an id.
    if (orientation == Qt::Vertical)
        return section + 1;
    switch (section) {
    case Label:
        return QStringLiteral("Kennung");
    case Kind:
        return QStringLiteral("Art");
    case Teams:
        return QStringLiteral("Mannschaften");
    case When:
        return QStringLiteral("Termine, Spieltag, Zahlen");
    case Home:
        return QStringLiteral("Heimrecht");
    case Weight:
        return QStringLiteral("Muss/Gewicht");
    case Verdict:
        return QStringLiteral("Erfüllt");
    default:
        return {};
    }
}

Qt::ItemFlags WishTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // The verdict is worked out and not entered, so it stays read-only. The test for an invalid
    // index must come before the document is asked for the row's wish.
    if (!index.isValid() || index.column() == Verdict)
        return flags;
    if (columnApplies(index.column(), m_document.wish(index.row()).kind))
        flags |= Qt::ItemIsEditable;
    return flags;
}

// An unchanged wish counts as success but pushes nothing, so closing an editor without a change
// leaves no empty undo step.
bool WishTableModel::pushChange(int row, const Wish& wish, const QString& text) {
    if (wish == m_document.wish(row))
        return true;
    // The stack takes ownership and runs the command at once, so the document already holds the
    // new wish when this returns true.
    m_document.undoStack()->push(new ChangeWishCommand(m_document, row, wish, text));
    return true;
}

bool WishTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Asking flags again keeps out values for cells that do not apply to the kind, even when the
    // caller is not a view.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int row = index.row();
    const SeasonPlan& plan = m_document.plan();
    // A copy: the document's wish stays untouched until the command runs, so each refusal below
    // can simply return.
    Wish wish = m_document.wish(row);
    if (role == WishRole) {
        // Without this test a value of another type would turn into a default-constructed wish and
        // overwrite the row.
        if (!value.canConvert<Wish>())
            return false;
        return pushChange(row, value.value<Wish>(), QStringLiteral("Wunsch ändern"));
    }
    if (role != Qt::EditRole)
        return false;
    switch (index.column()) {
    case Label: {
        // Trimmed and normalised before the check, so that the id that is checked is also the one
        // that is stored.
        wish.id = NormalisedName(coreText(value.toString().trimmed()));
        if (const std::optional<std::string> refusal = WishIdRefusal(plan, row, wish.id)) {
            emit editRefused(qtText(*refusal));
            return false;
        }
        return pushChange(row, wish,
                          wish.id.empty() ? QStringLiteral("Kennung des Wunsches löschen")
                                          : QStringLiteral("Kennung des Wunsches ändern"));
    }
    case Kind: {
        const int kind = value.toInt();
        // The number is used as an index into kWishKinds below, so it must lie within the array.
        if (kind < 0 || kind >= int(std::size(kWishKinds)))
            return false;
        // The wish is rebuilt for the new kind and not just relabelled, since the kinds use
        // different fields.
        return pushChange(row, WishOfKind(plan, wish, kWishKinds[kind]),
                          QStringLiteral("Art des Wunsches ändern"));
    }
    case Teams: {
        wish.teams.clear();
        for (const QString& name : value.toStringList())
            wish.teams.push_back(coreText(name));
        // Must run before the home team is compared below, which reads teams[0] and teams[1] and
        // so needs a match wish with two teams.
        if (const std::optional<std::string> refusal = WishTeamsRefusal(wish.kind, wish.teams)) {
            emit editRefused(qtText(*refusal));
            return false;
        }
        // A home team that no longer plays is dropped: if A was at home and the teams change from
        // A and B to B and C, the home team becomes open again. This belongs to the same command,
        // so one undo restores both.
        if (wish.kind == WishKind::Match && wish.homeTeam != wish.teams[0] &&
            wish.homeTeam != wish.teams[1])
            wish.homeTeam.clear();
        return pushChange(row, wish, QStringLiteral("Mannschaften des Wunsches ändern"));
    }
    case When: {
        // The other kinds' dates and numbers come whole through WishRole.
        if (wish.kind != WishKind::Together)
            return false;
        const int atLeast = value.toInt();
        // The spin box lets a 0 through on purpose; the refusal's text then reaches the user
        // through editRefused.
        if (const std::optional<std::string> refusal = AtLeastRefusal(plan, wish, atLeast)) {
            emit editRefused(qtText(*refusal));
            return false;
        }
        wish.atLeast = atLeast;
        return pushChange(row, wish, QStringLiteral("Zahl der gemeinsamen Heimtermine ändern"));
    }
    case Weight: {
        const int weight = value.toInt();
        // Weights outside the range are turned down without a message; the delegate's spin box
        // does not offer them.
        if (weight < 0 || weight > kMaxWeight)
            return false;
        // 0 is only the editing form of a must; the wish itself then holds no weight. A 5 is
        // stored as 5.
        wish.weight = weight == 0 ? std::nullopt : std::optional<int>(weight);
        return pushChange(row, wish,
                          weight == 0 ? QStringLiteral("Wunsch zum Muss machen")
                                      : QStringLiteral("Gewicht des Wunsches ändern"));
    }
    default:
        // The Home column ends here too: it is editable, but its changes arrive as a whole wish
        // through WishRole.
        return false;
    }
}
