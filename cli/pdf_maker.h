#pragma once

// The companion's PDF, for builds with Qt's GUI: makes the document's PDF with the
// schedule painter, on a QGuiApplication of the offscreen platform that exists only while
// the PDF is made, so that every other command starts without Qt and needs no screen.

#include "publish/schedule_document.h"

#include <optional>
#include <string>

namespace paarung {

// The PDF's bytes, or nothing when Qt could not make them (no font at all, say).
std::optional<std::string> MakeSchedulePdfOffscreen(const ScheduleDocument& document);

} // namespace paarung
