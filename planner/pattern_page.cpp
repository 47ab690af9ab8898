/*
 * Shows the season grid as a table with a legend, a choice of grouping and a line that sums it up.
 * The page keeps no cell data of its own: the delegate and the summary both ask the grid model
 * through its roles. Choosing a grouping goes to the model, and the model's reset and change
 * signals lead back to a fresh count for the summary. The delegate draws its marks over the normal
 * cell, so text and colours still come from the model.
 */
#include "planner/pattern_page.h"

#include "planner/column_fitter.h"
#include "planner/pattern_grid_model.h"
#include "planner/plan_document.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// A small coloured square with its meaning, for the legend.
QLabel* legendEntry(QWidget* parent, const QString& colour, const QString& letter,
                    const QString& meaning) {
    // The texts go into rich text unescaped, so a caller must pass them fit for HTML. Giving all
    // three to one arg call keeps a percent sign in one text from being taken as a place for the
    // next.
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::RichText);
    label->setText(QStringLiteral("<span style=\"background:%1; padding:0 4px;\">&nbsp;%2&nbsp;"
                                  "</span>&nbsp;%3")
                       .arg(colour, letter, meaning));
    return label;
}

} // namespace

// Lets the base class paint the cell first and then lays the marks on top, as the cell's
// background would cover anything drawn earlier.
void PatternCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    QStyleOptionViewItem plain = option;
    // The colours carry the meaning: a selection only frames the cell.
    plain.state &= ~QStyle::State_Selected;
    QStyledItemDelegate::paint(painter, plain, index);
    // The view uses one painter for many cells, so the pens set below must not carry over to the
    // next one.
    painter->save();
    if (index.data(PatternGridModel::BreakRole).toBool()) {
        // The bar is four pixels wide and leaves two free above and below, so bars in neighbouring
        // rows stay apart: a cell 22 pixels high gets a bar of 18.
        painter->fillRect(
            QRect(option.rect.left(), option.rect.top() + 2, 4, option.rect.height() - 4),
            QColor(40, 40, 40));
    }
    // The group's edge belongs to the row, so it is asked of the vertical header and not of the
    // cell. As each cell of that row draws its own piece, the line runs through the whole width.
    if (index.model()
            ->headerData(index.row(), Qt::Vertical, PatternGridModel::GroupEdgeRole)
            .toBool()) {
        painter->setPen(QPen(QColor(60, 60, 60), 2));
        painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    }
    // Asks the option as it was given, since the selected flag is cleared in the copy above.
    if (option.state & QStyle::State_Selected) {
        painter->setPen(QPen(option.palette.highlight().color(), 2));
        // Drawn one pixel inside the cell, so that the two-pixel frame does not spill into its
        // neighbours.
        painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
    }
    painter->restore();
}

// Keeps a column at least two wide letters and eight pixels across, so one holding a single H or A
// stays easy to hit and leaves room for the bar. The height stays as the base class gives it.
QSize PatternCellDelegate::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const QSize hint = QStyledItemDelegate::sizeHint(option, index);
    return {std::max(hint.width(), option.fontMetrics.horizontalAdvance(QStringLiteral("MM")) + 8),
            hint.height()};
}

PatternPage::PatternPage(PlanDocument& document, PatternGridModel& grid, QWidget* parent)
    : QWidget(parent), m_document(document), m_grid(grid) {
    setObjectName(QStringLiteral("patternPage"));
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("patternView"));
    m_view->setModel(&grid);
    auto* fitter = new ColumnFitter(m_view, [view = m_view] { view->resizeColumnsToContents(); });
    fitter->followModel(&grid);
    fitter->request();
    // The view does not take ownership of a delegate; having the view as its parent is what
    // deletes it in time.
    m_view->setItemDelegate(new PatternCellDelegate(m_view));
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setMouseTracking(true);
    m_view->setShowGrid(true);
    m_view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row heights come from the font alone, so rows need no measuring of their contents.
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("patternSummary"));
    m_summary->setWordWrap(true);

    auto* legend = new QHBoxLayout;
    legend->addWidget(legendEntry(this, QStringLiteral("#8fd18f"), QStringLiteral("H"),
                                  QStringLiteral("Heimspiel")));
    legend->addWidget(legendEntry(this, QStringLiteral("#dce9f7"), QStringLiteral("A"),
                                  QStringLiteral("Auswärtsspiel")));
    legend->addWidget(legendEntry(this, QStringLiteral("#d2d2d2"), QStringLiteral("–"),
                                  QStringLiteral("spielfrei")));
    legend->addWidget(legendEntry(this, QStringLiteral("#e63c3c"), QStringLiteral("H"),
                                  QStringLiteral("Platzkonflikt")));
    // Wraps on a narrow screen instead of widening the window.
    auto* marks = new QLabel(QStringLiteral("▌ Break (zwei Heim- oder Auswärtsspiele in Folge)   "
                                            "Linie: Ende einer Gruppe"),
                             this);
    marks->setWordWrap(true);
    legend->addWidget(marks, 1);
    m_grouping = new QComboBox(this);
    m_grouping->setObjectName(QStringLiteral("groupingBox"));
    // In the order of PatternGridModel::Grouping.
    m_grouping->addItems(
        {QStringLiteral("Platz"), QStringLiteral("Verein"), QStringLiteral("Staffel")});
    m_grouping->setToolTip(QStringLiteral(
        "Platz: Mannschaften desselben Platzes (oder Platzpartner) beieinander; Verein: die "
        "Mannschaften eines Vereins; Staffel: wie im Plan"));
    // Set before the signal is connected, so showing the model's present grouping does not set it
    // again.
    m_grouping->setCurrentIndex(int(grid.grouping()));
    auto* groupingLabel = new QLabel(QStringLiteral("&Gruppieren nach:"), this);
    groupingLabel->setBuddy(m_grouping);
    // The index is cast straight to the enum: "Verein" is entry 1 and so Grouping::Club. A new
    // grouping needs its entry at the same place in the list above.
    connect(m_grouping, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_grid.setGrouping(PatternGridModel::Grouping(index)); });
    auto* choice = new QHBoxLayout;
    choice->addWidget(groupingLabel);
    choice->addWidget(m_grouping);
    choice->addWidget(m_summary, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(legend);
    layout->addLayout(choice);
    layout->addWidget(m_view, 1);
    setTabOrder(m_grouping, m_view);

    // The grid is reset when teams or dates come and go, and changes in place otherwise.
    connect(&grid, &QAbstractItemModel::modelReset, this, &PatternPage::showSummary);
    // The model sends no signal for the state it already has, hence the direct call after
    // connecting.
    connect(&grid, &QAbstractItemModel::dataChanged, this, &PatternPage::showSummary);
    showSummary();
}

// Counts anew over every cell on each signal instead of tracking differences, so the numbers
// cannot drift from the grid.
void PatternPage::showSummary() {
    int clashes = 0;
    int breaks = 0;
    int withoutNumber = 0;
    for (int row = 0; row < m_grid.rowCount(); ++row) {
        // Stays false when no cell of the row has a venue of zero or more. In a grid without
        // columns that holds for each team, so all of them are counted.
        bool played = false;
        for (int column = 0; column < m_grid.columnCount(); ++column) {
            const QModelIndex cell = m_grid.index(row, column);
            // Adds fields, not conflicts: two home games that clash with each other on one date
            // add 2.
            clashes += cell.data(PatternGridModel::VenueClashRole).toBool();
            breaks += cell.data(PatternGridModel::BreakRole).toBool();
            played = played || cell.data(PatternGridModel::VenueRole).toInt() >= 0;
        }
        withoutNumber += !played;
    }
    QStringList parts;
    if (m_grid.rowCount() == 0)
        parts.append(QStringLiteral("Noch keine Mannschaften."));
    if (withoutNumber > 0)
        parts.append(QStringLiteral("%1 Mannschaften ohne Schlüsselzahl oder ohne Spiele.")
                         .arg(withoutNumber));
    parts.append(QStringLiteral("Breaks: %1.").arg(breaks));
    // Each clash is marked on every home game of the ground on that date.
    parts.append(clashes == 0 ? QStringLiteral("Keine Platzkonflikte.")
                              : QStringLiteral("Platzkonflikte (zu viele Heimspiele auf einem "
                                               "Platz am selben Termin): %1 Felder rot.")
                                    .arg(clashes));
    m_summary->setText(parts.join(QLatin1Char(' ')));
}
