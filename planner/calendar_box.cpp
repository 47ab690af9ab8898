/*
 * Edits the dates of one league, either through a rule of first date, interval and dates without a
 * game, or one by one in a table. Each control reads the present rule from the document, changes
 * one part of it and hands it to applyRule(), which pushes a command only if the league really
 * changes. The document's planChanged then leads to showLeague(), which fills the controls again
 * with their signals blocked, so that showing a value never counts as an edit. Without a league
 * the whole box is disabled.
 */
#include "planner/calendar_box.h"

#include "planner/date_delegate.h"
#include "planner/date_list_model.h"
#include "planner/display_texts.h"
#include "planner/plan_commands.h"
#include "planner/plan_document.h"
#include "planner/planner_interaction.h"
#include "season/calendar_pauses.h"
#include "season/league_calendar.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

using namespace paarung;

namespace {

// Where a new calendar starts: with the first date of the other leagues, so that leagues
// that share grounds play on one calendar, or on the next Sunday.
PlanDate suggestedFirstDate(const PlanDocument& document) {
    // Only the front date of each league is compared, so this counts on that being its earliest.
    // Leagues without dates are passed over.
    std::optional<PlanDate> earliest;
    for (const League& league : document.plan().leagues)
        if (!league.dates.empty() && (!earliest || league.dates.front() < *earliest))
            earliest = league.dates.front();
    if (earliest)
        return *earliest;
    const QDate today = QDate::currentDate();
    // Qt counts Monday as 1 and Sunday as 7. On a Wednesday this adds 7 - 3 = 4 days and lands on
    // Sunday; on a Sunday it adds 0 + 7, so the result is a week ahead and never today.
    return toPlanDate(today.addDays(7 - today.dayOfWeek() + (today.dayOfWeek() == 7 ? 7 : 0)));
}

// "1 Tag", "7 Tage"
void showIntervalUnit(QSpinBox* spin) {
    // The suffix does not follow the value by itself, so this has to run after each change.
    spin->setSuffix(spin->value() == 1 ? QStringLiteral(" Tag") : QStringLiteral(" Tage"));
}

} // namespace

// Creates models and controls, connects them and calls showLeague() at the end, which leaves the
// box disabled until setLeague() names a league.
CalendarBox::CalendarBox(PlanDocument& document, PlannerInteraction& interaction, QWidget* parent)
    : QGroupBox(QStringLiteral("Termine"), parent), m_document(document),
      m_interaction(interaction) {
    setObjectName(QStringLiteral("calendarBox"));
    m_dateModel = new DateListModel(document, this);
    m_skippedModel = new SkippedDateModel(document, this);

    m_withDates = new QCheckBox(QStringLiteral("Mit &Terminen"), this);
    m_withDates->setObjectName(QStringLiteral("withDatesCheck"));
    m_withDates->setToolTip(QStringLiteral("Ohne Termine gelten für die Staffel nur Wünsche, "
                                           "die Spieltage nennen."));
    m_first = createDateEdit(this);
    m_first->setObjectName(QStringLiteral("firstDateEdit"));
    // Without keyboard tracking the field reports a date only when typing is finished. Otherwise
    // each digit would push an undo step of its own, with half-typed dates among them. The same
    // goes for the interval.
    m_first->setKeyboardTracking(false);
    m_interval = new QSpinBox(this);
    m_interval->setObjectName(QStringLiteral("intervalSpin"));
    m_interval->setRange(1, kMaxCalendarInterval);
    m_interval->setKeyboardTracking(false);
    showIntervalUnit(m_interval);
    // Covers changes by the user. showLeague() blocks the spin box's signals and so has to update
    // the unit itself.
    connect(m_interval, &QSpinBox::valueChanged, m_interval,
            [spin = m_interval] { showIntervalUnit(spin); });
    m_skipDate = createDateEdit(this);
    m_skipDate->setObjectName(QStringLiteral("skipDateEdit"));
    m_addSkip = new QPushButton(QStringLiteral("&Hinzufügen"), this);
    m_addSkip->setObjectName(QStringLiteral("addSkipButton"));
    m_removeSkip = new QPushButton(QStringLiteral("Lös&chen"), this);
    m_removeSkip->setObjectName(QStringLiteral("removeSkipButton"));
    m_skipped = new QListView(this);
    m_skipped->setObjectName(QStringLiteral("skippedDatesList"));
    m_skipped->setModel(m_skippedModel);
    m_skipped->setMaximumHeight(m_skipped->fontMetrics().height() * 5);
    m_dates = new QTableView(this);
    m_dates->setObjectName(QStringLiteral("datesTable"));
    m_dates->setModel(m_dateModel);
    // The view does not take ownership of a delegate; the table as its parent is what deletes it.
    m_dates->setItemDelegateForColumn(DateListModel::Date, new DateDelegate(m_dates));
    m_dates->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_dates->setSelectionMode(QAbstractItemView::SingleSelection);
    m_dates->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    m_dates->horizontalHeader()->setSectionResizeMode(DateListModel::Date,
                                                      QHeaderView::ResizeToContents);
    m_dates->horizontalHeader()->setStretchLastSection(true);
    m_dates->verticalHeader()->setDefaultSectionSize(m_dates->fontMetrics().height() + 8);
    m_pauses = new QLabel(this);
    m_pauses->setObjectName(QStringLiteral("pausesLabel"));
    m_pauses->setWordWrap(true);
    // The text is shown as it is, never read as markup.
    m_pauses->setTextFormat(Qt::PlainText);
    m_copy = new QPushButton(QStringLiteral("Kalender übernehmen &von …"), this);
    m_copy->setObjectName(QStringLiteral("copyCalendarButton"));
    m_copy->setToolTip(QStringLiteral("Die Termine und die Regel einer anderen Staffel "
                                      "übernehmen, etwa für Staffeln auf gemeinsamen Plätzen"));
    m_copyMenu = new QMenu(m_copy);
    m_copyMenu->setObjectName(QStringLiteral("copyCalendarMenu"));

    auto* rule = new QFormLayout;
    auto* firstLabel = new QLabel(QStringLiteral("&Erster Termin:"), this);
    firstLabel->setBuddy(m_first);
    rule->addRow(firstLabel, withWeekday(m_first));
    auto* intervalLabel = new QLabel(QStringLiteral("Abstand in Ta&gen:"), this);
    intervalLabel->setBuddy(m_interval);
    rule->addRow(intervalLabel, m_interval);
    auto* skipRow = new QHBoxLayout;
    skipRow->addWidget(withWeekday(m_skipDate));
    skipRow->addWidget(m_addSkip);
    auto* skipLabel = new QLabel(QStringLiteral("&Kein Spiel am:"), this);
    skipLabel->setBuddy(m_skipDate);
    rule->addRow(skipLabel, skipRow);
    auto* skippedRow = new QHBoxLayout;
    skippedRow->addWidget(m_skipped, 1);
    skippedRow->addWidget(m_removeSkip, 0, Qt::AlignTop);
    rule->addRow(QStringLiteral("Spielfreie Termine:"), skippedRow);
    auto* datesLabel =
        new QLabel(QStringLiteral("Termine &je Spieltag (einzeln änderbar mit F2):"), this);
    datesLabel->setBuddy(m_dates);
    // Wider fonts (Windows) would otherwise make the page wider than a small screen.
    datesLabel->setWordWrap(true);

    // The rule on the left, the dates it made on the right.
    auto* datesRow = new QHBoxLayout;
    // The check box and the copy button stand above the rule because both work for a league that
    // has no dates yet.
    datesRow->addWidget(m_withDates);
    datesRow->addStretch();
    datesRow->addWidget(m_copy);
    auto* ruleColumn = new QVBoxLayout;
    ruleColumn->addLayout(datesRow);
    ruleColumn->addLayout(rule);
    ruleColumn->addStretch();
    auto* datesColumn = new QVBoxLayout;
    datesColumn->addWidget(datesLabel);
    datesColumn->addWidget(m_dates, 1);
    datesColumn->addWidget(m_pauses);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(ruleColumn, 3);
    layout->addLayout(datesColumn, 2);

    // clicked comes only from the user, whereas toggled would also follow the setChecked() in
    // showLeague() and turn a refresh into an edit.
    connect(m_withDates, &QCheckBox::clicked, this, &CalendarBox::withDatesToggled);
    // Only the first date comes from the widget. Interval and skipped dates are read from the
    // document, so a value not yet committed in another field does not slip in.
    connect(m_first, &QDateEdit::dateChanged, this, [this](QDate date) {
        LeagueCalendar rule = currentRule();
        rule.first = toPlanDate(date);
        applyRule(rule, QStringLiteral("Ersten Termin ändern"));
    });
    // Works like the first date: one part is replaced, the rest of the rule stays as the document
    // has it.
    connect(m_interval, &QSpinBox::valueChanged, this, [this](int days) {
        LeagueCalendar rule = currentRule();
        rule.interval = days;
        applyRule(rule, QStringLiteral("Abstand der Termine ändern"));
    });
    connect(m_addSkip, &QPushButton::clicked, this, &CalendarBox::addSkippedDate);
    connect(m_removeSkip, &QPushButton::clicked, this, &CalendarBox::removeSkippedDate);
    connect(m_copy, &QPushButton::clicked, this, &CalendarBox::chooseLeagueToCopy);
    connect(m_dateModel, &DateListModel::editRefused, this,
            [this](const QString& message) { m_interaction.showMessage(message); });
    // The controls are refilled from the document after each change, whether it came from this box
    // or from elsewhere.
    connect(&m_document, &PlanDocument::planChanged, this, &CalendarBox::showLeague);
    showLeague();
}

// Both models get the league before showLeague() runs, so lists and controls speak of the same
// one. An invalid index is allowed and disables the box.
void CalendarBox::setLeague(const QModelIndex& leagueRow) {
    m_league = leagueRow.siblingAtColumn(0);
    m_dateModel->setLeague(leagueRow);
    m_skippedModel->setLeague(leagueRow);
    showLeague();
}

// Gives the stored rule, or one derived from the dates if the league has none. It needs a valid
// m_league, as it looks the league up by its row.
LeagueCalendar CalendarBox::currentRule() const {
    const League& league = m_document.league(m_league.row());
    if (const std::optional<LeagueCalendar> rule = LeagueCalendarOf(league))
        return *rule;
    LeagueCalendar rule;
    // Without a rule the first date is the league's own or a suggested one. The interval is the
    // gap between the first two dates: 7 and 14 September give 7. The clamp keeps it within the
    // spin box's range, so two equal dates or a reversed pair give 1. With fewer than two dates
    // the default interval stays.
    rule.first = league.dates.empty() ? suggestedFirstDate(m_document) : league.dates.front();
    if (league.dates.size() >= 2)
        rule.interval = std::clamp(
            int((std::chrono::sys_days(league.dates[1]) - std::chrono::sys_days(league.dates[0]))
                    .count()),
            1, kMaxCalendarInterval);
    return rule;
}

// All changes to the rule pass through here; no value means a league without a calendar. The text
// becomes the name of the undo step.
void CalendarBox::applyRule(const std::optional<LeagueCalendar>& rule, const QString& text) {
    if (!m_league.isValid())
        return;
    League settings = m_document.league(m_league.row());
    ApplyCalendar(settings, rule);
    // The change is made on a copy and compared first, so an edit without effect leaves no empty
    // step in the undo history.
    if (settings == m_document.league(m_league.row()))
        return;
    m_document.undoStack()->push(
        new ChangeLeagueCommand(m_document, m_league.row(), settings, text));
}

// Switching on uses currentRule(), so a league without dates starts from the suggested first date.
void CalendarBox::withDatesToggled(bool on) {
    if (on)
        applyRule(currentRule(), QStringLiteral("Termine festlegen"));
    else
        applyRule(std::nullopt, QStringLiteral("Termine entfernen"));
}

// Each date that would change nothing is answered with a message, because applyRule() alone would
// drop it silently.
void CalendarBox::addSkippedDate() {
    if (!m_league.isValid())
        return;
    // The next date is typed from the field's start again, wherever the focus stayed.
    m_skipDate->setSelectedSection(QDateTimeEdit::DaySection);
    LeagueCalendar rule = currentRule();
    const PlanDate date = toPlanDate(m_skipDate->date());
    // A date before the first one or one already free would change nothing: say so.
    if (date < rule.first) {
        m_interaction.showMessage(
            QStringLiteral("Der %1 liegt vor dem ersten Termin der Staffel (%2); dort ist "
                           "ohnehin kein Spiel.")
                .arg(shortDateText(date), shortDateText(rule.first)));
        return;
    }
    // The stored rule may already hold the date; adding it twice would list it twice without
    // freeing another day.
    if (std::find(rule.skipped.begin(), rule.skipped.end(), date) != rule.skipped.end()) {
        m_interaction.showMessage(
            QStringLiteral("Der %1 ist schon ein spielfreier Termin.").arg(shortDateText(date)));
        return;
    }
    // The date is appended wherever it falls in the season, so the list goes through
    // NormalisedSkippedDates() before it is stored.
    rule.skipped.push_back(date);
    rule.skipped = NormalisedSkippedDates(std::move(rule.skipped));
    applyRule(rule, QStringLiteral("Spielfreien Termin hinzufügen"));
}

// The row in the list serves as the index into rule.skipped, so the model must list the dates in
// the rule's order: row 2 removes the third date.
void CalendarBox::removeSkippedDate() {
    const QModelIndex current = m_skipped->currentIndex();
    if (!m_league.isValid() || !current.isValid())
        return;
    LeagueCalendar rule = currentRule();
    rule.skipped.erase(rule.skipped.begin() + current.row());
    applyRule(rule, QStringLiteral("Spielfreien Termin löschen"));
}

// The menu is built anew on each call, as leagues may have been added, renamed or removed since.
// clear() deletes the old actions, and their connections go with them.
void CalendarBox::chooseLeagueToCopy() {
    m_copyMenu->clear();
    for (int l = 0; l < m_document.leagueCount(); ++l) {
        // A league cannot take over its own calendar.
        if (l == m_league.row())
            continue;
        const League& league = m_document.league(l);
        // "&" in a name is no mnemonic here.
        QString text = qtText(league.name).replace(QLatin1Char('&'), QStringLiteral("&&"));
        if (league.dates.empty())
            text += QStringLiteral(" (ohne Termine)");
        // The index is captured by value, since the loop variable is gone when the action fires.
        connect(m_copyMenu->addAction(text), &QAction::triggered, this,
                [this, l] { copyCalendarFrom(l); });
    }
    // A menu of its own rather than the button's: it opens again on every mnemonic.
    m_copyMenu->exec(m_copy->mapToGlobal(m_copy->rect().bottomLeft()));
}

// Checks the index again for itself, then copies in three steps: ask for a refusal, copy into a
// local league, and push only a real change.
void CalendarBox::copyCalendarFrom(int from) {
    if (!m_league.isValid() || from == m_league.row() || from < 0 ||
        from >= m_document.leagueCount())
        return;
    const League& source = m_document.league(from);
    League settings = m_document.league(m_league.row());
    // The reason comes from the season code; the sentence added here tells the user that nothing
    // was changed.
    if (const std::optional<std::string> refusal = CalendarCopyRefusal(settings, source)) {
        m_interaction.showMessage(qtText(*refusal) +
                                  QStringLiteral(" Der Kalender bleibt, wie er ist."));
        return;
    }
    CopyCalendar(settings, source);
    // An identical calendar would make an empty undo step. The message shows that the choice was
    // received all the same.
    if (settings == m_document.league(m_league.row())) {
        m_interaction.showMessage(QStringLiteral("Die Staffel hat schon den Kalender von „%1“.")
                                      .arg(qtText(source.name)));
        return;
    }
    // The name is read from source before push() runs. The reference points into the document,
    // which the command changes, so it must not be used after this.
    m_document.undoStack()->push(new ChangeLeagueCommand(
        m_document, m_league.row(), settings,
        QStringLiteral("Kalender von „%1“ übernehmen").arg(qtText(source.name))));
}

// Writes the league's state into the controls and must never cause an edit itself.
void CalendarBox::showLeague() {
    const bool shown = m_league.isValid();
    setEnabled(shown);
    if (!shown)
        return;
    const League& league = m_document.league(m_league.row());
    // A rule without any dates counts as well, so the box stays ticked and its fields stay open
    // for changes.
    const bool withDates = !league.dates.empty() || LeagueCalendarOf(league).has_value();
    m_withDates->setChecked(withDates);
    m_copy->setEnabled(m_document.leagueCount() > 1);
    QStringList pauses;
    for (const CalendarPause& pause : LeaguePauses(league))
        pauses.append(qtText(PauseText(pause)));
    // One pause on the line of its title, several on lines of their own.
    m_pauses->setText(QStringLiteral("Spielpausen:") +
                      (pauses.isEmpty()     ? QStringLiteral(" keine")
                       : pauses.size() == 1 ? QLatin1Char(' ') + pauses.front()
                                            : QLatin1Char('\n') + pauses.join(QLatin1Char('\n'))));
    // Without dates, "keine" would sound like a finding about a calendar that does not exist.
    m_pauses->setVisible(!league.dates.empty());
    // The check box and the copy button are left out on purpose: they are the ways to give the
    // league dates.
    for (QWidget* part : std::initializer_list<QWidget*>{m_first, m_interval, m_skipDate, m_addSkip,
                                                         m_removeSkip, m_skipped, m_dates})
        part->setEnabled(withDates);
    const LeagueCalendar rule = currentRule();
    // Unblocked, setDate() and setValue() would run the lambdas above and push commands during a
    // mere refresh. A league without dates would even get the suggested calendar just by being
    // shown. The blockers hold until the function ends.
    const QSignalBlocker quietFirst(m_first);
    const QSignalBlocker quietInterval(m_interval);
    m_first->setDate(toQDate(rule.first));
    // With the signals blocked, whatever follows the date or the interval hears nothing, so
    // weekday and unit are updated by hand.
    showWeekday(m_first);
    m_interval->setValue(rule.interval);
    showIntervalUnit(m_interval);
    // The date without a game starts within the league's season, at its first date.
    if (!m_skipDate->hasFocus() || m_skipDate->date() < toQDate(rule.first))
        m_skipDate->setDate(toQDate(rule.first));
}
