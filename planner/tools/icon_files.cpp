// Writes the Saisonplaner's icon for installation, from the same drawing as its window's icon:
//   saisonplaner_icon_files OUT.svg OUT.png

#include "gui_common/icon_files.h"
#include "planner/planner_icon.h"

int main(int argc, char* argv[]) {
    return WriteIconFiles(plannerIconShapes(), "saisonplaner_icon_files", argc, argv);
}
