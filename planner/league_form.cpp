/*
 * Builds the form for one league and keeps it in step with the plan. User edits go out through
 * setField to the list model, or for kick-off and venue straight onto the undo stack as a command.
 * Changes come back as signals of the document or the list model, and showLeague then refills the
 * widgets. The league is held as a persistent index, so it follows its row when others are
 * inserted or removed; once it is invalid the form is cleared and disabled.
 */
#include "planner/league_form.h"

#include "planner/display_texts.h"
#include "planner/league_list_model.h"
#include "planner/plan_commands.h"
#include "planner/plan_document.h"
#include "planner/planner_interaction.h"
#include "publish/schedule_texts.h"
#include "season/kick_off.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

using namespace paarung;

namespace {

// What the round's choice means, in a sentence an organiser reads beside it.
QString schemeHelp(Scheme scheme) {
    // There is no default case, so compilers can warn when a new scheme is not handled here. The
    // return after the switch covers values outside the enumeration.
    switch (scheme) {
    case Scheme::Single:
        return QStringLiteral("Jede Mannschaft trifft jede andere einmal.");
    case Scheme::Mirrored:
        return QStringLiteral("Gespiegelt: Die Rückrunde wiederholt die Spieltage der Hinrunde in "
                              "derselben Reihenfolge, mit getauschtem Heimrecht.");
    case Scheme::Reversed:
        return QStringLiteral("Umgekehrt: Die Rückrunde spielt die Hinrunde rückwärts, vom "
                              "letzten Spieltag an, mit getauschtem Heimrecht.");
    case Scheme::English:
        return QStringLiteral("Englisch: Die Rückrunde beginnt mit dem letzten Spieltag der "
                              "Hinrunde, dann folgen der erste, zweite … in der Reihenfolge der "
                              "Hinrunde, mit getauschtem Heimrecht.");
    }
    return {};
}

} // namespace

LeagueForm::LeagueForm(PlanDocument& document, LeagueListModel& leagues,
                       PlannerInteraction& interaction, EditorLauncher launchEditor,
                       QWidget* parent)
    : QWidget(parent), m_document(document), m_leagues(leagues), m_interaction(interaction),
      m_launchEditor(std::move(launchEditor)) {
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("leagueNameEdit"));
    m_teams = new QLabel(this);
    m_teams->setObjectName(QStringLiteral("leagueTeamsLabel"));
    m_table = new QLabel(this);
    m_table->setObjectName(QStringLiteral("leagueTableLabel"));
    m_table->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A long path must not widen the window; the tooltip has it whole.
    m_table->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_teams->setWordWrap(true);
    m_chooseTable = new QPushButton(QStringLiteral("Paarungsdatei &wählen …"), this);
    m_chooseTable->setObjectName(QStringLiteral("chooseTableButton"));
    m_originalTables = new QPushButton(QStringLiteral("&Originaltabellen"), this);
    m_originalTables->setObjectName(QStringLiteral("originalTablesButton"));
    m_originalTables->setToolTip(QStringLiteral("Die eingebauten Tabellen verwenden"));
    m_openEditor = new QPushButton(QStringLiteral("&Im Paarungseditor öffnen"), this);
    m_openEditor->setObjectName(QStringLiteral("openEditorButton"));
    m_openEditor->setToolTip(QStringLiteral("Die Tabelle im Paarungseditor ansehen und "
                                            "bearbeiten; gespeicherte Änderungen übernimmt der "
                                            "Saisonplaner sofort."));
    m_scheme = new QComboBox(this);
    m_scheme->setObjectName(QStringLiteral("schemeChoice"));
    // An item's position stands for its scheme: the chosen index goes to the list model as a
    // number, and showLeague selects the item by casting the scheme to int. The order here must
    // therefore match the values of the enumeration, and the tooltips below rely on the same
    // positions.
    for (const Scheme scheme :
         {Scheme::Single, Scheme::Mirrored, Scheme::Reversed, Scheme::English})
        m_scheme->addItem(qtText(SchemeFullText(scheme)));
    m_scheme->setItemData(1, QStringLiteral("Rückrunde in derselben Reihenfolge"), Qt::ToolTipRole);
    m_scheme->setItemData(2, QStringLiteral("Rückrunde in umgekehrter Reihenfolge"),
                          Qt::ToolTipRole);
    m_scheme->setItemData(3, QStringLiteral("Rückrunde beginnt mit dem letzten Spieltag"),
                          Qt::ToolTipRole);
    m_schemeHelp = new QLabel(this);
    m_schemeHelp->setObjectName(QStringLiteral("schemeHelpLabel"));
    m_schemeHelp->setWordWrap(true);
    m_schemeHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_bye = new QSpinBox(this);
    m_bye->setObjectName(QStringLiteral("byeSpin"));
    // Without this, typing 12 would report 1 first and then 12, and each would be handed on as an
    // edit of its own.
    m_bye->setKeyboardTracking(false);
    // A spin box shows this text in place of its minimum. showLeague sets the minimum to 0 when
    // the league has no bye, so the dash stands for "none".
    m_bye->setSpecialValueText(QStringLiteral("–"));
    m_bye->setToolTip(QStringLiteral("Bei ungerader Mannschaftszahl die Schlüsselzahl, die "
                                     "„spielfrei“ bedeutet"));
    m_kickOff = new QLineEdit(this);
    m_kickOff->setObjectName(QStringLiteral("leagueKickOffEdit"));
    m_kickOff->setPlaceholderText(QStringLiteral("HH:MM"));
    m_kickOff->setToolTip(QStringLiteral("Die Anstoßzeit der Heimspiele, etwa 15:00; eine "
                                         "Mannschaft kann ihre eigene haben. Leer: keine"));
    m_venue = new QLineEdit(this);
    m_venue->setObjectName(QStringLiteral("leagueVenueEdit"));
    m_venue->setToolTip(QStringLiteral("Wo die Staffel spielt, wenn alle an einem Ort spielen; "
                                       "sonst leer (dann der Platz der Heimmannschaft)"));

    auto* tableButtons = new QHBoxLayout;
    tableButtons->addWidget(m_chooseTable);
    tableButtons->addWidget(m_originalTables);
    tableButtons->addWidget(m_openEditor);
    tableButtons->addStretch();
    auto* layout = new QFormLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* nameLabel = new QLabel(QStringLiteral("Na&me:"), this);
    nameLabel->setBuddy(m_name);
    layout->addRow(nameLabel, m_name);
    layout->addRow(QStringLiteral("Mannschaften:"), m_teams);
    auto* tableLabel = new QLabel(QStringLiteral("Tabe&lle:"), this);
    // The field of this row is a plain label that cannot be edited, so the shortcut leads to the
    // file button instead.
    tableLabel->setBuddy(m_chooseTable);
    layout->addRow(tableLabel, m_table);
    layout->addRow(QString(), tableButtons);
    auto* schemeLabel = new QLabel(QStringLiteral("R&undenart:"), this);
    schemeLabel->setBuddy(m_scheme);
    layout->addRow(schemeLabel, m_scheme);
    layout->addRow(QString(), m_schemeHelp);
    auto* byeLabel = new QLabel(QStringLiteral("Spielfrei-&Zahl:"), this);
    byeLabel->setBuddy(m_bye);
    layout->addRow(byeLabel, m_bye);
    // Kick-off and venue share a row: the page must still fit a small screen.
    auto* kickOffLabel = new QLabel(QStringLiteral("Ansto&ß:"), this);
    // The row's field is a layout, not a widget, so the form layout has no buddy to set by itself.
    kickOffLabel->setBuddy(m_kickOff);
    auto* venueLabel = new QLabel(QStringLiteral("S&pielort:"), this);
    venueLabel->setBuddy(m_venue);
    m_kickOff->setMaximumWidth(m_kickOff->fontMetrics().horizontalAdvance(QStringLiteral("HH:MM")) *
                               2);
    auto* kickOffAndVenue = new QHBoxLayout;
    kickOffAndVenue->addWidget(m_kickOff);
    kickOffAndVenue->addWidget(venueLabel);
    // The stretch gives the venue all the width that the narrow kick-off field leaves over.
    kickOffAndVenue->addWidget(m_venue, 1);
    layout->addRow(kickOffLabel, kickOffAndVenue);

    connect(m_name, &QLineEdit::editingFinished, this, [this] {
        // editingFinished also arrives when the focus leaves a field in which nothing was typed.
        // The modified flag keeps such a visit from becoming an edit.
        if (m_name->isModified())
            setField(LeagueListModel::Name, m_name->text());
    });
    // activated reports only choices made by the user, so the setCurrentIndex call in showLeague
    // does not come back as an edit.
    connect(m_scheme, &QComboBox::activated, this,
            [this](int scheme) { setField(LeagueListModel::Scheme, scheme); });
    connect(m_bye, &QSpinBox::valueChanged, this, [this](int bye) {
        // Zero is the dash for "no bye" and not a key number, so it is never handed on.
        if (bye != 0)
            setField(LeagueListModel::Bye, bye);
    });
    for (QLineEdit* edit : {m_kickOff, m_venue})
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] {
            if (edit->isModified())
                setKickOffOrVenue(edit);
        });
    connect(m_chooseTable, &QPushButton::clicked, this, &LeagueForm::chooseTableFile);
    connect(m_originalTables, &QPushButton::clicked, this,
            [this] { setField(LeagueListModel::Table, QString()); });
    connect(m_openEditor, &QPushButton::clicked, this, &LeagueForm::openTableInEditor);
    // Only the top row of the changed range is compared. A change that starts below the shown
    // league cannot concern it; one that starts at or above it may reach it, and a needless refill
    // does no harm.
    connect(&m_leagues, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& top) {
        if (m_league.isValid() && top.row() <= m_league.row())
            showLeague();
    });
    connect(&m_leagues, &QAbstractItemModel::modelReset, this, &LeagueForm::showLeague);
    connect(&m_document, &PlanDocument::planChanged, this, &LeagueForm::showLeague);
    // The first fill must come last, when all widgets exist; as no league is set yet, it disables
    // the form.
    showLeague();
}

QWidget* LeagueForm::lastInTabOrder() const {
    return m_venue;
}

void LeagueForm::setLeague(const QModelIndex& leagueRow) {
    // Whichever column the caller's index has, column 0 of its row is kept. An invalid index stays
    // invalid and leads to the empty form.
    m_league = leagueRow.siblingAtColumn(0);
    showLeague();
}

void LeagueForm::setField(int column, const QVariant& value) {
    if (!m_league.isValid())
        return;
    if (!m_leagues.setData(m_leagues.index(m_league.row(), column), value))
        showLeague(); // refused: show again what the league holds
}

// Changes a copy of the league's settings and pushes it as one command, without going through the
// list model. The pointer tells which of the two fields was edited.
void LeagueForm::setKickOffOrVenue(QLineEdit* edit) {
    if (!m_league.isValid())
        return;
    const int row = m_league.row();
    League settings = m_document.league(row);
    const std::string text = coreText(edit->text().trimmed());
    QString what;
    if (edit == m_kickOff) {
        // Empty text skips the check, because a league may have no kick-off time.
        if (!text.empty()) {
            if (const auto problem = KickOffProblem(text)) {
                // The flag must be cleared first, since showLeague spares a focused field that is
                // still modified and the refused text would stay. It also means that if the
                // message takes the focus, the editingFinished this causes is ignored.
                edit->setModified(false);
                showLeague(); // the league keeps its time
                m_interaction.showMessage(qtText(*problem));
                return;
            }
        }
        settings.time = text;
        what = QStringLiteral("Anstoßzeit der Staffel ändern");
    } else {
        settings.venue = text;
        what = QStringLiteral("Spielort der Staffel ändern");
    }
    // Cleared before the push, so that the refill following the plan change may replace the typed
    // text with the stored, trimmed one, such as "15:00" for " 15:00 ".
    edit->setModified(false);
    if (settings == m_document.league(row))
        return;
    m_document.undoStack()->push(new ChangeLeagueCommand(m_document, row, settings, what));
}

// Refills everything from the document and may run at any time, even while the user types. It must
// not set off edits itself, so the handlers listen to signals that only the user causes, and the
// spin box, which has no such signal, is silenced.
void LeagueForm::showLeague() {
    const bool shown = m_league.isValid();
    setEnabled(shown);
    if (!shown) {
        m_name->clear();
        m_teams->clear();
        m_table->clear();
        m_schemeHelp->clear();
        m_kickOff->clear();
        m_venue->clear();
        return;
    }
    const League& league = m_document.league(m_league.row());
    // A field being typed in keeps its text; otherwise any change elsewhere in the plan would wipe
    // out a half-finished entry.
    if (!m_name->hasFocus() || !m_name->isModified())
        m_name->setText(qtText(league.name));
    for (auto [edit, text] :
         {std::pair{m_kickOff, &league.time}, std::pair{m_venue, &league.venue}})
        if (!edit->hasFocus() || !edit->isModified())
            edit->setText(qtText(*text));
    const int count = int(league.teams.size());
    // Zero means that no table fits the team count. If 7 teams use a table for 8 and the bye
    // number is 8, the label reads "7 – Tabelle für 8 Mannschaften, Schlüsselzahl 8 ist
    // spielfrei".
    const int numbers = LeagueNumbers(league);
    QString teams = QString::number(count);
    if (numbers == 0)
        teams += QStringLiteral(" – eine Staffel braucht 3 bis 16 Mannschaften");
    else if (LeagueBye(league) != 0)
        teams += QStringLiteral(" – Tabelle für %1 Mannschaften, Schlüsselzahl %2 ist spielfrei")
                     .arg(numbers)
                     .arg(LeagueBye(league));
    else
        teams += QStringLiteral(" – Tabelle für %1 Mannschaften").arg(numbers);
    m_teams->setText(teams);
    const QString file = m_document.tableFilePath(m_league.row());
    m_table->setText(file.isEmpty() ? QStringLiteral("Eingebaute Originaltabellen")
                                    : QDir::toNativeSeparators(file));
    m_table->setToolTip(m_table->text());
    m_originalTables->setEnabled(!file.isEmpty());
    m_scheme->setCurrentIndex(int(league.scheme));
    m_schemeHelp->setText(schemeHelp(league.scheme));
    // Both setRange and setValue can emit valueChanged, which would write a bye number into the
    // league merely because it is being shown. The blocker lasts until the end of the function.
    const QSignalBlocker quiet(m_bye);
    m_bye->setEnabled(LeagueBye(league) != 0);
    // With a bye and a table for 8, the range is 1 to 8 and the dash cannot be chosen. Without a
    // bye it starts at 0, the value set below, so the dash appears. If no table fits, numbers is 0
    // and the range becomes 0 to 1.
    m_bye->setRange(LeagueBye(league) != 0 ? 1 : 0, std::max(numbers, 1));
    m_bye->setValue(LeagueBye(league));
}

void LeagueForm::chooseTableFile() {
    if (!m_league.isValid())
        return;
    // The file dialog starts at the league's present pairing file, or else in the folder of the
    // plan. A plan not saved yet has no folder, so the preset stays empty.
    QString preset = m_document.tableFilePath(m_league.row());
    if (preset.isEmpty() && !m_document.filePath().isEmpty())
        preset = QFileInfo(m_document.filePath()).absolutePath();
    const QString file = m_interaction.chooseFileToOpen(PlannerFile::PairingTable, preset);
    // An empty result means that no file was chosen, and the league keeps its table. Otherwise the
    // path is made absolute, so it does not depend on the working directory.
    if (!file.isEmpty())
        setField(LeagueListModel::Table, QFileInfo(file).absoluteFilePath());
}

void LeagueForm::openTableInEditor() {
    if (!m_league.isValid())
        return;
    // The page of the league's class; a league without a class yet opens the first page.
    const QString problem = m_launchEditor(m_document.tableFilePath(m_league.row()),
                                           LeagueClass(m_document.league(m_league.row())));
    // The launcher answers with a text only when something went wrong; an empty one needs no
    // message.
    if (!problem.isEmpty())
        m_interaction.showError(problem);
}
