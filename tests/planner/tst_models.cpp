// What the item models show and which edits they take or refuse. Every model here is watched
// by QAbstractItemModelTester while the test changes the plan.

#include "planner_fixture.h"

#include "planner/date_list_model.h"
#include "planner/display_texts.h"
#include "planner/game_change_commands.h"
#include "planner/open_games_model.h"
#include "planner/league_list_model.h"
#include "planner/pattern_grid_model.h"
#include "planner/plan_commands.h"
#include "planner/plan_document.h"
#include "planner/problem_list_model.h"
#include "planner/schedule_model.h"
#include "planner/team_table_model.h"
#include "planner/wish_status.h"
#include "planner/wish_table_model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace paarung;

namespace {

// Attaches a tester that checks `model` against Qt's rules for item models as it signals changes,
// and reports a breach as a failure of the running test. The checks last as long as the returned
// pointer, so the caller has to keep it in a variable.
std::unique_ptr<QAbstractItemModelTester> watch(QAbstractItemModel* model) {
    return std::make_unique<QAbstractItemModelTester>(
        model, QAbstractItemModelTester::FailureReportingMode::QtTest);
}

// Builds the index afresh on each call, so it stays right after rows have moved. A cell without
// data and one with an empty text both come out as an empty string.
QString text(const QAbstractItemModel& model, int row, int column, int role = Qt::DisplayRole,
             const QModelIndex& parent = {}) {
    return model.index(row, column, parent).data(role).toString();
}

PlanDate date(int year, unsigned month, unsigned day) {
    return PlanDate{std::chrono::year(year), std::chrono::month(month), std::chrono::day(day)};
}

// The example plan with numbers for the second league, so that every team has its pattern.
SeasonPlan numberedPlan() {
    // The numbers go to FC Nord II, SV Süd II and Eintracht in that order; with the bye they fill
    // the four places of a league of three.
    SeasonPlan plan = examplePlan();
    const int numbers[] = {1, 2, 3}; // bye 4
    for (std::size_t t = 0; t < 3; ++t)
        plan.leagues[1].teams[t].number = numbers[t];
    // Eintracht has just been given 3, which a fixed 2 would contradict. The wish is taken off the
    // end, so it has to stay the last one of the example.
    plan.wishes.pop_back(); // the fixed number 2 of Eintracht
    return plan;
}

} // namespace

// Runs the item models against a real document with its commands and undo stack, and compares the
// German texts that a user reads. The models follow the document they are built with, so each test
// makes them as locals: they are gone before init() replaces the document for the next test. Slots
// ending in `_data` supply the rows for the slot of the same name.
class ModelsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PlanDocument> document;
    std::unique_ptr<WishStatus> status;
    ScriptedPlannerInteraction ui;

private slots:
    // QtTest calls this before each test and again before each data row, so the edits and undo
    // steps of one row do not reach the next.
    void init() {
        document = std::make_unique<PlanDocument>();
        status = std::make_unique<WishStatus>();
        document->reset(examplePlan(), {});
    }

    // Each row edits league 0. An empty `refusal` means that the edit must be taken, and then
    // `undoText` is what the undo stack shows for it. "Kreisliga B" is taken because league 1 has
    // that name; a name of two blanks counts as none.
    void leagueEditsBecomeCommandsOrAreRefused_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("undoText");

        QTest::newRow("a free name") << int(LeagueListModel::Name) << QVariant("Kreisliga Nord")
                                     << QString() << "Staffel umbenennen";
        QTest::newRow("a taken name") << int(LeagueListModel::Name) << QVariant("Kreisliga B")
                                      << "Eine Staffel \"Kreisliga B\" gibt es schon." << QString();
        QTest::newRow("no name") << int(LeagueListModel::Name) << QVariant("  ")
                                 << "Eine Staffel braucht einen Namen." << QString();
        QTest::newRow("a double round robin")
            << int(LeagueListModel::Scheme) << QVariant(int(Scheme::Reversed)) << QString()
            << "Rundenart ändern";
        QTest::newRow("a pairing file")
            << int(LeagueListModel::Table) << QVariant("/irgendwo/kreis.par") << QString()
            << "Tabelle der Staffel wählen";
    }

    void leagueEditsBecomeCommandsOrAreRefused() {
        QFETCH(int, column);
        QFETCH(QVariant, value);
        QFETCH(QString, refusal);
        QFETCH(QString, undoText);
        LeagueListModel leagues(*document);
        const auto tester = watch(&leagues);
        QSignalSpy refused(&leagues, &LeagueListModel::editRefused);
        // Has to be a copy: a reference into the document would compare the plan with itself
        // below.
        const SeasonPlan before = document->plan();

        const bool taken = leagues.setData(leagues.index(0, column), value);
        QCOMPARE(taken, refusal.isEmpty());
        if (refusal.isEmpty()) {
            QCOMPARE(refused.count(), 0);
            QCOMPARE(document->undoStack()->undoText(), undoText);
            QCOMPARE(leagues.index(0, column).data(Qt::EditRole).toString().trimmed(),
                     value.toString().trimmed());
        } else {
            QCOMPARE(refused.count(), 1);
            QCOMPARE(refused.first().first().toString(), refusal);
            QVERIFY(document->plan() == before);
        }
    }

    // League 1 has three teams on four numbers, so one number, 4, is the bye; league 0 has four
    // teams and needs none, hence the dash and the cell that cannot be edited. A new bye has to
    // lie within the league's numbers: 5 is refused, 1 is taken.
    void leagueShowsItsClassByeAndDates() {
        LeagueListModel leagues(*document);
        QCOMPARE(text(leagues, 1, LeagueListModel::Teams), QStringLiteral("3"));
        QCOMPARE(text(leagues, 1, LeagueListModel::Bye), QStringLiteral("4"));
        QCOMPARE(text(leagues, 0, LeagueListModel::Bye), QStringLiteral("–"));
        QVERIFY(!(leagues.flags(leagues.index(0, LeagueListModel::Bye)) & Qt::ItemIsEditable));
        QCOMPARE(text(leagues, 0, LeagueListModel::Dates),
                 QStringLiteral("22.08.2027 – 05.09.2027 (3 Termine)"));
        QCOMPARE(text(leagues, 1, LeagueListModel::Scheme),
                 QStringLiteral("Hin- und Rückrunde, gespiegelt"));
        QVERIFY(!leagues.setData(leagues.index(1, LeagueListModel::Bye), 5));
        QVERIFY(leagues.setData(leagues.index(1, LeagueListModel::Bye), 1));
        QCOMPARE(document->league(1).bye, std::optional<int>(1));
    }

    void teamEditsAndPins() {
        TeamTableModel teams(*document, ui);
        const auto tester = watch(&teams);
        QSignalSpy refused(&teams, &TeamTableModel::editRefused);
        auto at = [&](int row, int column) { return teams.index(row, column); };

        // Row 4 is the first team of the second league; rows number within their league.
        QCOMPARE(text(teams, 4, TeamTableModel::League), QStringLiteral("Kreisliga B"));
        QCOMPARE(teams.headerData(4, Qt::Vertical).toInt(), 1);
        // Names are unique across leagues, numbers within one. Eintracht plays in Kreisliga B and
        // still blocks the name in Kreisliga A, while 3, refused to row 0 because SV Süd of the
        // same league has it, is accepted further down for row 4 in the other league.
        QVERIFY(!teams.setData(at(0, TeamTableModel::Name), QStringLiteral("Eintracht")));
        QCOMPARE(refused.last().first().toString(),
                 QStringLiteral("Die Mannschaft \"Eintracht\" gibt es schon (Staffel "
                                "\"Kreisliga B\")."));
        QVERIFY(!teams.setData(at(0, TeamTableModel::Number), 3));
        QCOMPARE(refused.last().first().toString(),
                 QStringLiteral("Die Schlüsselzahl 3 hat schon \"SV Süd\"."));
        QVERIFY(!teams.setData(at(4, TeamTableModel::Number), 4));
        QCOMPARE(refused.last().first().toString(),
                 QStringLiteral("Die Schlüsselzahl 4 ist in der Staffel \"Kreisliga B\" die "
                                "Spielfrei-Zahl."));
        QVERIFY(teams.setData(at(4, TeamTableModel::Number), 3));
        QCOMPARE(document->league(1).teams[0].number, 3);
        // The number's season: the mirrored double round robin with a bye.
        QCOMPARE(text(teams, 4, TeamTableModel::Pattern).size(), 6);

        // Pinning needs a number; it becomes a fixed wish, and unpinning takes it away again.
        QVERIFY(!teams.setData(at(5, TeamTableModel::Pinned), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(refused.last().first().toString(),
                 QStringLiteral("„SV Süd II“ hat noch keine Schlüsselzahl: erst zuteilen oder "
                                "eintragen, dann festlegen."));
        // The old count doubles as the index of the wish that pinning appends. SV Süd in row 1 has
        // number 3, so the wish and the cell both show 3; unpinning removes the wish, which brings
        // the count back.
        const int wishes = document->wishCount();
        QVERIFY(teams.setData(at(1, TeamTableModel::Pinned), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(document->wishCount(), wishes + 1);
        QCOMPARE(document->wish(wishes).kind, WishKind::Fixed);
        QCOMPARE(document->wish(wishes).number, 3);
        QCOMPARE(at(1, TeamTableModel::Pinned).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(text(teams, 1, TeamTableModel::Pinned), QStringLiteral("auf 3"));
        QVERIFY(teams.setData(at(1, TeamTableModel::Pinned), Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(document->wishCount(), wishes);

        // A name is kept composed and with single blanks, so the decomposed form of a taken
        // name is taken.
        QVERIFY(!teams.setData(at(0, TeamTableModel::Name), QString::fromUtf8("SV Su\xCC\x88"
                                                                              "d")));
        QCOMPARE(refused.last().first().toString(),
                 QStringLiteral("Die Mannschaft \"SV Süd\" gibt es schon (Staffel "
                                "\"Kreisliga A\")."));
        QVERIFY(
            teams.setData(at(0, TeamTableModel::Name), QString::fromUtf8("Mu\xCC\x88ller  Nord")));
        // The plan stores UTF-8: u and its combining mark have become the single letter ü, and the
        // two blanks one.
        QCOMPARE(document->league(0).teams[0].name, std::string("M\xC3\xBCller Nord"));
    }

    // The table follows the league and not its index. Inserting a league at 0 moves Kreisliga B
    // from 1 to 2 and its teams stay in view; removing it leaves no league, shown as -1 and an
    // empty table, and not the teams of a neighbour.
    void teamsOfOneLeagueFollowItsRow() {
        LeagueListModel leagues(*document);
        TeamTableModel teams(*document, ui);
        const auto tester = watch(&teams);
        teams.setLeague(leagues.index(1, 0));
        QCOMPARE(teams.rowCount(), 3);
        League league;
        league.name = "Vorne";
        // push() runs the command at once, and the undo stack owns it from then on, so nothing
        // here deletes it.
        document->undoStack()->push(new InsertLeagueCommand(*document, 0, league));
        QCOMPARE(teams.league(), 2);
        QCOMPARE(text(teams, 0, TeamTableModel::Name), QStringLiteral("FC Nord II"));
        document->undoStack()->push(new RemoveLeagueCommand(*document, 2));
        QCOMPARE(teams.league(), -1);
        QCOMPARE(teams.rowCount(), 0);
    }

    // `shown` joins the kind, teams and When columns after a taken edit; a shared ground has
    // nothing in the last one, so its text ends in a bar. `row` counts from 0 but the messages
    // from 1: "Wunsch 1" is row 0.
    void wishEdits_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("shown");

        // TuS West may have 1 or 2 before the edit. A fixed wish holds a single number, so the
        // first of the list, 1, is kept along with the team.
        QTest::newRow("kind: the teams that fit stay")
            << 3 << int(WishTableModel::Kind) << QVariant(int(WishKind::Fixed)) << QString()
            << "Feste Schlüsselzahl|TuS West|1";
        QTest::newRow("teams of a shared ground")
            << 0 << int(WishTableModel::Teams) << QVariant(QStringList{"SC Ost", "Eintracht"})
            << QString() << "Platzpartner|SC Ost, Eintracht|";
        QTest::newRow("a shared ground of one team")
            << 0 << int(WishTableModel::Teams) << QVariant(QStringList{"SC Ost"})
            << "Ein Wunsch der Art \"venue\" nennt mindestens zwei Mannschaften." << QString();
        QTest::newRow("a derby of three")
            << 2 << int(WishTableModel::Teams)
            << QVariant(QStringList{"FC Nord", "SV Süd", "SC Ost"})
            << "Ein Wunsch der Art \"match\" nennt genau zwei Mannschaften." << QString();
        // FC Nord, the home team so far, is not in the new pair. The three joined columns do not
        // show the home team, so it is the soundness check at the end of wishEdits() that looks at
        // the wish as a whole.
        QTest::newRow("a derby's home team goes with it")
            << 2 << int(WishTableModel::Teams) << QVariant(QStringList{"SC Ost", "SV Süd"})
            << QString() << "Begegnung an einem Spieltag|SC Ost, SV Süd|Spieltag 1";
        QTest::newRow("a weight makes it soft")
            << 3 << int(WishTableModel::Weight) << QVariant(12) << QString()
            << "Schlüsselzahl aus Liste|TuS West|1, 2";
        QTest::newRow("an id that is taken")
            << 1 << int(WishTableModel::Label) << QVariant("Platz Nord")
            << "Die Kennung \"Platz Nord\" trägt schon Wunsch 1." << QString();
        // A wish can go by its position, so "Wunsch 2" already means row 1 and row 0 may not take
        // it as its id.
        QTest::newRow("an id that another wish has as its position")
            << 0 << int(WishTableModel::Label) << QVariant("Wunsch 2")
            << "Die Kennung \"Wunsch 2\" trägt schon Wunsch 2." << QString();
    }

    void wishEdits() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QVariant, value);
        QFETCH(QString, refusal);
        QFETCH(QString, shown);
        WishTableModel wishes(*document, *status);
        const auto tester = watch(&wishes);
        QSignalSpy refused(&wishes, &WishTableModel::editRefused);
        const SeasonPlan before = document->plan();

        // setData() has to return false exactly when a reason is expected. After a refusal the
        // whole plan is compared, and the test leaves before the checks on changed cells.
        QCOMPARE(wishes.setData(wishes.index(row, column), value), refusal.isEmpty());
        if (!refusal.isEmpty()) {
            QCOMPARE(refused.last().first().toString(), refusal);
            QVERIFY(document->plan() == before);
            return;
        }
        QCOMPARE(QStringList({text(wishes, row, WishTableModel::Kind),
                              text(wishes, row, WishTableModel::Teams),
                              text(wishes, row, WishTableModel::When)})
                     .join(QLatin1Char('|')),
                 shown);
        QVERIFY(document->isSound());
    }

    void wishRowsShowVerdictsClashAndProblems() {
        WishTableModel wishes(*document, *status);
        const auto tester = watch(&wishes);
        // Only the first two wishes get a verdict. The third has none and shows an empty cell,
        // which is not the same as "nein"; the explanation goes into the tooltip.
        status->setVerdicts({WishStatus::Verdict::Met, WishStatus::Verdict::Broken},
                            {QStringLiteral("erfüllt"), QStringLiteral("verletzt")});
        QCOMPARE(text(wishes, 0, WishTableModel::Verdict), QStringLiteral("ja"));
        QCOMPARE(text(wishes, 1, WishTableModel::Verdict), QStringLiteral("nein"));
        QCOMPARE(text(wishes, 2, WishTableModel::Verdict), QString());
        QCOMPARE(text(wishes, 1, WishTableModel::Verdict, Qt::ToolTipRole),
                 QStringLiteral("verletzt"));
        QCOMPARE(text(wishes, 1, WishTableModel::Weight), QStringLiteral("5"));
        QCOMPARE(text(wishes, 0, WishTableModel::Weight), QStringLiteral("Muss"));
        QCOMPARE(text(wishes, 1, WishTableModel::Home), QStringLiteral("nicht zu Hause"));
        QCOMPARE(text(wishes, 2, WishTableModel::Home), QStringLiteral("FC Nord"));

        // The clash names wishes by index: rows 0 and 2 are marked, row 1 between them is not.
        // Other text may follow in the tooltip, so just its start is compared.
        status->setClash({0, 2}, QStringLiteral("Diese Wünsche widersprechen sich."));
        QVERIFY(wishes.index(2, 0).data(WishTableModel::ClashRole).toBool());
        QVERIFY(!wishes.index(1, 0).data(WishTableModel::ClashRole).toBool());
        QVERIFY(text(wishes, 2, WishTableModel::Teams, Qt::ToolTipRole)
                    .startsWith(QStringLiteral("Diese Wünsche widersprechen sich.")));
        QVERIFY(wishes.index(2, 3).data(Qt::BackgroundRole).isValid());

        // A wish that names a team that is gone shows the core's problem.
        Wish broken = document->wish(3);
        // The command is pushed directly and so goes past setData(); that is how a name that no
        // team has gets into the plan. The message counts from 1, hence "Wunsch 4" for index 3.
        broken.teams = {"TuS Ost"};
        document->undoStack()->push(new ChangeWishCommand(*document, 3, broken, "x"));
        QCOMPARE(wishes.index(3, 0).data(WishTableModel::ProblemRole).toString(),
                 QStringLiteral("Wunsch 4: Mannschaft \"TuS Ost\" gibt es nicht"));
        // A shared ground has no dates or numbers to edit.
        QVERIFY(!(wishes.flags(wishes.index(0, WishTableModel::When)) & Qt::ItemIsEditable));
    }

    void datesStayInOrder() {
        LeagueListModel leagues(*document);
        DateListModel dates(*document);
        const auto tester = watch(&dates);
        dates.setLeague(leagues.index(0, 0));
        QSignalSpy refused(&dates, &DateListModel::editRefused);
        QCOMPARE(dates.rowCount(), 3);
        QCOMPARE(text(dates, 0, DateListModel::Date), QStringLiteral("So., 22.08.2027"));
        // The bounds are exclusive: 05.09. is the third day's own date and is refused for the
        // second. 01.09. lies between the neighbours and is taken, although it is a Wednesday
        // among Sundays.
        QVERIFY(!dates.setData(dates.index(1, 0), QDate(2027, 9, 5)));
        QCOMPARE(refused.last().first().toString(),
                 QStringLiteral("Der 2. Spieltag muss nach dem 22.08.2027 und vor dem 05.09.2027 "
                                "liegen."));
        QVERIFY(dates.setData(dates.index(1, 0), QDate(2027, 9, 1)));
        QCOMPARE(text(dates, 1, DateListModel::Date), QStringLiteral("Mi., 01.09.2027"));

        DateListModel second(*document);
        second.setLeague(leagues.index(1, 0));
        // Three teams and a bye need three days for a single round, so rows 0 to 2 are the first
        // half and row 3 opens the second.
        QCOMPARE(text(second, 2, DateListModel::Half), QStringLiteral("Hinrunde"));
        QCOMPARE(text(second, 3, DateListModel::Half), QStringLiteral("Rückrunde"));
    }

    void patternGridPutsSharedGroundsTogetherAndMarksBreaksAndClashes() {
        document->reset(numberedPlan(), {});
        PatternGridModel grid(*document);
        const auto tester = watch(&grid);
        // Dates of both leagues on one calendar: Saturdays and Sundays.
        QCOMPARE(grid.columnCount(), 9);
        // The columns are the dates of both leagues in calendar order: three Sundays of league 0
        // and six Saturdays of league 1 make nine, and Saturday 21.08. comes before the first
        // Sunday.
        QCOMPARE(grid.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Sa.\n21.08."));
        // FC Nord and FC Nord II share a ground: next to each other, and SV Süd's ground too.
        QCOMPARE(grid.rowOfTeam(QStringLiteral("FC Nord II")),
                 grid.rowOfTeam(QStringLiteral("FC Nord")) + 1);
        QCOMPARE(grid.headerData(grid.rowOfTeam(QStringLiteral("FC Nord")), Qt::Vertical,
                                 PatternGridModel::GroupRole)
                     .toInt(),
                 0);
        // The edge of the group lies at FC Nord II, the lower of the two rows that share the
        // ground.
        QVERIFY(grid.headerData(grid.rowOfTeam(QStringLiteral("FC Nord II")), Qt::Vertical,
                                PatternGridModel::GroupEdgeRole)
                    .toBool());
        // FC Nord has number 1: H A H over the three Sundays; Saturdays are empty.
        const int nord = grid.rowOfTeam(QStringLiteral("FC Nord"));
        QStringList letters;
        for (int column = 0; column < grid.columnCount(); ++column)
            letters.append(text(grid, nord, column));
        // The Sundays fall into columns 1, 3 and 5, between the Saturdays. The last three columns
        // are Saturdays too, from the second half of the other league, when this team has
        // finished.
        QCOMPARE(letters.join(QLatin1Char(',')), QStringLiteral(",H,,A,,H,,,"));
        const QModelIndex first = grid.index(nord, grid.columnOfDate(QDate(2027, 8, 22)));
        QCOMPARE(first.data(Qt::ToolTipRole).toString(),
                 QStringLiteral("So., 22.08.2027 – Kreisliga A, 1. Spieltag\nFC Nord – SV Süd "
                                "(Heimspiel)"));
        // The bye of the odd league shows as spielfrei.
        bool bye = false;
        // Eintracht meets the bye number once in each half, so a dash has to turn up somewhere in
        // its row; the loop does not tie it to a column.
        const int eintracht = grid.rowOfTeam(QStringLiteral("Eintracht"));
        for (int column = 0; column < grid.columnCount(); ++column)
            bye = bye || text(grid, eintracht, column) == QStringLiteral("–");
        QVERIFY(bye);

        // SV Süd (3) gets number 1's home games on the Sundays; with a date that both leagues
        // play and both at home, the ground clashes.
        SeasonPlan plan = numberedPlan();
        // Moves the second league's first two Saturdays onto Sundays that the first league plays.
        // FC Nord and FC Nord II both have number 1 and so both play at home on 22.08., on one
        // ground, which is the clash looked for below.
        plan.leagues[1].dates[1] = PlanDate(std::chrono::year(2027) / 8 / 29);
        plan.leagues[1].dates[0] = PlanDate(std::chrono::year(2027) / 8 / 22);
        document->reset(plan, {});
        int clashes = 0;
        int breaks = 0;
        for (int row = 0; row < grid.rowCount(); ++row)
            for (int column = 0; column < grid.columnCount(); ++column) {
                clashes += grid.index(row, column).data(PatternGridModel::VenueClashRole).toBool();
                breaks += grid.index(row, column).data(PatternGridModel::BreakRole).toBool();
            }
        QVERIFY(breaks > 0);
        const int nordII = grid.rowOfTeam(QStringLiteral("FC Nord II"));
        const QModelIndex shared = grid.index(nordII, grid.columnOfDate(QDate(2027, 8, 22)));
        QCOMPARE(shared.data().toString(), QStringLiteral("H"));
        QVERIFY(shared.data(PatternGridModel::VenueClashRole).toBool());
        QVERIFY(shared.data(Qt::ToolTipRole)
                    .toString()
                    .endsWith(QStringLiteral("Platzkonflikt: FC Nord spielt am selben Termin auch "
                                             "zu Hause.")));
        QCOMPARE(clashes % 2, 0); // a clash is marked on both teams
    }

    // A number, a name or a wish leaves the rows and columns where they were: the cells and
    // headers change in place, and a view keeps its selection; new teams bring new rows.
    void patternGridChangesInPlaceWhileItsRowsAndColumnsStay() {
        document->reset(numberedPlan(), {});
        PatternGridModel grid(*document);
        const auto tester = watch(&grid);
        QSignalSpy resets(&grid, &QAbstractItemModel::modelReset);
        QSignalSpy cells(&grid, &QAbstractItemModel::dataChanged);
        const int nord = grid.rowOfTeam(QStringLiteral("FC Nord"));
        const int sunday = grid.columnOfDate(QDate(2027, 8, 22));
        QCOMPARE(text(grid, nord, sunday), QStringLiteral("H"));

        PlanTeam unnumbered = document->league(0).teams[0];
        // 0 stands for no number: the team's H disappears, but its row and header remain. The
        // whole change has to arrive as one dataChanged.
        unnumbered.number = 0;
        document->undoStack()->push(
            new ChangeTeamCommand(*document, 0, 0, unnumbered, QStringLiteral("Zahl")));
        QCOMPARE(resets.count(), 0);
        QCOMPARE(cells.count(), 1);
        QCOMPARE(grid.rowOfTeam(QStringLiteral("FC Nord")), nord);
        QCOMPARE(text(grid, nord, sunday), QString());
        QCOMPARE(grid.headerData(nord, Qt::Vertical).toString(),
                 QStringLiteral("FC Nord · Kreisliga A"));

        PlanTeam added;
        added.name = "Neu";
        // Index 4 is the place after the league's four teams. Changed cells cannot show a new row,
        // so here exactly one reset is expected.
        document->undoStack()->push(new InsertTeamsCommand(*document, 0, 4, {added}));
        QCOMPARE(resets.count(), 1);
        QVERIFY(grid.rowOfTeam(QStringLiteral("Neu")) >= 0);
    }

    void patternGridGivesLeaguesWithoutDatesDaysOfPlay() {
        SeasonPlan plan = numberedPlan();
        plan.leagues[0].dates.clear();
        plan.leagues[1].dates.clear();
        plan.wishes = {};
        document->reset(plan, {});
        PatternGridModel grid(*document);
        const auto tester = watch(&grid);
        // The longer league sets the width: three days of the single round robin against six of
        // the double one give six columns. Row 0 belongs to the first league and is blank in
        // column 3, its fourth day; row 4 belongs to the second, which still plays then.
        QCOMPARE(grid.columnCount(), 6);
        QCOMPARE(grid.headerData(5, Qt::Horizontal).toString(), QStringLiteral("Tag\n6"));
        QCOMPARE(text(grid, 0, 3), QString()); // the single round robin has 3 days
        QCOMPARE(text(grid, 4, 3).isEmpty(), false);
    }

    void scheduleFollowsTheChoice() {
        document->reset(numberedPlan(), {});
        ScheduleModel schedule(*document);
        const auto tester = watch(&schedule);
        QCOMPARE(schedule.choices()->stringList().mid(0, 3),
                 QStringList({"Alle Staffeln", "Staffel Kreisliga A", "Staffel Kreisliga B"}));
        // The tree has three levels: league, day and game. Four teams make two games a day, and
        // the first of them is number 1, FC Nord, at home to number 3, SV Süd.
        QCOMPARE(schedule.rowCount(), 2);
        QVERIFY(!schedule.refusal());
        const QModelIndex league = schedule.index(0, 0);
        QCOMPARE(league.data().toString(), QStringLiteral("Kreisliga A"));
        const QModelIndex day = schedule.index(0, 0, league);
        QCOMPARE(day.data().toString(), QStringLiteral("1. Spieltag – So., 22.08.2027"));
        QCOMPARE(schedule.rowCount(day), 2);
        QCOMPARE(text(schedule, 0, ScheduleModel::Home, Qt::DisplayRole, day),
                 QStringLiteral("FC Nord"));
        QCOMPARE(text(schedule, 0, ScheduleModel::Away, Qt::DisplayRole, day),
                 QStringLiteral("SV Süd"));

        // Eintracht (3 in the odd league): one row per day of the whole double round robin.
        schedule.setChoice(schedule.choices()->stringList().indexOf(
            QStringLiteral("Mannschaft Eintracht (Kreisliga B)")));
        // A single team gives one top row with its days below it: two halves of three days, where
        // a bye takes up a row as well.
        QCOMPARE(schedule.rowCount(), 1);
        QCOMPARE(schedule.rowCount(schedule.index(0, 0)), 6);
        QStringList away;
        for (int d = 0; d < 6; ++d)
            away.append(
                text(schedule, d, ScheduleModel::Away, Qt::DisplayRole, schedule.index(0, 0)));
        QVERIFY(away.contains(QStringLiteral("spielfrei")));
        // A bye is no game to move; every other day names its game as the changes do.
        for (int d = 0; d < 6; ++d) {
            const auto game = schedule.gameAt(schedule.index(d, ScheduleModel::Away,
                                                             schedule.index(0, 0)));
            // away[d] was read from the same row above, so text and game have to agree: gameAt()
            // returns an empty optional for the bye.
            QCOMPARE(game.has_value(), away[d] != QStringLiteral("spielfrei"));
            if (game)
                QVERIFY(game->key.league == "Kreisliga B" &&
                        (game->key.home == "Eintracht" || game->key.away == "Eintracht"));
        }

        // A change that keeps the tree's shape changes its texts in place: the view keeps
        // what is expanded and selected.
        QSignalSpy resets(&schedule, &QAbstractItemModel::modelReset);
        QSignalSpy changes(&schedule, &QAbstractItemModel::dataChanged);
        // `teams` and the iterator point into the document's plan, so the copy and the index are
        // taken before the command runs, and neither is used after it.
        const std::vector<PlanTeam>& teams = document->plan().leagues[1].teams;
        const auto eintracht = std::ranges::find(teams, std::string("Eintracht"), &PlanTeam::name);
        QVERIFY(eintracht != teams.end());
        PlanTeam renamed = *eintracht;
        renamed.name = "Eintracht 1908";
        document->undoStack()->push(
            new ChangeTeamCommand(*document, 1, int(eintracht - teams.begin()), renamed, "x"));
        QCOMPARE(resets.size(), 0);
        QVERIFY(!changes.isEmpty());
        QVERIFY(schedule.index(0, 0).data().toString().startsWith(QStringLiteral("Eintracht 1908")));

        // Without numbers the schedule says why it cannot be published.
        document->undoStack()->push(
            new AssignNumbersCommand(*document, {{1, {{0, 0}, {1, 0}, {2, 0}}}}, "x"));
        // The three teams of league 1 are back at 0. refusal() was empty while the numbers were
        // complete; now it holds the text for the user.
        QCOMPARE(schedule.refusal().value_or(QString()),
                 QStringLiteral("Die Staffel \"Kreisliga B\" hat noch keine Schlüsselzahlen. Erst "
                                "Schlüsselzahlen zuteilen; bis dahin steht „Nr.“ für eine "
                                "Zahl ohne Mannschaft."));
    }

    void scheduleShowsAClubOrAGroundOverEveryLeague() {
        SeasonPlan plan = numberedPlan();
        plan.grounds.push_back({"Sportplatz Nord", 2, "Am Wäldchen 3", {}, {}});
        // The first team of each league gets the same club and ground. This ties the two leagues
        // together and brings the two choices that are checked at the end of the list.
        for (League& league : plan.leagues) {
            league.teams[0].club = "FC Nord"; // FC Nord and FC Nord II
            league.teams[0].ground = "Sportplatz Nord";
        }
        document->reset(plan, {});
        ScheduleModel schedule(*document);
        const auto tester = watch(&schedule);
        const QStringList choices = schedule.choices()->stringList();
        QCOMPARE(choices.mid(choices.size() - 2),
                 QStringList({"Verein FC Nord", "Platz Sportplatz Nord"}));

        // Each date with its games: FC Nord's three in Kreisliga A and FC Nord II's four of
        // the double round robin in Kreisliga B, its byes left out.
        const auto games = [&] {
            // Reads the tree below its first top row into one list of cell texts per game. Rows
            // are counted when it is called, so the same lambda serves the club and later the
            // ground.
            QList<QStringList> rows;
            const QModelIndex top = schedule.index(0, 0);
            for (int d = 0; d < schedule.rowCount(top); ++d) {
                const QModelIndex date = schedule.index(d, 0, top);
                for (int g = 0; g < schedule.rowCount(date); ++g) {
                    QStringList row;
                    for (int c = 0; c < ScheduleModel::ColumnCount; ++c)
                        row.append(text(schedule, g, c, Qt::DisplayRole, date));
                    rows.append(row);
                }
            }
            return rows;
        };
        schedule.setChoice(int(choices.size()) - 2);
        QVERIFY(!schedule.refusal());
        QCOMPARE(schedule.rowCount(), 1);
        QCOMPARE(schedule.index(0, 0).data().toString(), QStringLiteral("FC Nord"));
        QCOMPARE(schedule.index(0, 0, schedule.index(0, 0)).data().toString(),
                 QStringLiteral("Sa., 21.08.2027"));
        const QList<QStringList> club = games();
        // FC Nord II has six days and sits out one in each half, which leaves four games; the
        // three of FC Nord make it seven.
        QCOMPARE(club.size(), 7);
        for (const QStringList& row : club) {
            QVERIFY2(row[ScheduleModel::Home].startsWith(QStringLiteral("FC Nord")) ||
                         row[ScheduleModel::Away].startsWith(QStringLiteral("FC Nord")),
                     qPrintable(row.join(QLatin1Char('|'))));
            QVERIFY(row[ScheduleModel::Day].contains(QStringLiteral(". Spieltag")));
        }

        // The ground: only the two teams' home games, each on it.
        schedule.setChoice(int(choices.size()) - 1);
        QCOMPARE(schedule.index(0, 0).data().toString(), QStringLiteral("Sportplatz Nord"));
        const QList<QStringList> ground = games();
        QVERIFY(!ground.isEmpty());
        for (const QStringList& row : ground) {
            // The prefix fits both teams of the ground, FC Nord and FC Nord II, and must stand on
            // the home side; for the club above, either side would do.
            QVERIFY(row[ScheduleModel::Home].startsWith(QStringLiteral("FC Nord")));
            QCOMPARE(row[ScheduleModel::Ground], QStringLiteral("Sportplatz Nord"));
        }

        // A league of the ground without numbers: the ground's list would miss its games.
        document->undoStack()->push(
            new AssignNumbersCommand(*document, {{1, {{0, 0}, {1, 0}, {2, 0}}}}, "x"));
        QVERIFY(schedule.refusal().value_or(QString()).startsWith(
            QStringLiteral("Die Staffel \"Kreisliga B\" hat noch keine Schlüsselzahlen.")));
    }

    // The open games over every league, in the plan's order of leagues and days, whatever
    // the order the games were called off in; a game leaves the list when it gets a date or
    // is put back, and comes back with undo.
    void openGamesAreTheCancelledOnesOverEveryLeague() {
        document->reset(numberedPlan(), {});
        OpenGamesModel open(*document);
        const auto tester = watch(&open);
        // Builds the key that names a game by its league and teams. The fixtures hold numbers,
        // which name() turns into teams; both numbers must belong to a team, since find() would
        // otherwise give end(), and the bye number has none.
        auto fixture = [&](int league, int index) {
            const League& games = document->league(league);
            const FixtureGame game = LeagueFixtures(games, document->table(league))[std::size_t(index)];
            auto name = [&](int number) {
                return std::ranges::find(games.teams, number, &PlanTeam::number)->name;
            };
            return GameKey{games.name, name(game.home), name(game.away)};
        };
        const GameKey lateInB = fixture(1, 2);
        const GameKey firstInA = fixture(0, 0);
        auto rows = [&] {
            QStringList shown;
            for (int row = 0; row < open.rowCount(); ++row)
                shown.append(text(open, row, OpenGamesModel::League) + QLatin1Char('|') +
                             text(open, row, OpenGamesModel::Game) + QLatin1Char('|') +
                             text(open, row, OpenGamesModel::Note));
            return shown;
        };
        auto row = [](const GameKey& key, const char* note) {
            return QString::fromStdString(key.league + "|" + key.home + " – " + key.away + "|") +
                   QString::fromUtf8(note);
        };
        // The calls return the reason of a refusal, so an empty result means that the change was
        // made. The games are called off against the plan's order, so a list in the order of the
        // calls would fail the next comparison.
        QVERIFY(!cancelGame(*document, lateInB, QStringLiteral("Unwetter")));
        QVERIFY(!cancelGame(*document, firstInA, {}));
        QCOMPARE(rows(), QStringList({row(firstInA, ""), row(lateInB, "Unwetter")}));
        QCOMPARE(text(open, 0, OpenGamesModel::Date), QStringLiteral("1. Spieltag – So., 22.08.2027"));
        // Called off twice is refused with the core's reason; nothing changes.
        QVERIFY(cancelGame(*document, firstInA, {}).has_value());
        QCOMPARE(document->changeCount(), 2);

        QVERIFY(!moveGame(*document, firstInA, {date(2027, 10, 13), {}, {}, {}}, {}));
        QCOMPARE(rows(), QStringList({row(lateInB, "Unwetter")}));
        QVERIFY(!restoreGame(*document, lateInB));
        QCOMPARE(rows(), QStringList());
        // The undos run backwards: the first takes back the restore, and lateInB is open again;
        // the second takes back the move, and firstInA loses its new date.
        document->undoStack()->undo();
        document->undoStack()->undo();
        QCOMPARE(rows(), QStringList({row(firstInA, ""), row(lateInB, "Unwetter")}));
    }

    void problemsFollowThePlan() {
        ProblemListModel problems(*document);
        const auto tester = watch(&problems);
        QCOMPARE(problems.rowCount(), 0);
        // Two of the four teams go, which leaves one fewer than the minimum of three. A single
        // problem is expected, although a wish had named FC Nord, one of the removed teams.
        // LeagueRole counts from 1 like the message, so league 0 gives 1, and undo has to empty
        // the list again.
        document->undoStack()->push(new RemoveTeamsCommand(*document, 0, {0, 1}));
        QCOMPARE(problems.rowCount(), 1);
        QCOMPARE(text(problems, 0, 0),
                 QStringLiteral("Staffel 1: 2 Mannschaften; eine Staffel hat 3 bis 16 "
                                "Mannschaften."));
        QCOMPARE(problems.index(0, 0).data(ProblemListModel::LeagueRole).toInt(), 1);
        document->undoStack()->undo();
        QCOMPARE(problems.rowCount(), 0);
    }
};

// Supplies main() with the application object that the models' tests run in. The moc output is
// included after it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(ModelsTest)
#include "tst_models.moc"
