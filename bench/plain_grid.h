#pragma once

// The baseline window: what Qt alone costs for the editor's grid. The same controls on the
// same parents as the editor (a QTabWidget with seven pages, 63 day labels, 35 pairing labels
// and 742 line edits at the editor's positions, showing the same numbers), but plain Qt
// widgets with nothing of the editor's own: no names, fonts, validators, key handling, tab
// order, style sheet, icon or file.

#include "pairing/matrix.h"

#include <QWidget>

#include <memory>
#include <vector>

class QLineEdit;

struct PlainGrid {
    std::unique_ptr<QWidget> window;
    std::vector<QLineEdit*> fields; // in the order of the matrix's bytes
};

// Builds the window with every field showing its byte of `values` in decimal; not shown yet.
PlainGrid BuildPlainGrid(const paarung::TPaarungMatrix& values);
