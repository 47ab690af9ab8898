#pragma once

// The Saisonplaner's icon: the editor's bat with a calendar sheet in front of its lower
// right, so that both programs look related and can be told apart. One drawing for the
// window and for the installed SVG and PNG, like the editor's (gui_common/bat_icon.h).

#include "gui_common/bat_icon.h"

QList<IconShape> plannerIconShapes();
QIcon PlannerIcon();
