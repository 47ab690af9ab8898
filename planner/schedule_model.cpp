/*
 * Turns the plan into the rows of a tree view. rebuild() works out the list of choices, the
 * refusal and the published document for the current choice, then lays that document out as nodes
 * in one flat vector, where parents and children refer to each other by position. A model index
 * carries a node's position as its internal id, so an index is good only until the next rebuild.
 * Plan changes come in through follow(), which updates texts in place when it can, while a new
 * choice comes through setChoice() and resets the model.
 */
#include "planner/schedule_model.h"

#include "planner/display_texts.h"
#include "planner/plan_document.h"
#include "publish/schedule_formats.h"
#include "publish/schedule_texts.h"

#include <QFont>

using namespace paarung;

namespace {

// Builds the cells of a game row in the order of the Column enum, so a new column needs its text
// here as well. `first` differs by the kind of tree: the new date of a moved game, the day of
// play, or the league with its day.
QStringList gameTexts(const QString& first, const ScheduledGame& game,
                      const std::optional<PlanDate>& original, int day) {
    return {first,
            qtText(game.home),
            game.isBye() ? QString::fromLatin1(kByeText) : qtText(game.away),
            qtText(game.time),
            qtText(game.venue),
            qtText(GameChangeText(game, original, day))};
}

} // namespace

ScheduleModel::ScheduleModel(PlanDocument& document, QObject* parent)
    : QAbstractItemModel(parent), m_document(document), m_choiceModel(new QStringListModel(this)) {
    connect(&document, &PlanDocument::planChanged, this, &ScheduleModel::follow);
    // No reset is announced here, since no view can be attached during construction.
    rebuild();
}

// Most changes (a name, a date, a kick-off, a number) leave the tree's shape as it was: then
// its texts change in place, and the view keeps what is expanded, selected and scrolled to.
void ScheduleModel::follow() {
    // rebuild() overwrites both members, so the old tree is copied first to compare with and, if
    // the shape differs, to put back for a moment.
    std::vector<Node> nodes = m_nodes;
    std::vector<int> top = m_top;
    rebuild();
    if (hasShapeOf(nodes, top)) {
        emitChangedTexts({}, m_top);
        return;
    }
    // The model must show the old tree until the reset begins.
    std::swap(nodes, m_nodes);
    std::swap(top, m_top);
    beginResetModel();
    m_nodes = std::move(nodes);
    m_top = std::move(top);
    endResetModel();
}

// Compares the links between nodes but not their texts. Equal parents and children at each
// position mean that indexes a view already holds still point to the matching rows.
bool ScheduleModel::hasShapeOf(const std::vector<Node>& nodes, const std::vector<int>& top) const {
    if (top != m_top || nodes.size() != m_nodes.size())
        return false;
    for (std::size_t n = 0; n < nodes.size(); ++n)
        if (nodes[n].parent != m_nodes[n].parent || nodes[n].children != m_nodes[n].children)
            return false;
    return true;
}

// Sends one dataChanged for each group of siblings, as the signal's range must lie under a single
// parent, then descends into each child. The early return also ends the recursion at the games,
// which have no children.
void ScheduleModel::emitChangedTexts(const QModelIndex& parent, const std::vector<int>& children) {
    if (children.empty())
        return;
    emit dataChanged(index(0, 0, parent), index(int(children.size()) - 1, ColumnCount - 1, parent));
    for (std::size_t row = 0; row < children.size(); ++row)
        emitChangedTexts(index(int(row), 0, parent),
                         m_nodes[std::size_t(children[row])].children);
}

void ScheduleModel::setChoice(int choice) {
    // Numbers outside the list are ignored, as is the current choice, so a view is not reset for
    // nothing.
    if (choice == m_choice || choice < 0 || choice >= m_choices.size())
        return;
    beginResetModel();
    m_choice = choice;
    rebuild();
    endResetModel();
}

// Appends a node and links it with its parent, or with m_top when `parent` is -1. Siblings are
// shown in the order in which they are added. The result is a position in m_nodes, which stays
// right when the vector grows, unlike a reference to a node.
int ScheduleModel::addNode(int parent, QStringList texts) {
    Node node;
    node.parent = parent;
    node.texts = std::move(texts);
    // The number of siblings so far is the new node's row, so this must be read before the node is
    // linked below.
    node.row = int(parent < 0 ? m_top.size() : m_nodes[std::size_t(parent)].children.size());
    m_nodes.push_back(std::move(node));
    // Only now: the push may have moved the parent.
    const int added = int(m_nodes.size()) - 1;
    (parent < 0 ? m_top : m_nodes[std::size_t(parent)].children).push_back(added);
    return added;
}

int ScheduleModel::addGame(int parent, QStringList texts, const std::string& league,
                           const ScheduledGame& game, const std::optional<PlanDate>& date) {
    const int node = addNode(parent, std::move(texts));
    Node& added = m_nodes[std::size_t(node)];
    added.bye = game.isBye();
    // A bye gets no ShownGame, so gameAt() and indexOfGame() pass over it.
    if (!game.isBye())
        added.game = ShownGame{GameKey{league, game.home, game.away}, date};
    return node;
}

// Recomputes everything derived from the plan without telling any view; the callers see to the
// signals. The position of an entry in m_choices decides what it means further down, so the order
// of appending here and the arithmetic on m_choice must change together.
void ScheduleModel::rebuild() {
    const SeasonPlan& plan = m_document.plan();
    const QStringList before = m_choices;
    m_choices = {QStringLiteral("Alle Staffeln")};
    std::vector<TeamPlace> teams;
    for (std::size_t l = 0; l < plan.leagues.size(); ++l)
        m_choices.append(QStringLiteral("Staffel %1").arg(qtText(plan.leagues[l].name)));
    for (std::size_t l = 0; l < plan.leagues.size(); ++l)
        for (std::size_t t = 0; t < plan.leagues[l].teams.size(); ++t) {
            m_choices.append(
                QStringLiteral("Mannschaft %1 (%2)")
                    .arg(qtText(plan.leagues[l].teams[t].name), qtText(plan.leagues[l].name)));
            teams.push_back({int(l), int(t)});
        }
    // A club's or a ground's games over every league, after the teams.
    const std::vector<std::string> clubs = ClubNames(plan);
    const std::vector<std::string> grounds = GroundNames(plan);
    for (const std::string& club : clubs)
        m_choices.append(QStringLiteral("Verein %1").arg(qtText(club)));
    for (const std::string& ground : grounds)
        m_choices.append(QStringLiteral("Platz %1").arg(qtText(ground)));
    // The choice is kept as a position, not as a name; one that no longer exists falls back to
    // every league.
    if (m_choice >= m_choices.size())
        m_choice = 0;
    // Setting the list resets the choice model and disturbs a box that shows it, so an unchanged
    // list is left alone.
    if (m_choices != before)
        m_choiceModel->setStringList(m_choices);

    m_nodes.clear();
    m_top.clear();
    m_schedule = {};
    m_refusal.reset();
    // An unsound plan ends here, with the refusal set and both the tree and the document empty.
    if (!m_document.isSound()) {
        m_refusal = QStringLiteral("Der Plan hat noch Probleme (Strg+0 zeigt sie); erst danach "
                                   "gibt es einen Spielplan.");
        return;
    }
    const int leagueCount = int(plan.leagues.size());
    // With 2 leagues, 5 teams and 3 clubs, choices 1 to 2 are leagues, 3 to 7 teams (teamsEnd is
    // 7), 8 to 10 clubs (clubsEnd is 10), and grounds start at 11. Choice 8 then gives clubs[8 - 1
    // - 7], the first club.
    const int teamsEnd = leagueCount + int(teams.size()); // the last team's choice
    const int clubsEnd = teamsEnd + int(clubs.size());
    const bool gathered = m_choice > teamsEnd;
    const std::string gatheredName =
        !gathered                ? std::string()
        : m_choice <= clubsEnd ? clubs[std::size_t(m_choice - 1 - teamsEnd)]
                                 : grounds[std::size_t(m_choice - 1 - clubsEnd)];
    // The leagues whose numbers the choice depends on. A single team counts with its whole league.
    std::vector<std::size_t> leagues;
    if (gathered)
        leagues = m_choice <= clubsEnd ? ClubLeagues(plan, gatheredName)
                                       : GroundLeagues(plan, gatheredName);
    else if (m_choice == 0)
        for (std::size_t l = 0; l < plan.leagues.size(); ++l)
            leagues.push_back(l);
    else if (m_choice <= leagueCount)
        leagues.push_back(std::size_t(m_choice - 1));
    else
        leagues.push_back(std::size_t(teams[std::size_t(m_choice - 1 - leagueCount)].league));
    QStringList missing;
    for (const std::string& text : MissingNumbersTexts(plan, leagues))
        missing.append(qtText(text));
    // Unlike an unsound plan, missing numbers do not stop the work: the tree is still built, and
    // the refusal stands beside it.
    if (!missing.isEmpty())
        m_refusal = missing.join(QLatin1Char(' ')) +
                    QStringLiteral(" Erst Schlüsselzahlen zuteilen; bis dahin steht „Nr.“ für "
                                   "eine Zahl ohne Mannschaft.");
    // Choice 0 also satisfies m_choice <= leagueCount, so every league and one league share
    // LeaguesDocument().
    if (gathered)
        m_schedule = m_choice <= clubsEnd
                         ? ClubDocument(plan, m_document.tables(), gatheredName)
                         : GroundDocument(plan, m_document.tables(), gatheredName);
    else
        m_schedule = m_choice <= leagueCount
                         ? LeaguesDocument(plan, m_document.tables(), leagues)
                         : TeamDocument(plan, m_document.tables(),
                                        teams[std::size_t(m_choice - 1 - leagueCount)]);

    for (const LeagueSchedule& league : m_schedule.leagues) {
        // A heading has a single text; data() returns an empty string for its other columns.
        const int top = addNode(-1, {qtText(league.league)});
        m_nodes[std::size_t(top)].heading = true;
        for (const ScheduledDay& day : league.days) {
            const int dayNode = addNode(top, {dayText(day.day, day.date)});
            // A moved game keeps its place under its day, with the date it is now played on.
            for (const ScheduledGame& game : day.games)
                addGame(dayNode,
                        gameTexts(game.movedTo ? longDateText(*game.movedTo) : QString(), game,
                                  day.date, day.day),
                        league.league, game, PlayDate(day, game));
        }
    }
    // A team's games hang directly below its heading, with the day of play in their first column
    // instead of a level of its own.
    for (const TeamSchedule& team : m_schedule.teams) {
        const int top =
            addNode(-1, {QStringLiteral("%1 (%2)").arg(qtText(team.team), qtText(team.league))});
        m_nodes[std::size_t(top)].heading = true;
        for (const TeamDay& day : team.days)
            addGame(top,
                    gameTexts(dayText(day.day, day.playDate()), day.game, day.date, day.day),
                    team.league, day.game, day.playDate());
    }
    for (const GatheredSchedule& schedule : m_schedule.gathered) {
        const int top = addNode(-1, {qtText(schedule.name)});
        m_nodes[std::size_t(top)].heading = true;
        for (const GatheredDate& date : GamesByDate(schedule)) {
            const int dateNode = addNode(top, {qtText(date.title)});
            for (const LeagueGame* game : date.games)
                addGame(dateNode,
                        gameTexts(QStringLiteral("%1, %2").arg(qtText(game->league),
                                                               qtText(DayTitle(game->day))),
                                  game->game, game->date, game->day),
                        game->league, game->game,
                        game->game.movedTo ? game->game.movedTo : game->date);
        }
    }
}

// The internal id is a position in this model's own nodes, so an index from another model must be
// turned away before it is used.
std::optional<ScheduleModel::ShownGame> ScheduleModel::gameAt(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this)
        return std::nullopt;
    return m_nodes[std::size_t(index.internalId())].game;
}

// Parents are added before their children and siblings in order, so the first match in m_nodes is
// also the topmost row.
QModelIndex ScheduleModel::indexOfGame(const GameKey& game) const {
    for (std::size_t n = 0; n < m_nodes.size(); ++n)
        if (m_nodes[n].game && m_nodes[n].game->key == game)
            return createIndex(m_nodes[n].row, 0, quintptr(n));
    return {};
}

QModelIndex ScheduleModel::index(int row, int column, const QModelIndex& parent) const {
    // hasIndex() checks row and column against rowCount() and columnCount(), which keeps the
    // access to `children` in range.
    if (!hasIndex(row, column, parent))
        return {};
    const std::vector<int>& children =
        parent.isValid() ? m_nodes[std::size_t(parent.internalId())].children : m_top;
    return createIndex(row, column, quintptr(children[std::size_t(row)]));
}

QModelIndex ScheduleModel::parent(const QModelIndex& child) const {
    if (!child.isValid())
        return {};
    const int parent = m_nodes[std::size_t(child.internalId())].parent;
    if (parent < 0)
        return {};
    return createIndex(m_nodes[std::size_t(parent)].row, 0, quintptr(parent));
}

int ScheduleModel::rowCount(const QModelIndex& parent) const {
    if (!parent.isValid())
        return int(m_top.size());
    // Children hang below column 0 alone, the usual rule for Qt tree models; parent() answers with
    // column 0 to match.
    if (parent.column() != 0)
        return 0;
    return int(m_nodes[std::size_t(parent.internalId())].children.size());
}

int ScheduleModel::columnCount(const QModelIndex&) const {
    return ColumnCount;
}

QVariant ScheduleModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const Node& node = m_nodes[std::size_t(index.internalId())];
    switch (role) {
    case Qt::DisplayRole:
        return node.texts.value(index.column());
    case Qt::FontRole:
        if (node.heading) {
            QFont font;
            font.setBold(true);
            return font;
        }
        if (node.bye && index.column() == Away) {
            QFont font;
            font.setItalic(true);
            return font;
        }
        return {};
    default:
        return {};
    }
}

QVariant ScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case Day:
        return QStringLiteral("Spieltag");
    case Home:
        return QStringLiteral("Heim");
    case Away:
        return QStringLiteral("Gast");
    case KickOff:
        return QStringLiteral("Anstoß");
    case Ground:
        return QStringLiteral("Spielort");
    case Note:
        return QStringLiteral("Hinweis");
    default:
        return {};
    }
}
