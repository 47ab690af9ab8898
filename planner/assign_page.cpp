/*
 * Runs the page on which key numbers are assigned to the teams of a plan. A button hands the plan,
 * its tables and its revision to the search runner, which reports back through signals, so the
 * page stays usable meanwhile. The reply is used only if the document still has the revision the
 * search started from. A solution then becomes one undoable command. A clash is shown instead,
 * with an offer to turn the wishes named in its correction into soft ones, which is tied to the
 * same revision. The result label and the list of broken wishes describe the last search and are
 * emptied when the next one starts or the document is reset.
 */
#include "planner/assign_page.h"

#include "planner/change_question.h"
#include "planner/column_fitter.h"
#include "planner/cut_text_tips.h"
#include "planner/display_texts.h"
#include "planner/plan_commands.h"
#include "planner/plan_document.h"
#include "planner/planner_interaction.h"
#include "planner/soften_wishes_command.h"
#include "planner/team_table_model.h"
#include "planner/wish_watch.h"
#include "season/judged_season.h"
#include "season/search_texts.h"
#include "season/wish_text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

#include <chrono>
#include <memory>

using namespace paarung;

namespace {

// "12 weiche Wünsche nicht erfüllt, Gewicht 272"
QString brokenSummary(const KeyNumberResult& result) {
    // The weight is the cost the search reports, not a sum formed here; the count only chooses
    // between singular and plural.
    const std::size_t count = result.violated.size();
    return (count == 1 ? QStringLiteral("1 weicher Wunsch nicht erfüllt")
                       : QStringLiteral("%1 weiche Wünsche nicht erfüllt").arg(count)) +
           QStringLiteral(", Gewicht %1").arg(result.cost);
}

// "Diese 2 Wünsche weich &machen": the other letters of the page are taken.
QString softenLabel(std::size_t count) {
    // The mnemonic is put in by matching " machen" with its leading blank. If the wording of
    // SoftenWishesText loses that word, the label comes through unchanged and has no shortcut from
    // here.
    return SoftenWishesText(count).replace(QStringLiteral(" machen"), QStringLiteral(" &machen"));
}

} // namespace

// Document, watch and interaction are used by the page's slots long after construction, so they
// must outlive it. The widgets belong to the page as their parent.
AssignPage::AssignPage(PlanDocument& document, TeamTableModel& teams, WishWatch& watch,
                       PlannerInteraction& interaction, SearchRunner::SearchFunction search,
                       QWidget* parent)
    : QWidget(parent), m_document(document), m_watch(watch), m_interaction(interaction),
      m_runner(std::move(search)) {
    setObjectName(QStringLiteral("assignPage"));
    m_assign = new QPushButton(QStringLiteral("Schlüsselzahlen &zuteilen"), this);
    m_assign->setObjectName(QStringLiteral("assignButton"));
    m_assign->setToolTip(QStringLiteral("Zahlen, die jeden Muss-Wunsch erfüllen und so wenig "
                                        "weiche Wünsche wie möglich brechen (F5)"));
    m_keep = new QPushButton(QStringLiteral("Zuteilen, möglichst wenig ände&rn"), this);
    m_keep->setObjectName(QStringLiteral("keepButton"));
    m_keep->setToolTip(QStringLiteral("Die Vereine haben ihre Zahlen schon (eine Mannschaft zog "
                                      "zurück, ein Wunsch kam spät): unter den besten "
                                      "Zuteilungen die, die am wenigsten Zahlen ändert"));
    m_draw = new QPushButton(QStringLiteral("Aus&losen"), this);
    m_draw->setObjectName(QStringLiteral("drawButton"));
    m_draw->setToolTip(QStringLiteral("Unter allen gleich guten Zuteilungen eine auslosen; "
                                      "dieselbe Losnummer gibt dieselbe Zuteilung"));
    m_seed = new QLineEdit(this);
    m_seed->setObjectName(QStringLiteral("seedEdit"));
    // At most 18 digits keep the value below 10^18, which fits the unsigned 64-bit number that
    // draw() reads from the field. An empty field can still occur while typing, and draw() deals
    // with it.
    m_seed->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,18}")), m_seed));
    m_seed->setMaximumWidth(m_seed->fontMetrics().horizontalAdvance(QStringLiteral("0")) * 14);
    m_newSeed = new QPushButton(QStringLiteral("N&eue Losnummer"), this);
    m_newSeed->setObjectName(QStringLiteral("newSeedButton"));
    m_cancel = new QPushButton(QStringLiteral("Abbre&chen"), this);
    m_cancel->setObjectName(QStringLiteral("cancelSearchButton"));
    m_cancel->hide();
    m_busy = new QProgressBar(this);
    m_busy->setObjectName(QStringLiteral("searchProgress"));
    // A range of 0 to 0 turns the bar into a moving busy indicator: how much of the search is left
    // is not known.
    m_busy->setRange(0, 0);
    m_busy->setTextVisible(false);
    m_busy->setMaximumWidth(160);
    m_busy->hide();
    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("assignResultLabel"));
    m_result->setWordWrap(true);
    // The messages contain text derived from the plan. As plain text, a "<" in it appears as typed
    // and is not taken for markup.
    m_result->setTextFormat(Qt::PlainText);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_showWishes = new QPushButton(QStringLiteral("&Wünsche zeigen"), this);
    m_showWishes->setObjectName(QStringLiteral("showClashButton"));
    m_showWishes->hide();
    // The 2 merely fills the label while the button is hidden; searchFinished sets the real count
    // before it shows the button.
    m_soften = new QPushButton(softenLabel(2), this);
    m_soften->setObjectName(QStringLiteral("softenButton"));
    m_soften->setToolTip(QStringLiteral("Macht die genannten Muss-Wünsche zu weichen Wünschen mit "
                                        "dem höchsten Gewicht (%1), die so weit wie möglich "
                                        "erfüllt werden; rückgängig mit Strg+Z")
                             .arg(kSoftenedWeight));
    m_soften->hide();
    m_showBroken = new QPushButton(QStringLiteral("Nicht erfüllte Wünsche zei&gen"), this);
    m_showBroken->setObjectName(QStringLiteral("showBrokenButton"));
    // The checked state stands for "list visible": toggled is connected to the list's setVisible,
    // so unchecking the button in code also folds the list away.
    m_showBroken->setCheckable(true);
    m_showBroken->hide();
    m_broken = new QListWidget(this);
    m_broken->setObjectName(QStringLiteral("brokenWishList"));
    // About eight lines of text; longer lists scroll and leave the height to the table.
    m_broken->setMaximumHeight(m_broken->fontMetrics().height() * 8);
    m_broken->hide();
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("numberTable"));
    // The view does not take ownership of the model, which must exist as long as the table shows
    // it.
    m_table->setModel(&teams);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // With AnyKeyPressed, typing a digit on a cell starts editing it at once, provided the model
    // lets that cell be edited.
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    m_table->setWordWrap(false);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().height() + 8);
    auto* fitter =
        new ColumnFitter(m_table, [table = m_table] { FitColumnsToContents(table); });
    fitter->followModel(&teams, true);
    new CutTextTips(m_table);
    fitter->request();
    m_pin = new QPushButton(QStringLiteral("Zahl &festlegen / lösen"), this);
    m_pin->setObjectName(QStringLiteral("pinButton"));
    m_pin->setToolTip(QStringLiteral("Die Schlüsselzahl der gewählten Mannschaft festlegen (ein "
                                     "Wunsch „Feste Schlüsselzahl“) oder wieder freigeben"));

    auto* seedLabel = new QLabel(QStringLiteral("Los&nummer:"), this);
    seedLabel->setBuddy(m_seed);
    auto* actions = new QHBoxLayout;
    actions->addWidget(m_assign);
    actions->addWidget(m_keep);
    actions->addSpacing(12);
    actions->addWidget(m_draw);
    actions->addWidget(seedLabel);
    actions->addWidget(m_seed);
    actions->addWidget(m_newSeed);
    actions->addSpacing(12);
    actions->addWidget(m_busy);
    actions->addWidget(m_cancel);
    actions->addStretch();
    auto* result = new QHBoxLayout;
    result->addWidget(m_result, 1);
    result->addWidget(m_showWishes, 0, Qt::AlignTop);
    result->addWidget(m_soften, 0, Qt::AlignTop);
    result->addWidget(m_showBroken, 0, Qt::AlignTop);
    auto* below = new QHBoxLayout;
    below->addWidget(m_pin);
    below->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(actions);
    layout->addLayout(result);
    layout->addWidget(m_broken);
    layout->addWidget(m_table, 1);
    layout->addLayout(below);

    connect(m_assign, &QPushButton::clicked, this, &AssignPage::assign);
    connect(m_keep, &QPushButton::clicked, this, &AssignPage::assignKeeping);
    connect(m_draw, &QPushButton::clicked, this, &AssignPage::draw);
    connect(m_newSeed, &QPushButton::clicked, this, &AssignPage::newSeed);
    connect(m_cancel, &QPushButton::clicked, this, &AssignPage::cancelSearch);
    connect(m_pin, &QPushButton::clicked, this, &AssignPage::pinChosenTeam);
    connect(m_showWishes, &QPushButton::clicked, this, &AssignPage::showWishesRequested);
    connect(m_showBroken, &QPushButton::toggled, m_broken, &QWidget::setVisible);
    connect(m_soften, &QPushButton::clicked, this, &AssignPage::softenCorrection);
    // The step fits only the plan whose clash it answers.
    connect(&document, &PlanDocument::planChanged, this, [this] {
        // softenCorrection does not hide the button itself; once its command has moved the
        // revision on, this handler does.
        if (m_document.revision() != m_correctionRevision)
            m_soften->hide();
    });
    // Progress bar and cancel button wait for this signal instead of appearing at the start, so
    // that a short search does not make them flash up.
    connect(&m_runner, &SearchRunner::takingLong, this, [this] {
        m_busy->show();
        m_cancel->show();
    });
    connect(&m_runner, &SearchRunner::progressed, this, &AssignPage::showProgress);
    connect(&m_runner, &SearchRunner::finished, this, &AssignPage::searchFinished);
    // After a reset, the message and the broken wishes would speak of a plan that is no longer
    // there.
    connect(&document, &PlanDocument::wasReset, this, [this] {
        m_result->clear();
        m_showWishes->hide();
        m_soften->hide();
        showBroken({});
    });
    // Each call links one widget to the next, so the second of a call must be the first of the
    // following one. A new widget has to be inserted into this chain; hidden and disabled ones are
    // skipped when tabbing.
    setTabOrder(m_assign, m_keep);
    setTabOrder(m_keep, m_draw);
    setTabOrder(m_draw, m_seed);
    setTabOrder(m_seed, m_newSeed);
    setTabOrder(m_newSeed, m_cancel);
    setTabOrder(m_cancel, m_showWishes);
    setTabOrder(m_showWishes, m_soften);
    setTabOrder(m_soften, m_showBroken);
    setTabOrder(m_showBroken, m_broken);
    setTabOrder(m_broken, m_table);
    setTabOrder(m_table, m_pin);
    // The field starts with a number, so that a draw can be made at once and its number read off
    // beforehand.
    newSeed();
}

void AssignPage::newSeed() {
    // The upper bound is exclusive: the numbers run from 1 to 999999.
    m_seed->setText(QString::number(QRandomGenerator::global()->bounded(1, 1000000)));
}

void AssignPage::assign() {
    run(std::nullopt);
}

void AssignPage::assignKeeping() {
    run(std::nullopt, true);
}

void AssignPage::draw() {
    // The number is written into the field before it is used, so that the user sees it and can
    // repeat the draw. Leading zeros do not count: "007" draws like "7".
    if (m_seed->text().isEmpty())
        newSeed();
    run(m_seed->text().toULongLong());
}

// The two directions differ on purpose: busy only locks the three starting buttons, while the bar
// and the cancel button come later through takingLong. Not busy undoes both, whether or not they
// had appeared.
void AssignPage::setBusy(bool busy) {
    m_assign->setEnabled(!busy);
    m_keep->setEnabled(!busy);
    m_draw->setEnabled(!busy);
    if (!busy) {
        m_busy->hide();
        m_cancel->hide();
    }
}

// Common start of the three buttons. An empty `seed` means no draw; `keepNumbers` asks for the
// best solution that changes the fewest numbers. The callers here set at most one of the two.
void AssignPage::run(std::optional<std::uint64_t> seed, bool keepNumbers) {
    // One search at a time. The buttons are locked meanwhile, but this also holds for a call that
    // does not come from them.
    if (m_runner.isRunning())
        return;
    // An unsound plan is not searched at all; the message lists every problem, one per line, so
    // that they can be mended in one go.
    if (!m_document.isSound()) {
        QStringList lines;
        for (const PlanProblem& problem : m_document.problems())
            lines.append(qtText(problem.message));
        m_interaction.showMessage(
            QStringLiteral("Erst wenn der Plan keine Probleme mehr hat, lassen sich "
                           "Schlüsselzahlen zuteilen:\n") +
            lines.join(QLatin1Char('\n')));
        return;
    }
    SearchRequest request;
    request.plan = m_document.plan();
    request.tables = m_document.tables();
    request.drawSeed = seed;
    request.keepNumbers = keepNumbers;
    // Remembered so that searchFinished can tell whether the plan was changed while the search
    // ran.
    request.revision = m_document.revision();
    m_result->setText(QStringLiteral("Suche läuft …"));
    m_showWishes->hide();
    m_soften->hide();
    showBroken({});
    setBusy(true);
    // Cleared before each start; otherwise solvedText would blame a search that hit its time limit
    // on an earlier cancellation.
    m_tookBest = false;
    m_runner.start(std::move(request));
}

void AssignPage::showProgress() {
    const std::optional<int> best = m_runner.bestCost();
    // There is no best cost until a first solution is found. A progress signal that arrives after
    // the end must not overwrite the final message.
    if (!m_runner.isRunning() || !best)
        return;
    m_result->setText(QStringLiteral("Suche läuft … Beste bisher: Kosten %1, untere Schranke %2.")
                          .arg(*best)
                          .arg(m_runner.lowerBound()));
}

void AssignPage::cancelSearch() {
    const std::optional<int> best = m_runner.bestCost();
    // Without a solution there is nothing to take over, so the search is cancelled without a
    // question.
    if (!best) {
        m_runner.cancel();
        return;
    }
    // The cost is the one known when the question opens; the search goes on behind it. A lower
    // bound that reaches the cost is the proof: best 272 with bound 272 is optimal, with bound 250
    // a solution of cost 250 to 271 is still possible.
    const StopSearchChoice choice = m_interaction.askToStopSearch(
        QStringLiteral("Die Suche abbrechen? Die beste bisher gefundene Zuteilung (Kosten %1, %2) "
                       "übernehmen?")
            .arg(*best)
            .arg(m_runner.lowerBound() >= *best ? QStringLiteral("als optimal bewiesen")
                                                : QStringLiteral("nicht als optimal bewiesen")));
    if (!m_runner.isRunning())
        return; // it ended while the question was open, and its result stands
    switch (choice) {
    case StopSearchChoice::TakeBest:
        // Set before the runner is told to finish, because solvedText reads it when the result
        // comes in.
        m_tookBest = true;
        m_runner.finishWithBest();
        break;
    case StopSearchChoice::Discard:
        m_runner.cancel();
        break;
    case StopSearchChoice::KeepSearching:
        break;
    }
}

void AssignPage::searchFinished(const SearchReply& reply) {
    // A question whether to stop it, still open, asks about nothing any more.
    m_interaction.withdrawStopSearchQuestion();
    // Done ahead of every early return below, so that the buttons work again however the search
    // ended.
    setBusy(false);
    const KeyNumberResult& result = reply.result;
    // Asked first, so that a cancelled search is reported as cancelled even if the plan has
    // changed too. Up to the push further down, each return leaves the document's numbers as they
    // are.
    if (result.status == KeyNumberResult::Status::Cancelled) {
        m_result->setText(QStringLiteral("Die Suche wurde abgebrochen; die Schlüsselzahlen "
                                         "sind unverändert."));
        return;
    }
    // The reply names wishes and teams by their place in the searched plan. In a changed plan the
    // same indices could mean others, so the whole reply is dropped.
    if (reply.request.revision != m_document.revision()) {
        m_result->setText(QStringLiteral("Der Plan hat sich während der Suche geändert; die "
                                         "Schlüsselzahlen sind unverändert. Bitte noch einmal "
                                         "zuteilen."));
        return;
    }
    // Running out of time proves nothing: the must wishes may still be satisfiable. That is what
    // sets this apart from a clash.
    if (result.status == KeyNumberResult::Status::TimedOut) {
        m_result->setText(
            QStringLiteral("In %1 fand sich keine Zuteilung, die alle Muss-Wünsche erfüllt; die "
                           "Schlüsselzahlen sind unverändert.")
                .arg(qtText(GermanDurationText(reply.seconds))));
        return;
    }
    // The plan as searched: the wish indices past the plan's own are its grounds' capacities.
    const JudgedSeason& season = *reply.season;
    // From here on wishes are looked up in the judged plan and not in the document's, since an
    // index may lie past the document's own wishes.
    const SeasonPlan& judged = season.plan();
    if (result.status == KeyNumberResult::Status::Clash) {
        m_watch.showClash(result.conflict, judged);
        // A ground's capacity is no wish of the list, and the step leaves it as it is.
        m_correction.clear();
        m_groundInCorrection = false;
        // Splits the correction by index. With 10 own wishes, indices 0 to 9 belong to the list
        // and 10 upwards to grounds: a correction of 3 and 10 leaves wish 3 for the button and
        // sets the flag for the ground.
        for (const int w : result.correction) {
            if (std::size_t(w) < season.ownWishCount())
                m_correction.push_back(w);
            else
                m_groundInCorrection = true;
        }
        // The text names the full correction, grounds included, whereas the button's count covers
        // just the wishes it can soften.
        QString text = qtText(ClashText(judged, result.conflict, result.conflictIsSmallest) + "\n" +
                              CorrectionText(judged, result.correction, result.correctionIsFewest));
        if (m_groundInCorrection)
            text += QStringLiteral(
                "\nDie Kapazität eines Platzes lässt sich hier nicht weich machen: Dazu "
                "bekommt der Platz in der Plandatei ein Gewicht („weight“), oder eine seiner "
                "Mannschaften spielt auf einem anderen Platz.");
        m_result->setText(text);
        m_showWishes->show();
        // The clash holds for the plan as searched, so its revision is noted with the correction;
        // softenCorrection checks it again.
        m_correctionRevision = reply.request.revision;
        m_soften->setText(softenLabel(m_correction.size()));
        // If the correction consists of ground capacities alone, there is nothing to soften and
        // the button stays hidden.
        m_soften->setVisible(!m_correction.empty());
        return;
    }
    // The plan has a solution, so the marks of an earlier clash no longer apply.
    m_watch.clearClash();
    // The numbers per team index, as the plan's leagues and teams lie.
    SeasonPlan numbered = reply.request.plan;
    // The numbers go into a local copy of the searched plan; the document changes only through the
    // command below.
    ApplyNumbers(season.context(), numbered, result.numbers);
    AssignNumbersCommand::Numbers numbers;
    // Collects the number of every team, keyed by league and team position, not just the changed
    // ones. The positions match the document because the revision check has passed.
    for (std::size_t l = 0; l < numbered.leagues.size(); ++l)
        for (std::size_t t = 0; t < numbered.leagues[l].teams.size(); ++t)
            numbers[int(l)][int(t)] = numbered.leagues[l].teams[t].number;
    // The name of the undo step, which tells the three kinds of search apart; a draw also records
    // its seed, so that it can be repeated.
    const QString what =
        reply.request.drawSeed
            ? QStringLiteral("Schlüsselzahlen auslosen (Los %1)").arg(*reply.request.drawSeed)
        : reply.request.keepNumbers ? QStringLiteral("Zuteilen, möglichst wenig ändern")
                                    : QStringLiteral("Schlüsselzahlen zuteilen");
    // The command is built before the question, because it works out the consequences the user is
    // asked about. If the user declines, the unique_ptr deletes it and nothing has been applied.
    auto command = std::make_unique<AssignNumbersCommand>(m_document, numbers, what);
    // Changes of games that the new numbers no longer have go with them, but not unasked.
    if (!command->consequences().empty() &&
        !m_interaction.confirm(changeQuestion(QStringLiteral("Die gefundenen Schlüsselzahlen "
                                                             "übernehmen?"),
                                              command->consequences()),
                               QStringLiteral("Übernehmen"))) {
        m_result->setText(QStringLiteral("Nicht übernommen; die Schlüsselzahlen sind "
                                         "unverändert."));
        return;
    }
    // push takes ownership and carries the command out at once, so the numbers are in the document
    // afterwards. The stack may merge or delete the command; it must not be used after this.
    m_document.undoStack()->push(command.release());

    QStringList broken;
    // A violated index can also be a ground's capacity, so label and text come from the judged
    // plan, which holds those as well.
    for (const int w : result.violated)
        broken.append(
            QStringLiteral("%1: %2").arg(qtText(WishLabel(judged, std::size_t(w))),
                                         qtText(WishText(judged.wishes[std::size_t(w)]))));
    showBroken(broken);
    m_result->setText(solvedText(reply));
}

// Puts the message together sentence by sentence: what is fulfilled, why the search ended early,
// how many solutions are equally good, the draw, the changed numbers and the time taken.
QString AssignPage::solvedText(const SearchReply& reply) const {
    const KeyNumberResult& result = reply.result;
    QString text;
    // With nothing broken no solution can break fewer wishes, so this case mentions neither proof
    // nor lower bound.
    if (result.violated.empty())
        text = QStringLiteral("Alle Wünsche sind erfüllt.");
    else if (result.proven)
        text = QStringLiteral("Alle Muss-Wünsche sind erfüllt; %1. Besser geht es nicht.")
                   .arg(brokenSummary(result));
    else
        text = QStringLiteral("Alle Muss-Wünsche sind erfüllt; %1, nicht als optimal bewiesen "
                              "(untere Schranke %2).")
                   .arg(brokenSummary(result))
                   .arg(result.lowerBound);
    // A search can end early in two ways: before the proof, or after it while still counting
    // equally good solutions. In the second case the text says both "Besser geht es nicht" and why
    // the search ended. The limit shown is the request's own or, if it has none, the default.
    if (!result.proven || !result.countKnown)
        text += m_tookBest ? QStringLiteral(" Die Suche wurde abgebrochen; übernommen ist das "
                                            "Beste bis dahin.")
                           : QStringLiteral(" Die Suche endete nach ihrer Zeitgrenze von %1.")
                                 .arg(qtText(GermanDurationText(
                                     std::chrono::duration<double>(
                                         reply.request.timeLimit.value_or(kDefaultSearchLimit))
                                         .count())));
    // Keeping numbers, the search counted only those that change as few as the one found.
    if (result.proven)
        text += (reply.request.keepNumbers
                     ? QStringLiteral(" Gleich gute Zuteilungen mit so wenigen Änderungen: %1.")
                     : QStringLiteral(" Gleich gute Zuteilungen: %1."))
                    .arg(qtText(CountText(result)));
    // Three outcomes: stopped before the draw took place, drawn evenly, or drawn from so many
    // solutions that the chances are not quite equal. The seed is named only if a draw really
    // happened.
    if (reply.request.drawSeed)
        text += !result.drawn
                    ? QStringLiteral(" Nicht ausgelost, weil die Suche vorher endete.")
                    : QStringLiteral(" Ausgelost mit Losnummer %1%2.")
                          .arg(*reply.request.drawSeed)
                          .arg(result.drawExact ? QString()
                                                : QStringLiteral(" (wegen der Menge nicht ganz "
                                                                 "gleichverteilt)"));
    // Compares with the numbers the teams had before, which matters only if the search was asked
    // to keep them.
    if (reply.request.keepNumbers)
        text += QLatin1Char(' ') +
                qtText(KeptChangesText(reply.season->context(), result.numbers, reply.changed));
    text += QStringLiteral(" Gefunden in %1.").arg(qtText(GermanDurationText(reply.seconds)));
    return text;
}

void AssignPage::showBroken(const QStringList& wishes) {
    m_broken->clear();
    m_broken->addItems(wishes);
    // Unchecking folds the list away through toggled, so every new result starts with it closed.
    // An empty list hides the button as well, which is how run() and a reset clear the display.
    m_showBroken->setChecked(false);
    m_showBroken->setVisible(!wishes.isEmpty());
}

void AssignPage::softenCorrection() {
    // A second click finds the correction empty, and a changed plan has another revision; in both
    // cases the remembered indices must not be applied.
    if (m_correction.empty() || m_document.revision() != m_correctionRevision)
        return;
    // Taken before the correction is cleared, since the message below still needs it.
    const std::size_t count = m_correction.size();
    // The stack owns the command and executes it on push, so the wishes are already soft when the
    // message appears.
    m_document.undoStack()->push(new SoftenWishesCommand(m_document, m_correction));
    m_correction.clear();
    const QString softened =
        (count == 1 ? QStringLiteral("Der Wunsch ist jetzt weich")
                    : QStringLiteral("Die %1 Wünsche sind jetzt weich").arg(count)) +
        QStringLiteral(" (Gewicht %1)").arg(kSoftenedWeight);
    // Softening the whole correction resolves the clash, so the message can promise a solution. If
    // a ground was part of it, its capacity remains a must and only a new search can tell.
    m_result->setText(
        m_groundInCorrection
            ? softened + QStringLiteral("; die Kapazität des Platzes bleibt ein Muss. Ob sich "
                                        "die Muss-Wünsche nun erfüllen lassen, zeigt "
                                        "„Schlüsselzahlen zuteilen“ (F5).")
            : softened + QStringLiteral(", und die übrigen Muss-Wünsche lassen sich erfüllen: "
                                        "„Schlüsselzahlen zuteilen“ (F5) sucht die Zahlen."));
}

void AssignPage::pinChosenTeam() {
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid())
        return;
    // The current cell may lie in any column, so the check box is fetched from the same row.
    const QModelIndex pin = current.siblingAtColumn(TeamTableModel::Pinned);
    const bool pinned = pin.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // Goes through the model like a click on the check box, so both ways of pinning a number take
    // the same path.
    m_table->model()->setData(pin, pinned ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}
