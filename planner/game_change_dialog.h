#pragma once

// The small dialogs of the season in progress, for one game: "Verlegen" asks for the new
// date, and optionally a kick-off, a venue (free text or one of the plan's grounds) and a
// note; "Absetzen" asks for a note alone. OK hands what was entered to `make`, which makes
// the change or returns the core's refusal: then the dialog stays open and shows it above
// its buttons, so that the organiser mends the entry instead of typing it again.

#include "season/game_changes.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QFormLayout;
class QLabel;
class QLineEdit;

class GameChangeDialog : public QDialog {
    Q_OBJECT
public:
    // What the organiser entered; `move` only when moving.
    struct Entry {
        std::optional<paarung::GameMove> move;
        QString note;
    };
    using Make = std::function<std::optional<QString>(const Entry&)>;

    // "Verlegen": the date field preset with `date`, the venue chosen from `grounds` or typed.
    static GameChangeDialog* forMove(const QString& game, paarung::PlanDate date,
                                     const QStringList& grounds, Make make, QWidget* parent);
    // "Absetzen": a note alone.
    static GameChangeDialog* forCancel(const QString& game, Make make, QWidget* parent);

    void accept() override;

private:
    GameChangeDialog(const QString& title, const QString& game, Make make, QWidget* parent);
    void finishLayout();
    Entry entry() const;

    Make m_make;
    QDateEdit* m_date = nullptr;
    QLineEdit* m_time = nullptr;
    QComboBox* m_venue = nullptr;
    QStringList m_grounds;
    QLineEdit* m_note = nullptr;
    QLabel* m_refusal = nullptr;
    QFormLayout* m_form = nullptr;
};
