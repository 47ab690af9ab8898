#pragma once

// The schedules as a PDF file: A4, laid out and painted by schedule_painter.h, with the
// fonts embedded and the document's title in the file's properties. Needs a
// QGuiApplication (the companion makes one on the offscreen platform).

#include "pairing/outcome.h"
#include "publish/schedule_document.h"

#include <optional>
#include <string>

namespace paarung {

// The PDF's bytes, or nothing when Qt could not produce them.
std::optional<std::string> SchedulePdf(const ScheduleDocument& document);

// Writes SchedulePdf(document) exactly under `path` with the core's safe save and its
// messages: a file that was there stays untouched unless the new one is complete.
Outcome WriteSchedulePdf(const std::string& path, const ScheduleDocument& document);

} // namespace paarung
