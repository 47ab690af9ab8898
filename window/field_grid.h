#pragma once

// The field grid: on each of the seven class pages a column of day labels ("Tag 1" ...), a
// row of pairing labels ("Paar 1" ...) and one edit field per byte of the class's pairing
// table, two per pairing. The fields are the state the user edits; `Matrix` is only the
// staging area between fields and file: ShowMatrix writes it into the fields, and
// ReadFieldsIntoMatrix converts the fields back when the user saves.

#include "pairing/field_texts.h"
#include "pairing/matrix.h"
#include "pairing/team_classes.h"

#include <array>

class FieldEdit;
class QLabel;

// A table of control references indexed from 1, [class][day][pairing][slot] and so on.
// Cells outside a class's days and pairings stay null. The tables own nothing.
struct FieldEditTable {
    FieldEdit*& operator()(int k, int d, int p, int s) { return cells[k - 1][d - 1][p - 1][s - 1]; }
    std::array<
        std::array<std::array<std::array<FieldEdit*, 2>, paarung::kMaxPairings>, paarung::kMaxDays>,
        paarung::kClassCount>
        cells{};
};

struct DayLabelTable {
    QLabel*& operator()(int k, int d) { return cells[k - 1][d - 1]; }
    std::array<std::array<QLabel*, paarung::kMaxDays>, paarung::kClassCount> cells{};
};

struct PairLabelTable {
    QLabel*& operator()(int k, int p) { return cells[k - 1][p - 1]; }
    std::array<std::array<QLabel*, paarung::kMaxPairings>, paarung::kClassCount> cells{};
};

extern FieldEditTable FieldEdits;
extern DayLabelTable DayLabels;
extern PairLabelTable PairLabels;

// Creates all labels and the 742 fields on the pages Page1 .. Page7 of PaarungForm, every
// field empty, and gives every field the form's Enter handling. Runs once per window.
void BuildFieldGrid();

// Forgets the controls of a window that is going away.
void ForgetFieldGrid();

// Writes `values` into all 742 fields, each byte in decimal ("0" .. "255").
void ShowMatrixValues(const paarung::TPaarungMatrix& values);

// Writes `Matrix` into all fields.
void ShowMatrix();

// Converts all fields into `Matrix`. At the first field that holds no number it shows which
// one and returns false; that field's byte and those before it are converted already.
bool ReadFieldsIntoMatrix();

// The fields' current texts, for the routines that read them.
paarung::FieldTextSource FieldEditTexts();
