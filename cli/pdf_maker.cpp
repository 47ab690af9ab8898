#include "cli/pdf_maker.h"

#include "publish/print/schedule_pdf.h"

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

std::string MakeSchedulePdfOffscreen(const ScheduleDocument& document) {
    static int argc = 3;
    static char name[] = "paarung";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    const QtMessageHandler previous = qInstallMessageHandler(quietQtMessages);
    std::unique_ptr<QGuiApplication> application;
    if (QGuiApplication::instance() == nullptr)
        application = std::make_unique<QGuiApplication>(argc, argv);
    std::string pdf = SchedulePdf(document);
    application.reset();
    qInstallMessageHandler(previous);
    return pdf;
}

} // namespace paarung
