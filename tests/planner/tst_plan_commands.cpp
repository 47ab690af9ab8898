// The commands that change a plan: what each does, that undo gives the plan back exactly and
// redo does it again, and that every model observing the document stays consistent through
// all of it (QAbstractItemModelTester on each).

#include "planner_fixture.h"

#include "pairing/original_tables.h"
#include "pairing/pairing_file.h"
#include "planner/date_list_model.h"
#include "planner/ground_commands.h"
#include "planner/league_list_model.h"
#include "planner/pattern_grid_model.h"
#include "planner/plan_commands.h"
#include "planner/plan_document.h"
#include "planner/problem_list_model.h"
#include "planner/schedule_model.h"
#include "planner/team_table_model.h"
#include "planner/wish_status.h"
#include "planner/wish_table_model.h"
#include "season/league_calendar.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

using namespace paarung;

using MakeCommand = std::function<QUndoCommand*(PlanDocument&)>;
using CheckPlan = std::function<void(const SeasonPlan& before, const SeasonPlan& after)>;
// QFETCH and QTest::addColumn go through QMetaType, so both function types must be registered
// before the test class uses them. The macro has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(MakeCommand)
Q_DECLARE_METATYPE(CheckPlan)

namespace {

// Builds a team with just a name and a number. The default of 0 leaves it without a number, which
// is what the rows below expect of newly inserted teams.
PlanTeam team(const char* name, int number = 0) {
    PlanTeam made;
    made.name = name;
    made.number = number;
    return made;
}

// QCOMPARE is a macro and would split a bare braced list at its commas. Inside the parentheses of
// this call the list stays one argument.
std::vector<std::string> names(std::initializer_list<const char*> list) {
    return {list.begin(), list.end()};
}

} // namespace

// Holds one document with a set of models observing it, so that each command pushed in a test also
// runs through the models and their testers. The order of the members matters: they are destroyed
// in reverse, testers before models, and models before the objects they were given references to.
class PlanCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PlanDocument> document;
    // Only the wish table model is given this. It is declared before the models, so it outlives
    // them.
    std::unique_ptr<WishStatus> status;
    ScriptedPlannerInteraction ui;
    std::vector<std::unique_ptr<QAbstractItemModel>> models;
    // Each tester holds a plain pointer to its model and listens to its signals, so the testers go
    // before the models.
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;

private slots:
    // Qt Test runs this before each test function and before each data row, so no row sees the
    // undo stack or the plan of another. The document gets its plan before the models are built;
    // tests that call reset() again do so under live models and thereby put the testers on that
    // path too.
    void init() {
        document = std::make_unique<PlanDocument>();
        status = std::make_unique<WishStatus>();
        models.clear();
        testers.clear();
        document->reset(examplePlan(), {});
        auto leagues = std::make_unique<LeagueListModel>(*document);
        auto teams = std::make_unique<TeamTableModel>(*document, ui);
        auto teamsOfOneLeague = std::make_unique<TeamTableModel>(*document, ui);
        // The index comes from the league list model, so it has to be taken before that pointer is
        // moved into the vector below. One team table keeps its default league and this one shows
        // the second, so both kinds of view are watched.
        teamsOfOneLeague->setLeague(leagues->index(1, 0));
        auto dates = std::make_unique<DateListModel>(*document);
        dates->setLeague(leagues->index(0, 0));
        auto skipped = std::make_unique<SkippedDateModel>(*document);
        skipped->setLeague(leagues->index(0, 0));
        models.push_back(std::move(leagues));
        models.push_back(std::move(teams));
        models.push_back(std::move(teamsOfOneLeague));
        models.push_back(std::move(dates));
        models.push_back(std::move(skipped));
        models.push_back(std::make_unique<WishTableModel>(*document, *status));
        models.push_back(std::make_unique<PatternGridModel>(*document));
        models.push_back(std::make_unique<ScheduleModel>(*document));
        models.push_back(std::make_unique<ProblemListModel>(*document));
        // The testers are attached last, once every model has its league set. In QtTest mode a
        // broken model contract counts as a failure of the running test.
        for (const auto& model : models)
            testers.push_back(std::make_unique<QAbstractItemModelTester>(
                model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest));
    }

    // Runs after each test function and row, even a failed one. The models must be gone before the
    // next init() replaces the document they refer to.
    void cleanup() {
        testers.clear();
        models.clear();
    }

    // Each row pairs a factory with a check. The factory runs only when the row does, against that
    // row's own document, because the commands need the document and its current plan. The
    // explicit MakeCommand and CheckPlan are needed since a lambda has its own type, which would
    // not match the column. The label texts such as "x" are not checked.
    void commandDoesUndoesAndRedoes_data() {
        QTest::addColumn<MakeCommand>("make");
        QTest::addColumn<CheckPlan>("check");

        QTest::newRow("rename the season")
            << MakeCommand([](PlanDocument& d) { return new SetPlanNameCommand(d, "Kreis Süd"); })
            << CheckPlan([](const SeasonPlan&, const SeasonPlan& after) {
                   QCOMPARE(after.name, std::string("Kreis Süd"));
               });
        QTest::newRow("insert a league") << MakeCommand([](PlanDocument& d) {
            League league;
            league.name = "Kreisklasse";
            league.teams = {team("Blau"), team("Weiß"), team("Rot")};
            return new InsertLeagueCommand(d, 1, league);
        }) << CheckPlan([](const SeasonPlan&, const SeasonPlan& after) {
            // Two leagues become three: the new one sits at index 1, and the former second league,
            // whose first team is FC Nord II, moves to index 2.
            QCOMPARE(after.leagues.size(), std::size_t(3));
            QCOMPARE(after.leagues[1].name, std::string("Kreisklasse"));
            QCOMPARE(teamNames(after, 2).first(), QStringLiteral("FC Nord II"));
        });
        QTest::newRow("remove a league with its teams' wishes")
            << MakeCommand([](PlanDocument& d) { return new RemoveLeagueCommand(d, 1); })
            << CheckPlan([](const SeasonPlan&, const SeasonPlan& after) {
                   QCOMPARE(after.leagues.size(), std::size_t(1));
                   // The shared ground, the same number and Eintracht's fixed number go.
                   QCOMPARE(after.wishes.size(), std::size_t(3));
                   // Of the six wishes three remain. The shared ground stood first, so the home
                   // wish moves up from index 1 to 0.
                   QCOMPARE(after.wishes[0].kind, WishKind::Home);
               });
        QTest::newRow("change the scheme: the calendar's dates follow")
            << MakeCommand([](PlanDocument& d) {
                   // The command takes a whole league, so the row starts from a copy of the
                   // current one and alters a single field. Everything else, the teams included,
                   // has to come back unchanged.
                   League settings = d.league(0);
                   settings.scheme = Scheme::English;
                   return new ChangeLeagueCommand(d, 0, settings, QStringLiteral("Rundenart"));
               })
            << CheckPlan([](const SeasonPlan& before, const SeasonPlan& after) {
                   QCOMPARE(after.leagues[0].scheme, Scheme::English);
                   // Four teams have three opponents each, so two rounds give 2 × 3 = 6 days of
                   // play.
                   QCOMPARE(after.leagues[0].dates.size(), std::size_t(6));
                   QCOMPARE(after.leagues[0].dates.back(),
                            PlanDate(std::chrono::year(2027) / 9 / 26));
                   QCOMPARE(teamNames(after, 0), teamNames(before, 0));
               });
        // The table of the next class has every number of the smaller one.
        QTest::newRow("insert teams into the next class: the numbers stay")
            << MakeCommand([](PlanDocument& d) {
                   // Position 2 lies between SV Süd and TuS West, so the teams behind it shift by
                   // two while keeping their numbers: 1, 3, 2, 4 becomes 1, 3, 0, 0, 2, 4.
                   return new InsertTeamsCommand(d, 0, 2, {team("Neu 1"), team("Neu 2")});
               })
            << CheckPlan([](const SeasonPlan&, const SeasonPlan& after) {
                   QCOMPARE(teamNames(after, 0), QStringList({"FC Nord", "SV Süd", "Neu 1", "Neu 2",
                                                              "TuS West", "SC Ost"}));
                   QList<int> numbers;
                   for (const PlanTeam& t : after.leagues[0].teams)
                       numbers.append(t.number);
                   QCOMPARE(numbers, QList<int>({1, 3, 0, 0, 2, 4}));
               });
        QTest::newRow("insert a team into an odd league: the bye goes")
            << MakeCommand([](PlanDocument& d) {
                   // The league has three teams, so index 3 means behind the last one. With four
                   // teams nobody sits out, and the bye number has to be empty.
                   return new InsertTeamsCommand(d, 1, 3, {team("Vierte")});
               })
            << CheckPlan([](const SeasonPlan&, const SeasonPlan& after) {
                   QCOMPARE(after.leagues[1].teams.size(), std::size_t(4));
                   QVERIFY(!after.leagues[1].bye.has_value());
               });
        QTest::newRow("remove teams: the wishes lose them") << MakeCommand([](PlanDocument& d) {
            // The indices mean positions before the removal, and they come in no particular order.
            // Taking out 0 first and then 3 without regard to that would miss SC Ost, which would
            // have moved to index 2.
            return new RemoveTeamsCommand(d, 0, {3, 0});
        }) << CheckPlan([](const SeasonPlan&, const SeasonPlan& after) {
            QCOMPARE(teamNames(after, 0), QStringList({"SV Süd", "TuS West"}));
            // The shared ground and the derby named FC Nord.
            QCOMPARE(after.wishes.size(), std::size_t(4));
        });
        QTest::newRow("rename a team: its wishes follow") << MakeCommand([](PlanDocument& d) {
            // The number stays 1, so only the name differs. Wishes refer to teams by name, both in
            // their team list and as the home team of a derby, and both places have to follow.
            return new ChangeTeamCommand(d, 0, 0, team("1. FC Nord", 1), QStringLiteral("x"));
        }) << CheckPlan([](const SeasonPlan&, const SeasonPlan& after) {
            QCOMPARE(after.leagues[0].teams[0].name, std::string("1. FC Nord"));
            QCOMPARE(after.wishes[0].teams, names({"1. FC Nord", "FC Nord II"}));
            QCOMPARE(after.wishes[2].homeTeam, std::string("1. FC Nord"));
        });
        QTest::newRow("assign numbers") << MakeCommand([](PlanDocument& d) {
            // Each entry is a league index with pairs of team index and number. In the first
            // league team 0 gets 2 and team 2 gets 1, which swaps them; team 1 is not listed and
            // keeps its 3. One command covers both leagues.
            return new AssignNumbersCommand(d, {{0, {{0, 2}, {2, 1}}}, {1, {{2, 3}}}},
                                            QStringLiteral("x"));
        }) << CheckPlan([](const SeasonPlan&, const SeasonPlan& after) {
            QCOMPARE(after.leagues[0].teams[0].number, 2);
            QCOMPARE(after.leagues[0].teams[1].number, 3);
            QCOMPARE(after.leagues[0].teams[2].number, 1);
            QCOMPARE(after.leagues[1].teams[2].number, 3);
        });
        QTest::newRow("insert wishes") << MakeCommand([](PlanDocument& d) {
            Wish wish;
            wish.kind = WishKind::Start;
            wish.teams = {"SC Ost"};
            // The same wish goes in twice on purpose: duplicates are kept, so six wishes become
            // eight. They take indices 1 and 2, and the home wish moves from 1 to 3.
            return new InsertWishesCommand(d, 1, {wish, wish}, QStringLiteral("x"));
        }) << CheckPlan([](const SeasonPlan&, const SeasonPlan& after) {
            QCOMPARE(after.wishes.size(), std::size_t(8));
            QCOMPARE(after.wishes[2].kind, WishKind::Start);
            QCOMPARE(after.wishes[3].kind, WishKind::Home);
        });
        QTest::newRow("remove wishes") << MakeCommand([](PlanDocument& d) {
            // Unsorted indices again, all counted before the removal. Wishes 0, 3 and 4 remain, so
            // the number wish moves from index 3 to 1.
            return new RemoveWishesCommand(d, {5, 1, 2}, "x");
        }) << CheckPlan([](const SeasonPlan&, const SeasonPlan& after) {
            QCOMPARE(after.wishes.size(), std::size_t(3));
            QCOMPARE(after.wishes[1].kind, WishKind::Number);
        });
        QTest::newRow("change a wish") << MakeCommand([](PlanDocument& d) {
            Wish wish = d.wish(3);
            wish.numbers = {3, 4};
            wish.weight = 7;
            return new ChangeWishCommand(d, 3, wish, QStringLiteral("x"));
        }) << CheckPlan([](const SeasonPlan&, const SeasonPlan& after) {
            QCOMPARE(after.wishes[3].numbers, std::vector<int>({3, 4}));
            QCOMPARE(after.wishes[3].weight, std::optional<int>(7));
        });
    }

    // Runs one row through push, undo and redo and compares whole plans rather than single fields,
    // so a command that forgets to restore anything at all is caught.
    void commandDoesUndoesAndRedoes() {
        QFETCH(MakeCommand, make);
        QFETCH(CheckPlan, check);
        // The first league follows a calendar rule, so that changes of its days of play can
        // show that the dates follow.
        SeasonPlan plan = examplePlan();
        SetLeagueCalendar(plan.leagues[0], LeagueCalendar{plan.leagues[0].dates[0], 7, {}});
        document->undoStack()->push(
            new ChangeLeagueCommand(*document, 0, plan.leagues[0], QStringLiteral("Kalender")));
        // The calendar set up above is itself a command on the stack. Marking the stack clean here
        // makes this state the one that undo has to return to, and `before` is copied from it.
        document->undoStack()->setClean();
        const SeasonPlan before = document->plan();
        // However many primitive changes a command makes, the plan is judged and announced
        // once for its redo and once for its undo.
        QSignalSpy changes(document.get(), &PlanDocument::planChanged);

        // push() takes ownership of the command and calls its redo() at once, which accounts for
        // the first planChanged.
        document->undoStack()->push(make(*document));
        const SeasonPlan after = document->plan();
        // A command that does nothing would pass the undo and redo comparisons below, so a real
        // difference is demanded first.
        QVERIFY(!(after == before));
        // A failed QCOMPARE inside a check returns from the lambda only. The row is then marked as
        // failed, but undo and redo still run.
        check(before, after);
        QVERIFY(!document->undoStack()->isClean());
        QCOMPARE(changes.count(), 1);

        document->undoStack()->undo();
        QVERIFY(document->plan() == before);
        QVERIFY(document->undoStack()->isClean());
        QCOMPARE(changes.count(), 2);
        document->undoStack()->redo();
        QVERIFY(document->plan() == after);
        QCOMPARE(changes.count(), 3);
    }

    // A change names its game by league and teams and may name a ground: renaming either
    // carries the change along, and undoing takes it back.
    void changesFollowRenamedLeaguesAndGrounds() {
        SeasonPlan plan = examplePlan();
        plan.grounds.push_back({"Nord", 1, {}, {}, {}});
        GameChange change;
        change.league = plan.leagues[0].name;
        change.home = plan.leagues[0].teams[0].name;
        change.away = plan.leagues[0].teams[1].name;
        change.date = PlanDate(std::chrono::year(2027) / 10 / 13);
        change.ground = "Nord";
        // The change copies its names from the plan, so it points at a real league, real teams and
        // the ground added above.
        plan.changes.push_back(change);
        document->reset(plan, {});
        League league = document->league(0);
        league.name = "Kreisoberliga";
        document->undoStack()->push(new ChangeLeagueCommand(*document, 0, league, "x"));
        Ground ground = document->ground(0);
        ground.name = "Nordplatz";
        document->undoStack()->push(new ChangeGroundCommand(*document, 0, ground, "y"));
        QCOMPARE(document->plan().changes[0].league, std::string("Kreisoberliga"));
        QCOMPARE(document->plan().changes[0].ground, std::string("Nordplatz"));
        // The two undos run in reverse order, the ground first and then the league. Comparing with
        // the plan given to reset() shows that the names inside the change came back as well.
        document->undoStack()->undo();
        document->undoStack()->undo();
        QVERIFY(document->plan() == plan);
    }

    void everyChangeJudgesThePlanAnew() {
        QVERIFY(document->isSound());
        QSignalSpy changes(document.get(), &PlanDocument::planChanged);
        // Number 4 is the bye number of this league of three, so giving it to a team makes the
        // plan unsound. Indices 1 and 2 appear in the message as Staffel 2 and Mannschaft 3,
        // because messages count from one.
        document->undoStack()->push(
            new ChangeTeamCommand(*document, 1, 2, team("Eintracht", 4), QStringLiteral("x")));
        QVERIFY(changes.count() >= 1);
        QCOMPARE(document->problems().size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(document->problems()[0].message),
                 QStringLiteral("Staffel 2, Mannschaft 3: Die Schlüsselzahl 4 ist die "
                                "Spielfrei-Zahl der Staffel."));
        document->undoStack()->undo();
        QVERIFY(document->isSound());
    }

    // A pairing file is read when the plan names it, then again only once it changed on disk;
    // changes of the plan alone, even those that may name other tables, read nothing.
    void pairingFilesAreReadAgainOnlyWhenTheyChanged() {
        QTemporaryDir folder;
        const QString table = folder.filePath(QStringLiteral("kreis.par"));
        QVERIFY(WriteMatrixFile(table.toStdString(), OriginalTables).ok);
        QStringList reads;
        // The reader is replaced before reset(), so the first read is recorded too. It notes the
        // path and then loads the file as usual.
        document->setTableReader([&reads](const std::string& path, TPaarungMatrix& matrix) {
            reads.append(QString::fromStdString(path));
            return LoadMatrixNamingCause(path, matrix);
        });
        SeasonPlan plan = examplePlan();
        plan.leagues[0].table = "kreis.par";
        plan.leagues[1].table = "kreis.par";
        document->reset(plan, folder.filePath(QStringLiteral("kreis.saison")));
        // Both leagues name the same file, yet it is read once. The relative name has been
        // resolved against the folder of the plan file.
        QCOMPARE(reads, QStringList{table});
        QVERIFY(document->isSound());

        QUndoStack& stack = *document->undoStack();
        stack.push(new InsertTeamsCommand(*document, 0, 4, {team("Neu")}));
        League settings = document->league(1);
        settings.scheme = Scheme::Reversed;
        stack.push(new ChangeLeagueCommand(*document, 1, settings, QStringLiteral("Runde")));
        // Removing the league and undoing that makes the plan name the table anew, which still
        // must not cause a read as long as the file is unchanged.
        stack.push(new RemoveLeagueCommand(*document, 0));
        stack.undo();
        QCOMPARE(reads.size(), 1);

        // The file changes on disk: the next change that resolves the tables reads it again.
        QFile file(table);
        // setFileTime() needs an open file, and ReadWrite opens it without truncating it, so the
        // contents stay valid.
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The time moves back by a minute, so a file that looks older than before must count as
        // changed too, not only a newer one.
        QVERIFY(file.setFileTime(file.fileTime(QFileDevice::FileModificationTime).addSecs(-60),
                                 QFileDevice::FileModificationTime));
        file.close();
        // The redo removes the first league again, but the remaining one still names the file, so
        // the tables are resolved and the new file time is noticed. The undo after it finds that
        // time already known and reads nothing.
        stack.redo();
        QCOMPARE(reads.size(), 2);
        stack.undo();
        QCOMPARE(reads.size(), 2);
        // The table watcher's word is enough, whatever the file's time says.
        document->reloadTables();
        QCOMPARE(reads.size(), 3);
    }

    void tablePathsAreAbsoluteInMemoryAndRelativeInTheFile() {
        QTemporaryDir folder;
        SeasonPlan plan = examplePlan();
        plan.leagues[0].table = "tabellen/kreis.par";
        plan.leagues[1].table = "original";
        document->reset(plan, folder.filePath(QStringLiteral("plaene/kreis.saison")));
        QCOMPARE(document->tableFilePath(0),
                 folder.filePath(QStringLiteral("plaene/tabellen/kreis.par")));
        // "original" stands for the built-in tables and not for a file, so there is no path to
        // give.
        QCOMPARE(document->tableFilePath(1), QString());
        // The table file does not exist: the built-in tables stand in, and a problem says so.
        QCOMPARE(document->problems().size(), std::size_t(1));
        // The league in a problem counts from one: 1 here is the league at index 0.
        QCOMPARE(document->problems()[0].league, 1);

        const SeasonPlan elsewhere =
            document->planForFile(folder.filePath(QStringLiteral("archiv/2028/kreis.saison")));
        // From archiv/2028 the path climbs two folders to reach the common one and then goes down
        // to the table. The keyword "original" is no path and is left as it is.
        QCOMPARE(elsewhere.leagues[0].table, std::string("../../plaene/tabellen/kreis.par"));
        QCOMPARE(elsewhere.leagues[1].table, std::string("original"));

        // With "./" in front the name means a file called original beside the plan. Shortened to
        // "original" when the plan is written, it would turn into the keyword for the built-in
        // tables, so the prefix has to survive.
        plan.leagues[0].table = "./original";
        document->reset(plan, folder.filePath(QStringLiteral("kreis.saison")));
        QCOMPARE(
            document->planForFile(folder.filePath(QStringLiteral("kreis.saison"))).leagues[0].table,
            std::string("./original"));
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// code has to be included here, after the class.
QTEST_MAIN(PlanCommandsTest)
#include "tst_plan_commands.moc"
