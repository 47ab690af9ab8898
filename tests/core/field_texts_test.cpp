/*
 * Shows a byte matrix as one text per field, edits single texts and converts them back. The
 * fixture holds the shared state: showMatrix() fills texts, a test overwrites some of them, and
 * convert() reads them and writes into matrix. showMatrix() therefore has to run before the edits.
 * The cases fix the wrap to a byte, the stop at the first text that is no number, and the exact
 * wording of the message.
 */
#include "pairing/field_texts.h"

#include "pairing/original_tables.h"

#include <gtest/gtest.h>

#include <array>

namespace paarung {
namespace {

class ConvertFieldTextsTest : public ::testing::Test {
protected:
    std::array<std::string, kMatrixSize> texts;
    TPaarungMatrix matrix{};

    void showMatrix(const TPaarungMatrix& m) {
        const FieldTextSource shown = MatrixFieldTexts(m);
        for (const TeamClass& tc : kTeamClasses)
            for (int d = 1; d <= tc.days; ++d)
                for (int p = 1; p <= tc.pairings; ++p)
                    for (int s = 1; s <= 2; ++s)
                        texts[cellOffset(tc.k, d, p, s)] = shown(tc.k, d, p, s);
    }
    // The texts are read while convert() runs, so edits made after showMatrix() count. matrix is
    // written in place and keeps what a failed conversion has already stored.
    Outcome convert() {
        return ConvertFieldTexts(
            [this](int k, int d, int p, int s) { return texts[cellOffset(k, d, p, s)]; }, matrix);
    }
};

TEST_F(ConvertFieldTextsTest, ShownMatrixConvertsBackUnchanged) {
    TPaarungMatrix shown{};
    // 7 shares no factor with 256, so any 256 consecutive indexes give 256 different bytes.
    for (std::size_t i = 0; i < kMatrixSize; ++i)
        shown[i] = std::uint8_t(i * 7); // every byte value 0..255 occurs, "255" included
    showMatrix(shown);
    EXPECT_EQ(texts[0], "0");
    const Outcome outcome = convert();
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.message, "");
    EXPECT_EQ(matrix, shown);
}

TEST_F(ConvertFieldTextsTest, ValuesAreStoredModulo256) {
    showMatrix(OriginalTables);
    texts[0] = "-3";
    texts[1] = "99";
    // $1FF is 511, and 511 - 256 leaves 255; in the same way -3 becomes 256 - 3 = 253.
    texts[2] = "$1FF";
    ASSERT_TRUE(convert().ok);
    EXPECT_EQ(matrix[0], 253);
    EXPECT_EQ(matrix[1], 99);
    EXPECT_EQ(matrix[2], 255);
}

TEST_F(ConvertFieldTextsTest, FirstFailingFieldIsNamedStoredAndEndsTheConversion) {
    showMatrix(OriginalTables);
    const std::size_t failing = cellOffset(2, 1, 2, 2);
    texts[failing] = "1a";
    texts[cellOffset(3, 1, 1, 1)] = "kaputt"; // a later failure is not reached
    // 77 is no team number and marks the tail: a byte that still holds it was not converted.
    for (std::size_t i = failing + 1; i < kMatrixSize; ++i)
        matrix[i] = 77;

    const Outcome outcome = convert();
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message,
              "Das Feld Tag=1, Paarung=2, Team=2 bei \"5-6 Teams\" ist keine Zahl ! ");
    for (std::size_t i = 0; i < failing; ++i)
        ASSERT_EQ(matrix[i], OriginalTables[i]) << "byte " << i;
    EXPECT_EQ(matrix[failing], 1) << "the failed conversion's value is stored";
    for (std::size_t i = failing + 1; i < kMatrixSize; ++i)
        ASSERT_EQ(matrix[i], 77) << "byte " << i << " was converted after the failure";
}

TEST_F(ConvertFieldTextsTest, EmptyFieldStoresZero) {
    showMatrix(OriginalTables);
    texts[cellOffset(1, 2, 1, 1)] = "";
    EXPECT_FALSE(convert().ok);
    EXPECT_EQ(matrix[cellOffset(1, 2, 1, 1)], 0);
}

TEST(NotANumberMessage, EndsWithABlankAfterTheExclamationMark) {
    // The arguments are class, day, pairing and slot. CheckFieldTexts words the same mistake
    // without the final blank, so the two texts are not interchangeable.
    const std::string message = NotANumberMessage(4, 3, 5, 2);
    EXPECT_EQ(message, "Das Feld Tag=3, Paarung=5, Team=2 bei \"9-10 Teams\" ist keine Zahl ! ");
    EXPECT_EQ(message.size(), 68u);
}

} // namespace
} // namespace paarung
