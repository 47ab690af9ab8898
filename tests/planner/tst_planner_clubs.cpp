// The page "Vereine und Plätze" and the club and ground of a team, driven by keys: grounds are
// added and edited in their table, a team's club and ground are chosen from lists on the page
// "Mannschaften", every change is one step of Ctrl+Z, and bad input is refused with a German
// message that loses nothing.

#include "key_presses.h"
#include "planner_fixture.h"

#include "planner/club_tree.h"
#include "planner/game_change_commands.h"
#include "planner/ground_table_model.h"
#include "planner/plan_document.h"
#include "planner/plan_file_actions.h"
#include "planner/team_table_model.h"
#include "season/game_changes.h"
#include "season/plan_json.h"

#include <QComboBox>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

using namespace paarung;

namespace {

const PlanDocument& documentOf(const RunningPlanner& planner) {
    return planner.window->document();
}

// Moves the chosen cell of the focused table to `column` of `row`.
void choose(QTableView& table, int row, int column) {
    table.setCurrentIndex(table.model()->index(row, column));
    QCOMPARE(focused(), &table);
}

// Opens the editor of that cell with F2, its text selected for typing over it.
void editCell(QTableView& table, int row, int column) {
    choose(table, row, column);
    press(Qt::Key_F2);
    press(Qt::Key_A, Qt::ControlModifier);
}

// The list editor open in `table`: the one that has the focus (a closed one is deleted later).
QComboBox* openList(const QTableView& table) {
    for (QComboBox* box : table.findChildren<QComboBox*>(QStringLiteral("choiceEditor")))
        if (box == focused() || box->isAncestorOf(focused()))
            return box;
    return nullptr;
}

// The example plan with the ground "Am Wäldchen" (capacity 2) that FC Nord and FC Nord II
// name, both of the club "FC Nord".
QByteArray planWithGround() {
    SeasonPlan plan = examplePlan();
    plan.grounds = {{"Am Wäldchen", 2, "", std::nullopt, {}}};
    for (PlanTeam* team : {&plan.leagues[0].teams[0], &plan.leagues[1].teams[0]}) {
        team->club = "FC Nord";
        team->ground = "Am Wäldchen";
    }
    return QByteArray::fromStdString(PlanJsonText(plan));
}

void openPlanWithGround(RunningPlanner& planner) {
    QVERIFY(planner.window->files().openFile(
        planner.writeFile(QStringLiteral("vereine.saison"), planWithGround())));
    planner.settle();
    QVERIFY2(documentOf(planner).isSound(),
             documentOf(planner).problems().empty()
                 ? ""
                 : documentOf(planner).problems().front().message.c_str());
}

// The clubs' tree as texts: "FC Nord: FC Nord (Kreisliga A), FC Nord II (Kreisliga B)".
QStringList clubTexts(const QTreeWidget& tree) {
    QStringList clubs;
    for (int c = 0; c < tree.topLevelItemCount(); ++c) {
        const QTreeWidgetItem* club = tree.topLevelItem(c);
        QStringList teams;
        for (int t = 0; t < club->childCount(); ++t)
            teams.append(club->child(t)->text(0));
        clubs.append(club->text(0) + QStringLiteral(": ") + teams.join(QStringLiteral(", ")));
    }
    return clubs;
}

} // namespace

class PlannerClubsTest : public QObject {
    Q_OBJECT

private slots:
    void aGroundIsAddedAndEditedByKeyboard() {
        RunningPlanner planner;
        planner.openExample();
        const PlanDocument& document = documentOf(planner);
        press(Qt::Key_3, Qt::ControlModifier);
        auto* table = planner.find<QTableView>(QStringLiteral("groundTable"));
        QCOMPARE(focused(), table);

        // Einfg adds a ground and opens its name for typing.
        press(Qt::Key_Insert);
        type(QStringLiteral("Waldstadion"));
        commit();
        QCOMPARE(document.plan().grounds.size(), std::size_t(1));
        QCOMPARE(document.ground(0).name, std::string("Waldstadion"));
        QCOMPARE(document.ground(0).capacity, 1);

        editCell(*table, 0, GroundTableModel::Capacity);
        type(QStringLiteral("2"));
        commit();
        editCell(*table, 0, GroundTableModel::Address);
        type(QStringLiteral("Am Wald 3, 12345 Nordheim"));
        commit();
        choose(*table, 0, GroundTableModel::Weight);
        QCOMPARE(table->currentIndex().data().toString(), QStringLiteral("Muss"));
        editCell(*table, 0, GroundTableModel::Weight);
        type(QStringLiteral("20"));
        commit();
        QCOMPARE(document.ground(0), (Ground{"Waldstadion", 2, "Am Wald 3, 12345 Nordheim", 20, {}}));
        // Entf makes the capacity a must again.
        press(Qt::Key_Delete);
        QCOMPARE(document.ground(0).weight, std::nullopt);
        QCOMPARE(planner.ui.texts(), QStringList());

        // Each edit was one step (the new ground, its name, capacity, address, weight twice):
        // back to the plan without grounds, and forward again.
        for (int step = 0; step < 6; ++step)
            press(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(document.plan().grounds.empty());
        for (int step = 0; step < 6; ++step)
            press(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(document.ground(0),
                 (Ground{"Waldstadion", 2, "Am Wald 3, 12345 Nordheim", std::nullopt, {}}));
    }

    void badGroundInputIsRefused_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        const int name = GroundTableModel::Name;
        const int capacity = GroundTableModel::Capacity;
        const int weight = GroundTableModel::Weight;
        QTest::newRow("a name that is taken, in another case")
            << name << QStringLiteral("WALDSTADION")
            << QStringLiteral("Den Platz \"Waldstadion\" gibt es schon.");
        QTest::newRow("an empty name") << name << QStringLiteral(" ")
                                       << QStringLiteral("Ein Platz braucht einen Namen.");
        QTest::newRow("capacity 0")
            << capacity << QStringLiteral("0")
            << QStringLiteral("Die Kapazität muss mindestens 1 sein: auf einem Platz findet je "
                              "Termin mindestens ein Spiel statt.");
        QTest::newRow("a capacity that is no number")
            << capacity << QStringLiteral("zwei")
            << QStringLiteral("\"zwei\" ist keine Kapazität: eine ganze Zahl ab 1, so viele "
                              "Heimspiele passen an einem Termin auf den Platz.");
        QTest::newRow("a weight beyond 1000")
            << weight << QStringLiteral("1001")
            << QStringLiteral(
                   "\"1001\" ist kein Gewicht: 1..1000, oder leer, wenn die Kapazität ein Muss "
                   "ist.");
    }

    void badGroundInputIsRefused() {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        RunningPlanner planner;
        openPlanWithGround(planner);
        PlanDocument& document = planner.window->document();
        press(Qt::Key_3, Qt::ControlModifier);
        auto* table = planner.find<QTableView>(QStringLiteral("groundTable"));
        press(Qt::Key_End, Qt::ControlModifier);
        press(Qt::Key_Insert);
        type(QStringLiteral("Waldstadion"));
        commit();
        QCOMPARE(document.groundCount(), 2);
        const SeasonPlan before = document.plan();
        const int undoSteps = document.undoStack()->count();

        editCell(*table, 0, column);
        type(typed);
        commit();
        QCOMPARE(planner.ui.texts(), QStringList{message});
        QVERIFY(document.plan() == before);
        QCOMPARE(document.undoStack()->count(), undoSteps);
    }

    void aTeamsClubAndGroundAreChosenFromLists() {
        RunningPlanner planner;
        openPlanWithGround(planner);
        const PlanDocument& document = documentOf(planner);
        press(Qt::Key_2, Qt::ControlModifier);
        press(Qt::Key_Tab);
        auto* table = planner.find<QTableView>(QStringLiteral("teamTable"));
        QCOMPARE(focused(), table);

        // SV Süd: a new club typed (keys carry no umlauts in QtTest), then the plan's ground from the list.
        editCell(*table, 1, TeamTableModel::Club);
        QComboBox* box = openList(*table);
        QVERIFY(box != nullptr);
        QCOMPARE(box->count(), 1); // the one club the plan knows
        QCOMPARE(box->itemText(0), QStringLiteral("FC Nord"));
        type(QStringLiteral("Sportfreunde"));
        commit();
        choose(*table, 1, TeamTableModel::Ground);
        press(Qt::Key_F2);
        box = openList(*table);
        QVERIFY(box != nullptr);
        QCOMPARE(box->count(), 2); // no ground, and the plan's one
        press(Qt::Key_Down);
        commit();
        const PlanTeam& sued = document.league(0).teams[1];
        QCOMPARE(sued.club, std::string("Sportfreunde"));
        QCOMPARE(sued.ground, std::string("Am Wäldchen"));

        // TuS West: a club typed in another case takes the plan's spelling; a ground the plan
        // does not list is refused.
        editCell(*table, 2, TeamTableModel::Club);
        type(QStringLiteral("fc nord"));
        commit();
        QCOMPARE(document.league(0).teams[2].club, std::string("FC Nord"));
        editCell(*table, 2, TeamTableModel::Ground);
        type(QStringLiteral("Waldstadion"));
        commit();
        QCOMPARE(planner.ui.texts(),
                 QStringList{"Den Platz \"Waldstadion\" gibt es im Plan nicht; zur Wahl stehen "
                             "die Plätze der Seite \"Vereine und Plätze\"."});
        QCOMPARE(document.league(0).teams[2].ground, std::string());

        // The clubs' page lists them across leagues, and the teams without a club.
        press(Qt::Key_3, Qt::ControlModifier);
        auto* tree = planner.find<QTreeWidget>(QStringLiteral("clubTree"));
        QCOMPARE(clubTexts(*tree),
                 (QStringList{"FC Nord: FC Nord (Kreisliga A), TuS West (Kreisliga A), FC Nord "
                              "II (Kreisliga B)",
                              "Sportfreunde: SV Süd (Kreisliga A)",
                              ClubTree::withoutClubText() +
                                  ": SC Ost (Kreisliga A), SV Süd II (Kreisliga B), Eintracht "
                                  "(Kreisliga B)"}));

        // Three steps back: TuS West and SV Süd as they were.
        for (int step = 0; step < 3; ++step)
            press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(document.league(0).teams[1].club, std::string());
        QCOMPARE(document.league(0).teams[1].ground, std::string());
        QCOMPARE(document.league(0).teams[2].club, std::string());
        press(Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(document.league(0).teams[1].club, std::string("Sportfreunde"));
    }

    void renamingOrRemovingAGroundReachesItsTeamsInOneStep() {
        RunningPlanner planner;
        openPlanWithGround(planner);
        PlanDocument& document = planner.window->document();
        const SeasonPlan before = document.plan();
        press(Qt::Key_3, Qt::ControlModifier);
        auto* table = planner.find<QTableView>(QStringLiteral("groundTable"));
        QCOMPARE(table->model()->index(0, GroundTableModel::Teams).data().toString(),
                 QStringLiteral("FC Nord, FC Nord II"));

        editCell(*table, 0, GroundTableModel::Name);
        type(QStringLiteral("Sportplatz Nord"));
        commit();
        QCOMPARE(document.league(0).teams[0].ground, std::string("Sportplatz Nord"));
        QCOMPARE(document.league(1).teams[0].ground, std::string("Sportplatz Nord"));
        QVERIFY(document.isSound());
        press(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(document.plan() == before);

        // Removing it asks first, naming the teams; "Abbrechen" keeps everything.
        planner.ui.confirmAnswers = {false, true};
        pressMnemonic(planner, QStringLiteral("removeGroundButton"), Qt::Key_F);
        QCOMPARE(planner.ui.kinds(), QStringList{"question"});
        QVERIFY2(planner.ui.shown.last().text.contains(
                     QStringLiteral("\"FC Nord II\" (Kreisliga B) hat danach keinen Platz.")),
                 qPrintable(planner.ui.shown.last().text));
        QVERIFY(document.plan() == before);
        pressMnemonic(planner, QStringLiteral("removeGroundButton"), Qt::Key_F);
        QVERIFY(document.plan().grounds.empty());
        QCOMPARE(document.league(0).teams[0].ground, std::string());
        QVERIFY(document.isSound());
        press(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(document.plan() == before);
    }

    // A game moved onto the ground keeps its name as venue, so the plan stays sound and the
    // game stays where the clubs were told; undoing gives it the ground again.
    void removingAGroundKeepsTheGamesMovedOntoIt() {
        RunningPlanner planner;
        openPlanWithGround(planner);
        PlanDocument& document = planner.window->document();
        const League& league = document.league(0);
        const FixtureGame first = LeagueFixtures(league, document.tables()[0]).front();
        const auto nameOf = [&league](int number) {
            return std::ranges::find(league.teams, number, &PlanTeam::number)->name;
        };
        GameMove move;
        move.date = PlanDate{std::chrono::year(2027), std::chrono::month(9), std::chrono::day(8)};
        move.ground = "Am Wäldchen";
        const std::optional<QString> refusal =
            moveGame(document, {league.name, nameOf(first.home), nameOf(first.away)}, move, "");
        QVERIFY2(!refusal, qPrintable(refusal.value_or(QString())));
        const SeasonPlan before = document.plan();

        press(Qt::Key_3, Qt::ControlModifier);
        planner.ui.confirmAnswers = {true};
        pressMnemonic(planner, QStringLiteral("removeGroundButton"), Qt::Key_F);
        QVERIFY2(planner.ui.shown.last().text.contains(
                     QStringLiteral("behält \"Am Wäldchen\" als Spielort, ohne Platz.")),
                 qPrintable(planner.ui.shown.last().text));
        QVERIFY(document.plan().grounds.empty());
        QCOMPARE(document.plan().changes.back().venue, std::string("Am Wäldchen"));
        QCOMPARE(document.plan().changes.back().ground, std::string());
        QVERIFY2(document.isSound(), document.problems().empty()
                                         ? ""
                                         : document.problems().front().message.c_str());
        press(Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(document.plan() == before);
    }
};

QTEST_MAIN(PlannerClubsTest)
#include "tst_planner_clubs.moc"
