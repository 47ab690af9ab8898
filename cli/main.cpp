#include <cstdio>

int main() {
    std::puts("paarung: Befehlszeilenwerkzeug zum Paarungseditor (noch ohne Befehle).");
    return 0;
}
