// Writes the editor's icon for installation, from the same drawing as the window's icon:
//   paarung_icon_files OUT.svg OUT.png

#include "gui_common/icon_files.h"

int main(int argc, char* argv[]) {
    return WriteIconFiles(batIconShapes(), "paarung_icon_files", argc, argv);
}
