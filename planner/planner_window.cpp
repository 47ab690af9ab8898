/*
 * Builds the main window and ties its parts together. The document is made first, then the models
 * and helpers that refer to it, then the pages that show them, and last the menus, which need all
 * of these. Signals carry news back: a changed plan renews the problem count, a new path or clean
 * state renews the title, and short notes go to the status bar. Menu entries and the list of
 * problems lead to a page through showPage, whose number is both the tab index and the value of
 * the enum Page.
 */
#include "planner/planner_window.h"

#include "planner/assign_page.h"
#include "planner/club_ground_page.h"
#include "planner/league_list_model.h"
#include "planner/league_page.h"
#include "planner/pattern_grid_model.h"
#include "planner/pattern_page.h"
#include "planner/plan_document.h"
#include "planner/plan_file_actions.h"
#include "planner/plan_undo_keys.h"
#include "planner/planner_icon.h"
#include "planner/planner_interaction.h"
#include "planner/problem_list_model.h"
#include "planner/qt_planner_interaction.h"
#include "planner/schedule_page.h"
#include "planner/table_watcher.h"
#include "planner/team_page.h"
#include "planner/team_table_model.h"
#include "planner/wish_page.h"
#include "planner/wish_status.h"
#include "planner/wish_table_model.h"
#include "planner/wish_watch.h"

#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

// Everything made here with `this` as parent is deleted with the window, so the raw pointers need
// no delete. The order matters: an object is passed on by reference as soon as it exists, such as
// m_status to m_wishes and m_watch, and a member used too early would still be null.
PlannerWindow::PlannerWindow(PlannerServices services, QWidget* parent)
    : QMainWindow(parent), m_services(std::move(services)) {
    setObjectName(QStringLiteral("PlannerWindow"));
    PlannerInteraction& interaction = m_services.interaction;
    m_document = new PlanDocument(this);
    m_status = new WishStatus(this);
    m_files = new PlanFileActions(*m_document, interaction, m_services.settings, this);
    m_leagues = new LeagueListModel(*m_document, this);
    m_teams = new TeamTableModel(*m_document, interaction, this);
    m_wishes = new WishTableModel(*m_document, *m_status, this);
    m_grid = new PatternGridModel(*m_document, this);
    m_problems = new ProblemListModel(*m_document, this);
    m_watch = new WishWatch(*m_document, *m_status, m_services.search, this);
    m_tableWatcher = new TableWatcher(*m_document, this);
    // `interaction` is itself a reference, so the capture refers to the object behind it and not
    // to a local variable. The lambda therefore stays usable after the constructor has returned,
    // for as long as the caller keeps that object alive.
    auto showRefusal = [&interaction](const QString& message) { interaction.showMessage(message); };
    connect(m_leagues, &LeagueListModel::editRefused, this, showRefusal);
    connect(m_teams, &TeamTableModel::editRefused, this, showRefusal);
    connect(m_wishes, &WishTableModel::editRefused, this, showRefusal);

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    m_pages->setDocumentMode(true);
    // The pages are made without a parent; addTab below hands them to the tab widget, which then
    // owns them.
    m_leaguePage = new LeaguePage(*m_document, *m_leagues, interaction, m_services.launchEditor);
    m_teamPage = new TeamPage(*m_document, *m_leagues, interaction);
    m_clubPage = new ClubGroundPage(*m_document, interaction);
    m_wishPage = new WishPage(*m_document, *m_wishes, *m_status, interaction);
    m_assignPage = new AssignPage(*m_document, *m_teams, *m_watch, interaction, m_services.search);
    m_patternPage = new PatternPage(*m_document, *m_grid);
    m_schedulePage = new SchedulePage(*m_document, interaction);
    // The tabs must be added in the order of the enum Page, because showPage uses the enum value
    // as the tab index. A new page in between needs its place in both, and it also moves the
    // Ctrl+number keys of the pages after it.
    m_pages->addTab(m_leaguePage, QStringLiteral("Staffeln"));
    m_pages->addTab(m_teamPage, QStringLiteral("Mannschaften"));
    m_pages->addTab(m_clubPage, QStringLiteral("Vereine und Plätze"));
    m_pages->addTab(m_wishPage, QStringLiteral("Wünsche"));
    m_pages->addTab(m_assignPage, QStringLiteral("Zuteilen"));
    m_pages->addTab(m_patternPage, QStringLiteral("Heim/Auswärts"));
    m_pages->addTab(m_schedulePage, QStringLiteral("Spielplan"));
    setCentralWidget(m_pages);
    connect(m_clubPage, &ClubGroundPage::teamActivated, this, &PlannerWindow::showTeam);
    connect(m_assignPage, &AssignPage::showWishesRequested, this, [this] {
        showPage(Wishes);
        // The first of the plan's own wishes; a ground's capacity has no row.
        for (const int w : m_status->clash())
            if (w < m_document->wishCount()) {
                m_wishPage->showWish(w);
                break;
            }
    });

    m_problemList = new QListView(this);
    m_problemList->setObjectName(QStringLiteral("problemList"));
    m_problemList->setModel(m_problems);
    m_problemList->setWordWrap(true);
    m_problemDock = new QDockWidget(QStringLiteral("Probleme im Plan"), this);
    m_problemDock->setObjectName(QStringLiteral("problemDock"));
    m_problemDock->setWidget(m_problemList);
    // Without DockWidgetFloatable the list can be closed and moved to another edge, but not pulled
    // off as a window of its own.
    m_problemDock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    // A title bar of our own: Qt's own buttons speak of a "Dock-Widget" in their tooltips.
    auto* title = new QWidget(m_problemDock);
    auto* titleLayout = new QHBoxLayout(title);
    titleLayout->setContentsMargins(6, 2, 2, 2);
    titleLayout->addWidget(new QLabel(m_problemDock->windowTitle(), title));
    titleLayout->addStretch();
    auto* closeProblems = new QToolButton(title);
    closeProblems->setObjectName(QStringLiteral("closeProblemsButton"));
    closeProblems->setAutoRaise(true);
    closeProblems->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    closeProblems->setToolTip(QStringLiteral("Liste der Probleme schließen (Strg+0)"));
    connect(closeProblems, &QToolButton::clicked, m_problemDock, &QDockWidget::close);
    titleLayout->addWidget(closeProblems);
    m_problemDock->setTitleBarWidget(title);
    addDockWidget(Qt::BottomDockWidgetArea, m_problemDock);
    // Hidden until a plan with problems is opened or the user switches it on in the menu.
    m_problemDock->hide();
    connect(m_problemList, &QListView::activated, this, &PlannerWindow::goToProblem);
    m_problemCount = new QLabel(this);
    m_problemCount->setObjectName(QStringLiteral("problemCount"));
    // A permanent widget is not covered by temporary messages, so the count stays readable while a
    // note is shown for its 5000 milliseconds.
    statusBar()->addPermanentWidget(m_problemCount);
    connect(m_document, &PlanDocument::planChanged, this, &PlannerWindow::showProblemCount);
    auto note = [this](const QString& text) { statusBar()->showMessage(text, 5000); };
    connect(m_files, &PlanFileActions::note, this, note);
    connect(m_schedulePage, &SchedulePage::note, this, note);
    connect(m_files, &PlanFileActions::openedWithProblems, m_problemDock, &QDockWidget::show);

    // Only now, since the menus read the finished tabs, the undo stack and the dock.
    createMenus();
    // No pointer is kept: the object makes the window its parent and is deleted with it.
    new PlanUndoKeys(*this);
    connect(m_document, &PlanDocument::filePathChanged, this, &PlannerWindow::showTitle);
    connect(m_document->undoStack(), &QUndoStack::cleanChanged, this, &PlannerWindow::showTitle);
    // The program sets it for all its windows; painting it again costs at every start.
    if (QGuiApplication::windowIcon().isNull())
        setWindowIcon(PlannerIcon());
    // Nothing has been signalled yet, so the title and the count are filled once by hand for the
    // new, empty window.
    showTitle();
    showProblemCount();
    resize(1100, 720);
}

// Fills the menu bar. The object names give each action a fixed handle that does not depend on its
// German text.
void PlannerWindow::createMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Datei"));
    // Makes an action with its name, keys and slot. The slot is `auto` because every lambda passed
    // in has a type of its own. An empty key list, as for the print preview, leaves the action
    // without a shortcut.
    auto add = [this](QMenu* menu, const QString& text, const QString& name,
                      const QList<QKeySequence>& keys, auto slot) {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(file, QStringLiteral("&Neu"), QStringLiteral("actionNew"), {QKeySequence::New},
        [this] { m_files->newPlan(); });
    add(file, QStringLiteral("Ö&ffnen …"), QStringLiteral("actionOpen"), {QKeySequence::Open},
        [this] { m_files->open(); });
    m_recentMenu = file->addMenu(QStringLiteral("&Zuletzt geöffnet"));
    m_recentMenu->setObjectName(QStringLiteral("recentMenu"));
    connect(m_recentMenu, &QMenu::aboutToShow, this, &PlannerWindow::fillRecentMenu);
    fillRecentMenu();
    file->addSeparator();
    add(file, QStringLiteral("&Speichern"), QStringLiteral("actionSave"), {QKeySequence::Save},
        [this] { m_files->save(); });
    add(file, QStringLiteral("Speichern &unter …"), QStringLiteral("actionSaveAs"),
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}, [this] { m_files->saveAs(); });
    file->addSeparator();
    add(file, QStringLiteral("Spielplan &drucken …"), QStringLiteral("actionPrint"),
        {QKeySequence::Print}, [this] {
            // The page is brought to the front first, so the user sees the schedule that the
            // dialog is about. Preview, export, assigning and drawing do likewise with their
            // pages.
            showPage(Schedule);
            m_schedulePage->print();
        });
    add(file, QStringLiteral("Druck&vorschau …"), QStringLiteral("actionPreview"), {}, [this] {
        showPage(Schedule);
        m_schedulePage->preview();
    });
    QMenu* exports = file->addMenu(QStringLiteral("Spielplan e&xportieren"));
    // One entry for each export format. `kind = kind` copies the value into the lambda, which runs
    // long after the loop's own variable is gone.
    for (const auto& [text, kind] : scheduleExportFormats())
        connect(exports->addAction(text), &QAction::triggered, this, [this, kind = kind] {
            showPage(Schedule);
            m_schedulePage->exportAs(kind);
        });
    file->addSeparator();
    add(file, QStringLiteral("&Beenden"), QStringLiteral("actionQuit"),
        {QKeySequence(Qt::CTRL | Qt::Key_Q)}, [this] { close(); });

    QMenu* edit = menuBar()->addMenu(QStringLiteral("&Bearbeiten"));
    // Actions made by the undo stack enable and disable themselves and add the text of the command
    // they would take back or repeat. They need no slot here.
    QAction* undo = m_document->undoStack()->createUndoAction(this, QStringLiteral("&Rückgängig"));
    undo->setObjectName(QStringLiteral("actionUndo"));
    undo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Z)});
    QAction* redo =
        m_document->undoStack()->createRedoAction(this, QStringLiteral("&Wiederherstellen"));
    redo->setObjectName(QStringLiteral("actionRedo"));
    redo->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    edit->addAction(undo);
    edit->addAction(redo);
    edit->addSeparator();
    add(edit, QStringLiteral("Schlüsselzahlen &zuteilen"), QStringLiteral("actionAssign"),
        {QKeySequence(Qt::Key_F5)}, [this] {
            showPage(Assign);
            m_assignPage->assign();
        });
    add(edit, QStringLiteral("Aus&losen"), QStringLiteral("actionDraw"),
        {QKeySequence(Qt::SHIFT | Qt::Key_F5)}, [this] {
            showPage(Assign);
            m_assignPage->draw();
        });

    QMenu* view = menuBar()->addMenu(QStringLiteral("&Ansicht"));
    // The entries follow the tabs, so a new tab gets its entry by itself. Page 0 becomes "&1
    // Staffeln" with Ctrl+1, page 6 "&7 Spielplan" with Ctrl+7. Qt's digit keys are consecutive,
    // so Key_1 + page stays a digit up to page 8.
    for (int page = 0; page < m_pages->count(); ++page) {
        QAction* action =
            view->addAction(QStringLiteral("&%1 %2").arg(page + 1).arg(m_pages->tabText(page)));
        action->setObjectName(QStringLiteral("actionPage%1").arg(page + 1));
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + page)));
        connect(action, &QAction::triggered, this, [this, page] { showPage(Page(page)); });
    }
    view->addSeparator();
    // The dock's own action is checkable and follows its visibility, so closing the list by its
    // button also removes the tick.
    QAction* problems = m_problemDock->toggleViewAction();
    problems->setText(QStringLiteral("&Probleme im Plan"));
    problems->setObjectName(QStringLiteral("actionProblems"));
    problems->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    view->addAction(problems);
}

// Builds the list anew from the recent files. Clearing the menu also deletes its old actions,
// together with their connections. Entries are numbered from 1 and show the bare file name: a
// first path ending in "plaene/kreis.saison" reads "&1 kreis.saison". The status tip holds the
// full path, which tells files of the same name apart.
void PlannerWindow::fillRecentMenu() {
    m_recentMenu->clear();
    const QStringList files = m_files->recentFiles();
    for (int i = 0; i < files.size(); ++i) {
        const QString path = files.at(i);
        QAction* action = m_recentMenu->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        action->setToolTip(QDir::toNativeSeparators(path));
        action->setStatusTip(QDir::toNativeSeparators(path));
        // The path is copied into the lambda, so the entry keeps its own file even if the list of
        // recent files changes. If the user cancels the question about unsaved changes, the file
        // is not opened and the current plan stays.
        connect(action, &QAction::triggered, this, [this, path] {
            if (m_files->maybeSave())
                m_files->openFile(path);
        });
    }
    m_recentMenu->setEnabled(!files.isEmpty());
}

// Brings a page to the front and moves the keyboard focus into it. Callers that want the focus
// elsewhere, such as showTeam, must set it afterwards.
void PlannerWindow::showPage(Page page) {
    m_pages->setCurrentIndex(int(page));
    // The keyboard starts on the page's first field.
    QWidget* shown = m_pages->currentWidget();
    // The focus chain is a ring through all widgets of the window, so the walk ends at the latest
    // when it is back at the page. It takes the first widget inside the page that is enabled,
    // visible and reachable by Tab. isVisibleTo asks only about the way up to the page, so it also
    // works before the window itself is shown.
    for (QWidget* next = shown->nextInFocusChain(); next != shown;
         next = next->nextInFocusChain()) {
        if (shown->isAncestorOf(next) && next->isEnabled() && next->isVisibleTo(shown) &&
            (next->focusPolicy() & Qt::TabFocus)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
        // At the window the ring starts over; the search ends and the focus stays where it was.
        if (next == this)
            break;
    }
}

void PlannerWindow::showTitle() {
    // Qt replaces "[*]" by an asterisk while the window counts as modified and by nothing
    // otherwise: "kreis.saison* – Saisonplaner" with unsaved changes. The undo stack decides this,
    // so undoing back to the saved state also removes the mark.
    setWindowTitle(QStringLiteral("%1[*] – Saisonplaner").arg(m_files->planLabel()));
    setWindowModified(!m_document->undoStack()->isClean());
    setWindowFilePath(m_document->filePath());
}

void PlannerWindow::showProblemCount() {
    // Zero and one have wordings of their own; other counts are put into the plural text.
    const std::size_t count = m_document->problems().size();
    m_problemCount->setText(count == 0 ? QStringLiteral("Keine Probleme im Plan")
                            : count == 1
                                ? QStringLiteral("1 Problem im Plan (Strg+0)")
                                : QStringLiteral("%1 Probleme im Plan (Strg+0)").arg(count));
}

// Goes to the narrowest place the problem names: its wish, else its team, else its league. The
// roles count from 1 with 0 for none, while the pages count from 0. Wish 7 becomes showWish(6);
// league 2 with team 5 becomes showTeam(1, 4). With three zeros nothing happens.
void PlannerWindow::goToProblem(const QModelIndex& problem) {
    const int league = problem.data(ProblemListModel::LeagueRole).toInt();
    const int team = problem.data(ProblemListModel::TeamRole).toInt();
    const int wish = problem.data(ProblemListModel::WishRole).toInt();
    if (wish > 0) {
        showPage(Wishes);
        m_wishPage->showWish(wish - 1);
    } else if (team > 0) {
        showTeam(league - 1, team - 1);
    } else if (league > 0) {
        showPage(Leagues);
        m_leaguePage->showLeague(league - 1);
    }
}

// Both numbers count from 0. The league is chosen before the index is made, so that `team` is a
// row of that league's table. The focus is set last, because showPage has already given it to the
// page's first field.
void PlannerWindow::showTeam(int league, int team) {
    showPage(Teams);
    m_teamPage->showLeague(league);
    m_teamPage->teamTable()->setCurrentIndex(
        m_teamPage->teamTable()->model()->index(team, TeamTableModel::Name));
    m_teamPage->teamTable()->setFocus();
}

// Closing by the title bar and by "Beenden" both end here, since the menu entry calls close(). A
// cancelled question or a failed save ignores the event and keeps the window open.
void PlannerWindow::closeEvent(QCloseEvent* event) {
    if (m_files->maybeSave())
        event->accept();
    else
        event->ignore();
}
