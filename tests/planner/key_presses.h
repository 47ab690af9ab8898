#pragma once

// Real key events to the widget that has the focus, as a user at the keyboard sends them,
// for the tests that drive the planner by keyboard alone.

#include "planner_fixture.h"
#include "season/season_plan.h"

#include <QList>
#include <QString>

class QWidget;

QWidget* focused();
void type(const QString& text);
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// Enter in an open editor: the view takes the edit once the editor has had its say, in the
// next turn of the event loop.
void commit();

// Presses Alt and the underlined letter of the button `name`, and waits for the click that
// it sets off (a button answers its mnemonic a moment later, as a mouse click looks).
void pressMnemonic(const RunningPlanner& planner, const QString& name, Qt::Key key);

// Presses `keys` in the menu that pops up next, once it is there (a menu runs its own event
// loop, and a button's menu opens a moment after its mnemonic).
void inNextMenu(QList<Qt::Key> keys);

// Once a menu has closed, the window is active again: a desktop gives the activation back by
// itself, the headless test platform needs to be told.
void backFromTheMenu(QWidget& window);

// The number of each team, league after league.
QList<int> numbers(const paarung::SeasonPlan& plan);
