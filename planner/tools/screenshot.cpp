// Renders every page of the Saisonplaner to PNG files, without a screen:
//   QT_QPA_PLATFORM=offscreen saisonplaner_screenshot PLAN.saison OUTFOLDER [BREITExHÖHE]
// The window is 1100 × 700 unless a size is given (800x600: a small laptop or projector).
// Opens the plan, gives the teams their key numbers, shows each page as the user would see
// it; moves one game of the first league and calls another off to show the schedule during
// the season, with the dialog that gives a game its new date; and then adds a wish that
// clashes with the others to show how a clash is explained.
// Messages that would pop up are printed instead.

#include "gui_common/german_translations.h"
#include "planner/assign_page.h"
#include "planner/game_change_commands.h"
#include "planner/game_change_dialog.h"
#include "planner/plan_commands.h"
#include "planner/plan_document.h"
#include "planner/plan_file_actions.h"
#include "planner/planner_interaction.h"
#include "planner/planner_window.h"
#include "planner/schedule_model.h"
#include "planner/schedule_page.h"
#include "planner/wish_page.h"
#include "planner/wish_watch.h"

#include <QApplication>
#include <QDir>
#include <QComboBox>
#include <QEventLoop>
#include <QPainter>
#include <QTreeView>
#include <QSettings>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>

#include <cstdio>

namespace {

class PrintingInteraction : public PlannerInteraction {
public:
    void showMessage(const QString& text) override { print(text); }
    void showError(const QString& text) override { print(text); }
    bool confirm(const QString& text, const QString&) override {
        print(text);
        return true;
    }
    SaveChoice askToSaveChanges(const QString&) override { return SaveChoice::Discard; }
    QString chooseFileToOpen(PlannerFile, const QString&) override { return {}; }
    QString chooseFileToSave(PlannerFile, const QString&) override { return {}; }
    QString chooseFolder(const QString&, const QString&) override { return {}; }
    bool runPrintDialog(QPrinter&) override { return false; }
    void runPrintPreview(QPrinter&, const std::function<void(QPrinter*)>&) override {}

private:
    static void print(const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); }
};

template <class Done> void waitFor(Done done) {
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

bool save(QWidget& window, const QString& file) {
    QCoreApplication::processEvents();
    return window.grab().save(file);
}

// The window with the dialog open over it, as the user sees both.
bool saveWithDialog(QWidget& window, QWidget& dialog, const QString& file) {
    QCoreApplication::processEvents();
    QPixmap picture = window.grab();
    QPainter painter(&picture);
    painter.drawPixmap(dialog.frameGeometry().topLeft() - window.frameGeometry().topLeft(),
                       dialog.grab());
    painter.end();
    return picture.save(file);
}

// The season in progress on the first league's schedule: its first game moved, a game of its
// second day called off, the "Verlegen" dialog open for that one. Every change is undone
// afterwards.
bool saveSeasonInProgress(PlannerWindow& window, const QDir& out) {
    PlanDocument& document = window.document();
    auto* page = window.findChild<SchedulePage*>();
    window.showPage(PlannerWindow::Schedule);
    page->choice()->setCurrentIndex(1);
    ScheduleModel& model = page->model();
    const QModelIndex league = model.index(0, 0);
    const auto gameOf = [&](int day, int row) {
        return model.gameAt(model.index(row, 0, model.index(day, 0, league)));
    };
    const auto moved = gameOf(0, 0);
    const auto cancelled = gameOf(1, 1);
    if (!moved || !cancelled)
        return false;
    paarung::GameMove move;
    move.date = paarung::PlanDate{std::chrono::year(2027), std::chrono::month(10),
                                  std::chrono::day(6)};
    move.time = "19:00";
    const int before = document.undoStack()->index();
    if (const auto refusal = moveGame(document, moved->key, move, QStringLiteral("Platz gesperrt")))
        std::fprintf(stderr, "%s\n", qPrintable(*refusal));
    if (const auto refusal = cancelGame(document, cancelled->key, QStringLiteral("Unwetter")))
        std::fprintf(stderr, "%s\n", qPrintable(*refusal));
    page->scheduleView()->setCurrentIndex(model.indexOfGame(moved->key));
    page->scheduleView()->setFocus();
    bool ok = save(window, out.filePath(QStringLiteral("planner-spielplan-verlegt.png")));
    page->moveOpenGame(0);
    auto* dialog = page->findChild<GameChangeDialog*>();
    if (dialog == nullptr)
        return false;
    waitFor([&] { return dialog->isVisible(); });
    ok = saveWithDialog(window, *dialog, out.filePath(QStringLiteral("planner-verlegen.png"))) &&
         ok;
    dialog->reject();
    while (document.undoStack()->index() > before)
        document.undoStack()->undo();
    return ok;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "Aufruf: saisonplaner_screenshot PLAN.saison AUSGABEORDNER\n");
        return 2;
    }
    InstallGermanTranslations(application);
    const QString plan = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    QTemporaryDir settingsFolder;
    QSettings settings(settingsFolder.filePath(QStringLiteral("einstellungen.ini")),
                       QSettings::IniFormat);
    PrintingInteraction interaction;
    PlannerWindow window(PlannerServices{interaction, settings});
    QSize size(1100, 700);
    if (argc > 3) {
        const QStringList parts = QString::fromLocal8Bit(argv[3]).split(QLatin1Char('x'));
        if (parts.size() == 2)
            size = QSize(parts[0].toInt(), parts[1].toInt());
    }
    window.resize(size);
    window.show();
    if (!window.files().openFile(plan))
        return 1;

    auto* assign = window.findChild<AssignPage*>();
    window.showPage(PlannerWindow::Assign);
    assign->assign();
    waitFor([&] { return !assign->runner().isRunning(); });
    waitFor([&] { return window.wishWatch().isSettled(); });

    const char* names[] = {"staffeln", "mannschaften",   "vereine-und-plaetze", "wuensche",
                           "zuteilen", "heim-auswaerts", "spielplan"};
    bool ok = true;
    for (int page = 0; page < window.pages()->count(); ++page) {
        window.showPage(PlannerWindow::Page(page));
        ok = save(window, out.filePath(QStringLiteral("planner-%1.png").arg(names[page]))) && ok;
    }

    ok = saveSeasonInProgress(window, out) && ok;

    // FC Nord not at home on the first date, although the derby puts it there.
    paarung::Wish away;
    away.id = "Urlaub Platzwart";
    away.kind = paarung::WishKind::Home;
    away.teams = {"FC Nord"};
    away.home = false;
    away.dates = {window.document().league(0).dates.front()};
    PlanDocument& document = window.document();
    document.undoStack()->push(new InsertWishesCommand(document, document.wishCount(), {away},
                                                       QStringLiteral("Wunsch hinzufügen")));
    waitFor([&] { return window.wishWatch().isSettled(); });
    window.showPage(PlannerWindow::Wishes);
    ok = save(window, out.filePath(QStringLiteral("planner-konflikt.png"))) && ok;

    // The search names the clash and offers to make the fewest wishes soft.
    window.showPage(PlannerWindow::Assign);
    assign->assign();
    waitFor([&] { return !assign->runner().isRunning(); });
    ok = save(window, out.filePath(QStringLiteral("planner-zuteilen-konflikt.png"))) && ok;
    return ok ? 0 : 1;
}
