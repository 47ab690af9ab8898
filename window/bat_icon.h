#pragma once

// The editor's icon: a red table-tennis bat, blade at the upper right with a black capital P,
// olive handle towards the lower left, on a transparent background.

#include <QIcon>
#include <QImage>

// The picture at size × size pixels; it is drawn for 32 × 32 and scales.
QImage paintBatIcon(int size);

QIcon BatIcon();
