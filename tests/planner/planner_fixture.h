#pragma once

// What the planner's tests share: a small sound plan, and a planner window on scripted boxes
// and dialogs.

#include "scripted_planner_interaction.h"

#include "planner/planner_window.h"
#include "season/season_plan.h"

#include <QSettings>
#include <QString>
#include <QTemporaryDir>

#include <memory>

// Two leagues (4 teams with numbers, 3 teams with a bye, double round robin), both with
// dates, and wishes of several kinds: the plan of the format page.
paarung::SeasonPlan examplePlan();
// The plan's JSON text as the file holds it.
QString examplePlanText();

// The names of league `league`'s teams, in order.
QStringList teamNames(const paarung::SeasonPlan& plan, int league);

// A planner window on scripted boxes and dialogs, with settings in a folder of its own and a
// pairing editor that is only recorded, not started.
struct RunningPlanner {
    explicit RunningPlanner(SearchRunner::SearchFunction search = &SearchRunner::searchKeyNumbers);
    ~RunningPlanner();

    QString file(const QString& name) const { return folder.filePath(name); }
    // Writes `text` into the file `name` of the folder and returns its path.
    QString writeFile(const QString& name, const QByteArray& text) const;
    // Opens the example plan from a file of the folder.
    void openExample();
    // Runs events until the background look at the wishes is done.
    void settle();
    template <class Widget> Widget* find(const QString& name) const {
        return window->findChild<Widget*>(name);
    }

    QTemporaryDir folder;
    QSettings settings;
    ScriptedPlannerInteraction ui;
    QStringList editorStarts; // the files the pairing editor was asked to open
    QList<int> editorPages;   // and the page it was to show first of each
    std::unique_ptr<PlannerWindow> window;
};
