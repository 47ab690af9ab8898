#pragma once

// The formats a schedule is published in, and what each needs: the one place that decides
// whether a document can be published as a format and which writer makes it, for the
// companion and the planner alike.

#include "publish/schedule_document.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace paarung {

enum class ScheduleFormat { Pdf, Html, Csv, Ics };

// The formats by the names the companion's --format and the file endings use.
inline constexpr std::array<std::pair<ScheduleFormat, std::string_view>, 4> kScheduleFormatNames{
    {{ScheduleFormat::Pdf, "pdf"},
     {ScheduleFormat::Html, "html"},
     {ScheduleFormat::Csv, "csv"},
     {ScheduleFormat::Ics, "ics"}}};

std::optional<ScheduleFormat> ScheduleFormatNamed(std::string_view name);

// Whether the format is a calendar, whose events need dates.
bool NeedsDates(ScheduleFormat format);

// Why `document` cannot be made as `format`: "Die Staffel "Kreisliga B" hat keine Termine;
// ein Kalender braucht Termine."; nothing when it can.
std::optional<std::string> MissingDatesText(const ScheduleDocument& document,
                                            ScheduleFormat format);

// MissingNumbersText of each of the plan's `leagues` that lacks numbers.
std::vector<std::string> MissingNumbersTexts(const SeasonPlan& plan,
                                             const std::vector<std::size_t>& leagues);

// The file a text format makes of `document` (a calendar stamped `now`); nullopt for the
// PDF, which only Qt's painter makes (publish/print/).
std::optional<std::string> ScheduleText(ScheduleFormat format, const ScheduleDocument& document,
                                        std::chrono::sys_seconds now);

} // namespace paarung
