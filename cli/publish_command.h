#pragma once

// `paarung publish PLAN.saison --format pdf|html|csv|ics [--league NAME] [--team NAME |
// --club NAME | --ground NAME] -o OUT`: the season's schedules with dates and team names,
// for the clubs; a club's games over all leagues, or the home games on one ground.
// With --changed-since JJJJ-MM-TT: the change notice of the games of that choice whose last
// change was made on or after that date (publish/change_notice.h).

#include "cli/command_line.h"
#include "publish/schedule_document.h"
#include "season/plan_file.h"

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace paarung {

// Makes the PDF's bytes, or nothing when it cannot. The companion's library is Qt-free;
// a program built with Qt's GUI gives it this way (cli/main.cpp), and without it `publish
// --format pdf` says that this build has no PDF.
using SchedulePdfMaker = std::function<std::optional<std::string>(const ScheduleDocument&)>;
void SetSchedulePdfMaker(SchedulePdfMaker maker);

// Runs `publish` on the loaded plan with --format, --league, --team and -o of `options`.
// Exit codes as everywhere in paarung: 0 written, 1 nothing written (numbers missing, no
// dates for a calendar, no PDF in this build, the output could not be written), 2 a league
// or team that the plan does not have.
int RunPublish(const CommandLine& options, const LoadedPlan& loaded, std::ostream& out,
               std::ostream& err);

} // namespace paarung
