/*
 * Turns a schedule document into PDF bytes held in memory, and saves them under a path only once
 * they are complete. The painter does the layout; the code here prepares the writer for it.
 */
#include "publish/print/schedule_pdf.h"

#include "pairing/pairing_file.h"
#include "publish/print/schedule_painter.h"

#include <QBuffer>
#include <QPdfWriter>

namespace paarung {

std::optional<std::string> SchedulePdf(const ScheduleDocument& document) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // Must be destroyed before the bytes are read and before the buffer itself goes, hence the
        // inner block.
        QPdfWriter writer(&buffer);
        UseSchedulePageLayout(writer);
        writer.setTitle(QString::fromStdString(DocumentTitle(document)));
        writer.setCreator(QStringLiteral("Paarungseditor"));
        if (PaintSchedule(writer, document) == 0)
            return std::nullopt;
    } // the writer finishes the file when it goes
    return buffer.data().toStdString();
}

Outcome WriteSchedulePdf(const std::string& path, const ScheduleDocument& document) {
    const std::optional<std::string> pdf = SchedulePdf(document);
    if (!pdf)
        return {false, "Das PDF für " + path + " konnte nicht erzeugt werden."};
    return WriteFileBytes(
        path, std::span(reinterpret_cast<const std::uint8_t*>(pdf->data()), pdf->size()));
}

} // namespace paarung
