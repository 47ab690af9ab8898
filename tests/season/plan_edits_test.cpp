/*
 * Checks how an edit to a plan carries over to the rest of it, and which edits are turned down.
 * Key numbers, bye and dates of a league are worked out from the league before and after the edit;
 * wishes lose the teams that go, or go themselves. The texts on consequences come from the same
 * pairs of before and after. A refusal is an optional sentence, nullopt standing for an edit that
 * is allowed. Where a plan is needed, examplePlan() reads the example anew, so a test may alter
 * its copy.
 */
#include "season/plan_edits.h"

#include "season/edit_consequences.h"

#include "season/example_plan.h"
#include "season/league_calendar.h"
#include "season/plan_json.h"

#include <gtest/gtest.h>

namespace paarung {
namespace {

using namespace std::chrono;

SeasonPlan examplePlan() {
    PlanReading reading = ReadPlanJson(testsupport::examplePlanJson().dump());
    // EXPECT, since ASSERT returns without a value and so does not compile in a function that
    // returns one.
    EXPECT_TRUE(reading.sound());
    return reading.plan;
}

std::vector<PlanTeam> teamsNamed(std::initializer_list<const char*> names) {
    std::vector<PlanTeam> teams;
    for (const char* name : names)
        teams.emplace_back().name = name;
    return teams;
}

// In the order of the rows; 0 stands for a team without a key number.
std::vector<int> numbersOf(const League& league) {
    std::vector<int> numbers;
    for (const PlanTeam& team : league.teams)
        numbers.push_back(team.number);
    return numbers;
}

// A number stays while the league's table has it and it is not the bye number.
TEST(FollowTeamsAndSchemeTest, NumbersStayWhileTheTableHasThem) {
    const League before = examplePlan().leagues[0]; // 4 teams numbered 1, 3, 2, 4
    League fewer = before;
    fewer.teams.pop_back(); // 3 teams still play the class of 4, 4 is the bye
    EXPECT_EQ(numbersOf(FollowTeamsAndScheme(before, fewer)), (std::vector<int>{1, 3, 2}));

    League withoutTheFirst = before;
    withoutTheFirst.teams.erase(withoutTheFirst.teams.begin());
    const League after = FollowTeamsAndScheme(before, withoutTheFirst);
    EXPECT_EQ(numbersOf(after), (std::vector<int>{3, 2, 0})); // SC Ost's 4 is now the bye
    // SC Ost moves from the fourth row to the third, yet it alone is named: numbers are compared
    // team by team, not row by row. FC Nord, which left the league, is not reported either.
    EXPECT_EQ(NumberConsequences(before, after),
              std::vector<std::string>{"„SC Ost“ verliert die Schlüsselzahl 4."});

    League more = before;
    more.teams.emplace_back().name = "Neu"; // 5 teams play the class of 6, 6 is the bye
    EXPECT_EQ(numbersOf(FollowTeamsAndScheme(before, more)), (std::vector<int>{1, 3, 2, 4, 0}));
    EXPECT_TRUE(NumberConsequences(before, FollowTeamsAndScheme(before, more)).empty());

    League sixteen = before; // from the class of 4 to the class of 16: every number stays
    for (int n = 5; n <= 16; ++n)
        sixteen.teams.emplace_back().name = "Neu " + std::to_string(n);
    EXPECT_EQ(numbersOf(FollowTeamsAndScheme(before, sixteen)).front(), 1);
    EXPECT_EQ(numbersOf(FollowTeamsAndScheme(before, sixteen))[3], 4);

    League six = more; // 6 teams numbered 1..6 shrink to 4: 5 and 6 cannot stay
    six.teams.emplace_back().name = "Neu 2";
    six.teams[4].number = 6;
    six.teams[5].number = 5;
    League four = six;
    // The first two rows go, and with them the numbers 1 and 3. Left are 2, 4, 6 and 5 in a class
    // of 4: 2 and 4 stay, 6 and 5 become 0. The freed 1 and 3 are not handed to the teams that
    // lost theirs.
    four.teams.erase(four.teams.begin(), four.teams.begin() + 2);
    EXPECT_EQ(numbersOf(FollowTeamsAndScheme(six, four)), (std::vector<int>{2, 4, 0, 0}));
    EXPECT_EQ(NumberConsequences(six, FollowTeamsAndScheme(six, four)),
              (std::vector<std::string>{"„Neu“ verliert die Schlüsselzahl 6.",
                                        "„Neu 2“ verliert die Schlüsselzahl 5."}));
}

TEST(WishConsequencesTest, NamesTheWishesThatGoOrLoseTeams) {
    std::vector<Wish> wishes = examplePlan().wishes;
    wishes[0].teams.push_back("TuS West"); // three teams share the ground
    // The ground wish still has FC Nord II and TuS West, enough for its kind, and only loses a
    // team; the match takes exactly two, so it goes. The texts number the wishes by their places
    // before the edit.
    const std::vector<Wish> kept = WishesWithoutTeams(wishes, {"FC Nord"});
    EXPECT_EQ(
        WishConsequences(wishes, kept),
        (std::vector<std::string>{
            "Wunsch 1 (FC Nord, FC Nord II und TuS West nie zu zweit am selben Termin zu Hause "
            "(gemeinsamer Platz)) verliert "
            "„FC Nord“.",
            "Wunsch 3 (FC Nord gegen SV Süd an Spieltag 1, FC Nord zu Hause) wird "
            "gestrichen."}));
    EXPECT_TRUE(WishConsequences(wishes, wishes).empty());
}

TEST(FollowTeamsAndSchemeTest, TheByeGoesWhenItCannotBe) {
    const League before = examplePlan().leagues[1]; // 3 teams, bye 4
    struct Case {
        const char* name;
        std::vector<PlanTeam> teams;
        std::optional<int> bye;
    };
    // Three teams leave a bye in the class of 4, five in the class of 6. The bye 4 that the league
    // had is kept in the larger class, not moved to 6; an even count has none.
    const Case cases[] = {
        {"still odd", teamsNamed({"A", "B", "C"}), 4},
        {"even", teamsNamed({"A", "B", "C", "D"}), std::nullopt},
        {"odd in a larger class", teamsNamed({"A", "B", "C", "D", "E"}), 4},
    };
    for (const Case& c : cases) {
        League after = before;
        after.teams = c.teams;
        EXPECT_EQ(FollowTeamsAndScheme(before, after).bye, c.bye) << c.name;
    }
}

TEST(FollowTeamsAndSchemeTest, DatesFollowTheCalendarRuleUnlessEditedOneByOne) {
    League before = examplePlan().leagues[0];
    const LeagueCalendar rule{year(2027) / 8 / 22, 7, {}};
    SetLeagueCalendar(before, rule);
    // Four teams need three match days for one round; the mirrored scheme doubles that, hence the
    // 6 below.
    before.dates = CalendarDates(rule, 3);

    League doubled = before;
    doubled.scheme = Scheme::Mirrored;
    EXPECT_EQ(FollowTeamsAndScheme(before, doubled).dates, CalendarDates(rule, 6));

    League edited = before;
    // One date off the rule is enough: the dates then count as edited by hand and stay as they
    // are, three of them, although the doubled scheme has six match days.
    edited.dates[2] = year(2027) / 9 / 8;
    League editedDoubled = edited;
    editedDoubled.scheme = Scheme::Mirrored;
    EXPECT_EQ(FollowTeamsAndScheme(edited, editedDoubled).dates, edited.dates);

    // A date changed on its own is the change itself, not something to follow the rule.
    League oneChanged = before;
    oneChanged.dates[2] = year(2027) / 9 / 4;
    EXPECT_EQ(FollowTeamsAndScheme(before, oneChanged).dates, oneChanged.dates);

    League withoutRule = examplePlan().leagues[0];
    League withoutRuleDoubled = withoutRule;
    withoutRuleDoubled.scheme = Scheme::Mirrored;
    EXPECT_EQ(FollowTeamsAndScheme(withoutRule, withoutRuleDoubled).dates, withoutRule.dates);
}

TEST(WishesWithoutTeamsTest, KeepsSharedGroundsOfTheRestAndDropsTheOthers) {
    std::vector<Wish> wishes = examplePlan().wishes;
    wishes[0].teams.push_back("TuS West"); // three teams share the ground
    const std::vector<Wish> kept = WishesWithoutTeams(wishes, {"FC Nord", "SV Süd II"});
    // The ground keeps two teams; the home wish, the number wish and the fixed number stay;
    // the derby of FC Nord and the same number of two teams that lost one go.
    ASSERT_EQ(kept.size(), 4u);
    EXPECT_EQ(kept[0].teams, (std::vector<std::string>{"FC Nord II", "TuS West"}));
    EXPECT_EQ(kept[1].kind, WishKind::Home);
    EXPECT_EQ(kept[2].kind, WishKind::Number);
    EXPECT_EQ(kept[3].kind, WishKind::Fixed);
}

TEST(UnusedNameTest, CountsOnPastTakenNames) {
    EXPECT_EQ(UnusedName("Staffel", {}), "Staffel 1");
    EXPECT_EQ(UnusedName("Staffel", {"Staffel 1", "Staffel 2", "Staffel 4"}), "Staffel 3");
    // The third argument is where the counting starts, so 1 to 4 are not tried although they are
    // free.
    EXPECT_EQ(UnusedName("Mannschaft", {"Mannschaft 5"}, 5), "Mannschaft 6");
}

TEST(NewWishTest, EveryKindStartsSoundInAPlanThatAllowsIt) {
    for (const WishKind kind : kWishKinds) {
        SeasonPlan plan = examplePlan();
        plan.wishes.clear();
        plan.wishes.push_back(NewWish(plan, kind));
        EXPECT_EQ(ValidatePlan(plan).size(), 0u) << WishKindName(kind);
        if (kind == WishKind::SameNumber)
            continue; // needs two leagues of one class, which the example does not have
        // Changing its kind keeps it sound, too.
        for (const WishKind other : kWishKinds) {
            // Left out as a target for the same reason. The wish's own kind is a target too, so a
            // change to the kind it already has is covered.
            if (other == WishKind::SameNumber)
                continue;
            SeasonPlan changed = plan;
            changed.wishes[0] = WishOfKind(plan, plan.wishes[0], other);
            EXPECT_EQ(changed.wishes[0].kind, other);
            const std::vector<PlanProblem> problems = ValidatePlan(changed);
            EXPECT_TRUE(problems.empty()) << WishKindName(kind) << " -> " << WishKindName(other)
                                          << ": " << (problems.empty() ? "" : problems[0].message);
        }
    }
}

TEST(NewWishTest, AHomeWishTakesItsTeamsLeaguesDates) {
    SeasonPlan plan = examplePlan();
    // Teams, id and weight are set by hand to see that they survive the change of kind, while the
    // number must not. Eintracht plays in the second league, so a date taken from the first would
    // show.
    Wish wish = NewWish(plan, WishKind::Fixed);
    wish.teams = {"Eintracht"};
    wish.id = "Eintracht";
    wish.weight = 3;
    const Wish home = WishOfKind(plan, wish, WishKind::Home);
    EXPECT_EQ(home.teams, std::vector<std::string>{"Eintracht"});
    EXPECT_EQ(home.dates, std::vector<PlanDate>{plan.leagues[1].dates.front()});
    EXPECT_EQ(home.id, "Eintracht");
    EXPECT_EQ(home.weight, 3);
    EXPECT_EQ(home.number, 0);
}

// The dates that teams can be at home together bound a together wish's count; where they are
// unknown (an unknown team, leagues without a common date) only the least, 1, is checked.
TEST(EditRefusalTest, ATogetherWishAsksForOneToAsManyDatesAsItsTeamsShare) {
    SeasonPlan plan = examplePlan();
    // Kreisliga B also plays on Kreisliga A's first two Sundays.
    plan.leagues[1].dates[1] = PlanDate(year(2027) / 8 / 22);
    // The league keeps its own first date, so it shares two of its three dates with Kreisliga A.
    plan.leagues[1].dates[2] = PlanDate(year(2027) / 8 / 29);
    const SeasonPlan apart = examplePlan(); // the leagues share no date
    const std::vector<std::string> oneLeague{"FC Nord", "SV Süd"};
    const std::vector<std::string> twoLeagues{"FC Nord", "FC Nord II"};
    EXPECT_EQ(TogetherDateCount(plan, oneLeague), 3);
    EXPECT_EQ(TogetherDateCount(plan, twoLeagues), 2);
    EXPECT_EQ(TogetherDateCount(apart, twoLeagues), 0);
    EXPECT_EQ(TogetherDateCount(plan, {"FC Nord", "Niemand"}), 0);

    struct Case {
        const SeasonPlan& plan;
        std::vector<std::string> teams;
        int atLeast;
        std::optional<std::string> refusal;
    };
    // The upper bound is the TogetherDateCount of the teams: 3 within one league, 2 across the
    // two. For `apart` it is 0, which means that no bound is known: 5 passes, and only a count
    // below 1 is refused.
    const Case cases[] = {
        {plan, oneLeague, 3, std::nullopt},
        {plan, oneLeague, 0,
         "Gemeinsam zu Hause an mindestens 0 Terminen geht nicht: die Zahl der Termine liegt in "
         "1..3 (die Spieltage der Staffel)."},
        {plan, oneLeague, 4,
         "Gemeinsam zu Hause an mindestens 4 Terminen geht nicht: die Zahl der Termine liegt in "
         "1..3 (die Spieltage der Staffel)."},
        {plan, twoLeagues, 2, std::nullopt},
        {plan, twoLeagues, 3,
         "Gemeinsam zu Hause an mindestens 3 Terminen geht nicht: die Zahl der Termine liegt in "
         "1..2 (die gemeinsamen Termine der Staffeln)."},
        {apart, twoLeagues, 5, std::nullopt},
        {apart, twoLeagues, -1,
         "Gemeinsam zu Hause an mindestens -1 Terminen geht nicht: die Zahl der Termine ist "
         "mindestens 1."},
    };
    for (const Case& c : cases) {
        Wish wish = NewWish(c.plan, WishKind::Together);
        wish.teams = c.teams;
        EXPECT_EQ(AtLeastRefusal(c.plan, wish, c.atLeast), c.refusal)
            << c.teams[1] << " " << c.atLeast;
    }
}

TEST(EditRefusalTest, NamesMustBeGivenAndFree) {
    const SeasonPlan plan = examplePlan();
    EXPECT_EQ(LeagueNameRefusal(plan, ""), "Eine Staffel braucht einen Namen.");
    EXPECT_EQ(LeagueNameRefusal(plan, "Kreisliga B"),
              "Eine Staffel \"Kreisliga B\" gibt es schon.");
    // The index names the league that is being renamed, so its present name does not stand in its
    // own way.
    EXPECT_EQ(LeagueNameRefusal(plan, "Kreisliga B", 1), std::nullopt) << "its own name";
    EXPECT_EQ(LeagueNameRefusal(plan, "Kreisliga C"), std::nullopt);

    EXPECT_EQ(TeamNameRefusal(plan, ""), "Eine Mannschaft braucht einen Namen.");
    EXPECT_EQ(TeamNameRefusal(plan, "Eintracht"),
              "Die Mannschaft \"Eintracht\" gibt es schon (Staffel \"Kreisliga B\").");
    // League 1, row 2 is Eintracht's own place and may keep the name; for league 0, row 2 it is
    // taken. Team names are unique across the leagues, not just within one.
    EXPECT_EQ(TeamNameRefusal(plan, "Eintracht", {1, 2}), std::nullopt);
    EXPECT_EQ(TeamNameRefusal(plan, "Eintracht", {0, 2}).has_value(), true);
}

TEST(EditRefusalTest, NumbersMustExistBeNoByeAndBeFree) {
    const SeasonPlan plan = examplePlan();
    struct Case {
        int league, row, number;
        std::optional<std::string> refusal;
    };
    // League and row count from 0. The number 0 takes the key number away and needs no free place.
    // SC Ost in row 3 may keep its 4, which row 0 is refused. The same 4 is playable in Kreisliga
    // A but the bye in Kreisliga B.
    const Case cases[] = {
        {0, 0, 0, std::nullopt},
        {0, 0, 4, "Die Schlüsselzahl 4 hat schon \"SC Ost\"."},
        {0, 3, 4, std::nullopt},
        {0, 0, 5, "Die Schlüsselzahl 5 gibt es in der Staffel \"Kreisliga A\" nicht (1..4)."},
        {1, 0, 4, "Die Schlüsselzahl 4 ist in der Staffel \"Kreisliga B\" die Spielfrei-Zahl."},
        {1, 0, 3, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberRefusal(plan, c.league, c.row, c.number), c.refusal)
            << c.league << "/" << c.row << "/" << c.number;
}

// The id of a wish must not be another wish's label: its id, or "Wunsch 3" without one.
TEST(EditRefusalTest, WishIdsMustBeFree) {
    const SeasonPlan plan = examplePlan();
    struct Case {
        int wish;
        std::string id;
        std::optional<std::string> refusal;
    };
    // `wish` counts from 0, the labels from 1. The wish at 1 has no id and so goes by "Wunsch 2":
    // the wish at 0 may not take that as its id, the wish at 1 may.
    const Case cases[] = {
        {1, "Platz Nord", "Die Kennung \"Platz Nord\" trägt schon Wunsch 1."},
        {0, "Platz Nord", std::nullopt},
        {0, "Wunsch 2", "Die Kennung \"Wunsch 2\" trägt schon Wunsch 2."},
        {1, "Wunsch 2", std::nullopt},
        {1, "", std::nullopt},
        {2, "Derby", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WishIdRefusal(plan, c.wish, c.id), c.refusal) << c.wish << "/" << c.id;
}

// The count of teams each kind names; the same sentence as the plan's problem.
TEST(EditRefusalTest, WishesNameTheTeamsTheirKindTakes) {
    struct Case {
        WishKind kind;
        std::vector<std::string> teams;
        std::optional<std::string> refusal;
    };
    // Venue and same-number take two teams or more, match exactly two, home and fixed exactly one.
    // Match is tried on both sides of its count, as too many teams have to be refused like too
    // few.
    const Case cases[] = {
        {WishKind::Venue,
         {"FC Nord"},
         "Ein Wunsch der Art \"venue\" nennt mindestens zwei Mannschaften."},
        {WishKind::Venue, {"FC Nord", "SV Süd", "SC Ost"}, std::nullopt},
        {WishKind::SameNumber,
         {},
         "Ein Wunsch der Art \"same-number\" nennt mindestens zwei "
         "Mannschaften."},
        {WishKind::Match,
         {"FC Nord", "SV Süd", "SC Ost"},
         "Ein Wunsch der Art \"match\" nennt genau zwei Mannschaften."},
        {WishKind::Match,
         {"FC Nord"},
         "Ein Wunsch der Art \"match\" nennt genau zwei Mannschaften."},
        {WishKind::Match, {"FC Nord", "SV Süd"}, std::nullopt},
        {WishKind::Home,
         {"FC Nord", "SV Süd"},
         "Ein Wunsch der Art \"home\" nennt genau eine Mannschaft."},
        {WishKind::Fixed, {}, "Ein Wunsch der Art \"fixed\" nennt genau eine Mannschaft."},
        {WishKind::Start, {"FC Nord"}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WishTeamsRefusal(c.kind, c.teams), c.refusal)
            << WishKindName(c.kind) << " of " << c.teams.size();
}

TEST(PasteTeamsTest, ReadsAColumnFromASpreadsheetOrAText) {
    // Line by line: the \r and outer blanks go, the empty line is skipped, and only the first cell
    // counts, so whatever follows the tab is dropped. In a quoted cell two quotes stand for one,
    // which gives TuS "West". The last line needs no line end.
    EXPECT_EQ(
        NamesFromPastedText("FC Nord\r\n  SV Süd  \r\n\r\n\"TuS \"\"West\"\"\"\tx\tTabellenzelle\n"
                            "\"SC Ost\"\nEintracht"),
        (std::vector<std::string>{"FC Nord", "SV Süd", "TuS \"West\"", "SC Ost", "Eintracht"}));
    EXPECT_EQ(NamesFromPastedText(""), std::vector<std::string>{});
    EXPECT_EQ(NamesFromPastedText("\n \n\t\n"), std::vector<std::string>{});
    // in the form in which the plan keeps names: composed, single blanks
    EXPECT_EQ(NamesFromPastedText("Mu\xCC\x88ller\n\"FC  Nord \"\n"),
              (std::vector<std::string>{"M\xC3\xBCller", "FC Nord"}));
}

TEST(PasteTeamsTest, RefusesTakenAndDoubledNamesAndWhatExceedsTheLeague) {
    SeasonPlan plan = examplePlan();
    // The first Blau-Weiß is taken and the second reported as doubled; FC Nord is refused although
    // it plays in the other league. The text also says how many were accepted, so having a refusal
    // does not mean that nothing was pasted.
    const TeamPaste paste =
        PasteTeams(plan, 1, {"Blau-Weiß", "Eintracht", "Blau-Weiß", "FC Nord", "Grün-Gelb"});
    EXPECT_EQ(paste.accepted, (std::vector<std::string>{"Blau-Weiß", "Grün-Gelb"}));
    EXPECT_EQ(paste.refusal, "Eingefügt: 2 Mannschaften.\n"
                             "Diese Mannschaften gibt es schon: \"Eintracht\", \"FC Nord\".\n"
                             "Doppelt im eingefügten Text: \"Blau-Weiß\".");

    std::vector<std::string> many;
    for (int i = 1; i <= 14; ++i)
        many.push_back("Team " + std::to_string(i));
    // The plan still has its 3 teams here, as the paste above returned the names without adding
    // them: 16 less 3 leaves 13, and the fourteenth is turned away.
    const TeamPaste full = PasteTeams(plan, 1, many); // 3 teams, room for 13
    EXPECT_EQ(full.accepted.size(), 13u);
    EXPECT_EQ(full.refusal, "Eingefügt: 13 Mannschaften.\nEine Staffel hat höchstens 16 "
                            "Mannschaften; nicht mehr aufgenommen: \"Team 14\".");

    const TeamPaste none = PasteTeams(plan, 0, {"SC Ost"});
    EXPECT_TRUE(none.accepted.empty());
    EXPECT_EQ(none.refusal,
              "Keine Mannschaft eingefügt.\nDiese Mannschaft gibt es schon: \"SC Ost\".");
    // With every name accepted there is no text at all, not even the count.
    EXPECT_EQ(PasteTeams(plan, 0, {"Neu"}).refusal, std::nullopt);
}

} // namespace
} // namespace paarung
