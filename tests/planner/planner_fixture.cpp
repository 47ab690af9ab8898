/*
 * Builds the window that the planner's tests drive and the plan they load into it. The constructor
 * puts the scripted dialogs, private settings and a recording editor launcher into the services,
 * then waits until the window is active, as keyboard input needs. openExample() writes the plan
 * into the temporary folder, opens it like a user's file and lets the background work finish, so
 * that a test starts from a quiet window.
 */
#include "planner_fixture.h"

#include "planner/plan_document.h"
#include "planner/plan_file_actions.h"
#include "planner/wish_watch.h"
#include "season/example_plan.h"
#include "season/plan_json.h"

#include <QFile>
#include <QStringList>
#include <QTest>

paarung::SeasonPlan examplePlan() {
    paarung::PlanReading reading = paarung::ReadPlanJson(examplePlanText().toStdString());
    // An unsound example ends the whole run, since the tests' expected texts rest on it.
    if (!reading.sound())
        qFatal("the example plan is not sound: %s", reading.problems.front().message.c_str());
    return reading.plan;
}

QString examplePlanText() {
    return QString::fromStdString(testsupport::examplePlanJson().dump(2));
}

QStringList teamNames(const paarung::SeasonPlan& plan, int league) {
    QStringList names;
    for (const paarung::PlanTeam& team : plan.leagues[std::size_t(league)].teams)
        names.append(QString::fromStdString(team.name));
    return names;
}

// `folder` is declared before `settings`, so the directory exists when the path of the settings
// file is formed.
RunningPlanner::RunningPlanner(SearchRunner::SearchFunction search)
    : settings(folder.filePath(QStringLiteral("einstellungen.ini")), QSettings::IniFormat) {
    PlannerServices services{ui, settings};
    services.launchEditor = [this](const QString& file, int page) {
        editorStarts.append(file);
        editorPages.append(page);
        return QString();
    };
    services.search = std::move(search);
    window = std::make_unique<PlannerWindow>(services);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

RunningPlanner::~RunningPlanner() {
    // Nothing may ask about unsaved changes once the test is over.
    window->document().undoStack()->setClean();
}

QString RunningPlanner::writeFile(const QString& name, const QByteArray& text) const {
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(file.fileName()));
    return file.fileName();
}

void RunningPlanner::openExample() {
    const QString path = writeFile(QStringLiteral("kreis.saison"), examplePlanText().toUtf8());
    QVERIFY(window->files().openFile(path));
    settle();
}

void RunningPlanner::settle() {
    QTRY_VERIFY_WITH_TIMEOUT(window->wishWatch().isSettled(), 20000);
}
