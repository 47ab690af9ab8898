/*
 * Builds a main window whose six tabs are filled once from a season plan. Each page function reads
 * the plan, creates a page without a parent and returns it; the tab widget then adopts it, and the
 * window owns the tabs. Texts are copied into the widgets, so nothing refers to the plan after the
 * build. No signal is connected here, so choosing a league or pressing a button changes no other
 * widget. The plan needs at least one league, because two pages show the details of the first.
 */
#include "bench/plain_planner.h"

#include "season/wish_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <chrono>
#include <set>

using namespace paarung;

namespace {

QString text(const std::string& value) {
    return QString::fromStdString(value);
}

// Converts the day count to a calendar date and pads day and month to two digits, so 5 March 2024
// becomes "05.03.2024". Each arg() call fills the lowest marker still left, so the calls must stay
// in the order day, month, year.
QString dateText(PlanDate date) {
    const std::chrono::year_month_day day{date};
    return QStringLiteral("%1.%2.%3")
        .arg(unsigned(day.day()), 2, 10, QLatin1Char('0'))
        .arg(unsigned(day.month()), 2, 10, QLatin1Char('0'))
        .arg(int(day.year()));
}

// The headings fix the number of columns, and rows come later through addRow. An empty list gives
// a table without columns, which happens on the patterns page when no league has dates.
QTableWidget* table(QWidget* parent, const QStringList& headings) {
    auto* widget = new QTableWidget(0, int(headings.size()), parent);
    widget->setHorizontalHeaderLabels(headings);
    widget->horizontalHeader()->setStretchLastSection(true);
    return widget;
}

// The row count read before the insertion is the index of the new row. The row has to exist before
// setItem can place anything in it, and the table owns the items from then on. Sorting stays off
// in these tables; with it on, a row could move while its cells are still being filled.
void addRow(QTableWidget* widget, const QStringList& cells) {
    const int row = widget->rowCount();
    widget->insertRow(row);
    for (int column = 0; column < cells.size(); ++column)
        widget->setItem(row, column, new QTableWidgetItem(cells[column]));
}

// Lists every league on the left, but fills the settings and the dates on the right from the first
// one only.
QWidget* leaguesPage(const SeasonPlan& plan) {
    auto* page = new QWidget;
    auto* name = new QLineEdit(text(plan.name), page);
    auto* leagues = new QListWidget(page);
    for (const League& league : plan.leagues)
        leagues->addItem(text(league.name));
    leagues->setCurrentRow(0);
    // Needs a non-empty list of leagues. The selection set just above is row 0, so the highlighted
    // name and the details belong to the same league.
    const League& first = plan.leagues.front();

    auto* settings = new QGroupBox(QStringLiteral("Staffel"), page);
    auto* form = new QFormLayout(settings);
    form->addRow(QStringLiteral("Name:"), new QLineEdit(text(first.name), settings));
    form->addRow(QStringLiteral("Mannschaften:"),
                 new QLabel(QString::number(first.teams.size()), settings));
    auto* tableButtons = new QHBoxLayout;
    // These labels are plain char literals with umlauts and an ellipsis, hence fromUtf8, which
    // decodes the multi-byte characters.
    for (const char* label :
         {"Paarungsdatei wählen …", "Originaltabellen", "Im Paarungseditor öffnen"})
        tableButtons->addWidget(new QPushButton(QString::fromUtf8(label), settings));
    form->addRow(QStringLiteral("Tabelle:"), tableButtons);
    auto* scheme = new QComboBox(settings);
    scheme->addItems({QStringLiteral("Einfache Runde"),
                      QStringLiteral("Hin- und Rückrunde, gespiegelt"),
                      QStringLiteral("Hin- und Rückrunde, umgekehrt"),
                      QStringLiteral("Hin- und Rückrunde, englisch")});
    form->addRow(QStringLiteral("Rundenart:"), scheme);
    form->addRow(QStringLiteral("Spielfrei-Zahl:"), new QSpinBox(settings));

    auto* calendar = new QGroupBox(QStringLiteral("Termine"), page);
    // Created without a parent because a widget can have only one top-level layout, and that place
    // in the group box goes to the horizontal calendarLayout below, which sets this form beside
    // the table of dates.
    auto* calendarForm = new QFormLayout;
    calendarForm->addRow(new QCheckBox(QStringLiteral("Mit Terminen"), calendar));
    calendarForm->addRow(QStringLiteral("Erster Termin:"), new QDateEdit(calendar));
    calendarForm->addRow(QStringLiteral("Abstand in Tagen:"), new QSpinBox(calendar));
    auto* skip = new QHBoxLayout;
    skip->addWidget(new QDateEdit(calendar));
    skip->addWidget(new QPushButton(QStringLiteral("Hinzufügen"), calendar));
    calendarForm->addRow(QStringLiteral("Kein Spiel am:"), skip);
    auto* skipped = new QHBoxLayout;
    skipped->addWidget(new QListWidget(calendar));
    skipped->addWidget(new QPushButton(QStringLiteral("Löschen"), calendar));
    calendarForm->addRow(QStringLiteral("Spielfreie Termine:"), skipped);
    auto* dates = table(calendar, {QStringLiteral("Termin"), QStringLiteral("Runde")});
    for (const PlanDate date : first.dates)
        addRow(dates, {dateText(date), QStringLiteral("Hinrunde")});
    auto* calendarLayout = new QHBoxLayout(calendar);
    calendarLayout->addLayout(calendarForm);
    calendarLayout->addWidget(dates);

    auto* right = new QVBoxLayout;
    right->addWidget(settings);
    right->addWidget(calendar);
    auto* left = new QVBoxLayout;
    left->addWidget(leagues);
    left->addWidget(new QPushButton(QStringLiteral("Neue Staffel"), page));
    left->addWidget(new QPushButton(QStringLiteral("Staffel entfernen"), page));
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    // The stretch of 3 against the left column's 0 gives spare width to the settings and dates
    // rather than to the list of leagues.
    columns->addLayout(right, 3);
    auto* layout = new QVBoxLayout(page);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("Saisonname:"), page));
    nameRow->addWidget(name);
    layout->addLayout(nameRow);
    layout->addLayout(columns);
    return page;
}

// The combo box names all leagues, while the table holds the teams of the first, so the list of
// leagues must not be empty.
QWidget* teamsPage(const SeasonPlan& plan) {
    auto* page = new QWidget;
    auto* choice = new QComboBox(page);
    for (const League& league : plan.leagues)
        choice->addItem(text(league.name));
    auto* teams = table(page, {QStringLiteral("Mannschaft"), QStringLiteral("Schlüsselzahl"),
                               QStringLiteral("Anstoß"), QStringLiteral("Spielort")});
    // A number above 0 is shown in decimal and anything else leaves the cell blank: 7 gives "7", 0
    // gives "". Blank cells still get an item, so 16 teams make 16 * 4 = 64 items.
    for (const PlanTeam& team : plan.leagues.front().teams)
        addRow(teams, {text(team.name), team.number > 0 ? QString::number(team.number) : QString(),
                       QString(), QString()});
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(choice);
    layout->addWidget(teams);
    auto* buttons = new QHBoxLayout;
    for (const char* label : {"Neue Mannschaft", "Entfernen", "Einfügen"})
        buttons->addWidget(new QPushButton(QString::fromUtf8(label), page));
    layout->addLayout(buttons);
    return page;
}

// One row per wish of the whole plan, whichever leagues its teams play in; the wording and the
// weight come from the season core's text functions.
QWidget* wishesPage(const SeasonPlan& plan) {
    auto* page = new QWidget;
    auto* wishes = table(
        page, {QStringLiteral("Kennung"), QStringLiteral("Art"), QStringLiteral("Mannschaften"),
               QStringLiteral("Termine, Spieltag, Zahlen"), QStringLiteral("Heimrecht"),
               QStringLiteral("Muss/Gewicht"), QStringLiteral("Erfüllt")});
    for (const Wish& wish : plan.wishes) {
        // Joined with commas into a single cell: teams A and B give "A, B", and a wish without
        // teams gives an empty cell.
        QStringList teams;
        for (const std::string& team : wish.teams)
            teams.append(text(team));
        addRow(wishes, {text(wish.id), text(WishText(wish)), teams.join(QStringLiteral(", ")),
                        QString(), QString(), text(WishWeightText(wish)), QString()});
    }
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(page));
    layout->addWidget(wishes);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new QPushButton(QStringLiteral("Neuer Wunsch"), page));
    buttons->addWidget(new QPushButton(QStringLiteral("Entfernen"), page));
    buttons->addWidget(new QLabel(QStringLiteral("F2 oder Tippen ändert das gewählte Feld"), page));
    layout->addLayout(buttons);
    return page;
}

QWidget* assignPage(const SeasonPlan& plan) {
    auto* page = new QWidget;
    auto* actions = new QHBoxLayout;
    actions->addWidget(new QPushButton(QStringLiteral("Schlüsselzahlen zuteilen"), page));
    actions->addWidget(new QPushButton(QStringLiteral("Auslosen"), page));
    actions->addWidget(new QLabel(QStringLiteral("Losnummer:"), page));
    actions->addWidget(new QLineEdit(page));
    actions->addWidget(new QPushButton(QStringLiteral("Neue Losnummer"), page));
    actions->addWidget(new QPushButton(QStringLiteral("Abbrechen"), page));
    auto* numbers = table(page, {QStringLiteral("Staffel"), QStringLiteral("Mannschaft"),
                                 QStringLiteral("Schlüsselzahl"), QStringLiteral("Festgelegt"),
                                 QStringLiteral("Heim/Auswärts")});
    // Covers the teams of all leagues, unlike the teams page, so six leagues of 16 teams make 96
    // rows of five items. The league name is repeated in each row because the table has no
    // grouping.
    for (const League& league : plan.leagues)
        for (const PlanTeam& team : league.teams)
            addRow(numbers, {text(league.name), text(team.name),
                             team.number > 0 ? QString::number(team.number) : QString(), QString(),
                             QString()});
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(actions);
    layout->addWidget(new QLabel(page));
    layout->addWidget(numbers);
    layout->addWidget(new QPushButton(QStringLiteral("Zahl festlegen / lösen"), page));
    return page;
}

// Builds a grid with one row per team and one column per distinct date in the plan.
QWidget* patternsPage(const SeasonPlan& plan) {
    auto* page = new QWidget;
    // The set merges dates that leagues share and keeps them in ascending order, so the columns
    // run chronologically. Two leagues playing on days 1, 2 and on days 2, 3 give three columns,
    // not four.
    std::set<PlanDate> calendar;
    for (const League& league : plan.leagues)
        calendar.insert(league.dates.begin(), league.dates.end());
    QStringList headings;
    for (const PlanDate date : calendar)
        headings.append(dateText(date));
    auto* grid = table(page, headings);
    QStringList rows;
    for (const League& league : plan.leagues)
        for (const PlanTeam& team : league.teams) {
            // Every cell gets a dash, one for each heading, so the row is as wide as the table.
            // The row title is appended in the same step, which keeps title and row at the same
            // index.
            addRow(grid, QStringList(headings.size(), QStringLiteral("–")));
            rows.append(text(team.name) + QStringLiteral(" · ") + text(league.name));
        }
    // Must follow the loop: the call labels only rows that already exist, and the table starts
    // with none.
    grid->setVerticalHeaderLabels(rows);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        new QLabel(QStringLiteral("H Heimspiel  A Auswärtsspiel  – spielfrei"), page));
    layout->addWidget(new QLabel(page));
    layout->addWidget(grid);
    return page;
}

// Shows all leagues at once as a tree, with a top-level item per league and a child per date.
QWidget* schedulePage(const SeasonPlan& plan) {
    auto* page = new QWidget;
    auto* choice = new QComboBox(page);
    // Comes first and is therefore the current entry, which matches the tree below; the league at
    // index i sits at i + 1 in this box.
    choice->addItem(QStringLiteral("Alle Staffeln"));
    for (const League& league : plan.leagues)
        choice->addItem(text(league.name));
    auto* tree = new QTreeWidget(page);
    tree->setHeaderLabels({QStringLiteral("Spieltag"), QStringLiteral("Heim"),
                           QStringLiteral("Gast"), QStringLiteral("Anstoß"),
                           QStringLiteral("Spielort")});
    for (const League& league : plan.leagues) {
        // Passing the tree or the parent item to the constructor both inserts the new item and
        // hands over its ownership, so the pointer is needed only to attach the children. A list
        // of one string fills the first column.
        auto* item = new QTreeWidgetItem(tree, {text(league.name)});
        // The index starts at 0 and the shown match day at 1, so the first date reads "1. Spieltag
        // – 05.03.2024" if it falls on 5 March 2024. A league without dates keeps its top-level
        // item but gets no children.
        for (std::size_t day = 0; day < league.dates.size(); ++day)
            new QTreeWidgetItem(item, {QStringLiteral("%1. Spieltag – %2")
                                           .arg(day + 1)
                                           .arg(dateText(league.dates[day]))});
    }
    // Acts on the items present, so it has to come after the loop that adds them.
    tree->expandAll();
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Spielplan für:"), page));
    top->addWidget(choice);
    for (const char* label : {"Drucken …", "Druckvorschau …", "Exportieren"})
        top->addWidget(new QPushButton(QString::fromUtf8(label), page));
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(tree);
    return page;
}

} // namespace

// Returns the window hidden, leaving show() to the caller. All six pages are built here, including
// those behind the current tab.
std::unique_ptr<QMainWindow> BuildPlainPlanner(const SeasonPlan& plan) {
    auto window = std::make_unique<QMainWindow>();
    QMenu* file = window->menuBar()->addMenu(QStringLiteral("&Datei"));
    // The ampersand marks the letter used as keyboard mnemonic and is not displayed as such. The
    // actions belong to their menu and trigger nothing.
    for (const char* label : {"&Neu", "Ö&ffnen …", "Zuletzt geöffnet", "&Speichern",
                              "Speichern &unter …", "&Drucken …", "&Beenden"})
        file->addAction(QString::fromUtf8(label));
    QMenu* edit = window->menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
    for (const char* label :
         {"&Rückgängig", "&Wiederholen", "Schlüsselzahlen &zuteilen", "&Auslosen"})
        edit->addAction(QString::fromUtf8(label));
    QMenu* view = window->menuBar()->addMenu(QStringLiteral("&Ansicht"));
    for (const char* label : {"Staffeln", "Mannschaften", "Wünsche", "Zuteilen", "Heim/Auswärts",
                              "Spielplan", "Probleme"})
        view->addAction(QString::fromUtf8(label));

    auto* pages = new QTabWidget(window.get());
    pages->addTab(leaguesPage(plan), QStringLiteral("Staffeln"));
    pages->addTab(teamsPage(plan), QStringLiteral("Mannschaften"));
    pages->addTab(wishesPage(plan), QStringLiteral("Wünsche"));
    pages->addTab(assignPage(plan), QStringLiteral("Zuteilen"));
    pages->addTab(patternsPage(plan), QStringLiteral("Heim/Auswärts"));
    pages->addTab(schedulePage(plan), QStringLiteral("Spielplan"));
    window->setCentralWidget(pages);
    window->statusBar()->showMessage(QStringLiteral("Geöffnet"));
    window->resize(1100, 700);
    return window;
}
