/*
 * Shows the document's grounds as an editable table without keeping a copy of them: each cell is
 * read from the plan when asked for. The document's signals are passed on to the views, structural
 * ones in begin and end pairs around the change. An edit runs through setData, which checks the
 * text, builds a changed copy of the ground and pushes a command; the views learn of the result
 * through the document's signals, not from setData itself.
 */
#include "planner/ground_table_model.h"

#include "planner/display_texts.h"
#include "planner/ground_commands.h"
#include "planner/plan_document.h"
#include "season/club_ground_edits.h"
#include "season/name_form.h"

using namespace paarung;

GroundTableModel::GroundTableModel(PlanDocument& document, QObject* parent)
    : QAbstractTableModel(parent), m_document(document) {
    // The row count comes straight from the document, so the begin call must run before the
    // document changes and the end call after it; otherwise views would hold indexes that no
    // longer fit.
    connect(&document, &PlanDocument::aboutToReset, this, [this] { beginResetModel(); });
    connect(&document, &PlanDocument::wasReset, this, [this] { endResetModel(); });
    connect(&document, &PlanDocument::groundsAboutToBeInserted, this,
            [this](int first, int last) { beginInsertRows({}, first, last); });
    connect(&document, &PlanDocument::groundsInserted, this, [this] { endInsertRows(); });
    connect(&document, &PlanDocument::groundsAboutToBeRemoved, this,
            [this](int first, int last) { beginRemoveRows({}, first, last); });
    connect(&document, &PlanDocument::groundsRemoved, this, [this] { endRemoveRows(); });
    connect(&document, &PlanDocument::groundChanged, this,
            [this](int row) { emit dataChanged(index(row, 0), index(row, ColumnCount - 1)); });
    // Any change may give a ground teams or take them.
    connect(&document, &PlanDocument::planChanged, this, [this] {
        // Without rows the last row would be -1 and the index invalid, so nothing is announced.
        if (rowCount() > 0)
            emit dataChanged(index(0, Teams), index(rowCount() - 1, Teams));
    });
}

int GroundTableModel::rowCount(const QModelIndex& parent) const {
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : m_document.groundCount();
}

int GroundTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant GroundTableModel::data(const QModelIndex& index, int role) const {
    // This rejects invalid and out-of-range indexes as well as those of another model, before the
    // row is used to fetch a ground.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Ground& ground = m_document.ground(index.row());
    const bool shown = role == Qt::DisplayRole || role == Qt::EditRole;
    switch (index.column()) {
    case Name:
        if (shown)
            return qtText(ground.name);
        break;
    case Capacity:
        if (shown)
            return QString::number(ground.capacity);
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        break;
    case Address:
        if (shown)
            return qtText(ground.address);
        break;
    case Weight:
        // The editor starts empty where the cell displays "Muss", because setData reads empty text
        // as "no weight". Handing out the displayed word would put text into the editor that is no
        // number.
        if (role == Qt::EditRole)
            return ground.weight ? QString::number(*ground.weight) : QString();
        if (role == Qt::DisplayRole)
            return ground.weight ? QString::number(*ground.weight) : QStringLiteral("Muss");
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        if (role == Qt::ToolTipRole)
            return QStringLiteral("Leer: die Kapazität ist ein Muss. %1: wird sie an einem "
                                  "Termin überschritten, kostet das dieses Gewicht einmal.")
                .arg(qtText(WeightRangeText()));
        break;
    case Teams:
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
            // The names are gathered afresh on each request by searching the plan for the ground's
            // name, so no stored list can go stale. The tooltip gives the same text, which helps
            // where the column cuts it off.
            std::vector<std::string> teams;
            for (const TeamPlace place : TeamsOnGround(m_document.plan(), ground.name))
                teams.push_back(m_document.league(place.league).teams[std::size_t(place.team)].name);
            return joinedNames(teams);
        }
        break;
    default:
        break;
    }
    return {};
}

QVariant GroundTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    // Rows count from 0 but are labelled from 1, so row 0 reads 1.
    if (orientation == Qt::Vertical)
        return section + 1;
    switch (section) {
    case Name:
        return QStringLiteral("Name");
    case Capacity:
        return QStringLiteral("Kapazität");
    case Address:
        return QStringLiteral("Adresse");
    case Weight:
        return QStringLiteral("Gewicht");
    case Teams:
        return QStringLiteral("Mannschaften");
    default:
        return {};
    }
}

Qt::ItemFlags GroundTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() != Teams)
        flags |= Qt::ItemIsEditable;
    return flags;
}

// Works on a copy of the ground, so a refusal at any point leaves the plan as it was. False means
// refused or not editable; true also covers an entry that changes nothing.
bool GroundTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::EditRole)
        return false;
    const int row = index.row();
    Ground ground = m_document.ground(row);
    const std::string text = coreText(value.toString());
    // Reports the reason and yields false, so that a case can refuse in a single return statement.
    auto refuse = [this](const std::string& message) {
        emit editRefused(qtText(message));
        return false;
    };
    QString what;
    switch (index.column()) {
    case Name: {
        const std::string name = NormalisedName(text);
        // Retyping the present name counts as success and ends here, before the name is checked
        // against the plan.
        if (name == ground.name)
            return true;
        if (const auto refusal = GroundNameRefusal(m_document.plan(), name, row))
            return refuse(*refusal);
        ground.name = name;
        what = QStringLiteral("Platz umbenennen");
        break;
    }
    case Capacity:
        // The check must come before the conversion, since toInt turns text that is no number into
        // 0 without complaint. Spaces around the number are trimmed, so " 12 " is stored as 12.
        if (const auto refusal = CapacityTextRefusal(text))
            return refuse(*refusal);
        ground.capacity = value.toString().trimmed().toInt();
        what = QStringLiteral("Kapazität ändern");
        break;
    case Address:
        ground.address = NormalisedName(text);
        what = QStringLiteral("Adresse ändern");
        break;
    case Weight: {
        if (const auto refusal = GroundWeightTextRefusal(text))
            return refuse(*refusal);
        const QString typed = value.toString().trimmed();
        // Empty text removes the weight and so makes the capacity a must, while "50" stores 50.
        // The undo text below follows from which of the two happened.
        ground.weight = typed.isEmpty() ? std::nullopt : std::optional<int>(typed.toInt());
        what = ground.weight ? QStringLiteral("Gewicht des Platzes ändern")
                             : QStringLiteral("Kapazität zum Muss machen");
        break;
    }
    default:
        return false;
    }
    // Typing 12 over a capacity of 12 must not leave an undo step that does nothing.
    if (ground == m_document.ground(row))
        return true;
    // The stack takes ownership of the command and carries it out during the push, so the document
    // already holds the new ground when this returns.
    m_document.undoStack()->push(new ChangeGroundCommand(m_document, row, ground, what));
    return true;
}
