/*
 * Retypes single fields of the original tables and compares the one message CheckFieldTexts
 * answers with. FieldTexts holds the texts and hands them out through source(), which the check
 * calls field by field. The expected messages show the order of the check: classes ascending,
 * within a class first the fields and then the totals per team, and an end at the first class with
 * a problem. The last test records the reads themselves to prove the early stop.
 */
#include "check/pairing_check.h"

#include "pairing/original_tables.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace paarung {
namespace {

// One retyped field, addressed by class, day, pairing and slot. The text is taken as typed, so it
// may be blank, hexadecimal or no number at all.
struct FieldEdit {
    int k, d, p, s;
    std::string text;
};

// Field texts as the editor shows them after "Orginalwerte", with some fields retyped.
class FieldTexts {
public:
    FieldTexts() {
        for (std::size_t i = 0; i < kMatrixSize; ++i)
            m_texts[i] = std::to_string(OriginalTables[i]);
    }
    void set(const FieldEdit& edit) {
        m_texts[cellOffset(edit.k, edit.d, edit.p, edit.s)] = edit.text;
    }
    // Every field of class k that shows `from` now shows `to`.
    void replaceInClass(int k, const std::string& from, const std::string& to) {
        const TeamClass& tc = teamClass(k);
        // A class occupies one unbroken stretch of the matrix, 3 * 2 * 2 = 12 fields for class 1,
        // so the loop leaves the other classes alone.
        for (std::size_t i = tc.offset; i < tc.offset + tc.tableSize(); ++i)
            if (m_texts[i] == from)
                m_texts[i] = to;
    }
    FieldTextSource source() const {
        // The function refers to this object and does not copy the texts: the object must outlive
        // it, and a later set() shows through it.
        return [this](int k, int d, int p, int s) { return m_texts[cellOffset(k, d, p, s)]; };
    }

private:
    std::array<std::string, kMatrixSize> m_texts;
};

struct CheckCase {
    const char* name;
    // Applied in order to fresh original texts; an empty list checks the tables as they are.
    std::vector<FieldEdit> edits;
    std::string message;
};

// Names the case in a failure report, where gtest would otherwise dump the bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class CheckFieldTextsTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckFieldTextsTest, AnswersWithTheFirstProblem) {
    FieldTexts texts;
    for (const FieldEdit& edit : GetParam().edits)
        texts.set(edit);
    const CheckResult result = CheckFieldTexts(texts.source());
    EXPECT_EQ(result.message, GetParam().message);
    // The flag and the text have to agree: passed is true for exactly this one message.
    EXPECT_EQ(result.passed, GetParam().message == "Alles okay !");
}

// Day 1 of class 1 reads 1 3 4 2. Retyping its third field from 4 to 1 gives team 1 four games and
// team 4 two, where three are right. Lines end in a bare carriage return, and an empty line
// follows the heading.
const std::string kWrongTotals34 = "Fehler bei \"3-4 Teams\" !\r\r"
                                   "Das Team 1 hat zu viele Spiele.\r"
                                   "Das Team 4 hat zu wenig Spiele.\r";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Fields, CheckFieldTextsTest, ::testing::Values(
    CheckCase{"OriginalTablesPass", {}, "Alles okay !"},
    CheckCase{"EmptyField", {{1, 1, 1, 1, ""}},
              "Das Feld Tag=1, Paarung=1, Team=1 bei \"3-4 Teams\" ist keine Zahl !"},
    CheckCase{"BlanksOnly", {{1, 2, 2, 1, "  "}},
              "Das Feld Tag=2, Paarung=2, Team=1 bei \"3-4 Teams\" ist keine Zahl !"},
    CheckCase{"TrailingBlank", {{3, 4, 1, 2, "8 "}},
              "Das Feld Tag=4, Paarung=1, Team=2 bei \"7-8 Teams\" ist keine Zahl !"},
    CheckCase{"Zero", {{1, 2, 1, 2, "0"}},
              "Das Feld Tag=2, Paarung=1, Team=2 bei \"3-4 Teams\" ist gleich 0 !"},
    CheckCase{"MinusZero", {{4, 1, 1, 1, "-0"}},
              "Das Feld Tag=1, Paarung=1, Team=1 bei \"9-10 Teams\" ist gleich 0 !"},
    CheckCase{"TooLargeOnPage1", {{1, 3, 1, 2, "5"}},
              "Das Feld Tag=3, Paarung=1, Team=2 bei \"3-4 Teams\" ist zu groß !"},
    CheckCase{"LongTextConvertedWhole", {{1, 1, 2, 2, "200"}},
              "Das Feld Tag=1, Paarung=2, Team=2 bei \"3-4 Teams\" ist zu groß !"},
    CheckCase{"TooLargeOnPage3", {{3, 7, 4, 2, "9"}},
              "Das Feld Tag=7, Paarung=4, Team=2 bei \"7-8 Teams\" ist zu groß !"},
    CheckCase{"SeventeenOnPage7", {{7, 15, 8, 2, "17"}},
              "Das Feld Tag=15, Paarung=8, Team=2 bei \"15-16 Teams\" ist zu groß !"},
    CheckCase{"SixteenAcceptedOnPage7", {{7, 15, 1, 1, "16"}, {7, 15, 1, 2, "1"}}, "Alles okay !"},
    CheckCase{"HexadecimalCounts", {{4, 1, 1, 2, "$A"}}, "Alles okay !"},
    CheckCase{"Negative", {{5, 3, 2, 1, "-3"}},
              "Das Feld Tag=3, Paarung=2, Team=1 bei \"11-12 Teams\" ist negativ !"},
    CheckCase{"OnlyTheFirstFieldError", {{2, 1, 1, 1, "x"}, {1, 3, 2, 2, "0"}},
              "Das Feld Tag=3, Paarung=2, Team=2 bei \"3-4 Teams\" ist gleich 0 !"}
), [](const auto& info) { return std::string(info.param.name); });

// Only the number of games per team is compared, not who meets whom. In
// SelfPairingsAndDoubledPairingsPass each of the four teams appears three times, so the class
// passes although 1 plays 1 and 3-4 occurs twice on one day. A field error takes precedence over
// the totals of its own class, but wrong totals end the check before the next class is looked at.
INSTANTIATE_TEST_SUITE_P(Totals, CheckFieldTextsTest, ::testing::Values(
    CheckCase{"OneTooManyOneTooFew", {{1, 1, 2, 1, "1"}}, kWrongTotals34},
    CheckCase{"SelfPairingsAndDoubledPairingsPass",
              {{1, 1, 1, 1, "1"}, {1, 1, 1, 2, "1"}, {1, 1, 2, 1, "2"}, {1, 1, 2, 2, "2"},
               {1, 2, 1, 1, "1"}, {1, 2, 1, 2, "3"}, {1, 2, 2, 1, "2"}, {1, 2, 2, 2, "4"},
               {1, 3, 1, 1, "3"}, {1, 3, 1, 2, "4"}, {1, 3, 2, 1, "3"}, {1, 3, 2, 2, "4"}},
              "Alles okay !"},
    CheckCase{"OnlyTheFirstFailingClass", {{1, 1, 2, 1, "1"}, {2, 1, 1, 1, "x"}}, kWrongTotals34},
    CheckCase{"FieldErrorHidesItsClassTotals", {{1, 1, 2, 1, "1"}, {1, 3, 2, 2, "0"}},
              "Das Feld Tag=3, Paarung=2, Team=2 bei \"3-4 Teams\" ist gleich 0 !"},
    CheckCase{"NextClassAfterARightOne", {{2, 1, 1, 1, "x"}},
              "Das Feld Tag=1, Paarung=1, Team=1 bei \"5-6 Teams\" ist keine Zahl !"}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(CheckFieldTexts, MissingTeamIsReportedBesideTheTeamThatTookItsPlace) {
    FieldTexts texts;
    // Team 5 now has its own 5 games and those of team 6, so 10 instead of 5, and team 6 has none.
    // Both lines must appear, in ascending order of the teams.
    texts.replaceInClass(2, "6", "5");
    EXPECT_EQ(CheckFieldTexts(texts.source()).message, "Fehler bei \"5-6 Teams\" !\r\r"
                                                       "Das Team 5 hat zu viele Spiele.\r"
                                                       "Das Team 6 hat zu wenig Spiele.\r");
}

TEST(CheckFieldTexts, AllFieldsOfTheLargestClassHoldingOneGiveSixteenLines) {
    FieldTexts texts;
    // Fills all 15 * 8 * 2 = 240 fields with 1, where 15 would be right for team 1. Each field
    // alone is valid, so the check gets as far as the totals.
    for (int d = 1; d <= 15; ++d)
        for (int p = 1; p <= 8; ++p)
            for (int s = 1; s <= 2; ++s)
                texts.set({7, d, p, s, "1"});
    std::string expected = "Fehler bei \"15-16 Teams\" !\r\rDas Team 1 hat zu viele Spiele.\r";
    // Teams 2 to 16 have no game left; with the line for team 1 that makes sixteen.
    for (int t = 2; t <= 16; ++t)
        expected += "Das Team " + std::to_string(t) + " hat zu wenig Spiele.\r";
    EXPECT_EQ(CheckFieldTexts(texts.source()).message, expected);
}

TEST(CheckFieldTexts, StopsReadingAtTheFirstFieldError) {
    FieldTexts texts;
    texts.set({1, 2, 1, 1, "?"});
    std::vector<std::size_t> read;
    const auto source = texts.source();
    // Wraps the real source to record each read before answering it.
    CheckFieldTexts([&](int k, int d, int p, int s) {
        read.push_back(cellOffset(k, d, p, s));
        return source(k, d, p, s);
    });
    // A day of class 1 has 2 * 2 = 4 fields, so the bad first field of day 2 has offset 4. It is
    // the last one read, and each field before it was read once.
    const std::vector<std::size_t> expected{0, 1, 2, 3, 4};
    EXPECT_EQ(read, expected);
}

} // namespace
} // namespace paarung
