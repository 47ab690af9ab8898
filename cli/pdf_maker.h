#pragma once

// The companion's PDF, for builds with Qt's GUI: makes the document's PDF with the
// schedule painter, on a QGuiApplication of the offscreen platform that exists only while
// the PDF is made, so that every other command starts without Qt and needs no screen.

#include "publish/schedule_document.h"

#include <string>

namespace paarung {

std::string MakeSchedulePdfOffscreen(const ScheduleDocument& document);

} // namespace paarung
