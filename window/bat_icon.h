#pragma once

// The editor's icon: a red table-tennis bat, blade at the upper right with a black capital P,
// olive handle towards the lower left, on a transparent background.
//
// One drawing, three uses: the window's icon, and the 32 × 32 PNG and the scalable SVG that
// are installed for the desktop's menu. All three are drawn from the same list of shapes
// (bat_icon.cpp), so they cannot drift apart.

#include <QByteArray>
#include <QIcon>
#include <QImage>

// The picture at size × size pixels; it is drawn for 32 × 32 and scales.
QImage paintBatIcon(int size);

QIcon BatIcon();

// The picture as an SVG document of 32 × 32 user units: the same shapes, colours, line
// widths and line ends as paintBatIcon, written as paths.
QByteArray batIconSvg();
