#pragma once

// The pauses of a league's calendar as an organiser names them: where more than a week and
// at least one date of the league's rhythm pass without a game, from the first date of the
// rhythm without a game to the last: "Spielfrei am 03.10.2027", "Spielfrei vom 24.10.2027 bis
// 31.10.2027", and for the pause over the turn of the year "Winterpause vom 12.12.2027 bis
// 20.02.2028". Qt-free, so that the planner and the companion say it alike.

#include "season/season_plan.h"

#include <string>
#include <vector>

namespace paarung {

struct CalendarPause {
    PlanDate first;      // the first date of the rhythm without a game
    PlanDate last;       // the last one; `first` when it is one date
    bool winter = false; // over the turn of the year

    bool operator==(const CalendarPause&) const = default;
};

// The days from one date of play to the next as the league means them: its calendar rule's
// interval, else the most frequent distance between its dates (the shorter of equally
// frequent ones), else a week.
int LeagueRhythm(const League& league);

// The pauses between the ascending `dates`, with `rhythm` days from one date of play to the
// next. A date moved by less than half the rhythm still counts as on the rhythm, so that a
// game on Saturday instead of Sunday makes no pause.
std::vector<CalendarPause> CalendarPauses(const std::vector<PlanDate>& dates, int rhythm);

// The pauses of the league's dates in its rhythm.
std::vector<CalendarPause> LeaguePauses(const League& league);

// "Spielfrei am 03.10.2027", "Spielfrei vom 24.10.2027 bis 31.10.2027", "Winterpause vom
// 12.12.2027 bis 20.02.2028".
std::string PauseText(const CalendarPause& pause);

} // namespace paarung
