/*
 * Shows the chosen schedule as a tree and turns the user's actions into changes to the plan
 * document, printouts and files. A change goes through a dialog or straight to moveGame,
 * cancelGame or restoreGame on the document; the two models then signal, and the show... methods
 * bring buttons, refusal and open games into line. The game acted on is the view's current index,
 * looked up afresh for each action and carried through dialogs by its key. Printing, preview and
 * export pass publishable first and then read the model's schedule document. Messages, print
 * dialogs and file choices go through the interaction object, while moving and calling off open
 * their own dialogs.
 */
#include "planner/schedule_page.h"

#include "pairing/pairing_file.h"
#include "pairing/utf8_path.h"
#include "planner/column_fitter.h"
#include "planner/cut_text_tips.h"
#include "planner/display_texts.h"
#include "planner/game_change_commands.h"
#include "planner/game_change_dialog.h"
#include "planner/open_games_model.h"
#include "planner/plan_document.h"
#include "planner/planner_interaction.h"
#include "planner/qt_planner_interaction.h"
#include "planner/schedule_model.h"
#include "publish/print/schedule_painter.h"
#include "publish/print/schedule_pdf.h"
#include "publish/schedule_formats.h"
#include "publish/season_website.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

using namespace paarung;

namespace {

// Passes the text's bytes with their exact count, without a terminating zero, so what ScheduleText
// produced reaches the file as it stands.
Outcome writeText(const QString& path, const std::string& text) {
    return WriteFileBytes(
        coreText(path), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Every kind not named here falls to Pdf. The result picks both the check in publishable and the
// text in ScheduleText, so a further kind exported as text needs its own case here as well as in
// exportTo.
ScheduleFormat formatOf(PlannerFile kind) {
    switch (kind) {
    case PlannerFile::Html:
        return ScheduleFormat::Html;
    case PlannerFile::Csv:
        return ScheduleFormat::Csv;
    case PlannerFile::Calendar:
        return ScheduleFormat::Ics;
    default:
        return ScheduleFormat::Pdf;
    }
}

} // namespace

// Feeds the loop that builds the export menu, so an entry added here appears there by itself;
// exportTo must then know its kind too. The & in each text marks the letter that picks the entry
// by keyboard.
std::vector<std::pair<QString, PlannerFile>> scheduleExportFormats() {
    return {
        {QStringLiteral("als &PDF …"), PlannerFile::Pdf},
        {QStringLiteral("als &HTML-Seite …"), PlannerFile::Html},
        {QStringLiteral("als &CSV-Tabelle …"), PlannerFile::Csv},
        {QStringLiteral("als &iCalendar-Kalender …"), PlannerFile::Calendar},
    };
}

// Builds models, widgets and actions first, then the layout, then the connections. As the page
// listens to its models only near the end, the last two calls bring the display up to date by
// hand. The document and the interaction are kept as references and must outlive the page; the
// widgets and models belong to Qt's parent tree.
SchedulePage::SchedulePage(PlanDocument& document, PlannerInteraction& interaction, QWidget* parent)
    : QWidget(parent), m_document(document), m_interaction(interaction) {
    setObjectName(QStringLiteral("schedulePage"));
    m_model = new ScheduleModel(document, this);
    m_choice = new QComboBox(this);
    m_choice->setObjectName(QStringLiteral("scheduleChoice"));
    m_choice->setModel(m_model->choices());
    m_choice->setMinimumContentsLength(28);
    m_refusal = new QLabel(this);
    m_refusal->setObjectName(QStringLiteral("scheduleRefusal"));
    m_refusal->setWordWrap(true);
    m_refusal->setStyleSheet(QStringLiteral("QLabel { background: #fff3cd; border: 1px solid "
                                            "#c8a000; padding: 6px; }"));
    m_view = new QTreeView(this);
    m_view->setObjectName(QStringLiteral("scheduleView"));
    m_view->setModel(m_model);
    m_view->setUniformRowHeights(true);
    m_view->setAlternatingRowColors(true);
    m_view->header()->setStretchLastSection(true);
    // Fitted once the rows are expanded (showState): fitted on the model's reset, the view
    // measured only the leagues' headings and squeezed every other column to its title.
    m_fitter = new ColumnFitter(m_view, [view = m_view] {
        for (int column = 0; column < view->model()->columnCount(); ++column)
            view->resizeColumnToContents(column);
    });
    new CutTextTips(m_view);
    m_print = new QPushButton(QStringLiteral("Dr&ucken …"), this);
    m_print->setObjectName(QStringLiteral("printButton"));
    m_print->setToolTip(QStringLiteral("Den gewählten Spielplan drucken (Strg+P)"));
    m_preview = new QPushButton(QStringLiteral("Druck&vorschau …"), this);
    m_preview->setObjectName(QStringLiteral("previewButton"));
    m_export = new QPushButton(QStringLiteral("E&xportieren"), this);
    m_export->setObjectName(QStringLiteral("exportButton"));
    auto* formats = new QMenu(m_export);
    formats->setObjectName(QStringLiteral("exportMenu"));
    for (const auto& [text, kind] : scheduleExportFormats()) {
        QAction* action = formats->addAction(text);
        // The kind is copied into the lambda: the vector the loop runs over is gone by the time
        // the user picks an entry.
        connect(action, &QAction::triggered, this, [this, kind = kind] { exportAs(kind); });
    }
    formats->addSeparator();
    QAction* website = formats->addAction(QStringLiteral("als &Website (Ordner) …"));
    website->setObjectName(QStringLiteral("websiteAction"));
    connect(website, &QAction::triggered, this, &SchedulePage::publishWebsite);
    m_export->setMenu(formats);

    // One action each for the buttons and the context menu.
    auto gameAction = [this](const QString& text, const QString& name, const QString& tip,
                             void (SchedulePage::*slot)()) {
        auto* action = new QAction(text, this);
        action->setObjectName(name);
        action->setToolTip(tip);
        connect(action, &QAction::triggered, this, slot);
        // The button only triggers the action, so menu and button share one path to the slot. Its
        // enabled state isn't tied to the action's, which is why showGameActions copies it across.
        // The object name is derived too: "moveGame" gives "moveGameButton".
        auto* button = new QPushButton(text, this);
        button->setObjectName(name + QStringLiteral("Button"));
        button->setToolTip(tip);
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        return std::pair{action, button};
    };
    std::tie(m_moveAction, m_move) =
        gameAction(QStringLiteral("Ver&legen …"), QStringLiteral("moveGame"),
                   QStringLiteral("Das gewählte Spiel auf einen neuen Termin legen (auch Enter)"),
                   &SchedulePage::moveChosenGame);
    std::tie(m_cancelAction, m_cancel) =
        gameAction(QStringLiteral("Abse&tzen"), QStringLiteral("cancelGame"),
                   QStringLiteral("Das gewählte Spiel absetzen; es wartet dann unter „Offene "
                                  "Spiele“ auf einen neuen Termin"),
                   &SchedulePage::cancelChosenGame);
    std::tie(m_restoreAction, m_restore) = gameAction(
        QStringLiteral("Verlegung &zurücknehmen"), QStringLiteral("restoreGame"),
        QStringLiteral("Das gewählte Spiel wieder an seinen Termin laut Spielplan legen"),
        &SchedulePage::restoreChosenGame);
    // With this policy Qt builds the context menu from the view's own actions, so adding them is
    // all it takes, and a disabled action shows greyed there.
    m_view->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_view->addActions({m_moveAction, m_cancelAction, m_restoreAction});

    m_openGames = new OpenGamesModel(document, this);
    m_openView = new QTableView(this);
    m_openView->setObjectName(QStringLiteral("openGamesView"));
    m_openView->setModel(m_openGames);
    m_openView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_openView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_openView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table instead of walking through its cells, which keeps the page's tab order
    // usable from the keyboard.
    m_openView->setTabKeyNavigation(false);
    m_openView->verticalHeader()->hide();
    m_openView->horizontalHeader()->setStretchLastSection(true);
    auto* moveOpen = new QAction(QStringLiteral("Ver&legen …"), m_openView);
    connect(moveOpen, &QAction::triggered, this, [this] {
        if (m_openView->currentIndex().isValid())
            moveOpenGame(m_openView->currentIndex().row());
    });
    m_openView->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_openView->addAction(moveOpen);
    auto* openLabel = new QLabel(
        QStringLiteral("&Offene Spiele – abgesetzt, noch ohne neuen Termin (Enter: verlegen)"),
        this);
    // The buddy makes the label's & shortcut put the focus into the table. showOpenGames rewrites
    // the label's text and has to keep the & for this to go on working.
    openLabel->setBuddy(m_openView);
    m_openPanel = new QWidget(this);
    m_openPanel->setObjectName(QStringLiteral("openGamesPanel"));
    auto* openLayout = new QVBoxLayout(m_openPanel);
    openLayout->setContentsMargins(0, 0, 0, 0);
    openLayout->addWidget(openLabel);
    openLayout->addWidget(m_openView);
    m_openLabel = openLabel;

    auto* choiceLabel = new QLabel(QStringLiteral("&Spielplan für:"), this);
    choiceLabel->setBuddy(m_choice);
    auto* top = new QHBoxLayout;
    top->addWidget(choiceLabel);
    top->addWidget(m_choice);
    top->addStretch();
    top->addWidget(m_print);
    top->addWidget(m_preview);
    top->addWidget(m_export);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_refusal);
    // The stretch of 1 gives the tree the spare height; the open games below have a fixed height
    // set in showOpenGames.
    layout->addWidget(m_view, 1);
    auto* gameButtons = new QHBoxLayout;
    gameButtons->addWidget(m_move);
    gameButtons->addWidget(m_cancel);
    gameButtons->addWidget(m_restore);
    gameButtons->addStretch();
    layout->addLayout(gameButtons);
    layout->addWidget(m_openPanel);

    // A combo box reports -1 when it has no current entry, for instance while its list is being
    // reset; that is no choice to hand to the model.
    connect(m_choice, &QComboBox::currentIndexChanged, this, [this](int choice) {
        if (choice >= 0)
            m_model->setChoice(choice);
    });
    // Must stay after setModel on the view: Qt calls slots in the order they were connected, so
    // the tree handles the reset first, forgetting its expanded rows, and showState expands them
    // afterwards. The other way round, the leagues would end up collapsed.
    connect(m_model, &QAbstractItemModel::modelReset, this, &SchedulePage::showState);
    // Numbers given to teams change the texts in place, not the tree: the refusal must follow.
    connect(m_model, &QAbstractItemModel::dataChanged, this, &SchedulePage::showRefusal);
    connect(m_print, &QPushButton::clicked, this, &SchedulePage::print);
    connect(m_preview, &QPushButton::clicked, this, &SchedulePage::preview);
    // Each call places its second widget right after its first, so the pairs have to form one
    // unbroken chain in this order.
    setTabOrder(m_choice, m_print);
    setTabOrder(m_print, m_preview);
    setTabOrder(m_preview, m_export);
    setTabOrder(m_export, m_view);
    setTabOrder(m_view, m_move);
    setTabOrder(m_move, m_cancel);
    setTabOrder(m_cancel, m_restore);
    setTabOrder(m_restore, m_openView);
    // The selection model is created by setModel, so connecting before that call would attach to
    // nothing, and a later setModel would need this connection made again.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &SchedulePage::showGameActions);
    // Headings can be activated as well as games; for those gameAt yields nothing and Enter leaves
    // the plan alone.
    connect(m_view, &QTreeView::activated, this, [this](const QModelIndex& index) {
        if (m_model->gameAt(index))
            moveChosenGame();
    });
    connect(m_openView, &QTableView::activated, this,
            [this](const QModelIndex& index) { moveOpenGame(index.row()); });
    // As with the schedule, the table was given its model earlier and so has already dropped its
    // current row when showOpenGames runs and picks one.
    connect(m_openGames, &QAbstractItemModel::modelReset, this, &SchedulePage::showOpenGames);
    connect(m_openGames, &QAbstractItemModel::dataChanged, this, &SchedulePage::showOpenGames);
    showState();
    showOpenGames();
}

// Runs after each reset of the schedule model and once at the end of the constructor. The model's
// choice is the leading one: the box follows it, with its signals blocked so that the correction
// isn't sent back to the model as a new choice by the user.
void SchedulePage::showState() {
    if (m_choice->currentIndex() != m_model->choice()) {
        const QSignalBlocker quiet(m_choice);
        m_choice->setCurrentIndex(m_model->choice());
    }
    showRefusal();
    showGameActions();
    m_view->expandAll();
    m_fitter->request();
    // A long team's name is cut in the box; the tooltip has it whole.
    m_choice->setToolTip(m_choice->currentText());
}

// An empty refusal hides the box and clears its text, so no stale reason is left behind. It also
// serves dataChanged, where the rows stay in place and neither expanding nor refitting is needed.
void SchedulePage::showRefusal() {
    m_refusal->setText(m_model->refusal().value_or(QString()));
    m_refusal->setVisible(m_model->refusal().has_value());
    // The texts changed in place: a game may have been cancelled or put back.
    showGameActions();
}

std::optional<GameKey> SchedulePage::chosenGame() const {
    const auto game = m_model->gameAt(m_view->currentIndex());
    return game ? std::optional(game->key) : std::nullopt;
}

// Without a chosen game all three are off; the default state is then never consulted, since each
// test asks for the game first. For a game with no change, moving and calling off are on and
// putting back is off; once it is cancelled, calling off goes off while moving stays on.
void SchedulePage::showGameActions() {
    const std::optional<GameKey> game = chosenGame();
    const GameChangeState state =
        game ? ChangeStateOf(m_document.plan(), *game) : GameChangeState{};
    m_moveAction->setEnabled(game.has_value());
    m_cancelAction->setEnabled(game && !state.cancelled());
    m_restoreAction->setEnabled(game && state.changed());
    m_move->setEnabled(m_moveAction->isEnabled());
    m_cancel->setEnabled(m_cancelAction->isEnabled());
    m_restore->setEnabled(m_restoreAction->isEnabled());
}

// The focus is handed over before the panel is hidden, because Qt would otherwise pass it to some
// neighbouring widget. The window's focusWidget is asked rather than the table's hasFocus, which
// is false while a dialog is the active window.
void SchedulePage::showOpenGames() {
    const int count = m_openGames->rowCount();
    // The last open game got its date: the keyboard goes on in the schedule, where it is.
    if (count == 0 && window()->focusWidget() == m_openView)
        m_view->setFocus();
    m_openPanel->setVisible(count > 0);
    FitColumnsToContents(m_openView);
    // As high as its rows, up to six: the schedule above keeps the room.
    m_openView->setFixedHeight(m_openView->horizontalHeader()->sizeHint().height() +
                               std::clamp(count, 1, 6) *
                                   m_openView->verticalHeader()->defaultSectionSize() +
                               2 * m_openView->frameWidth());
    m_openLabel->setText(
        count == 1
            ? QStringLiteral("&Offene Spiele: 1 Spiel abgesetzt, noch ohne neuen Termin "
                             "(Enter: verlegen)")
            : QStringLiteral("&Offene Spiele: %1 Spiele abgesetzt, noch ohne neuen Termin "
                             "(Enter: verlegen)")
                  .arg(count));
    // Gives the keyboard a row to start from, so that Enter works at once. A row that is still
    // current is left as it is.
    if (count > 0 && !m_openView->currentIndex().isValid())
        m_openView->setCurrentIndex(m_openGames->index(0, 0));
}

// Looks the game up by key because indices from before a change may no longer hold. If the
// schedule shown doesn't contain the game, the current row stays. The buttons are refreshed
// explicitly: setting an index that is already current emits no currentChanged, yet the game's
// state has changed.
void SchedulePage::chooseGame(const GameKey& game) {
    const QModelIndex shown = m_model->indexOfGame(game);
    if (shown.isValid())
        m_view->setCurrentIndex(shown);
    showGameActions();
}

// Proposes today when the game has no date. The callback copies the key, since open() returns at
// once and the caller's reference may be gone when the entry is made. It returns the refusal to
// the dialog, or nothing when the move was done.
void SchedulePage::openMoveDialog(const GameKey& game, std::optional<PlanDate> date) {
    QStringList grounds;
    for (const Ground& ground : m_document.plan().grounds)
        grounds.append(qtText(ground.name));
    auto* dialog = GameChangeDialog::forMove(
        qtText(GameKeyText(game)), date.value_or(toPlanDate(QDate::currentDate())), grounds,
        [this, game](const GameChangeDialog::Entry& entry) {
            // The change comes first: choosing the game again and asking for the warning both look
            // at the plan as it is after the move. A refused move reaches neither.
            std::optional<QString> refusal = moveGame(m_document, game, *entry.move, entry.note);
            if (refusal)
                return refusal;
            chooseGame(game);
            // A soft ground may take one game too many; the organiser should know.
            if (const auto warning = LastChangeWarning(m_document.plan(), m_document.tables()))
                emit note(QStringLiteral("Warnung: ") + qtText(*warning));
            return refusal;
        },
        this);
    dialog->open();
}

void SchedulePage::moveChosenGame() {
    const auto game = m_model->gameAt(m_view->currentIndex());
    if (game)
        openMoveDialog(game->key, game->date);
}

// Accepts only rows the model has at this moment; -1, or a row beyond the last one, does nothing.
// The reference into the model is needed only until openMoveDialog has copied the key.
void SchedulePage::moveOpenGame(int row) {
    if (row < 0 || row >= m_openGames->rowCount())
        return;
    const OpenGame& game = m_openGames->game(row);
    openMoveDialog(game.key, game.date);
}

// The callback takes the key itself, not the local optional, which ends with this method while the
// dialog is still open. Only a cancellation that went through chooses the game again.
void SchedulePage::cancelChosenGame() {
    const std::optional<GameKey> game = chosenGame();
    if (!game)
        return;
    auto* dialog = GameChangeDialog::forCancel(
        qtText(GameKeyText(*game)),
        [this, game = *game](const GameChangeDialog::Entry& entry) {
            std::optional<QString> refusal = cancelGame(m_document, game, entry.note);
            if (!refusal)
                chooseGame(game);
            return refusal;
        },
        this);
    dialog->open();
}

// Needs no entry and so no dialog; a refusal therefore goes to the user as a message here instead
// of back to a dialog.
void SchedulePage::restoreChosenGame() {
    const std::optional<GameKey> game = chosenGame();
    if (!game)
        return;
    if (const std::optional<QString> refusal = restoreGame(m_document, *game)) {
        m_interaction.showMessage(*refusal);
        return;
    }
    chooseGame(*game);
}

// Reports the first obstacle it meets and returns false, so callers simply stop. The model's
// refusal concerns the schedule in any format; missing dates are asked about for the given one.
bool SchedulePage::publishable(ScheduleFormat format) {
    if (m_model->refusal()) {
        m_interaction.showMessage(*m_model->refusal());
        return false;
    }
    if (const std::optional<std::string> missing =
            MissingDatesText(m_model->scheduleDocument(), format)) {
        m_interaction.showMessage(qtText(*missing));
        return false;
    }
    return true;
}

void SchedulePage::print() {
    if (!publishable(ScheduleFormat::Pdf))
        return;
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so that the dialog starts from the schedule's page layout and
    // the user's choices there come last.
    UseSchedulePageLayout(printer);
    printer.setDocName(qtText(DocumentTitle(m_model->scheduleDocument())));
    if (!m_interaction.runPrintDialog(printer))
        return;
    // A result of 0 is taken as printing not having begun.
    if (PaintSchedule(printer, m_model->scheduleDocument()) == 0)
        m_interaction.showError(QStringLiteral("Der Drucker konnte nicht beginnen."));
}

void SchedulePage::preview() {
    if (!publishable(ScheduleFormat::Pdf))
        return;
    QPrinter printer(QPrinter::HighResolution);
    UseSchedulePageLayout(printer);
    printer.setDocName(qtText(DocumentTitle(m_model->scheduleDocument())));
    // The painting function holds its own copy, so it can be called repeatedly, as a preview does
    // when its layout changes, without depending on what the model holds by then.
    const ScheduleDocument document = m_model->scheduleDocument();
    m_interaction.runPrintPreview(
        printer, [document](QPrinter* target) { PaintSchedule(*target, document); });
}

// Checks before asking for a file, so nobody picks a name for a schedule that is then refused.
// exportTo checks again because it can also be called directly with a path. A plan not yet saved
// has no folder of its own, so the home folder is proposed.
void SchedulePage::exportAs(PlannerFile kind) {
    if (!publishable(formatOf(kind)))
        return;
    const QString folder = m_document.filePath().isEmpty()
                               ? QDir::homePath()
                               : QFileInfo(m_document.filePath()).absolutePath();
    QString name = qtText(DocumentTitle(m_model->scheduleDocument()));
    // A slash in the title would be read as a folder: "Liga 2025/26" becomes "Liga 2025-26" before
    // the suffix is added.
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    const QString path = m_interaction.chooseFileToSave(
        kind, QDir(folder).filePath(name + QLatin1Char('.') + plannerFileSuffix(kind)));
    if (!path.isEmpty())
        exportTo(kind, path);
}

// Asks for the soundness of the whole plan instead of calling publishable, since the website isn't
// limited to the chosen schedule. An empty folder means the user called the choice off.
void SchedulePage::publishWebsite() {
    if (!m_document.isSound()) {
        m_interaction.showMessage(
            QStringLiteral("Der Plan hat noch Fehler (unten in der Liste); erst wenn sie behoben "
                           "sind, lässt sich die Website schreiben."));
        return;
    }
    const QString preset = m_document.filePath().isEmpty()
                               ? QDir::homePath()
                               : QFileInfo(m_document.filePath()).absolutePath();
    const QString folder =
        m_interaction.chooseFolder(QStringLiteral("Website in einen Ordner schreiben"), preset);
    if (!folder.isEmpty())
        writeWebsite(folder);
}

// The outcome's message serves both ways: as the error when writing failed, as the page's note
// when it succeeded. The current time is cut to whole seconds for the writer.
bool SchedulePage::writeWebsite(const QString& folder) {
    const Outcome written = WriteSeasonWebsite(
        m_document.plan(), m_document.tables(), Utf8Path(coreText(folder)),
        std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
    if (!written.ok) {
        m_interaction.showError(qtText(written.message));
        return false;
    }
    emit note(qtText(written.message));
    return true;
}

// Repeats the check for the format, writes by kind, and reports in one place: a failure as an
// error, a success as a note with the path in the platform's own notation.
bool SchedulePage::exportTo(PlannerFile kind, const QString& path) {
    if (!publishable(formatOf(kind)))
        return false;
    const ScheduleDocument& document = m_model->scheduleDocument();
    Outcome written{false, {}};
    switch (kind) {
    case PlannerFile::Pdf:
        written = WriteSchedulePdf(coreText(path), document);
        break;
    case PlannerFile::Html:
    case PlannerFile::Csv:
    case PlannerFile::Calendar:
        // The text is dereferenced untested, relying on ScheduleText having one for the three
        // kinds that reach this line, for which formatOf yields Html, Csv or Ics.
        written = writeText(path, *ScheduleText(formatOf(kind), document,
                                                std::chrono::floor<std::chrono::seconds>(
                                                    std::chrono::system_clock::now())));
        break;
    case PlannerFile::Plan:
    case PlannerFile::PairingTable:
        return false;
    }
    if (!written.ok) {
        m_interaction.showError(qtText(written.message));
        return false;
    }
    emit note(QStringLiteral("Exportiert: %1").arg(QDir::toNativeSeparators(path)));
    return true;
}
