/*
 * Lays the grid out at fixed pixel coordinates, without layouts, and returns the window, which
 * owns tabs, pages, labels and fields through Qt's parent chain, so the plain field pointers in
 * the result last only as long as it does.
 */
#include "bench/plain_grid.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace paarung;

PlainGrid BuildPlainGrid(const TPaarungMatrix& values) {
    PlainGrid grid;
    grid.window = std::make_unique<QWidget>();
    grid.window->resize(578, 521);
    auto* tabs = new QTabWidget(grid.window.get());
    tabs->setGeometry(18, 22, 540, 440);
    grid.fields.reserve(kMatrixSize);
    for (const TeamClass& tc : kTeamClasses) {
        auto* page = new QWidget;
        tabs->addTab(page, QString::fromLatin1(tc.caption.data(), qsizetype(tc.caption.size())));
        for (int d = 1; d <= tc.days; ++d) {
            auto* label = new QLabel(QStringLiteral("Tag ") + QString::number(d), page);
            label->move(0, 24 * d + 23);
            label->adjustSize();
        }
        for (int p = 1; p <= tc.pairings; ++p) {
            auto* label = new QLabel(QStringLiteral("Paar ") + QString::number(p), page);
            label->move(60 * (p - 1) + 52, 20);
            label->adjustSize();
        }
        for (const Cell& c : Cells(tc.k)) {
            auto* field = new QLineEdit(page);
            // Fields are 21 pixels wide and slots 25 apart, leaving 4 between neighbours; on day 1
            // the top is 24 + 20 = 44.
            field->setGeometry(60 * (c.pairing - 1) + 25 * c.slot + 20, 24 * c.day + 20, 21, 18);
            field->setText(QString::number(values[c.offset]));
            grid.fields.push_back(field);
        }
    }
    return grid;
}
