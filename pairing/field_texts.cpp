/*
 * Turns matrix bytes into field texts and field texts back into bytes, and words the messages that
 * name a field. Conversion takes its order and offsets from Cells() and ends at the first text
 * that does not convert.
 */
#include "pairing/field_texts.h"

#include "pairing/number_syntax.h"

namespace paarung {

FieldTextSource MatrixFieldTexts(const TPaarungMatrix& matrix) {
    return [&matrix](int k, int d, int p, int s) {
        return std::to_string(matrix[cellOffset(k, d, p, s)]);
    };
}

std::string FieldMessage(int k, int d, int p, int s, std::string_view verdict) {
    return "Das Feld Tag=" + std::to_string(d) + ", Paarung=" + std::to_string(p) +
           ", Team=" + std::to_string(s) + " bei \"" + std::string(teamClass(k).caption) +
           "\" ist " + std::string(verdict);
}

std::string NotANumberMessage(int k, int d, int p, int s) {
    return FieldMessage(k, d, p, s, "keine Zahl ! ");
}

Outcome ConvertFieldTexts(const FieldTextSource& fieldText, TPaarungMatrix& matrix) {
    for (const Cell& c : Cells()) {
        const NumberConversion number = FieldTextToNumber(fieldText(c.k, c.day, c.pairing, c.slot));
        // Stored before the test, so a failing field changes too: "12a" stores 12 and stops, while
        // "300" stores 44 (300 - 256) and counts as converted.
        matrix[c.offset] = static_cast<std::uint8_t>(number.value);
        if (!number.ok)
            return {false, NotANumberMessage(c.k, c.day, c.pairing, c.slot)};
    }
    return {true, {}};
}

} // namespace paarung
