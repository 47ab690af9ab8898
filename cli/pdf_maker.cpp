#include "cli/pdf_maker.h"

#include "publish/print/schedule_pdf.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <memory>

namespace paarung {
namespace {

// Qt's notes about the machine (no runtime folder, no session) are none of the user's
// business on a terminal; the outcome says whether the PDF was made.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

std::optional<std::string> MakeSchedulePdfOffscreen(const ScheduleDocument& document) {
    static int argc = 3;
    static char name[] = "paarung";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    const QtMessageHandler previous = qInstallMessageHandler(quietQtMessages);
    std::unique_ptr<QGuiApplication> application;
    if (QGuiApplication::instance() == nullptr)
        application = std::make_unique<QGuiApplication>(argc, argv);
    // Without a single font (on Windows Qt's offscreen platform knows only those in fonts/
    // beside the program) every page would come out blank, and that is no schedule.
    std::optional<std::string> pdf;
    if (!QFontDatabase::families().isEmpty())
        pdf = SchedulePdf(document);
    application.reset();
    qInstallMessageHandler(previous);
    return pdf;
}

} // namespace paarung
