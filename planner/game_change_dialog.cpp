/*
 * Asks for the details of a move or a cancellation and hands them to a callback that makes the
 * change. The constructor sets up the title, the game's name and an empty form; forMove and
 * forCancel add what their kind needs, and finishLayout closes the form with the note and the
 * buttons. On OK, accept collects the fields through entry and calls the callback. A refusal is
 * shown in the dialog, which then stays open.
 */
#include "planner/game_change_dialog.h"

#include "planner/date_delegate.h"
#include "planner/display_texts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace paarung;

GameChangeDialog::GameChangeDialog(const QString& title, const QString& game, Make make,
                                   QWidget* parent)
    : QDialog(parent), m_make(std::move(make)) {
    setWindowTitle(title);
    // The dialog deletes itself when closed, so it must be created with new, and a caller must not
    // use its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* name = new QLabel(game, this);
    name->setObjectName(QStringLiteral("gameChangeGame"));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    m_form = new QFormLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(name);
    layout->addLayout(m_form);
}

GameChangeDialog* GameChangeDialog::forMove(const QString& game, PlanDate date,
                                            const QStringList& grounds, Make make,
                                            QWidget* parent) {
    auto* dialog =
        new GameChangeDialog(QStringLiteral("Spiel verlegen"), game, std::move(make), parent);
    dialog->setObjectName(QStringLiteral("moveGameDialog"));
    dialog->m_date = createDateEdit(dialog);
    dialog->m_date->setObjectName(QStringLiteral("moveDate"));
    dialog->m_date->setDate(toQDate(date));
    dialog->m_time = new QLineEdit(dialog);
    dialog->m_time->setObjectName(QStringLiteral("moveTime"));
    dialog->m_time->setPlaceholderText(QStringLiteral("HH:MM, leer: wie üblich"));
    dialog->m_venue = new QComboBox(dialog);
    dialog->m_venue->setObjectName(QStringLiteral("moveVenue"));
    dialog->m_venue->setEditable(true);
    // Text typed by hand stays in the field and is not added to the list of grounds.
    dialog->m_venue->setInsertPolicy(QComboBox::NoInsert);
    // The empty first entry is preselected and stands for the usual place.
    dialog->m_venue->addItem(QString());
    dialog->m_venue->addItems(grounds);
    dialog->m_venue->lineEdit()->setPlaceholderText(QStringLiteral("leer: wie üblich"));
    dialog->m_venue->setMinimumContentsLength(24);
    // Kept so that entry() can tell a ground of the plan from free text.
    dialog->m_grounds = grounds;
    auto* dateLabel = new QLabel(QStringLiteral("Neuer &Termin:"), dialog);
    dateLabel->setBuddy(dialog->m_date);
    // The box with the weekday goes into the row, while the label's buddy is the field itself, so
    // that Alt+T reaches the date. The field was named above, as withWeekday needs.
    dialog->m_form->addRow(dateLabel, withWeekday(dialog->m_date));
    auto* timeLabel = new QLabel(QStringLiteral("&Anstoß:"), dialog);
    timeLabel->setBuddy(dialog->m_time);
    dialog->m_form->addRow(timeLabel, dialog->m_time);
    auto* venueLabel = new QLabel(QStringLiteral("Spiel&ort:"), dialog);
    venueLabel->setBuddy(dialog->m_venue);
    dialog->m_form->addRow(venueLabel, dialog->m_venue);
    // Creates m_note, so it must come before the tab order that ends there.
    dialog->finishLayout();
    setTabOrder(dialog->m_date, dialog->m_time);
    setTabOrder(dialog->m_time, dialog->m_venue);
    setTabOrder(dialog->m_venue, dialog->m_note);
    // The date is what a move is about: typed at once, digit by digit from its start.
    dialog->m_date->setFocus();
    return dialog;
}

GameChangeDialog* GameChangeDialog::forCancel(const QString& game, Make make, QWidget* parent) {
    auto* dialog =
        new GameChangeDialog(QStringLiteral("Spiel absetzen"), game, std::move(make), parent);
    dialog->setObjectName(QStringLiteral("cancelGameDialog"));
    dialog->finishLayout();
    dialog->m_note->setFocus();
    return dialog;
}

// The note and the buttons, below what each kind asks first.
void GameChangeDialog::finishLayout() {
    m_note = new QLineEdit(this);
    m_note->setObjectName(QStringLiteral("changeNote"));
    m_note->setPlaceholderText(QStringLiteral("für die Vereine, z. B. Platz gesperrt"));
    m_note->setMinimumWidth(260);
    auto* noteLabel = new QLabel(QStringLiteral("&Grund/Hinweis:"), this);
    noteLabel->setBuddy(m_note);
    m_form->addRow(noteLabel, m_note);
    m_refusal = new QLabel(this);
    m_refusal->setObjectName(QStringLiteral("changeRefusal"));
    m_refusal->setWordWrap(true);
    m_refusal->setStyleSheet(QStringLiteral("QLabel { background: #fff3cd; border: 1px solid "
                                            "#c8a000; padding: 6px; }"));
    // Takes up no room until accept() has a refusal to show.
    m_refusal->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    // accept() is virtual, so OK runs the override below and not QDialog's own.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The cast holds because the constructor gave the dialog a QVBoxLayout. The refusal and the
    // buttons thus land beneath the form.
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    layout->addWidget(m_refusal);
    layout->addWidget(buttons);
}

GameChangeDialog::Entry GameChangeDialog::entry() const {
    Entry entry;
    entry.note = m_note->text().trimmed();
    // Only forMove creates the date field; a cancellation has none, and its entry leaves the move
    // unset.
    if (m_date != nullptr) {
        GameMove move;
        move.date = toPlanDate(m_date->date());
        move.time = m_time->text().trimmed().toStdString();
        // The trimmed text must match an entry of the list exactly. With "Platz 1" in the list,
        // "Platz 1" goes to move.ground and "platz 1" to move.venue; the other of the two stays as
        // it was.
        const QString venue = m_venue->currentText().trimmed();
        // A ground of the plan is named as such, so that its capacity is looked at.
        (m_grounds.contains(venue) ? move.ground : move.venue) = venue.toStdString();
        entry.move = move;
    }
    return entry;
}

void GameChangeDialog::accept() {
    // The callback both checks and makes the change. On a refusal the fields keep their contents,
    // so that the entry can be corrected and OK pressed again.
    if (const std::optional<QString> refusal = m_make(entry())) {
        m_refusal->setText(*refusal);
        m_refusal->show();
        return;
    }
    QDialog::accept();
}
