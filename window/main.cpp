#include <QApplication>
#include <QLabel>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel placeholder("Paarungseditor: das Fenster folgt.");
    placeholder.show();
    return app.exec();
}
