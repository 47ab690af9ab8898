// Moved, called-off and restored games: how the plan's changes are judged against the
// fixtures, and the edits that add them.

#include "pairing/original_tables.h"
#include "season/game_changes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace paarung {
namespace {

using namespace std::chrono_literals;

// The chrono slash operators do not check the date: 30 February would be built too and be noticed
// only by ok(), so callers have to pass real dates.
PlanDate date(int y, unsigned m, unsigned d) {
    return std::chrono::year{y} / m / d;
}

// Four teams on the built-in table, three Sundays in September; A and C share ground "Nord".
class GameChanges : public ::testing::Test {
protected:
    // Team n sits at index n - 1 and carries number n: A is 1 at index 0, D is 4 at index 3. key()
    // and the tests that use bare numbers rely on this. The ground has capacity 1 and no weight,
    // which makes the capacity a must.
    GameChanges() {
        League league;
        league.name = "Kreisliga A";
        for (int n = 1; n <= 4; ++n)
            league.teams.push_back({std::string(1, char('A' + n - 1)), n, {}, {}, {}, {}, {}});
        league.teams[0].ground = "Nord";
        league.teams[2].ground = "Nord";
        league.dates = {date(2027, 9, 5), date(2027, 9, 12), date(2027, 9, 19)};
        plan.leagues.push_back(league);
        plan.grounds.push_back({"Nord", 1, {}, {}, {}});
        // Runs parallel to plan.leagues: entry 0 is the table of league 0.
        tables.push_back(OriginalTables);
    }

    // The fixture of `day` (1-based) whose home team is `home`, or of any team then.
    FixtureGame fixture(int day, int team) const {
        // The fixtures are derived anew at each call, so the result follows an earlier change of
        // scheme or numbers. The team may be on either side, and as it plays once a day, at most
        // one game fits.
        for (const FixtureGame& game : LeagueFixtures(plan.leagues[0], tables[0]))
            if (game.day == day && (game.home == team || game.away == team))
                return game;
        // Marks the test as failed but lets it run on, so a value still has to be returned. The
        // ASSERT macros cannot be used in a function that returns one.
        ADD_FAILURE() << "no game of team " << team << " on day " << day;
        return {};
    }
    // Turns the numbers of a fixture into the team names by which changes refer to a game. The
    // names are read at the time of the call, so a key taken before a rename keeps the old name.
    GameKey key(const FixtureGame& game) const {
        const auto& teams = plan.leagues[0].teams;
        return {"Kreisliga A", teams[std::size_t(game.home - 1)].name,
                teams[std::size_t(game.away - 1)].name};
    }

    SeasonPlan plan;
    std::vector<TPaarungMatrix> tables;
};

TEST_F(GameChanges, FixturesMeetEveryPairOnceAndEveryTeamOnceADay) {
    std::set<std::pair<int, int>> pairs;
    std::set<std::pair<int, int>> teamDays;
    for (const FixtureGame& game : LeagueFixtures(plan.leagues[0], tables[0])) {
        // Min and max drop the sides, so A – B and B – A count as one pair. insert() gives false
        // in second if the pair was there already.
        EXPECT_TRUE(pairs.insert({std::min(game.home, game.away), std::max(game.home, game.away)}).second);
        EXPECT_TRUE(teamDays.insert({game.home, game.day}).second);
        EXPECT_TRUE(teamDays.insert({game.away, game.day}).second);
    }
    // Four teams make 4 * 3 / 2 = 6 pairs. Mirrored, each pair meets twice, which makes 12 games.
    EXPECT_EQ(pairs.size(), 6u);
    plan.leagues[0].scheme = Scheme::Mirrored;
    EXPECT_EQ(LeagueFixtures(plan.leagues[0], tables[0]).size(), 12u);
}

TEST_F(GameChanges, TheLastChangeCountsAndEveryChangeIsCounted) {
    const GameKey game = key(fixture(1, 1));
    // The edits return their refusal as text, so nullopt means that the change was added to the
    // plan.
    ASSERT_EQ(MoveGame(plan, tables, game, {date(2027, 9, 8), "19:30", {}, {}}, "Platz gesperrt",
                       "2027-09-01T18:00:00+02:00"),
              std::nullopt);
    EXPECT_TRUE(ChangeStateOf(plan, game).moved());
    ASSERT_EQ(CancelGame(plan, tables, game, "Unwetter", "2027-09-07T10:00:00+02:00"), std::nullopt);
    // The move and the cancellation both stay in the list, hence the count of 2, while the state
    // comes from the later one.
    GameChangeState state = ChangeStateOf(plan, game);
    EXPECT_TRUE(state.cancelled());
    EXPECT_EQ(state.count, 2);
    EXPECT_EQ(state.last->note, "Unwetter");

    // Restoring appends a third entry instead of erasing the two before it.
    ASSERT_EQ(RestoreGame(plan, tables, game, {}, "2027-09-07T11:00:00+02:00"), std::nullopt);
    state = ChangeStateOf(plan, game);
    EXPECT_FALSE(state.changed()) << "restored: as the fixtures have it";
    EXPECT_EQ(state.count, 3) << "yet a calendar must hear of the undoing";
    EXPECT_TRUE(JudgeChanges(plan, tables).problems.empty());
}

// A team that withdraws takes the changes of its games along; the other changes stay,
// unless their teams' numbers no longer meet.
TEST_F(GameChanges, AnEditOfTheTeamsLosesTheChangesOfGamesThatAreGone) {
    const GameKey ofD = key(fixture(1, 4));
    const FixtureGame ofDOnDay1 = fixture(1, 4);
    // D's opponent decides how the second game of the day is found: if it is A (1), then B (2)
    // plays in the other game; with any other opponent, A does.
    const int other = ofDOnDay1.home == 4 ? ofDOnDay1.away : ofDOnDay1.home;
    const GameKey withoutD = key(fixture(1, other == 1 ? 2 : 1)); // the other game of day 1
    // The order of these three edits fixes the indices expected below: 0 and 2 belong to D's game,
    // 1 to the other one. The last edit also shows that a called-off game can still be moved.
    ASSERT_EQ(CancelGame(plan, tables, ofD, {}, {}), std::nullopt);
    ASSERT_EQ(CancelGame(plan, tables, withoutD, {}, {}), std::nullopt);
    ASSERT_EQ(MoveGame(plan, tables, ofD, {date(2027, 9, 29), {}, {}, {}}, {}, {}), std::nullopt);
    // Stops the test if D is in the second game after all, as the expected indices would then
    // prove nothing.
    ASSERT_NE(withoutD.home, "D");
    ASSERT_NE(withoutD.away, "D");

    SeasonPlan withdrawn = plan;
    withdrawn.leagues[0].teams.pop_back(); // D, number 4: with three teams 4 is the bye
    EXPECT_EQ(ChangesLostByEdit(plan, tables, withdrawn, tables),
              (std::vector<std::size_t>{0, 2}));
    // Two lost changes of the same game give a single sentence.
    EXPECT_EQ(LostChangeConsequences(plan, {0, 2}),
              (std::vector<std::string>{"Die Änderung des Spiels " + GameKeyText(ofD) +
                                        " entfällt."}));

    // Home and away of the other game swap their numbers: the fixtures have them the other
    // way round.
    SeasonPlan renumbered = plan;
    auto& teams = renumbered.leagues[0].teams;
    // The explicit int& hands out the number inside the copied plan, so that std::swap changes the
    // teams themselves; a returned temporary would not compile there. The name has to exist, as
    // the result of find is used unchecked.
    const auto numberOf = [&teams](const std::string& name) -> int& {
        return std::ranges::find(teams, name, &PlanTeam::name)->number;
    };
    std::swap(numberOf(withoutD.home), numberOf(withoutD.away));
    // A key names home and away in order, so the turned game no longer matches entry 1. D's game
    // keeps its two numbers and with them entries 0 and 2.
    EXPECT_EQ(ChangesLostByEdit(plan, tables, renumbered, tables), (std::vector<std::size_t>{1}));

    SeasonPlan noLeague = plan;
    noLeague.leagues.clear();
    EXPECT_EQ(ChangesLostByEdit(plan, tables, noLeague, {}), (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_TRUE(ChangesLostByEdit(plan, tables, plan, tables).empty());
}

TEST_F(GameChanges, EditsRefuseWhatCannotBeAndLeaveThePlanAsItWas) {
    const FixtureGame first = fixture(1, 1);
    const GameKey game = key(first);
    // The home team of day 1 plays again on day 2, on 12.09.2027.
    const std::string home = game.home;
    const std::string reversed = "Kreisliga A: " + game.away + " – " + game.home;
    struct Case {
        const char* what;
        GameKey key;
        GameMove move;
        // The start of the expected text, not all of it: the last case goes on with the opponent,
        // which depends on the table.
        std::string refusal;
    };
    // Each case has one thing wrong, so the refusal can be traced to it. 8 September is a
    // Wednesday between the first two league dates, on which no team plays. Swapped sides are
    // refused because in a single round a pair meets in one direction.
    const std::vector<Case> cases{
        {"unknown league", {"Kreisliga Z", game.home, game.away}, {date(2027, 9, 8), {}, {}, {}},
         "Die Staffel \"Kreisliga Z\" gibt es nicht."},
        {"unknown team", {"Kreisliga A", "X", game.away}, {date(2027, 9, 8), {}, {}, {}},
         "Die Mannschaft \"X\" spielt nicht in der Staffel \"Kreisliga A\"."},
        {"slots swapped", {"Kreisliga A", game.away, game.home}, {date(2027, 9, 8), {}, {}, {}},
         reversed + " ist kein Spiel des Spielplans."},
        {"bad kick-off", game, {date(2027, 9, 8), "25:00", {}, {}},
         "Die Anstoßzeit \"25:00\" ist keine Uhrzeit der Form HH:MM (00:00 bis 23:59)."},
        {"unknown ground", game, {date(2027, 9, 8), {}, {}, "Süd"},
         "Den Platz \"Süd\" gibt es nicht."},
        {"venue and ground", game, {date(2027, 9, 8), {}, "Halle", "Nord"},
         "Ein Spielort oder ein Platz, nicht beides."},
        {"team plays that day", game, {date(2027, 9, 12), {}, {}, {}},
         GameKeyText(game) + ": \"" + home + "\" spielt am 12.09.2027 schon gegen "},
    };
    // Taken once before the loop, so a change left behind by one case also fails the cases after
    // it.
    const SeasonPlan before = plan;
    for (const Case& c : cases) {
        const auto refusal = MoveGame(plan, tables, c.key, c.move, {}, {});
        ASSERT_TRUE(refusal.has_value()) << c.what;
        EXPECT_TRUE(refusal->starts_with(c.refusal)) << c.what << ": " << *refusal;
        EXPECT_EQ(plan, before) << c.what;
    }
    EXPECT_EQ(RestoreGame(plan, tables, game, {}, {}),
              GameKeyText(game) + " ist weder verlegt noch abgesetzt.");
    // Has to follow the restore check, which needs a game without changes. The second call then
    // meets the cancellation made by the first.
    ASSERT_EQ(CancelGame(plan, tables, game, {}, {}), std::nullopt);
    EXPECT_EQ(CancelGame(plan, tables, game, {}, {}), GameKeyText(game) + " ist schon abgesetzt.");

    // The key is built while A still has number 1, because fixture() finds the game by that
    // number.
    const GameKey later = key(fixture(2, 1));
    plan.leagues[0].teams[0].number = 0;
    EXPECT_EQ(MoveGame(plan, tables, later, {date(2027, 9, 8), {}, {}, {}}, {}, {}),
              "Die Mannschaft \"A\" hat noch keine Schlüsselzahl.");
}

TEST_F(GameChanges, AnEditNeverLeavesAPlanThatWouldNotLoad) {
    const GameKey day1 = key(fixture(1, 1));
    const GameKey day2 = key(fixture(2, 1));
    // This day lies after the last league date, so the two moved games can clash with nothing but
    // each other.
    const GameMove wednesday{date(2027, 9, 22), {}, {}, {}};
    ASSERT_EQ(MoveGame(plan, tables, day1, wednesday, {}, {}), std::nullopt);
    // Taken after the accepted first move: the refused edits must leave exactly that one change.
    const SeasonPlan before = plan;
    // The clash is found at the earlier change, yet it is the new one that makes it.
    const auto clash = MoveGame(plan, tables, day2, wednesday, {}, {});
    ASSERT_TRUE(clash.has_value());
    EXPECT_NE(clash->find("\"A\" spielt am 22.09.2027 schon gegen"), std::string::npos) << *clash;
    // What the file would refuse to read back: a kick-off in the hour the clocks skip, and a
    // line break in a note.
    const auto skipped = MoveGame(plan, tables, day2, {date(2028, 3, 26), "02:30", {}, {}}, {}, {});
    ASSERT_TRUE(skipped.has_value());
    EXPECT_NE(skipped->find("02:30 gibt es am 26.03.2028 nicht"), std::string::npos) << *skipped;
    const auto control = CancelGame(plan, tables, day2, "Platz\ngesperrt", {});
    ASSERT_TRUE(control.has_value());
    EXPECT_NE(control->find("Steuerzeichen"), std::string::npos) << *control;
    EXPECT_EQ(plan, before);
}

TEST_F(GameChanges, AGameMayTakeTheDateItsTeamsLeft) {
    // Day 2's game of A may take 05.09.2027 once both games of day 1 are off.
    const FixtureGame first = fixture(1, 1);
    // Picks a team of the other day 1 game: B (2), unless B is A's opponent, in which case C (3)
    // plays in it.
    const int other = first.home != 2 && first.away != 2 ? 2 : 3;
    const GameKey day2 = key(fixture(2, 1));
    // Refused while day 1 stands, because A plays then and so does its day 2 opponent, in the
    // other game: in a single round A meets someone else each day. Calling off A's game alone
    // would free just one of the two teams.
    EXPECT_TRUE(MoveGame(plan, tables, day2, {date(2027, 9, 5), {}, {}, {}}, {}, {}).has_value());
    ASSERT_EQ(CancelGame(plan, tables, key(first), {}, {}), std::nullopt);
    ASSERT_EQ(CancelGame(plan, tables, key(fixture(1, other)), {}, {}), std::nullopt);
    EXPECT_EQ(MoveGame(plan, tables, day2, {date(2027, 9, 5), {}, {}, {}}, {}, {}), std::nullopt);
}

TEST_F(GameChanges, AFullGroundRefusesAMustAndWarnsOfASoftOne) {
    // A and C share "Nord", one home game a date. With the second half every pair meets both
    // ways: C at home to B moves to a Wednesday, then A at home to D would join it there.
    plan.leagues[0].scheme = Scheme::Mirrored;
    // Unlike fixture(), this looks for one direction: game(3, 2) is C at home to B, not B at home
    // to C. The mirrored scheme set above makes sure that both exist.
    const auto game = [&](int home, int away) {
        for (const FixtureGame& g : LeagueFixtures(plan.leagues[0], tables[0]))
            if (g.home == home && g.away == away)
                return key(g);
        ADD_FAILURE() << home << " – " << away;
        return GameKey{};
    };
    const PlanDate wednesday = date(2027, 9, 22);
    const GameMove there{wednesday, {}, {}, {}};
    ASSERT_EQ(MoveGame(plan, tables, game(3, 2), there, {}, {}), std::nullopt);
    // C – B and A – D have no team in common, so no team plays twice that day and the ground is
    // the sole reason for the refusal.
    const auto refusal = MoveGame(plan, tables, game(1, 4), there, {}, {});
    EXPECT_EQ(refusal, "Kreisliga A: A – D: Auf dem Platz \"Nord\" sind am 22.09.2027 2 "
                       "Heimspiele, Kapazität 1.");
    // Elsewhere it is no problem: the change names another venue.
    EXPECT_EQ(MoveGame(plan, tables, game(1, 4), {wednesday, {}, "Halle Süd", {}}, {}, {}),
              std::nullopt);

    // Takes back the accepted move to the other venue, so that A – D can be moved to the ground
    // and is entry 2 again. The weight then turns the capacity from a must into a soft rule: the
    // same breach is let through and reported as a warning.
    plan.changes.pop_back();
    plan.grounds[0].weight = 10;
    EXPECT_EQ(MoveGame(plan, tables, game(1, 4), there, {}, {}), std::nullopt);
    const ChangeFindings findings = JudgeChanges(plan, tables);
    EXPECT_TRUE(findings.problems.empty());
    // The warning for the last change comes without its position, whereas JudgeChanges puts
    // "Änderung n" in front and names both games that fill the ground.
    EXPECT_EQ(LastChangeWarning(plan, tables),
              "Kreisliga A: A – D: Auf dem Platz \"Nord\" sind am 22.09.2027 2 Heimspiele, "
              "Kapazität 1.");
    EXPECT_EQ(findings.warnings,
              (std::vector<std::string>{
                  "Änderung 1: Kreisliga A: C – B: Auf dem Platz \"Nord\" sind am 22.09.2027 "
                  "2 Heimspiele, Kapazität 1.",
                  "Änderung 2: Kreisliga A: A – D: Auf dem Platz \"Nord\" sind am 22.09.2027 "
                  "2 Heimspiele, Kapazität 1."}));
}

TEST_F(GameChanges, AChangeOfAFileIsPlacedByItsPosition) {
    // The changes go straight into the plan, as they would from a file, without passing through
    // the edits, which refuse an unknown team.
    GameChange stray;
    stray.league = "Kreisliga A";
    stray.home = "A";
    stray.away = "Q";
    stray.cancelled = true;
    // The copy keeps the cancellation but gets a real game, so what is left to object to is its
    // time.
    GameChange late = stray;
    late.home = key(fixture(1, 1)).home;
    late.away = key(fixture(1, 1)).away;
    late.made = "gestern";
    plan.changes = {stray, late};
    const ChangeFindings findings = JudgeChanges(plan, tables);
    // The first problem does not end the judging, and the positions in the messages count from 1.
    ASSERT_EQ(findings.problems.size(), 2u);
    EXPECT_EQ(findings.problems[0].message,
              "Änderung 1: Die Mannschaft \"Q\" spielt nicht in der Staffel \"Kreisliga A\".");
    EXPECT_TRUE(findings.problems[1].message.starts_with("Änderung 2: "));
    EXPECT_NE(findings.problems[1].message.find("\"gestern\""), std::string::npos);
}

TEST_F(GameChanges, ARenamedTeamKeepsItsChanges) {
    const GameKey game = key(fixture(1, 1));
    ASSERT_EQ(CancelGame(plan, tables, game, {}, {}), std::nullopt);
    // Changes refer to teams by name, so a rename has to rewrite them too. A change left with the
    // old name would be judged like the unknown "Q" above.
    RenameTeam(plan, game.home, "Neu");
    EXPECT_TRUE(ChangeStateOf(plan, {game.league, "Neu", game.away}).cancelled());
    EXPECT_TRUE(JudgeChanges(plan, tables).problems.empty());
}

TEST(MadeText, CarriesTheBerlinOffsetOfItsSeason) {
    using namespace std::chrono;
    // 16:00 UTC plus two hours is 18:00. 23:30:05 UTC on 30 November plus one hour falls on 1
    // December, so MadeDate gives the day in Berlin, not the day in UTC.
    const sys_seconds summer = sys_days{date(2027, 10, 2)} + 16h;
    const sys_seconds winter = sys_days{date(2027, 11, 30)} + 23h + 30min + 5s;
    EXPECT_EQ(MadeText(summer), "2027-10-02T18:00:00+02:00");
    EXPECT_EQ(MadeText(winter), "2027-12-01T00:30:05+01:00");
    EXPECT_EQ(MadeDate(MadeText(winter)), date(2027, 12, 1));
    // Among these are a date without a time, a space in place of the T, month 13, a Z in place of
    // the offset, and an offset without its colon.
    for (const char* bad : {"", "2027-10-02", "2027-10-02 18:00:00+02:00", "2027-13-02T18:00:00+02:00",
                            "2027-10-02T18:00:00Z", "2027-10-02T18:00:00+0200"})
        EXPECT_EQ(MadeDate(bad), std::nullopt) << bad;
}

} // namespace
} // namespace paarung
