#pragma once

// Paints schedules as a printed league schedule: A4 pages, a title per schedule, one block
// per day of play with its date and its games in aligned columns (a day is never split
// across pages), "Hinrunde" and "Rückrunde" headings for a double round robin, a team's
// own list as a table, a club's or a ground's games date by date with kick-off and league,
// and on every page a footer with the plan's name and "Seite 1 von 3".
// Every league, team, club and ground begins on a new page. Long names wrap within their column.
// A changed game has a line below it with what changed (its new date in a league's days,
// "verlegt, ursprünglich …" or "abgesetzt"); a team's, club's or ground's list shows a moved
// game at its new date.
//
// Paints on any paged device: QPdfWriter for files (schedule_pdf.h), QPrinter for printing
// and the print preview (its paintRequested signal). The device's page layout decides the
// page: set it with UseSchedulePageLayout on a fresh device; a printer whose user chose
// another paper or margins keeps them, and the pages are laid out for them. Text uses
// Liberation Sans (Arial's metrics) and needs a QGuiApplication.

#include "publish/schedule_document.h"

class QPagedPaintDevice;

namespace paarung {

// A4 portrait with the margins the schedules are designed for.
void UseSchedulePageLayout(QPagedPaintDevice& device);

// How many pages PaintSchedule gives for `document` on `device`, without painting.
int SchedulePageCount(QPagedPaintDevice& device, const ScheduleDocument& document);

// Paints every page of `document`, starting on the device's current (first) page. Returns
// the number of pages, or 0 when no painter could be opened on the device (a printer that
// failed to start, a PDF file that could not be opened).
int PaintSchedule(QPagedPaintDevice& device, const ScheduleDocument& document);

} // namespace paarung
