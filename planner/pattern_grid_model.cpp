/*
 * Computes the season's grid of home games, away games and byes, with a row for each team and a
 * column for each date or undated season day. `rebuild` derives the leagues' number schedules, the
 * teams' grounds and venue groups and the columns from the plan; `placeInGroups` and `placeRows`
 * settle the order of the rows. Cells are not stored: `data` has `cellAt` work each one out from
 * these members and the live plan. The rows hold indexes into the plan, so the grid must be
 * rebuilt after every change, which `follow` does on the document's signal.
 */
#include "planner/pattern_grid_model.h"

#include "planner/display_texts.h"
#include "planner/plan_document.h"
#include "season/game_venue.h"
#include "season/union_find.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QLocale>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

using namespace paarung;

namespace {

const QColor kHomeColour(143, 209, 143);
const QColor kAwayColour(220, 233, 247);
const QColor kByeColour(210, 210, 210);
const QColor kClashColour(230, 60, 60);

// The team of a row.
template <class Place> const PlanTeam& teamOf(const SeasonPlan& plan, const Place& place) {
    // The indexes are not checked, so a place fits only the plan it was built from.
    return plan.leagues[std::size_t(place.league)].teams[std::size_t(place.team)];
}

} // namespace

PatternGridModel::PatternGridModel(PlanDocument& document, QObject* parent)
    : QAbstractTableModel(parent), m_document(document) {
    connect(&document, &PlanDocument::planChanged, this, &PatternGridModel::follow);
    // No view can be attached yet, so the first build needs no signals.
    rebuild();
}

// Most changes (a number, a wish, a name) leave the rows and columns where they were: then
// the cells and headers change in place, and the view keeps its selection and scroll.
void PatternGridModel::follow() {
    // `rebuild` overwrites the members, so the old grid is kept here for the comparison and for a
    // possible reset.
    std::vector<Row> rows = m_rows;
    std::vector<Column> columns = m_columns;
    std::vector<std::optional<NumberSchedule>> schedules = m_schedules;
    std::vector<QString> groupNames = m_groupNames;
    rebuild();
    // Schedules and group names are not compared: they alter what cells and headers say, not which
    // rows and columns there are.
    if (rows == m_rows && columns == m_columns) {
        // The signal needs two real corner cells, which a grid without rows or columns does not
        // have.
        if (!m_rows.empty() && !m_columns.empty())
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        if (!m_rows.empty())
            emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
        if (!m_columns.empty())
            emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        return;
    }
    // The model must show the old grid until the reset begins.
    std::swap(rows, m_rows);
    std::swap(columns, m_columns);
    std::swap(schedules, m_schedules);
    std::swap(groupNames, m_groupNames);
    beginResetModel();
    // Since the swaps the local variables hold the new grid, which may go in only now that the
    // reset has begun.
    m_rows = std::move(rows);
    m_columns = std::move(columns);
    m_schedules = std::move(schedules);
    m_groupNames = std::move(groupNames);
    endResetModel();
}

void PatternGridModel::rebuild() {
    const SeasonPlan& plan = m_document.plan();
    m_schedules.clear();
    // Every league gets an entry, an empty one if its class is 0, so that a league's index is also
    // its index in the schedules.
    for (int l = 0; l < m_document.leagueCount(); ++l) {
        const League& league = plan.leagues[std::size_t(l)];
        const int k = LeagueClass(league);
        if (k == 0)
            m_schedules.emplace_back();
        else
            m_schedules.emplace_back(
                NumberSchedule(m_document.table(l), k, league.scheme, LeagueBye(league)));
    }

    // Every team with its place and its ground, in plan order.
    std::vector<Row> teams;
    std::map<std::string, std::size_t> indexOfName;
    for (int l = 0; l < m_document.leagueCount(); ++l)
        for (std::size_t t = 0; t < plan.leagues[std::size_t(l)].teams.size(); ++t) {
            const PlanTeam& team = plan.leagues[std::size_t(l)].teams[t];
            // Wishes refer to teams by name. If a name occurs twice, `emplace` keeps the first
            // team.
            indexOfName.emplace(team.name, teams.size());
            Row row{l, int(t)};
            // The ground is kept as an index into the plan's list. A team that names no ground, or
            // one the list lacks, keeps the row's default.
            for (std::size_t g = 0; g < plan.grounds.size(); ++g)
                if (!team.ground.empty() && plan.grounds[g].name == team.ground)
                    row.ground = int(g);
            teams.push_back(row);
        }
    // Teams joined by "venue" wishes, and in `shared` also by naming the same ground.
    UnionFind venue(teams.size());
    UnionFind shared(teams.size());
    for (const Wish& wish : plan.wishes) {
        if (wish.kind != WishKind::Venue)
            continue;
        // The first known team of the wish is joined with each later one; names the plan lacks are
        // skipped. For A, X, B, C with X unknown, A is joined with B and then with C, which puts
        // all three in one set.
        std::optional<std::size_t> first;
        for (const std::string& name : wish.teams) {
            const auto it = indexOfName.find(name);
            if (it == indexOfName.end())
                continue;
            if (first) {
                venue.unite(*first, it->second);
                shared.unite(*first, it->second);
            } else {
                first = it->second;
            }
        }
    }
    // `emplace` returns the existing entry if the ground was seen before. So the first team on a
    // ground is joined with itself, which changes nothing, and each later one with that first
    // team. The name alone counts here, whether or not the plan lists the ground.
    std::map<std::string, std::size_t> firstOnGround;
    for (std::size_t i = 0; i < teams.size(); ++i) {
        const std::string& ground = teamOf(plan, teams[i]).ground;
        if (!ground.empty())
            shared.unite(i, firstOnGround.emplace(ground, i).first->second);
    }
    // A set of one team has no partner to clash with, so only larger sets get a venue group.
    std::map<std::size_t, int> venueSizes;
    for (std::size_t i = 0; i < teams.size(); ++i)
        ++venueSizes[venue.find(i)];
    // The groups are numbered 0, 1, 2 by their first team in plan order: the size of the map is
    // the next free number, and a root already present keeps its own.
    std::map<std::size_t, int> venueGroups;
    for (std::size_t i = 0; i < teams.size(); ++i)
        if (venueSizes[venue.find(i)] > 1)
            teams[i].venueGroup =
                venueGroups.emplace(venue.find(i), int(venueGroups.size())).first->second;

    // The rows are moved away here; `teams` must not be read below.
    placeInGroups(std::move(teams), shared);

    // The set sorts the dates and drops repeats, so leagues that play on the same date share one
    // column.
    std::set<PlanDate> dates;
    int undatedDays = 0;
    for (const League& league : plan.leagues) {
        dates.insert(league.dates.begin(), league.dates.end());
        // Leagues without dates share columns counted by season day, as many as the longest of
        // them needs: 14 for leagues of 14 and 10 days. They follow after all the dated columns.
        if (league.dates.empty())
            undatedDays = std::max(undatedDays, LeagueSeasonDays(league));
    }
    m_columns.clear();
    for (const PlanDate date : dates)
        m_columns.push_back({date, 0});
    for (int day = 1; day <= undatedDays; ++day)
        m_columns.push_back({std::nullopt, day});
}

// The key of each team's shown group (teams of one key stand together; -1: on its own) and
// each key's name, as the grouping asks; `shared` joins the teams of a ground.
void PatternGridModel::placeInGroups(std::vector<Row> teams, UnionFind& shared) {
    const SeasonPlan& plan = m_document.plan();
    std::vector<int> keys(teams.size(), -1);
    std::vector<QString> names;
    std::map<std::string, int> keyOfName;
    // A key is the position of its name in `names`. The club names A, B, A give the keys 0, 1, 0,
    // and A is listed once.
    auto keyNamed = [&](const std::string& name) {
        const auto [it, added] = keyOfName.emplace(name, int(names.size()));
        if (added)
            names.push_back(qtText(name));
        return it->second;
    };
    switch (m_grouping) {
    case Grouping::Ground: {
        std::map<std::size_t, int> sizes;
        for (std::size_t i = 0; i < teams.size(); ++i)
            ++sizes[shared.find(i)];
        std::map<std::size_t, int> keyOfRoot;
        for (std::size_t i = 0; i < teams.size(); ++i) {
            const std::size_t root = shared.find(i);
            // A team without partners still forms a group of its own if its ground is in the
            // plan's list. Otherwise its key stays -1.
            if (sizes[root] > 1 || teams[i].ground >= 0)
                keys[i] = keyOfRoot.emplace(root, int(keyOfRoot.size())).first->second;
        }
        // The first member in plan order that names a ground gives the group its name. A group
        // joined only by wishes, with no ground named, keeps an empty name, and its headers then
        // show no prefix.
        names.assign(keyOfRoot.size(), QString());
        for (std::size_t i = 0; i < teams.size(); ++i)
            if (keys[i] >= 0 && names[std::size_t(keys[i])].isEmpty())
                names[std::size_t(keys[i])] = qtText(teamOf(plan, teams[i]).ground);
        break;
    }
    case Grouping::Club:
        // Teams without a club keep -1, so they are not lumped together as if they shared one.
        for (std::size_t i = 0; i < teams.size(); ++i)
            if (const std::string& club = teamOf(plan, teams[i]).club; !club.empty())
                keys[i] = keyNamed(club);
        break;
    case Grouping::League:
        // Every team belongs to a league, so no key stays -1 in this grouping.
        for (std::size_t i = 0; i < teams.size(); ++i)
            keys[i] = keyNamed(plan.leagues[std::size_t(teams[i].league)].name);
        break;
    }
    placeRows(std::move(teams), keys, names);
}

// A group follows its first member: its teams stand together where that one stands, the
// others in plan order. Groups number from 0 in the order shown.
void PatternGridModel::placeRows(std::vector<Row> teams, const std::vector<int>& keys,
                                 const std::vector<QString>& names) {
    m_rows.clear();
    m_groupNames.clear();
    std::vector<bool> placed(teams.size(), false);
    for (std::size_t i = 0; i < teams.size(); ++i) {
        // An earlier member has already drawn this team into its group.
        if (placed[i])
            continue;
        // The number is the count of groups so far, which makes it the index of the name pushed
        // next. Ungrouped teams take -1 and use up no number.
        const int group = keys[i] < 0 ? -1 : int(m_groupNames.size());
        if (keys[i] >= 0)
            m_groupNames.push_back(names[std::size_t(keys[i])]);
        // The keys 0, 1, 0, -1 place the teams in the order 0, 2, 1, 3 with the groups 0, 0, 1,
        // -1. The test for `j == i` places a team without a key alone.
        for (std::size_t j = i; j < teams.size(); ++j)
            if (!placed[j] && (j == i || (keys[i] >= 0 && keys[j] == keys[i]))) {
                placed[j] = true;
                teams[j].group = group;
                m_rows.push_back(teams[j]);
            }
    }
}

void PatternGridModel::setGrouping(Grouping grouping) {
    if (grouping == m_grouping)
        return;
    // Another grouping moves rows, so this is a full reset. `rebuild` may write the members
    // directly because it runs inside the reset, and it reads the grouping, which must be set
    // first.
    beginResetModel();
    m_grouping = grouping;
    rebuild();
    endResetModel();
}

int PatternGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int PatternGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

// The league's season day in this column, counted from 1, or 0 if the league has none there.
int PatternGridModel::seasonDayOf(int league, const Column& column) const {
    const League& l = m_document.league(league);
    // A column without a date belongs only to leagues that have no dates at all, and only as far
    // as their season lasts.
    if (!column.date)
        return l.dates.empty() && column.day <= LeagueSeasonDays(l) ? column.day : 0;
    // The binary search needs the league's dates in ascending order. With the 5th, 12th and 19th,
    // a column for the 12th finds position 1 and so day 2. One for the 13th stops at the 19th,
    // which is not equal, and gives 0.
    const auto it = std::lower_bound(l.dates.begin(), l.dates.end(), *column.date);
    if (it == l.dates.end() || *it != *column.date)
        return 0;
    const int day = int(it - l.dates.begin()) + 1;
    // Dates beyond the season's length carry no games: with 12 dates and 10 season days, the last
    // two give 0.
    return day <= LeagueSeasonDays(l) ? day : 0;
}

bool PatternGridModel::atHome(const Row& row, const Column& column) const {
    const std::optional<NumberSchedule>& schedule = m_schedules[std::size_t(row.league)];
    const int number = teamOf(m_document.plan(), row).number;
    const int day = seasonDayOf(row.league, column);
    // The order of the tests matters: the schedule is asked only once it exists and the number and
    // day are known to lie in its range.
    return schedule && number >= 1 && number <= schedule->numbers() && day != 0 &&
           schedule->venue(number, day) == Venue::Home;
}

// Works out one cell completely. Each early return leaves the remaining fields at their defaults,
// and a season day of 0 tells the callers that there is no game to show.
PatternGridModel::Cell PatternGridModel::cellAt(int row, int column) const {
    Cell cell;
    const Row& r = m_rows[std::size_t(row)];
    const std::optional<NumberSchedule>& schedule = m_schedules[std::size_t(r.league)];
    const League& league = m_document.league(r.league);
    const int number = league.teams[std::size_t(r.team)].number;
    // Without a schedule, or with a number outside it such as the 0 of a team not yet numbered, no
    // game can be looked up.
    if (!schedule || number < 1 || number > schedule->numbers())
        return cell;
    cell.seasonDay = seasonDayOf(r.league, m_columns[std::size_t(column)]);
    if (cell.seasonDay == 0)
        return cell;
    cell.venue = schedule->venue(number, cell.seasonDay);
    const int opponent = schedule->opponent(number, cell.seasonDay);
    // An opponent of 0 means there is none. If no team holds the opponent's number yet, the field
    // keeps its default and `gameText` names the number instead.
    for (std::size_t t = 0; t < league.teams.size(); ++t)
        if (opponent != 0 && league.teams[t].number == opponent)
            cell.opponentTeam = int(t);
    if (cell.venue != Venue::Bye) {
        // Looks back for the team's last game, skipping byes. Home, bye, home makes day 3 a break,
        // while away, home does not. The first game of a season finds nothing earlier and is no
        // break.
        for (int day = cell.seasonDay - 1; day >= 1; --day) {
            const Venue earlier = schedule->venue(number, day);
            if (earlier == Venue::Bye)
                continue;
            cell.isBreak = earlier == cell.venue;
            break;
        }
    }
    // Only a home game takes up a ground, so away games and byes need no search for clashes.
    if (cell.venue != Venue::Home)
        return cell;
    const Column& at = m_columns[std::size_t(column)];
    for (std::size_t other = 0; other < m_rows.size(); ++other) {
        const Row& o = m_rows[other];
        const bool partner = r.venueGroup >= 0 && o.venueGroup == r.venueGroup;
        const bool sameGround = r.ground >= 0 && o.ground == r.ground;
        // The column is passed on, not this cell's season day, because one date may be day 2 in
        // one league and day 3 in another.
        if ((!partner && !sameGround) || !atHome(o, at))
            continue;
        // The loop also meets the row itself, so its own home game is counted. On a ground with
        // capacity 1, one more home game makes 2 and overfills it.
        cell.groundHomeGames += sameGround;
        // Partners joined by a venue wish clash whenever both are at home, whatever the capacity
        // of a ground. The row itself is left out.
        if (partner && int(other) != row)
            cell.clashingRows.push_back(int(other));
    }
    const std::vector<Ground>& grounds = m_document.plan().grounds;
    cell.overfillsGround = r.ground >= 0 && std::size_t(r.ground) < grounds.size() &&
                           cell.groundHomeGames > grounds[std::size_t(r.ground)].capacity;
    return cell;
}

// Builds the tooltip of a cell. The cell must come from the same row and have a season day other
// than 0, as that day picks the date and the opponent.
QString PatternGridModel::gameText(int row, const Cell& cell) const {
    const Row& r = m_rows[std::size_t(row)];
    const League& league = m_document.league(r.league);
    const QString team = qtText(league.teams[std::size_t(r.team)].name);
    QString text =
        qtText(league.name) + QStringLiteral(", ") + dayText(cell.seasonDay, std::nullopt);
    // The season day was found as a position in these same dates plus one, so the index is in
    // range.
    if (!league.dates.empty())
        text = longDateText(league.dates[std::size_t(cell.seasonDay - 1)]) + QStringLiteral(" – ") +
               text;
    text += QLatin1Char('\n');
    // A bye has no opponent, host, kick-off or venue, so the text ends here.
    if (cell.venue == Venue::Bye)
        return text + QStringLiteral("%1 ist spielfrei.").arg(team);
    // The schedule is used unchecked because a cell gets a season day only if its league has one.
    const QString opponent =
        cell.opponentTeam < 0 ? QStringLiteral("Schlüsselzahl %1 (noch keine Mannschaft)")
                                    .arg(m_schedules[std::size_t(r.league)]->opponent(
                                        league.teams[std::size_t(r.team)].number, cell.seasonDay))
                              : qtText(league.teams[std::size_t(cell.opponentTeam)].name);
    // The home team is named first, so an away game puts the opponent in front.
    if (cell.venue == Venue::Home)
        text += QStringLiteral("%1 – %2 (Heimspiel)").arg(team, opponent);
    else
        text += QStringLiteral("%1 – %2 (Auswärtsspiel)").arg(opponent, team);
    // The host's own kick-off and venue before the league's, as every publication has them.
    const PlanTeam* host =
        cell.venue == Venue::Home
            ? &league.teams[std::size_t(r.team)]
            : (cell.opponentTeam < 0 ? nullptr : &league.teams[std::size_t(cell.opponentTeam)]);
    // The host is null for an away game against a number that no team holds yet.
    const std::string& time = HomeGameKickOff(league, host);
    if (!time.empty())
        text += QStringLiteral("\nAnstoß: %1 Uhr").arg(qtText(time));
    const GameVenue venue = HomeGameVenue(m_document.plan(), league, host);
    if (!venue.name.empty())
        text +=
            QStringLiteral("\nSpielort: %1").arg(qtText(venue.name)) +
            (venue.address.empty() ? QString() : QStringLiteral(", %1").arg(qtText(venue.address)));
    if (cell.isBreak)
        text += cell.venue == Venue::Home
                    ? QStringLiteral("\nBreak: zweites Heimspiel in Folge.")
                    : QStringLiteral("\nBreak: zweites Auswärtsspiel in Folge.");
    for (const int other : cell.clashingRows) {
        const Row& o = m_rows[std::size_t(other)];
        text += QStringLiteral("\nPlatzkonflikt: %1 spielt am selben Termin auch zu Hause.")
                    .arg(qtText(m_document.league(o.league).teams[std::size_t(o.team)].name));
    }
    // This flag is set only when the row's ground lies within the plan's list, so the index needs
    // no further check.
    if (cell.overfillsGround) {
        const Ground& ground = m_document.plan().grounds[std::size_t(r.ground)];
        text +=
            QStringLiteral("\nPlatz %1 überbelegt: %2 Heimspiele an diesem Termin, Kapazität %3.")
                .arg(qtText(ground.name))
                .arg(cell.groundHomeGames)
                .arg(ground.capacity);
    }
    return text;
}

QVariant PatternGridModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    // Every role works the cell out anew, and a home cell runs through all the rows. Heavier work
    // in `cellAt` is therefore paid many times per repaint.
    const Cell cell = cellAt(index.row(), index.column());
    const bool plays = cell.seasonDay != 0;
    switch (role) {
    case Qt::DisplayRole:
        if (!plays)
            return QString();
        return cell.venue == Venue::Home   ? QStringLiteral("H")
               : cell.venue == Venue::Away ? QStringLiteral("A")
                                           : QStringLiteral("–");
    case Qt::BackgroundRole:
        if (!plays)
            return {};
        // A clash outranks the colour of the venue, and the text turns white to stay readable on
        // the red.
        if (cell.clashes())
            return QBrush(kClashColour);
        return QBrush(cell.venue == Venue::Home   ? kHomeColour
                      : cell.venue == Venue::Away ? kAwayColour
                                                  : kByeColour);
    case Qt::ForegroundRole:
        return cell.clashes() ? QBrush(Qt::white) : QBrush(Qt::black);
    case Qt::FontRole:
        if (cell.isBreak || cell.clashes()) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::TextAlignmentRole:
        return int(Qt::AlignCenter);
    case Qt::ToolTipRole:
        return plays ? gameText(index.row(), cell) : QVariant();
    case VenueRole:
        // -1 stands for no game, which keeps an empty cell apart from a bye.
        return plays ? int(cell.venue) : -1;
    case BreakRole:
        return cell.isBreak;
    case VenueClashRole:
        return cell.clashes();
    case GroupRole:
        return m_rows[std::size_t(index.row())].group;
    default:
        return {};
    }
}

QVariant PatternGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= int(m_columns.size()))
            return {};
        const Column& column = m_columns[std::size_t(section)];
        // The German locale is fixed so that the weekday does not depend on the system's language.
        // The line break puts the weekday above the date.
        if (role == Qt::DisplayRole)
            return column.date ? QLocale(QLocale::German, QLocale::Germany)
                                     .toString(toQDate(*column.date), QStringLiteral("ddd\ndd.MM."))
                               : QStringLiteral("Tag\n%1").arg(column.day);
        if (role == Qt::ToolTipRole)
            return column.date ? longDateText(*column.date)
                               : dayText(column.day, std::nullopt) +
                                     QStringLiteral(" (Staffeln ohne Termine)");
        return {};
    }
    if (section < 0 || section >= int(m_rows.size()))
        return {};
    const Row& row = m_rows[std::size_t(section)];
    const League& league = m_document.league(row.league);
    const PlanTeam& team = league.teams[std::size_t(row.team)];
    // Ungrouped rows have -1, which must not be used as an index, so their group name is empty.
    const QString groupName = row.group < 0 ? QString() : m_groupNames[std::size_t(row.group)];
    switch (role) {
    case Qt::DisplayRole: {
        // A team without a number leaves that part out. Grouped by club, a numbered team reads as
        // club ▸ team · league · number.
        QString text = team.number == 0
                           ? QStringLiteral("%1 · %2").arg(qtText(team.name), qtText(league.name))
                           : QStringLiteral("%1 · %2 · %3")
                                 .arg(qtText(team.name), qtText(league.name))
                                 .arg(team.number);
        // Grouped by league, the league's name stands in every row already.
        if (!groupName.isEmpty() && m_grouping != Grouping::League)
            text = groupName + QStringLiteral(" ▸ ") + text;
        return text;
    }
    case Qt::ToolTipRole: {
        QString text =
            team.number == 0
                ? QStringLiteral("%1 hat noch keine Schlüsselzahl.").arg(qtText(team.name))
                : QStringLiteral("%1, Staffel %2, Schlüsselzahl %3")
                      .arg(qtText(team.name), qtText(league.name))
                      .arg(team.number);
        if (!team.club.empty())
            text += QStringLiteral("\nVerein: %1").arg(qtText(team.club));
        const std::vector<Ground>& grounds = m_document.plan().grounds;
        if (row.ground >= 0 && std::size_t(row.ground) < grounds.size()) {
            const Ground& ground = grounds[std::size_t(row.ground)];
            const QString most =
                ground.capacity == 1
                    ? QStringLiteral("höchstens ein Heimspiel")
                    : QStringLiteral("höchstens %1 Heimspiele").arg(ground.capacity);
            text += QStringLiteral("\nPlatz: %1 (%2 je Termin)").arg(qtText(ground.name), most);
        }
        return text;
    }
    case GroupNameRole:
        return groupName;
    case GroupRole:
        return row.group;
    case GroupEdgeRole:
        // Marks the last row of a group, where the next row has another group or there is none.
        // The groups 0, 0, 1, -1 give an edge at rows 1 and 2; ungrouped rows have none.
        return row.group >= 0 && (std::size_t(section) + 1 == m_rows.size() ||
                                  m_rows[std::size_t(section) + 1].group != row.group);
    default:
        return {};
    }
}

int PatternGridModel::rowOfTeam(const QString& name) const {
    // Searches the rows in the order shown and takes the first match, or -1 if no team has this
    // name. The result holds only until the next rebuild, as rows can move.
    for (std::size_t i = 0; i < m_rows.size(); ++i)
        if (qtText(m_document.league(m_rows[i].league).teams[std::size_t(m_rows[i].team)].name) ==
            name)
            return int(i);
    return -1;
}

int PatternGridModel::columnOfDate(QDate date) const {
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].date && toQDate(*m_columns[i].date) == date)
            return int(i);
    return -1;
}
