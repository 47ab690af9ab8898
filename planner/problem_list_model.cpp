/*
 * Presents the document's problems as a flat, read-only list. It keeps no copy: row count and data
 * read the document at each call, and the document's signals tell the views when to ask again.
 */
#include "planner/problem_list_model.h"

#include "planner/display_texts.h"
#include "planner/plan_document.h"

ProblemListModel::ProblemListModel(PlanDocument& document, QObject* parent)
    : QAbstractListModel(parent), m_document(document) {
    // The problems are judged anew as a whole after every change.
    connect(&document, &PlanDocument::aboutToReset, this, [this] { beginResetModel(); });
    connect(&document, &PlanDocument::wasReset, this, [this] { endResetModel(); });
    // This signal has no counterpart announcing the change, so both halves of the reset run
    // together and views drop their old rows and indexes.
    connect(&document, &PlanDocument::planChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int ProblemListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_document.problems().size());
}

QVariant ProblemListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const paarung::PlanProblem& problem = m_document.problems()[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return qtText(problem.message);
    case LeagueRole:
        return problem.league;
    case TeamRole:
        return problem.team;
    case WishRole:
        return problem.wish;
    default:
        return {};
    }
}
