#include "planner_fixture.h"

#include "planner/plan_document.h"
#include "planner/plan_file_actions.h"
#include "planner/wish_watch.h"
#include "season/plan_json.h"

#include <QFile>
#include <QStringList>
#include <QTest>

paarung::SeasonPlan examplePlan() {
    paarung::PlanReading reading = paarung::ReadPlanJson(examplePlanText().toStdString());
    if (!reading.sound())
        qFatal("the example plan is not sound: %s", reading.problems.front().message.c_str());
    return reading.plan;
}

QString examplePlanText() {
    return QStringLiteral(R"({
  "format": 1,
  "name": "Kreis Nord 2027/28",
  "leagues": [
    {
      "name": "Kreisliga A",
      "table": "original",
      "teams": ["FC Nord", "SV Süd", "TuS West", "SC Ost"],
      "scheme": "einfach",
      "dates": ["2027-08-22", "2027-08-29", "2027-09-05"],
      "numbers": {"FC Nord": 1, "SV Süd": 3, "TuS West": 2, "SC Ost": 4}
    },
    {
      "name": "Kreisliga B",
      "table": "original",
      "teams": ["FC Nord II", "SV Süd II", "Eintracht"],
      "bye": 4,
      "scheme": "gespiegelt",
      "dates": ["2027-08-21", "2027-08-28", "2027-09-04", "2027-09-11", "2027-09-18", "2027-09-25"]
    }
  ],
  "wishes": [
    {"id": "Platz Nord", "kind": "venue", "teams": ["FC Nord", "FC Nord II"]},
    {"kind": "home", "team": "SV Süd", "dates": ["2027-09-05"], "home": false, "weight": 5},
    {"kind": "match", "teams": ["FC Nord", "SV Süd"], "day": 1, "home": "FC Nord"},
    {"kind": "number", "team": "TuS West", "numbers": [1, 2]},
    {"kind": "same-number", "teams": ["SV Süd", "SV Süd II"]},
    {"kind": "fixed", "team": "Eintracht", "number": 2}
  ]
}
)");
}

QStringList teamNames(const paarung::SeasonPlan& plan, int league) {
    QStringList names;
    for (const paarung::PlanTeam& team : plan.leagues[std::size_t(league)].teams)
        names.append(QString::fromStdString(team.name));
    return names;
}

RunningPlanner::RunningPlanner(SearchRunner::SearchFunction search)
    : settings(folder.filePath(QStringLiteral("einstellungen.ini")), QSettings::IniFormat) {
    PlannerServices services{ui, settings};
    services.launchEditor = [this](const QString& file) {
        editorStarts.append(file);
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
