/*
 * Shows the plan's teams as table rows and turns edits of cells into commands on the document's
 * undo stack. Reading maps a row to a league and a team and looks both up in the document at each
 * call; no team data is kept here. Writing checks the input, pushes a command and changes nothing
 * itself: views are told through the document's signals, so undo and redo refresh them the same
 * way. Whether one league or all are shown decides the row mapping, so signal handlers, lookups
 * and counts must agree on it. Each "about to" signal must be followed by its counterpart, since
 * the two open and close one model change.
 */
#include "planner/team_table_model.h"

#include "patterns/season_schedule.h"
#include "planner/change_question.h"
#include "planner/display_texts.h"
#include "planner/plan_commands.h"
#include "planner/plan_document.h"
#include "planner/planner_interaction.h"
#include "season/club_ground_edits.h"
#include "season/kick_off.h"
#include "season/name_form.h"
#include "season/plan_edits.h"

#include <QFontDatabase>

#include <memory>

using namespace paarung;

namespace {

// The number's letters over the whole season: H, A, - for a bye.
QString patternText(const PlanDocument& document, int league, int number) {
    const paarung::League& l = document.league(league);
    const int k = LeagueClass(l);
    // Number 0 means the team has none yet. It and numbers beyond the league's range give an empty
    // text before a schedule is built for them.
    if (k == 0 || number < 1 || number > LeagueNumbers(l))
        return {};
    // Built anew for each call from the league's table, scheme and bye, so nothing cached can go
    // stale; a change to any of these only needs the rows to be announced as changed.
    const NumberSchedule schedule(document.table(league), k, l.scheme, LeagueBye(l));
    QString letters;
    // Days count from 1, and the last one is included.
    for (int day = 1; day <= schedule.seasonDays(); ++day)
        letters.append(QLatin1Char(VenueLetter(schedule.venue(number, day))));
    return letters;
}

} // namespace

TeamTableModel::TeamTableModel(PlanDocument& document, PlannerInteraction& interaction,
                               QObject* parent)
    : QAbstractTableModel(parent), m_document(document), m_interaction(interaction) {
    auto beginReset = [this] { beginResetModel(); };
    auto endReset = [this] { endResetModel(); };
    connect(&document, &PlanDocument::aboutToReset, this, beginReset);
    connect(&document, &PlanDocument::wasReset, this, endReset);
    // A league that comes or goes brings or takes all its teams at once; one league shown
    // alone is followed through its LeagueListModel row (setLeague).
    connect(&document, &PlanDocument::leaguesAboutToBeInserted, this, [this] {
        // With one league shown, other leagues coming or going leave its rows alone. The handler
        // for the finished insertion makes the same test, so a reset is never opened without being
        // closed.
        if (!m_oneLeague)
            beginResetModel();
    });
    connect(&document, &PlanDocument::leaguesInserted, this, [this] {
        if (!m_oneLeague)
            endResetModel();
    });
    connect(&document, &PlanDocument::leaguesAboutToBeRemoved, this, [this] {
        if (!m_oneLeague)
            beginResetModel();
    });
    connect(&document, &PlanDocument::leaguesRemoved, this, [this] {
        if (!m_oneLeague)
            endResetModel();
    });
    connect(&document, &PlanDocument::teamsAboutToBeInserted, this,
            [this](int league, int first, int last) {
                // The offset counts only the leagues before this one, so it does not depend on the
                // teams being inserted. With leagues of 10 and 12 teams, inserting teams 3 to 4
                // into league 1 announces rows 13 to 14; with that league shown alone, rows 3 to
                // 4.
                if (shows(league))
                    beginInsertRows({}, firstRowOf(league) + first, firstRowOf(league) + last);
            });
    connect(&document, &PlanDocument::teamsInserted, this, [this](int league) {
        if (shows(league))
            endInsertRows();
    });
    connect(&document, &PlanDocument::teamsAboutToBeRemoved, this,
            [this](int league, int first, int last) {
                // The rows announced are those before the removal, which is why this must run
                // while the teams are still in the document.
                if (shows(league))
                    beginRemoveRows({}, firstRowOf(league) + first, firstRowOf(league) + last);
            });
    connect(&document, &PlanDocument::teamsRemoved, this, [this](int league) {
        if (shows(league))
            endRemoveRows();
    });
    connect(&document, &PlanDocument::teamChanged, this, [this](int league, int team) {
        if (!shows(league))
            return;
        // The whole row is announced, because one field reaches several columns: the number also
        // gives the pattern, and the name decides which wish counts as the pin.
        const int row = rowOf(league, team);
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
    // A league's name, table, scheme or bye reaches every row of it; wishes reach the pins.
    auto allRowsChanged = [this] {
        // Without rows the last index would be built from row -1 and be invalid.
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    };
    // The handler ignores which league changed, so all rows shown are announced even if the change
    // was to another league.
    connect(&document, &PlanDocument::leagueChanged, this, allRowsChanged);
    // Pins are found by team name among all wishes, so a changed wish may concern a row other than
    // the one it touched before; announcing every row covers both.
    connect(&document, &PlanDocument::wishesInserted, this, allRowsChanged);
    connect(&document, &PlanDocument::wishesRemoved, this, allRowsChanged);
    connect(&document, &PlanDocument::wishChanged, this, allRowsChanged);
    connect(&document, &PlanDocument::wishesReplaced, this, allRowsChanged);
}

// Switches the model to showing one league for good: nothing sets it back to all teams, and an
// invalid index leaves it empty.
void TeamTableModel::setLeague(const QModelIndex& leagueRow) {
    if (const QAbstractItemModel* previous = m_league.model())
        disconnect(previous, nullptr, this, nullptr);
    beginResetModel();
    m_oneLeague = true;
    // A persistent index moves along when leagues are inserted or removed before it, so the
    // league's position needs no bookkeeping here. Column 0 is used whichever cell was passed in.
    m_league = leagueRow.siblingAtColumn(0);
    endResetModel();
    const QAbstractItemModel* leagues = leagueRow.model();
    // An invalid index has no model, so there is nothing to follow.
    if (leagues == nullptr)
        return;
    // Clearing the index makes league() return -1 and the row count 0. The reset around it tells
    // the views; an index that merely turned invalid would empty the model without notice.
    auto forget = [this] {
        beginResetModel();
        m_league = QPersistentModelIndex();
        endResetModel();
    };
    // The league shown goes away: empty before it goes.
    connect(leagues, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this, forget](const QModelIndex&, int first, int last) {
                // With no league shown, league() is -1 and lies below any first row, so nothing
                // happens.
                if (league() >= first && league() <= last)
                    forget();
            });
    // A reset of the list makes its persistent indexes invalid, so the model empties itself
    // beforehand and stays empty until setLeague is called again.
    connect(leagues, &QAbstractItemModel::modelAboutToBeReset, this, forget);
}

// The row in the league list is taken as the league's index in the document, so both must keep the
// same order.
int TeamTableModel::league() const {
    return m_oneLeague && m_league.isValid() ? m_league.row() : -1;
}

bool TeamTableModel::shows(int league) const {
    // If one league is to be shown but there is none, league() is -1 and matches no league of the
    // document. The parameter hides the method of the same name, hence "this".
    return !m_oneLeague || league == this->league();
}

// The league count itself is a valid argument and gives the number of all teams; rowCount relies
// on that.
int TeamTableModel::firstRowOf(int league) const {
    if (m_oneLeague)
        return 0;
    int row = 0;
    for (int l = 0; l < league; ++l)
        row += int(m_document.league(l).teams.size());
    return row;
}

int TeamTableModel::rowOf(int league, int team) const {
    return shows(league) ? firstRowOf(league) + team : -1;
}

// The inverse of rowOf. With leagues of 10 and 12 teams, row 13 is not below 10, becomes 3, and is
// team 3 of league 1; row 22 runs past both and gives -1, -1. A league without teams is passed
// over. With one league shown the row is not checked against its size, so callers must do that
// before using the team.
TeamTableModel::Place TeamTableModel::placeOf(int row) const {
    if (m_oneLeague)
        return {league(), row};
    for (int l = 0; l < m_document.leagueCount(); ++l) {
        const int size = int(m_document.league(l).teams.size());
        if (row < size)
            return {l, row};
        row -= size;
    }
    return {-1, -1};
}

// A wish that names several teams is not a pin of any one of them. If several wishes fit, the
// first counts. The result is a position in the wish list and holds only until that list changes.
int TeamTableModel::fixedWishOf(const std::string& team) const {
    for (int w = 0; w < m_document.wishCount(); ++w) {
        const Wish& wish = m_document.wish(w);
        if (wish.kind == WishKind::Fixed && wish.teams.size() == 1 && wish.teams[0] == team)
            return w;
    }
    return -1;
}

int TeamTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    if (m_oneLeague)
        return league() < 0 ? 0 : int(m_document.league(league()).teams.size());
    return firstRowOf(m_document.leagueCount());
}

int TeamTableModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    // Club is the first optional column, so its value is the count of the columns before it: 5, or
    // 9 with the optional ones. New optional columns must therefore come after Club in the enum.
    return m_clubAndGround ? ColumnCount : Club;
}

void TeamTableModel::setShowsClubAndGround(bool shows) {
    // Announcing columns that are already there, or already gone, would put the views out of step
    // with columnCount.
    if (shows == m_clubAndGround)
        return;
    if (shows)
        beginInsertColumns({}, Club, ColumnCount - 1);
    else
        beginRemoveColumns({}, Club, ColumnCount - 1);
    // Flipped between begin and end, because columnCount reads the flag: the views must see the
    // old count before and the new one after.
    m_clubAndGround = shows;
    if (shows)
        endInsertColumns();
    else
        endRemoveColumns();
}

QVariant TeamTableModel::data(const QModelIndex& index, int role) const {
    // Keeps rows and columns out of range from reaching the unchecked access to the league's teams
    // below.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Place place = placeOf(index.row());
    // The two place roles are answered before the column is looked at, so any cell of a row will
    // do.
    if (role == LeagueRole)
        return place.league;
    if (role == TeamRole)
        return place.team;
    // Inside this class League and Ground name columns, so the plan's types need their namespace.
    const paarung::League& league = m_document.league(place.league);
    const PlanTeam& team = league.teams[std::size_t(place.team)];
    const bool shown = role == Qt::DisplayRole || role == Qt::EditRole;
    switch (index.column()) {
    case League:
        if (shown)
            return qtText(league.name);
        break;
    case Name:
        if (shown)
            return qtText(team.name);
        break;
    case Number:
        if (role == Qt::EditRole)
            return team.number;
        // A missing number is shown as an empty cell, while an editor gets the plain 0.
        if (role == Qt::DisplayRole)
            return team.number == 0 ? QString() : QString::number(team.number);
        if (role == Qt::TextAlignmentRole)
            return int(Qt::AlignCenter);
        break;
    case Pinned: {
        const int wish = fixedWishOf(team.name);
        if (role == Qt::CheckStateRole)
            return wish >= 0 ? Qt::Checked : Qt::Unchecked;
        // The number comes from the wish, not from the team, so the cell tells what was pinned
        // even if the team's number differs.
        if (role == Qt::DisplayRole && wish >= 0)
            return QStringLiteral("auf %1").arg(m_document.wish(wish).number);
        if (role == Qt::ToolTipRole)
            return wish >= 0 ? QStringLiteral("Die Schlüsselzahl ist festgelegt (ein Wunsch der "
                                              "Art „Feste Schlüsselzahl“).")
                             : QStringLiteral("Ankreuzen legt die Schlüsselzahl fest; die "
                                              "nächste Zuteilung behält sie.");
        break;
    }
    case Club:
        if (shown)
            return qtText(team.club);
        if (role == ChoicesRole) {
            QStringList clubs;
            for (const std::string& club : ClubNames(m_document.plan()))
                clubs.append(qtText(club));
            return clubs;
        }
        if (role == Qt::ToolTipRole)
            return QStringLiteral(
                "Ein Verein aus der Liste oder ein neuer Name; leer: kein Verein");
        break;
    case Ground:
        if (shown)
            return qtText(team.ground);
        if (role == ChoicesRole) {
            // The blank first entry lets a ground be taken away by choosing from the list.
            QStringList grounds{QString()};
            for (const paarung::Ground& ground : m_document.plan().grounds)
                grounds.append(qtText(ground.name));
            return grounds;
        }
        if (role == Qt::ToolTipRole)
            return QStringLiteral("Einer der Plätze der Seite „Vereine und Plätze“; leer: kein "
                                  "Platz");
        break;
    case KickOff:
    case Venue: {
        const bool time = index.column() == KickOff;
        // The cell shows only the team's own value; if that is empty, the league's appears in the
        // tooltip and the cell stays blank.
        const std::string& own = time ? team.time : team.venue;
        if (shown)
            return qtText(own);
        if (role == Qt::ToolTipRole) {
            const std::string& leagues = time ? league.time : league.venue;
            QString tip = time ? QStringLiteral("Die eigene Anstoßzeit der Heimspiele (HH:MM)")
                               : QStringLiteral("Der eigene Spielort der Heimspiele");
            if (own.empty())
                tip += leagues.empty()
                           ? QStringLiteral("; leer: wie die Staffel, die keine angibt")
                           : QStringLiteral("; leer: wie die Staffel: %1").arg(qtText(leagues));
            return tip;
        }
        break;
    }
    case Pattern:
        if (role == Qt::DisplayRole)
            return patternText(m_document, place.league, team.number);
        // A fixed-width font puts the letters of one match day under each other across the rows.
        if (role == Qt::FontRole)
            return QFontDatabase::systemFont(QFontDatabase::FixedFont);
        if (role == Qt::ToolTipRole)
            return QStringLiteral("H Heimspiel, A Auswärtsspiel, - spielfrei; Spieltag für "
                                  "Spieltag über die ganze Saison");
        break;
    default:
        break;
    }
    return {};
}

QVariant TeamTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical) {
        const Place place = placeOf(section);
        // The count starts again with each league: after a league of 10 teams, row 13 is headed 4.
        // A row that belongs to no league gets no heading.
        return place.league < 0 ? QVariant() : QVariant(place.team + 1);
    }
    switch (section) {
    case League:
        return QStringLiteral("Staffel");
    case Name:
        return QStringLiteral("Mannschaft");
    case Number:
        return QStringLiteral("Schlüsselzahl");
    case Pinned:
        return QStringLiteral("Festgelegt");
    case Pattern:
        return QStringLiteral("Heim/Auswärts");
    case Club:
        return QStringLiteral("Verein");
    case Ground:
        return QStringLiteral("Platz");
    case KickOff:
        return QStringLiteral("Anstoß");
    case Venue:
        return QStringLiteral("Spielort");
    default:
        return {};
    }
}

Qt::ItemFlags TeamTableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (!index.isValid())
        return flags;
    // League and Pattern stay read-only here: the one belongs to the league, the other follows
    // from the number.
    if (index.column() == Name || index.column() == Number || index.column() == Club ||
        index.column() == Ground || index.column() == KickOff || index.column() == Venue)
        flags |= Qt::ItemIsEditable;
    if (index.column() == Pinned)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool TeamTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    const Place place = placeOf(index.row());
    // A copy, since the document may change only through commands; the edited copy is handed over
    // whole.
    PlanTeam team = m_document.league(place.league).teams[std::size_t(place.team)];
    QUndoStack& stack = *m_document.undoStack();
    if (index.column() == Pinned && role == Qt::CheckStateRole) {
        const bool pin = value.toInt() == Qt::Checked;
        const int wish = fixedWishOf(team.name);
        // The pin is already as wanted, so no empty step lands on the undo stack.
        if (pin == (wish >= 0))
            return true;
        if (!pin) {
            stack.push(new RemoveWishesCommand(
                m_document, {wish},
                QStringLiteral("Festlegung von „%1“ lösen").arg(qtText(team.name))));
            return true;
        }
        // Number 0 stands for no number, so there is nothing to pin yet.
        if (team.number == 0) {
            emit editRefused(QStringLiteral("„%1“ hat noch keine Schlüsselzahl: erst zuteilen "
                                            "oder eintragen, dann festlegen.")
                                 .arg(qtText(team.name)));
            return false;
        }
        // The wish takes the team's name and its present number and goes to the end of the wish
        // list. The tick appears once the document reports the new wish.
        Wish fixed;
        fixed.kind = WishKind::Fixed;
        fixed.teams = {team.name};
        fixed.number = team.number;
        stack.push(new InsertWishesCommand(
            m_document, m_document.wishCount(), {fixed},
            QStringLiteral("Schlüsselzahl von „%1“ festlegen").arg(qtText(team.name))));
        return true;
    }
    if (role != Qt::EditRole)
        return false;
    if (index.column() == Name) {
        const std::string name = NormalisedName(coreText(value.toString().trimmed()));
        // Compared after tidying, so input that comes down to the present name succeeds without an
        // undo step.
        if (name == team.name)
            return true;
        if (const auto refusal =
                TeamNameRefusal(m_document.plan(), name, {place.league, place.team})) {
            emit editRefused(qtText(*refusal));
            return false;
        }
        team.name = name;
        stack.push(new ChangeTeamCommand(m_document, place.league, place.team, team,
                                         QStringLiteral("Mannschaft umbenennen")));
        return true;
    }
    if (index.column() == Club || index.column() == Ground)
        return setClubOrGround(place, index.column(), value.toString());
    if (index.column() == KickOff || index.column() == Venue)
        return setKickOffOrVenue(place, index.column(), value.toString());
    if (index.column() == Number)
        return setNumber(place, value);
    return false;
}

// An empty input means 0 and takes the number away, "7" gives 7, and "abc" is refused with a
// message. Removing a number passes the same checks as entering one.
bool TeamTableModel::setNumber(Place place, const QVariant& value) {
    PlanTeam team = m_document.league(place.league).teams[std::size_t(place.team)];
    // Starts as true because the branch for empty input never sets it.
    bool isNumber = true;
    const int number = value.toString().trimmed().isEmpty() ? 0 : value.toInt(&isNumber);
    if (!isNumber) {
        emit editRefused(QStringLiteral("„%1“ ist keine Schlüsselzahl.").arg(value.toString()));
        return false;
    }
    if (number == team.number)
        return true;
    if (const auto refusal = NumberRefusal(m_document.plan(), place.league, place.team, number)) {
        emit editRefused(qtText(*refusal));
        return false;
    }
    team.number = number;
    const bool clears = number == 0;
    // The command is made before the question because it is the command that knows the
    // consequences. Until it is pushed the unique pointer owns it, so a "no" frees it and leaves
    // the plan as it was.
    auto command =
        std::make_unique<ChangeTeamCommand>(m_document, place.league, place.team, team,
                                            clears ? QStringLiteral("Schlüsselzahl löschen")
                                                   : QStringLiteral("Schlüsselzahl eintragen"));
    // Changes of games that the new number no longer has go with it, but not unasked.
    if (!command->consequences().empty() &&
        !m_interaction.confirm(
            changeQuestion((clears ? QStringLiteral("Die Schlüsselzahl von „%1“ löschen?")
                                   : QStringLiteral("Die Schlüsselzahl von „%1“ ändern?"))
                               .arg(qtText(team.name)),
                           command->consequences()),
            clears ? QStringLiteral("Löschen") : QStringLiteral("Ändern")))
        return false;
    // The undo stack takes ownership and carries the command out at once.
    m_document.undoStack()->push(command.release());
    return true;
}

bool TeamTableModel::setClubOrGround(Place place, int column, const QString& typed) {
    PlanTeam team = m_document.league(place.league).teams[std::size_t(place.team)];
    const std::string text = coreText(typed);
    QString what;
    if (column == Club) {
        // A club is taken without a refusal, so a name not yet known is allowed; a ground, below,
        // can be refused.
        team.club = ClubNameAsTyped(m_document.plan(), text);
        what = team.club.empty() ? QStringLiteral("Verein löschen")
                                 : QStringLiteral("Verein von „%1“ wählen").arg(qtText(team.name));
    } else {
        const std::string ground = GroundNameAsTyped(m_document.plan(), text);
        if (const auto refusal = TeamGroundRefusal(m_document.plan(), ground)) {
            emit editRefused(qtText(*refusal));
            return false;
        }
        team.ground = ground;
        what = team.ground.empty() ? QStringLiteral("Platz löschen")
                                   : QStringLiteral("Platz von „%1“ wählen").arg(qtText(team.name));
    }
    // Compared with the stored team only after the typed text has been resolved, so choosing the
    // same club or ground again adds no undo step.
    if (team == m_document.league(place.league).teams[std::size_t(place.team)])
        return true;
    m_document.undoStack()->push(
        new ChangeTeamCommand(m_document, place.league, place.team, team, what));
    return true;
}

bool TeamTableModel::setKickOffOrVenue(Place place, int column, const QString& typed) {
    PlanTeam team = m_document.league(place.league).teams[std::size_t(place.team)];
    const std::string text = coreText(typed.trimmed());
    QString what;
    if (column == KickOff) {
        // An empty time skips the check, as it means that the league's time applies.
        if (!text.empty()) {
            if (const auto problem = KickOffProblem(text)) {
                emit editRefused(qtText(*problem));
                return false;
            }
        }
        team.time = text;
        what = QStringLiteral("Anstoßzeit von „%1“ ändern").arg(qtText(team.name));
    } else {
        // The venue is free text: only the spaces around it are removed.
        team.venue = text;
        what = QStringLiteral("Spielort von „%1“ ändern").arg(qtText(team.name));
    }
    if (team == m_document.league(place.league).teams[std::size_t(place.team)])
        return true;
    m_document.undoStack()->push(
        new ChangeTeamCommand(m_document, place.league, place.team, team, what));
    return true;
}
