/*
 * Checks the helpers behind editing clubs and grounds: which typed names, capacities and weights
 * are refused and with what German sentence, how typed names are matched to those in the plan, how
 * teams are grouped by club, and what removing a ground means for teams and moved games. A refusal
 * is an optional text, and an empty optional means the input is accepted. The tests start from the
 * same small plan and change only their own copy.
 */
#include "season/club_ground_edits.h"

#include <gtest/gtest.h>

namespace paarung {
namespace {

// Two leagues: FC Nord's first and second team, SV Süd's first, and a team of no club; the
// grounds "Am Wäldchen" (used by both FC Nord teams) and "Südstadion" (used by none).
SeasonPlan clubPlan() {
    SeasonPlan plan;
    // An empty club or ground stands for a team that has none.
    auto team = [](std::string name, std::string club, std::string ground) {
        PlanTeam t;
        t.name = std::move(name);
        t.club = std::move(club);
        t.ground = std::move(ground);
        return t;
    };
    League a;
    a.name = "Kreisliga A";
    a.teams = {team("FC Nord", "FC Nord", "Am Wäldchen"), team("SV Süd", "SV Süd", ""),
               team("TuS West", "", "")};
    League b;
    b.name = "Kreisliga B";
    b.teams = {team("Ölmühle", "", ""), team("FC Nord II", "FC Nord", "Am Wäldchen")};
    plan.leagues = {a, b};
    plan.grounds = {{"Am Wäldchen", 2, "Am Wäldchen 3", std::nullopt, {}},
                    {"Südstadion", 1, "", 20, {}}};
    return plan;
}

TEST(GroundEditTest, NamesAreRefusedWhenEmptyOrTakenInAnyCase) {
    const SeasonPlan plan = clubPlan();
    EXPECT_EQ(GroundNameRefusal(plan, ""), "Ein Platz braucht einen Namen.");
    EXPECT_EQ(GroundNameRefusal(plan, "am wäldchen"), "Den Platz \"Am Wäldchen\" gibt es schon.");
    // The index names the ground being edited, which is left out of the comparison. Here ground 0
    // would take the name of ground 1, so it is refused.
    EXPECT_EQ(GroundNameRefusal(plan, "Südstadion", 0), "Den Platz \"Südstadion\" gibt es schon.");
    // The ground itself may keep its name or change its case.
    EXPECT_EQ(GroundNameRefusal(plan, "AM WÄLDCHEN", 0), std::nullopt);
    EXPECT_EQ(GroundNameRefusal(plan, "Waldstadion"), std::nullopt);
}

TEST(GroundEditTest, CapacityAndWeightTexts) {
    struct Case {
        const char* text;
        bool capacity; // a capacity
        bool weight;   // a weight
    };
    // The two rules differ at the edges: 1001 is a capacity but above the largest weight, and an
    // empty text is no capacity but a valid weight, because it makes the capacity a must.
    // Surrounding spaces are accepted, while the eleven-digit number is refused by both.
    const Case cases[] = {
        {"1", true, true},       {" 2 ", true, true},    {"1000", true, true},
        {"1001", true, false},   {"0", false, false},    {"", false, true},
        {"-1", false, false},    {"zwei", false, false}, {"2,5", false, false},
        {"99999999999", false, false},
    };
    for (const Case& c : cases) {
        // The flags say what is accepted, so the presence of a refusal is negated before
        // comparing.
        EXPECT_EQ(!CapacityTextRefusal(c.text).has_value(), c.capacity) << c.text;
        EXPECT_EQ(!GroundWeightTextRefusal(c.text).has_value(), c.weight) << c.text;
    }
    EXPECT_EQ(CapacityTextRefusal("zwei"),
              "\"zwei\" ist keine Kapazität: eine ganze Zahl ab 1, so viele Heimspiele passen an "
              "einem Termin auf den Platz.");
    // A number that is too small gets a different sentence from a text that is no number.
    EXPECT_EQ(CapacityTextRefusal("0"),
              "Die Kapazität muss mindestens 1 sein: auf einem Platz findet je Termin mindestens "
              "ein Spiel statt.");
    EXPECT_EQ(GroundWeightTextRefusal("0"),
              "\"0\" ist kein Gewicht: 1..1000, oder leer, wenn die Kapazität ein Muss ist.");
}

TEST(GroundEditTest, TypedNamesTakeThePlansSpelling) {
    const SeasonPlan plan = clubPlan();
    // Case and extra spaces do not count when looking for a known club, and the plan's spelling is
    // returned.
    EXPECT_EQ(ClubNameAsTyped(plan, "  fc   nord "), "FC Nord");
    // A club the plan does not know is kept as typed, apart from the doubled space.
    EXPECT_EQ(ClubNameAsTyped(plan, "Eintracht  Feld"), "Eintracht Feld");
    // The match must fold "Ü" to "ü" as well, not just the ASCII letters.
    EXPECT_EQ(GroundNameAsTyped(plan, "SÜDSTADION"), "Südstadion");
    EXPECT_EQ(TeamGroundRefusal(plan, "Südstadion"), std::nullopt);
    // A team may have no ground, so an empty name is accepted.
    EXPECT_EQ(TeamGroundRefusal(plan, ""), std::nullopt);
    EXPECT_EQ(TeamGroundRefusal(plan, "Waldstadion"),
              "Den Platz \"Waldstadion\" gibt es im Plan nicht; zur Wahl stehen die Plätze der "
              "Seite \"Vereine und Plätze\".");
    // With no grounds at all there is nothing to choose from, so the sentence is another one; only
    // its telling part is compared.
    SeasonPlan without = plan;
    without.grounds.clear();
    EXPECT_TRUE(TeamGroundRefusal(without, "Südstadion")->find("noch keine Plätze") !=
                std::string::npos);
}

TEST(ClubTest, ClubsGatherTheirTeamsAcrossLeaguesAndTheRestComesLast) {
    const SeasonPlan plan = clubPlan();
    EXPECT_EQ(ClubNames(plan), (std::vector<std::string>{"FC Nord", "SV Süd"}));
    const std::vector<ClubTeams> clubs = TeamsByClub(plan);
    // Stops here if the number of groups is wrong: two clubs and the group without a club.
    ASSERT_EQ(clubs.size(), 3u);
    std::vector<std::vector<std::string>> shown;
    for (const ClubTeams& club : clubs) {
        // Each row starts with the club's name, followed by its teams, so one comparison covers
        // grouping, names and order.
        shown.emplace_back().push_back(club.club);
        for (const TeamPlace place : club.teams)
            shown.back().push_back(TeamWithLeague(plan, place));
    }
    // Teams without a club share the last row under an empty name, and follow the order of the
    // leagues: TuS West from the first, Ölmühle from the second.
    EXPECT_EQ(shown, (std::vector<std::vector<std::string>>{
                         {"FC Nord", "FC Nord (Kreisliga A)", "FC Nord II (Kreisliga B)"},
                         {"SV Süd", "SV Süd (Kreisliga A)"},
                         {"", "TuS West (Kreisliga A)", "Ölmühle (Kreisliga B)"}}));
}

TEST(GroundEditTest, RemovingAGroundNamesTheTeamsThatLoseIt) {
    const SeasonPlan plan = clubPlan();
    EXPECT_EQ(GroundRemovalConsequences(plan, "Am Wäldchen"),
              (std::vector<std::string>{"\"FC Nord\" (Kreisliga A) hat danach keinen Platz.",
                                        "\"FC Nord II\" (Kreisliga B) hat danach keinen Platz."}));
    // No team plays there and this plan has no moved games, so the removal has no consequences.
    EXPECT_TRUE(GroundRemovalConsequences(plan, "Südstadion").empty());
}

TEST(GroundEditTest, GamesMovedOntoARemovedGroundKeepItsNameAsVenue) {
    SeasonPlan plan = clubPlan();
    GameChange moved;
    moved.league = "Kreisliga A";
    moved.home = "SV Süd";
    moved.away = "TuS West";
    moved.date = PlanDate{std::chrono::year(2027), std::chrono::month(9), std::chrono::day(8)};
    moved.ground = "Südstadion";
    // The same game moved to another ground; it must not show up among the changes on
    // "Südstadion".
    GameChange elsewhere = moved;
    elsewhere.ground = "Am Wäldchen";
    // Moved onto it twice, once elsewhere in between: two changes, one sentence.
    plan.changes = {moved, elsewhere, moved};

    // The result holds positions in plan.changes, not copies, so a caller can go on to edit those
    // entries.
    EXPECT_EQ(ChangesOnGround(plan, "Südstadion"), (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(GroundRemovalConsequences(plan, "Südstadion"),
              (std::vector<std::string>{"Das verlegte Spiel Kreisliga A: SV Süd – TuS West behält "
                                        "\"Südstadion\" als Spielort, ohne Platz."}));
    // Works on the change in place: the name moves from the ground to the venue, so the change no
    // longer refers to a ground of the plan.
    KeepGroundAsVenue(plan.changes[0]);
    EXPECT_EQ(plan.changes[0].venue, "Südstadion");
    EXPECT_EQ(plan.changes[0].ground, "");
}

} // namespace
} // namespace paarung
