// Renders the editor's window as it opens, to a PNG file, without a screen:
//   QT_QPA_PLATFORM=offscreen paarung_screenshot OUT.png [PAGE]
// PAGE (1..7) selects the page on show. Messages that would pop up are printed instead.

#include "gui_common/german_translations.h"
#include "window/paarung_form.h"

#include <QApplication>
#include <QTabWidget>
#include <QTextStream>

#include <cstdio>

namespace {

class PrintingInteraction : public Interaction {
public:
    void showMessage(const QString& text) override { print(text); }
    bool askConfirmation(const QString& text) override {
        print(text);
        return false;
    }
    void showError(const QString& text) override { print(text); }
    bool runFileDialog(FileDialogKind, FileDialogState&) override { return false; }

private:
    static void print(const QString& text) { std::fprintf(stderr, "%s\n", qPrintable(text)); }
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "Aufruf: paarung_screenshot AUSGABE.png [SEITE]\n");
        return 2;
    }
    InstallGermanTranslations(application);
    PrintingInteraction interaction;
    TPaarungForm form(interaction);
    if (argc > 2)
        form.PageCon->setCurrentIndex(QString::fromLocal8Bit(argv[2]).toInt() - 1);
    form.show();
    QApplication::processEvents();
    return form.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
