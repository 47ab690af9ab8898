#pragma once

// The season's website: a folder of static pages for the clubs, made from the plan.
//
// - index.html: the season's leagues, clubs and grounds, each linking to its page;
// - a page per league (its teams and its schedule day by day), per team (its games), per
//   club (the games of its teams across the leagues, by date) and per ground (its home
//   games by date); names link to their pages;
// - a calendar (.ics, publish/schedule_ics.h) per team and per club to subscribe to, with
//   the UIDs of every other calendar of the game, so that publishing again after a change
//   updates the subscribers' events;
// - style.css, shared by every page: readable on a phone 390 px wide, printable.
// File names come from website_names.h; links are relative; no page has a script.
//
// A league without its key numbers is left out with a note on the index (and on the pages
// of its clubs): the organiser can publish the rest. A league without dates gets its pages
// but no calendars, which need dates; the pages say so.

#include "pairing/matrix.h"
#include "pairing/outcome.h"
#include "season/season_plan.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace paarung {

// The name of the website among the formats of `paarung publish --format`.
inline constexpr std::string_view kWebsiteFormatName = "website";

struct WebsiteFile {
    std::string name; // a plain file name, no folder
    std::string bytes;
};

// The files of the site of `plan` on its leagues' `tables` (LoadedPlan::tables), index.html
// first; `now` is the calendars' DTSTAMP and the pages' "Stand".
std::vector<WebsiteFile> SeasonWebsiteFiles(const SeasonPlan& plan,
                                            const std::vector<TPaarungMatrix>& tables,
                                            std::chrono::sys_seconds now);

// Writes the site into `folder`, made when missing. An existing folder keeps its other
// files; the site's files are replaced, each written safely (WriteFileBytes). A `folder`
// that is a file is refused and nothing is written.
Outcome WriteSeasonWebsite(const SeasonPlan& plan, const std::vector<TPaarungMatrix>& tables,
                           const std::filesystem::path& folder, std::chrono::sys_seconds now);

} // namespace paarung
