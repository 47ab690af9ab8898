#pragma once

// The command behind the programs' icon writers (window/tools, planner/tools): a drawing of
// IconShapes written as a scalable SVG and a 32 × 32 PNG with a transparent background, for
// the desktop's menu.
//   <program> OUT.svg OUT.png

#include "gui_common/bat_icon.h"

int WriteIconFiles(const QList<IconShape>& shapes, const char* program, int argc, char* argv[]);
