#pragma once

// Every box and dialog of the planner goes through this interface, so that its logic runs
// unchanged under tests, which answer the boxes themselves.

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

enum class SaveChoice { Save, Discard, Cancel };

// What becomes of a search that the user stops after it has found numbers: they are taken
// ("Übernehmen"), thrown away ("Verwerfen"), or the search goes on ("Weitersuchen").
enum class StopSearchChoice { TakeBest, Discard, KeepSearching };

// The kinds of files the planner reads or writes, each with its own filter and extension.
enum class PlannerFile { Plan, PairingTable, Pdf, Html, Csv, Calendar };

class PlannerInteraction {
public:
    virtual ~PlannerInteraction() = default;

    // A box with an information icon and OK.
    virtual void showMessage(const QString& text) = 0;
    // A box with a warning icon and OK: something could not be done.
    virtual void showError(const QString& text) = 0;
    // A question before a change that reaches further than what it names: the button
    // `action` ("Entfernen") makes the change, "Abbrechen" keeps everything. True for `action`.
    virtual bool confirm(const QString& text, const QString& action) = 0;
    // "Speichern", "Verwerfen" or "Abbrechen" for the unsaved changes of plan `planName`.
    virtual SaveChoice askToSaveChanges(const QString& planName) = 0;
    // "Übernehmen", "Verwerfen" or "Weitersuchen" for a search stopped by the user; `text`
    // names the numbers found. A stand-in without boxes throws the search away, as
    // "Abbrechen" always did before it offered a choice.
    virtual StopSearchChoice askToStopSearch(const QString& text) {
        (void)text;
        return StopSearchChoice::Discard;
    }
    // The search ended (its time was up) while askToStopSearch was open: the question goes
    // without an answer, since the search's result stands and the window shows it.
    virtual void withdrawStopSearchQuestion() {}
    // A file to read or to write, the dialog preset with `preset`; empty when cancelled. A
    // name to write without an extension gets the kind's.
    virtual QString chooseFileToOpen(PlannerFile kind, const QString& preset) = 0;
    virtual QString chooseFileToSave(PlannerFile kind, const QString& preset) = 0;
    // A folder to write many files into (the season's website), the dialog titled `title`
    // and opened at `preset`; empty when cancelled.
    virtual QString chooseFolder(const QString& title, const QString& preset) = 0;
    // The print dialog; true when the user wants to print on `printer` as set up.
    virtual bool runPrintDialog(QPrinter& printer) = 0;
    // The print preview, which draws the pages with `paint` (and prints them from there).
    virtual void runPrintPreview(QPrinter& printer,
                                 const std::function<void(QPrinter*)>& paint) = 0;
};
