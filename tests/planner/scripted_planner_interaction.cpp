/*
 * Answers the planner's boxes and dialogs from lists that a test fills beforehand, so none of them
 * waits for a user. Each request is first appended to `shown`, then takes the front entry of its
 * answer list, so answers must be queued in the order the questions come. A question with no
 * answer left fails the running test and still returns a harmless choice, which lets the planner's
 * code run on. Printing has no such list: `printFile` alone decides.
 */
#include "scripted_planner_interaction.h"

#include <QPrinter>
#include <QTest>

void ScriptedPlannerInteraction::showMessage(const QString& text) {
    shown.append({QStringLiteral("message"), text});
}

void ScriptedPlannerInteraction::showError(const QString& text) {
    shown.append({QStringLiteral("error"), text});
}

bool ScriptedPlannerInteraction::confirm(const QString& text, const QString&) {
    shown.append({QStringLiteral("question"), text});
    if (confirmAnswers.isEmpty()) {
        QTest::qFail("a question that the test did not expect", __FILE__, __LINE__);
        return false;
    }
    return confirmAnswers.takeFirst();
}

SaveChoice ScriptedPlannerInteraction::askToSaveChanges(const QString& planName) {
    shown.append({QStringLiteral("save changes"), planName});
    if (saveAnswers.isEmpty()) {
        QTest::qFail("a question about unsaved changes that the test did not expect", __FILE__,
                     __LINE__);
        return SaveChoice::Cancel;
    }
    return saveAnswers.takeFirst();
}

StopSearchChoice ScriptedPlannerInteraction::askToStopSearch(const QString& text) {
    shown.append({QStringLiteral("stop search"), text});
    if (whileStopSearchIsOpen) {
        // Set before the hook runs, because the hook may itself bring about the withdrawal that
        // clears it.
        m_stopSearchOpen = true;
        whileStopSearchIsOpen();
        // Keeps events running for up to 5000 ms until withdrawStopSearchQuestion() clears the
        // flag.
        if (!QTest::qWaitFor([this] { return !m_stopSearchOpen; }, 5000))
            QTest::qFail("the question about stopping the search stayed open", __FILE__, __LINE__);
        m_stopSearchOpen = false;
    }
    // A withdrawn question takes an answer too, so a test with the hook must queue one as well.
    if (stopSearchAnswers.isEmpty()) {
        QTest::qFail("a question about stopping the search that the test did not expect", __FILE__,
                     __LINE__);
        return StopSearchChoice::KeepSearching;
    }
    return stopSearchAnswers.takeFirst();
}

void ScriptedPlannerInteraction::withdrawStopSearchQuestion() {
    // Without an open question nothing is recorded, so a "withdrawn" entry always follows a "stop
    // search" entry.
    if (!m_stopSearchOpen)
        return;
    m_stopSearchOpen = false;
    shown.append({QStringLiteral("withdrawn"), QString()});
}

QString ScriptedPlannerInteraction::answerFileDialog(const QString& kind, const QString& preset) {
    shown.append({kind, preset});
    if (fileAnswers.isEmpty()) {
        QTest::qFail("a file dialog that the test did not expect", __FILE__, __LINE__);
        return {};
    }
    // A queued nullopt plays the cancelled dialog: it gives an empty string without failing the
    // test.
    return fileAnswers.takeFirst().value_or(QString());
}

QString ScriptedPlannerInteraction::chooseFileToOpen(PlannerFile, const QString& preset) {
    return answerFileDialog(QStringLiteral("open"), preset);
}

QString ScriptedPlannerInteraction::chooseFileToSave(PlannerFile, const QString& preset) {
    return answerFileDialog(QStringLiteral("save"), preset);
}

QString ScriptedPlannerInteraction::chooseFolder(const QString&, const QString& preset) {
    return answerFileDialog(QStringLiteral("folder"), preset);
}

bool ScriptedPlannerInteraction::runPrintDialog(QPrinter& printer) {
    shown.append({QStringLiteral("print"), printer.docName()});
    // An empty `printFile` stands for a cancelled print dialog.
    if (printFile.isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printFile);
    return true;
}

void ScriptedPlannerInteraction::runPrintPreview(QPrinter& printer,
                                                 const std::function<void(QPrinter*)>& paint) {
    shown.append({QStringLiteral("preview"), printer.docName()});
    if (printFile.isEmpty())
        return;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printFile);
    // Paints at once and on the caller's printer, so the PDF takes the place of the preview
    // window.
    paint(&printer);
}

QStringList ScriptedPlannerInteraction::texts() const {
    QStringList list;
    // Questions and dialogs are left out: a question, an error and a message give two texts here,
    // but three entries in kinds().
    for (const Shown& entry : shown)
        if (entry.kind == QLatin1String("message") || entry.kind == QLatin1String("error"))
            list.append(entry.text);
    return list;
}

QStringList ScriptedPlannerInteraction::kinds() const {
    QStringList list;
    for (const Shown& entry : shown)
        list.append(entry.kind);
    return list;
}
