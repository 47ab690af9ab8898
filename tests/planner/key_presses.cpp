/*
 * Sends the tests' key strokes as QTest events to the widget that holds the focus. press() carries
 * the single strokes; commit() and pressMnemonic() build on it and let the effect arrive before
 * they return. inNextMenu() has to be called before the key that opens the menu, because the
 * menu's own event loop then holds up the caller.
 */
#include "key_presses.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QtTest>

QWidget* focused() {
    return QApplication::focusWidget();
}

void type(const QString& text) {
    QTest::keyClicks(focused(), text);
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(focused(), key, modifiers);
}

void commit() {
    press(Qt::Key_Return);
    QCoreApplication::processEvents();
}

void pressMnemonic(const RunningPlanner& planner, const QString& name, Qt::Key key) {
    auto* button = planner.find<QAbstractButton>(name);
    QVERIFY2(button != nullptr, qPrintable(name));
    QSignalSpy clicked(button, &QAbstractButton::clicked);
    press(key, Qt::AltModifier);
    QVERIFY2(clicked.wait(5000), qPrintable(name));
}

void inNextMenu(QList<Qt::Key> keys) {
    // The timer has no parent and ends itself in the tick that finds a visible menu. It stops
    // before sending keys, since these can run events that would fire it again.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, keys] {
        QWidget* menu = QApplication::activePopupWidget();
        if (menu == nullptr || !menu->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        for (const Qt::Key key : keys)
            QTest::keyClick(menu, key);
    });
    poll->start(10);
}

void backFromTheMenu(QWidget& window) {
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    // The platform hands the activation over asynchronously: ask until the window has it.
    QTRY_VERIFY_WITH_TIMEOUT((window.activateWindow(), QApplication::activeWindow() == &window),
                             5000);
}

QList<int> numbers(const paarung::SeasonPlan& plan) {
    QList<int> list;
    for (const paarung::League& league : plan.leagues)
        for (const paarung::PlanTeam& team : league.teams)
            list.append(team.number);
    return list;
}
