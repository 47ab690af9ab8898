/*
 * Lays out a schedule document on a paged Qt device and paints it page by page. Each league, team,
 * gathered list and the change notice becomes a section, a row of blocks whose draw function
 * measures without a painter and paints with one. Pagination builds all sections, measures their
 * blocks and hands out pages of block pointers with tops; painting then replays those pages and
 * adds the footers, which need the final page count. The pages point into the layout object, so it
 * has to outlive them, and the page layout must be set before that object is made.
 */
#include "publish/print/schedule_painter.h"

#include "publish/print/qt_text.h"
#include "publish/print/wrapped_text.h"
#include "publish/schedule_texts.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <functional>

namespace paarung {
namespace {

const QColor kInk(0x1a, 0x1a, 0x1a);
const QColor kAccent(0x1f, 0x4e, 0x79);
const QColor kMuted(0x5b, 0x64, 0x70);
const QColor kShade(0xe9, 0xef, 0xf6);
const QColor kZebra(0xf5, 0xf7, 0xfa);
const QColor kRule(0xc8, 0xd0, 0xda);
const QColor kChange(0x9c, 0x3d, 0x00); // what changed of a game

// The style hint lets Qt pick another sans serif where Liberation Sans is not installed. Sizes are
// in points, while gaps and paddings go through mm().
QFont scheduleFont(qreal points, bool bold = false, bool italic = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// Draws a block when given a painter, and says how tall it is either way, so that one
// function both measures for the page breaks and paints.
using BlockFunction = std::function<qreal(QPainter*, qreal top)>;

// Made as {function, 0, keepWithNext}; paginate() fills in the height. The function holds copies
// of what it prints, so a block does not need the document later, but it captures the layout's
// `this`.
struct Block {
    BlockFunction draw;
    qreal height = 0;
    bool keepWithNext = false; // a heading stays on the page of what it heads
};

// A league's or a team's schedule: it starts on a new page.
struct Section {
    QString footer;
    std::vector<Block> blocks;
    std::optional<Block> repeatedHeader; // drawn again at the top of each further page
};

// The pointers lead into ScheduleLayout::m_sections, so a page is valid only while its layout
// lives and until the next paginate() on it, which clears the sections.
struct Page {
    const Section* section = nullptr;
    std::vector<std::pair<const Block*, qreal>> blocks; // with their tops
};

struct Column {
    qreal left = 0;
    qreal width = 0;
};

// A game as a list shows it: with its league in a club's or a ground's list, and what the
// season's changes made of it ("verlegt, ursprünglich …"), each empty where there is none.
struct GameLine {
    ScheduledGame game;
    std::string league;
    std::string change;
};

// Reads the device's width and height once, when it is made: a later change of the page layout
// would not reach the columns or the page breaks. The blocks call its methods when they paint.
class ScheduleLayout {
public:
    explicit ScheduleLayout(QPagedPaintDevice& device)
        : m_device(device), m_width(device.width()), m_height(device.height()),
          m_footerHeight(mm(10)) {}

    // Works in two passes: first every section is built, then each is measured and its blocks are
    // placed from top to bottom. An empty document gives no page.
    std::vector<Page> paginate(const ScheduleDocument& document) {
        m_sections.clear();
        for (const LeagueSchedule& league : document.leagues)
            m_sections.push_back(leagueSection(document, league));
        for (const TeamSchedule& team : document.teams)
            m_sections.push_back(teamSection(document, team));
        for (const GatheredSchedule& gathered : document.gathered)
            m_sections.push_back(gatheredSection(document, gathered));
        if (document.notice)
            m_sections.push_back(noticeSection(document, *document.notice));
        // From here on m_sections must not grow: the pages keep the addresses of its sections and
        // blocks, and a push_back could move them.
        std::vector<Page> pages;
        const qreal room = m_height - m_footerHeight;
        for (Section& section : m_sections) {
            // Measured at top 0 and painted elsewhere, so a draw function may use `top` for
            // positions only; a height that changed with it would make blocks overlap or leave
            // gaps.
            for (Block& block : section.blocks)
                block.height = block.draw(nullptr, 0);
            if (section.repeatedHeader)
                section.repeatedHeader->height = section.repeatedHeader->draw(nullptr, 0);
            pages.push_back({&section, {}});
            qreal y = 0;
            for (std::size_t i = 0; i < section.blocks.size(); ++i) {
                // Adds up the block and all it has to stay with: a chain of keepWithNext blocks
                // counts through to the first block without the flag, or to the section's end. For
                // a title, column heads, half heading and first row the sum covers all four.
                qreal needed = 0;
                for (std::size_t j = i; j < section.blocks.size(); ++j) {
                    needed += section.blocks[j].height;
                    if (!section.blocks[j].keepWithNext)
                        break;
                }
                // With room for 1000 units, y at 900, a heading of 40 and a row of 80, 120 are
                // needed and 1020 exceeds 1000, so the heading moves to the next page with its
                // row. The test y > 0 keeps a block taller than a page from leaving an empty page
                // before it.
                if (y > 0 && y + needed > room) {
                    pages.push_back({&section, {}});
                    y = 0;
                    // The section's first page has these heads as an ordinary block; pages opened
                    // by a break get them from here, and y moves on so that the next block starts
                    // below them.
                    if (section.repeatedHeader) {
                        pages.back().blocks.emplace_back(&*section.repeatedHeader, y);
                        y += section.repeatedHeader->height;
                    }
                }
                pages.back().blocks.emplace_back(&section.blocks[i], y);
                y += section.blocks[i].height;
            }
        }
        return pages;
    }

    void paintFooter(QPainter& painter, const Page& page, int number, int count) const {
        const qreal top = m_height - m_footerHeight + mm(3);
        painter.setPen(QPen(kRule, mm(0.25)));
        painter.drawLine(QPointF(0, top), QPointF(m_width, top));
        const QFont font = scheduleFont(8);
        painter.setFont(font);
        painter.setPen(kMuted);
        const QString right = QStringLiteral("Seite %1 von %2").arg(number).arg(count);
        const QFontMetricsF metrics(font, &m_device);
        // The page number is measured first, since the text on the left gets only the width it
        // leaves, less 6 mm. A longer text is shortened in the middle, which keeps its start and
        // end.
        const qreal rightWidth = metrics.horizontalAdvance(right);
        const QRectF line(0, top + mm(1.5), m_width, metrics.height());
        painter.drawText(line, Qt::AlignRight | Qt::AlignTop, right);
        painter.drawText(line.adjusted(0, 0, -rightWidth - mm(6), 0), Qt::AlignLeft | Qt::AlignTop,
                         metrics.elidedText(page.section->footer, Qt::ElideMiddle,
                                            m_width - rightWidth - mm(6)));
    }

private:
    // Converts to device units by the vertical resolution, for widths as well as heights: at 254
    // dpi, 1 mm is 10 units, and at 1200 dpi it is about 47.2.
    qreal mm(qreal millimetres) const { return millimetres * m_device.logicalDpiY() / 25.4; }

    WrappedText text(const QString& content, const QFont& font, qreal width,
                     Qt::Alignment alignment = Qt::AlignLeft) const {
        // The width can be 0, as teamRow() passes it for the date of a team without a date column;
        // 2 mm is the least width a text is wrapped to.
        return WrappedText(content, font, std::max(width, mm(2)), &m_device, alignment);
    }

    static QString footerText(const ScheduleDocument& document, const std::string& title) {
        return document.planName.empty() ? qtText(title)
                                         : qtText(document.planName + " · " + title);
    }

    // The 5 mm below the accent line are counted in the height, so the next block needs no gap of
    // its own. Title and subtitle may wrap, so the line's place is derived from their measured
    // heights.
    Block titleBlock(const QString& title, const QString& subtitle) const {
        return {[=, this](QPainter* painter, qreal top) {
                    const WrappedText heading = text(title, scheduleFont(20, true), m_width);
                    const WrappedText below = text(subtitle, scheduleFont(10.5), m_width);
                    const qreal ruleTop = top + heading.height() + mm(1) + below.height() + mm(2);
                    if (painter) {
                        painter->setPen(kInk);
                        heading.draw(*painter, QPointF(0, top));
                        painter->setPen(kMuted);
                        below.draw(*painter, QPointF(0, top + heading.height() + mm(1)));
                        painter->fillRect(QRectF(0, ruleTop, m_width, mm(0.7)), kAccent);
                    }
                    return ruleTop - top + mm(0.7) + mm(5);
                },
                0, true};
    }

    // `gapBelow`: room before the first day block, less before a table's first row.
    Block halfBlock(bool secondHalf, qreal gapBelow) const {
        return {[=, this](QPainter* painter, qreal top) {
                    QFont font = scheduleFont(9.5, true);
                    font.setLetterSpacing(QFont::PercentageSpacing, 108);
                    const WrappedText label =
                        text(qtText(HalfTitle(secondHalf)).toUpper(), font, m_width);
                    const qreal lineTop = top + mm(1) + label.height() + mm(0.8);
                    if (painter) {
                        painter->setPen(kAccent);
                        label.draw(*painter, QPointF(0, top + mm(1)));
                        painter->fillRect(QRectF(0, lineTop, m_width, mm(0.3)), kAccent);
                    }
                    return lineTop - top + mm(0.3) + gapBelow;
                },
                0, true};
    }

    struct GameColumns {
        std::optional<Column> time;
        std::optional<Column> league;
        Column home, dash, away;
        std::optional<Column> venue;
    };

    // Takes the time and league columns from the left and the venue from the right, then halves
    // what is left around the 5 mm dash. On a page 174 mm wide with times and venues, `left` ends
    // at 15.5 and `right` at about 122.5, so each team gets (122.5 - 15.5 - 5) / 2 = 51 mm, of
    // which the home name may fill 49.5.
    GameColumns gameColumns(bool times, bool venues, bool leagues = false) const {
        GameColumns columns;
        const qreal gap = mm(2.5);
        qreal left = mm(2);
        qreal right = m_width - mm(2);
        if (times) {
            columns.time = Column{left, mm(11)};
            left += mm(11) + gap;
        }
        if (leagues) {
            const qreal width = m_width * 0.2;
            columns.league = Column{left, width};
            left += width + gap;
        }
        if (venues) {
            const qreal width = m_width * 0.27;
            columns.venue = Column{right - width, width};
            right -= width + gap;
        }
        const qreal dash = mm(5);
        const qreal team = (right - left - dash) / 2;
        columns.home = {left, team - mm(1.5)}; // keeps a long name clear of the dash
        columns.dash = {left + team, dash};
        columns.away = {left + team + dash, team};
        return columns;
    }

    // The change of a game, in a line of its own under the game from `left` on.
    std::optional<WrappedText> changeText(const std::string& change, qreal left) const {
        // No text rather than an empty one, so that an unchanged game adds neither height nor gap.
        if (change.empty())
            return std::nullopt;
        return text(qtText(change), scheduleFont(8.5, false, true), m_width - mm(2) - left);
    }

    // The height is complete before the first use of the painter, and a null painter returns
    // there. The tallest of the wrapped names, league and venue sets the row's height, to which a
    // change adds its own line; `last` leaves out the rule below.
    qreal gameRow(QPainter* painter, qreal top, const GameLine& line, const GameColumns& columns,
                  bool last) const {
        const ScheduledGame& game = line.game;
        const std::string& league = line.league;
        const qreal pad = mm(1.3);
        const QFont font = scheduleFont(10, false, game.isBye());
        const WrappedText home = text(qtText(game.home), font, columns.home.width);
        const WrappedText away =
            text(qtText(game.isBye() ? kByeText : game.away), font, columns.away.width);
        qreal height = std::max(home.height(), away.height());
        std::optional<WrappedText> time, venue, leagueName;
        if (columns.time)
            time.emplace(text(qtText(game.time), scheduleFont(10), columns.time->width));
        if (columns.league) {
            leagueName.emplace(text(qtText(league), scheduleFont(8.5), columns.league->width));
            height = std::max(height, leagueName->height());
        }
        if (columns.venue) {
            venue.emplace(text(qtText(game.venue), scheduleFont(8.5), columns.venue->width));
            height = std::max(height, venue->height());
        }
        // Taken before `height` grows by the change and the padding: the change starts 0.4 mm
        // below the tallest cell, so this line has to stay ahead of the next steps.
        const qreal changeTop = top + pad + height + mm(0.4);
        const std::optional<WrappedText> change = changeText(line.change, columns.home.left);
        if (change)
            height += mm(0.4) + change->height();
        height += 2 * pad;
        if (!painter)
            return height;
        painter->setPen(game.isBye() ? kMuted : kInk);
        if (time)
            time->draw(*painter, QPointF(columns.time->left, top + pad));
        home.draw(*painter, QPointF(columns.home.left, top + pad));
        if (!game.isBye()) {
            painter->setFont(font);
            painter->drawText(QRectF(columns.dash.left, top + pad, columns.dash.width, height),
                              Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("–"));
        }
        away.draw(*painter, QPointF(columns.away.left, top + pad));
        painter->setPen(kMuted);
        if (leagueName)
            leagueName->draw(*painter, QPointF(columns.league->left, top + pad + mm(0.3)));
        if (venue)
            venue->draw(*painter, QPointF(columns.venue->left, top + pad + mm(0.3)));
        if (change) {
            painter->setPen(kChange);
            change->draw(*painter, QPointF(columns.home.left, changeTop));
        }
        if (!last)
            painter->fillRect(QRectF(0, top + height - mm(0.15), m_width, mm(0.15)), kRule);
        return height;
    }

    // A day of a league: its title and date in the bar, then its games.
    Block dayBlock(const ScheduledDay& day, GameColumns columns) const {
        std::vector<GameLine> games;
        for (const ScheduledGame& game : day.games)
            games.push_back({game, {}, LeagueGameChangeText(day, game)});
        return gamesBlock(DayTitle(day.day), DayDateText(day.date), std::move(games), columns);
    }

    // A bar with `title` on the left and `date` on the right, then the games, each with the
    // league it names (or none).
    Block gamesBlock(const std::string& title, const std::string& dateText,
                     std::vector<GameLine> games,
                     GameColumns columns) const {
        // The bar and all its games form one block, so a page break falls between two dates and
        // never between a bar and its games. It needs no flag to stay with the next block.
        return {[=, this](QPainter* painter, qreal top) {
                    const QFont bold = scheduleFont(10.5, true);
                    const QFont plain = scheduleFont(10.5);
                    const QString date = qtText(dateText);
                    const qreal dateWidth =
                        date.isEmpty() ? 0
                                       : QFontMetricsF(plain, &m_device).horizontalAdvance(date);
                    const WrappedText heading =
                        text(qtText(title), bold, m_width - dateWidth - mm(10));
                    const qreal pad = mm(1.4);
                    const qreal barHeight = heading.height() + 2 * pad;
                    if (painter) {
                        painter->fillRect(QRectF(0, top, m_width, barHeight), kShade);
                        painter->fillRect(QRectF(0, top, mm(1), barHeight), kAccent);
                        painter->setPen(kInk);
                        heading.draw(*painter, QPointF(mm(3), top + pad));
                        painter->setFont(plain);
                        painter->drawText(QRectF(0, top + pad, m_width - mm(2), barHeight),
                                          Qt::AlignRight | Qt::AlignTop, date);
                    }
                    qreal y = top + barHeight;
                    for (std::size_t i = 0; i < games.size(); ++i)
                        y += gameRow(painter, y, games[i], columns, i + 1 == games.size());
                    return y - top + mm(4);
                },
                0, false};
    }

    // Looks through all games first, because the columns have to be fixed before the first day
    // block is made. One game with a kick-off gives every day of the league the time column.
    Section leagueSection(const ScheduleDocument& document, const LeagueSchedule& league) const {
        Section section{footerText(document, league.league), {}, std::nullopt};
        std::string subtitle = league.season.empty() ? "" : league.season + " · ";
        subtitle += "Spielplan · " + SchemeText(league.scheme);
        section.blocks.push_back(titleBlock(qtText(league.league), qtText(subtitle)));
        bool times = false, venues = false;
        for (const ScheduledDay& day : league.days)
            for (const ScheduledGame& game : day.games) {
                times = times || !game.time.empty();
                venues = venues || !game.venue.empty();
            }
        const GameColumns columns = gameColumns(times, venues);
        for (std::size_t i = 0; i < league.days.size(); ++i) {
            const ScheduledDay& day = league.days[i];
            // A half heading goes before the first day and wherever the half changes from the day
            // before: with four days, two per half, before the days at index 0 and 2. Schemes
            // without halves get none.
            if (HasHalves(league.scheme) &&
                (i == 0 || day.secondHalf != league.days[i - 1].secondHalf))
                section.blocks.push_back(halfBlock(day.secondHalf, mm(2.5)));
            section.blocks.push_back(dayBlock(day, columns));
        }
        return section;
    }

    struct TeamColumns {
        Column day;
        std::optional<Column> date;
        Column time, side, opponent, venue;
    };

    TeamColumns teamColumns(bool dates) const {
        TeamColumns columns;
        const qreal gap = mm(3);
        qreal left = mm(2);
        // Hands out columns from left to right, moving `left` past each one and its gap, so the
        // order of the calls is the order on the page.
        auto next = [&](qreal width) {
            const Column column{left, width};
            left += width + gap;
            return column;
        };
        columns.day = next(mm(8));
        if (dates)
            columns.date = next(mm(27));
        columns.time = next(mm(12));
        columns.side = next(mm(16));
        // The venue is fixed to the right edge and the opponent takes what is between. At 174 mm
        // with dates, `left` is 77 and the venue starts at 126.8, which leaves the opponent 126.8
        // - 3 - 77 = 46.8 mm; without dates it gains the 30 mm of that column and its gap.
        const qreal venue = m_width * 0.26;
        columns.venue = {m_width - mm(2) - venue, venue};
        columns.opponent = {left, columns.venue.left - gap - left};
        return columns;
    }

    // The height is one line of type plus 2.4 mm, with the accent line in the lowest 0.4 mm. The
    // flag keeps the heads on the page of the first row.
    Block teamHeader(TeamColumns columns) const {
        return {
            [=, this](QPainter* painter, qreal top) {
                const QFont font = scheduleFont(8.5);
                const qreal height = QFontMetricsF(font, &m_device).height() + mm(2.4);
                if (painter) {
                    painter->setFont(font);
                    painter->setPen(kMuted);
                    auto label = [&](const Column& column, const char* name,
                                     Qt::Alignment alignment = Qt::AlignLeft) {
                        painter->drawText(QRectF(column.left, top + mm(1), column.width, height),
                                          alignment | Qt::AlignTop, QString::fromUtf8(name));
                    };
                    label(columns.day, "Tag", Qt::AlignRight);
                    if (columns.date)
                        label(*columns.date, "Datum");
                    label(columns.time, "Anstoß");
                    label(columns.side, "Platz");
                    label(columns.opponent, "Gegner");
                    label(columns.venue, "Spielort");
                    painter->fillRect(QRectF(0, top + height - mm(0.4), m_width, mm(0.4)), kAccent);
                }
                return height;
            },
            0, true};
    }

    // The lambda captures `day` by value, so the row keeps its own copy. A home game has its side
    // and opponent in bold; a bye is italic and muted, with the bye text for an opponent.
    Block teamRow(const TeamDay& day, TeamColumns columns, bool shaded) const {
        return {
            [=, this](QPainter* painter, qreal top) {
                const bool bye = day.side == Side::Bye;
                const QFont font = scheduleFont(10, false, bye);
                const QFont strong = scheduleFont(10, day.side == Side::Home, bye);
                const WrappedText number =
                    text(QString::number(day.day), font, columns.day.width, Qt::AlignRight);
                const WrappedText date = text(qtText(DayDateText(day.playDate())), font,
                                              columns.date ? columns.date->width : 0);
                const WrappedText time = text(qtText(day.game.time), font, columns.time.width);
                const WrappedText side =
                    text(qtText(SideText(day.side)), strong, columns.side.width);
                const WrappedText opponent =
                    text(qtText(bye ? kByeText : day.opponent()), strong, columns.opponent.width);
                const WrappedText venue =
                    text(qtText(day.game.venue), scheduleFont(8.5), columns.venue.width);
                // The change starts under the date, or under the time where there is no date
                // column. The drawing below has to use the same left edge, since the text is
                // wrapped to the width from there to the margin.
                const std::optional<WrappedText> change =
                    changeText(GameChangeText(day.game, day.date, day.day), columns.date
                                                                            ? columns.date->left
                                                                            : columns.time.left);
                const qreal pad = mm(1.3);
                const qreal lineHeight =
                    std::max({number.height(), opponent.height(), venue.height(), date.height()});
                const qreal height =
                    lineHeight + (change ? mm(0.4) + change->height() : 0) + 2 * pad;
                if (painter) {
                    // The shade has to go first, as it would cover the texts; the rule comes last,
                    // on top of it.
                    if (shaded)
                        painter->fillRect(QRectF(0, top, m_width, height), kZebra);
                    painter->setPen(bye ? kMuted : kInk);
                    number.draw(*painter, QPointF(columns.day.left, top + pad));
                    if (columns.date)
                        date.draw(*painter, QPointF(columns.date->left, top + pad));
                    time.draw(*painter, QPointF(columns.time.left, top + pad));
                    side.draw(*painter, QPointF(columns.side.left, top + pad));
                    opponent.draw(*painter, QPointF(columns.opponent.left, top + pad));
                    painter->setPen(kMuted);
                    venue.draw(*painter, QPointF(columns.venue.left, top + pad + mm(0.3)));
                    if (change) {
                        painter->setPen(kChange);
                        change->draw(*painter,
                                     QPointF(columns.date ? columns.date->left : columns.time.left,
                                             top + pad + lineHeight + mm(0.4)));
                    }
                    painter->fillRect(QRectF(0, top + height - mm(0.15), m_width, mm(0.15)), kRule);
                }
                return height;
            },
            0, false};
    }

    Section teamSection(const ScheduleDocument& document, const TeamSchedule& team) const {
        Section section{footerText(document, team.team), {}, std::nullopt};
        std::string subtitle = team.league;
        if (!team.season.empty())
            subtitle += " · " + team.season;
        subtitle += " · Spielplan der Mannschaft";
        section.blocks.push_back(titleBlock(qtText(team.team), qtText(subtitle)));
        const TeamColumns columns = teamColumns(team.hasDates());
        // The heads go in twice: as repeatedHeader for the pages after the first, and as a block
        // of the first page, where their flag ties them to the first row.
        section.repeatedHeader = teamHeader(columns);
        section.blocks.push_back(*section.repeatedHeader);
        for (std::size_t i = 0; i < team.days.size(); ++i) {
            const TeamDay& day = team.days[i];
            if (HasHalves(team.scheme) && (i == 0 || day.secondHalf != team.days[i - 1].secondHalf))
                section.blocks.push_back(halfBlock(day.secondHalf, mm(0.5)));
            section.blocks.push_back(teamRow(day, columns, i % 2 == 1));
        }
        return section;
    }

    // A club's or a ground's games, a block per date; a ground's page names the ground in
    // its title only.
    Section gatheredSection(const ScheduleDocument& document,
                            const GatheredSchedule& gathered) const {
        Section section{footerText(document, gathered.name), {}, std::nullopt};
        section.blocks.push_back(
            titleBlock(qtText(gathered.name), qtText(GatheredSubtitle(gathered))));
        bool times = false, venues = false;
        for (const LeagueGame& game : gathered.games) {
            times = times || !game.game.time.empty();
            venues = venues || !game.game.venue.empty();
        }
        const GameColumns columns =
            gameColumns(times, venues && gathered.kind == GatheredKind::Club, true);
        // GamesByDate() gives pointers to the games in `gathered`; each GameLine copies its game,
        // so no block keeps such a pointer.
        for (const GatheredDate& date : GamesByDate(gathered)) {
            std::vector<GameLine> games;
            for (const LeagueGame* game : date.games)
                games.push_back({game->game, game->league,
                                 GameChangeText(game->game, game->date, game->day)});
            section.blocks.push_back(gamesBlock(date.title, {}, std::move(games), columns));
        }
        return section;
    }

    // The change notice: a row per changed game, the game, its place in the fixtures and
    // what holds now.
    struct NoticeColumns {
        Column game, before, now;
    };

    // Splits the width 40, 30 and 30 percent after the outer margins and two gaps: at 174 mm, 164
    // are left, so the columns start at 2, 70.6 and 122.8 mm and the last ends at 172.
    NoticeColumns noticeColumns() const {
        const qreal gap = mm(3);
        const qreal inner = m_width - mm(4) - 2 * gap;
        const Column game{mm(2), inner * 0.4};
        const Column before{game.left + game.width + gap, inner * 0.3};
        return {game, before, {before.left + before.width + gap, inner * 0.3}};
    }

    Block noticeHeader(NoticeColumns columns) const {
        return {[=, this](QPainter* painter, qreal top) {
                    const QFont font = scheduleFont(8.5);
                    const qreal height = QFontMetricsF(font, &m_device).height() + mm(2.4);
                    if (painter) {
                        painter->setFont(font);
                        painter->setPen(kMuted);
                        for (const auto& [column, name] :
                             {std::pair{columns.game, "Spiel"}, std::pair{columns.before, "bisher"},
                              std::pair{columns.now, "jetzt"}})
                            painter->drawText(
                                QRectF(column.left, top + mm(1), column.width, height),
                                Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8(name));
                        painter->fillRect(QRectF(0, top + height - mm(0.4), m_width, mm(0.4)),
                                          kAccent);
                    }
                    return height;
                },
                0, true};
    }

    // The first cell stacks the teams over the league and day, so its two heights count together
    // against the single cells beside it; the tallest of the three sets the row.
    Block noticeRow(const ChangedGame& changed, NoticeColumns columns) const {
        return {[=, this](QPainter* painter, qreal top) {
                    const ScheduledGame& game = changed.game;
                    const WrappedText teams = text(qtText(game.home + " – " + game.away),
                                                   scheduleFont(10, true), columns.game.width);
                    const WrappedText where =
                        text(qtText(changed.league + " · " + DayTitle(changed.day)),
                             scheduleFont(8.5), columns.game.width);
                    const WrappedText before = text(qtText(FixtureSideText(changed)),
                                                    scheduleFont(10), columns.before.width);
                    const WrappedText now = text(qtText(NewSideText(changed)),
                                                 scheduleFont(10, true), columns.now.width);
                    const qreal pad = mm(1.3);
                    const qreal height =
                        std::max({teams.height() + where.height(), before.height(), now.height()}) +
                        2 * pad;
                    if (painter) {
                        painter->setPen(kInk);
                        teams.draw(*painter, QPointF(columns.game.left, top + pad));
                        before.draw(*painter, QPointF(columns.before.left, top + pad));
                        painter->setPen(kMuted);
                        where.draw(*painter,
                                   QPointF(columns.game.left, top + pad + teams.height()));
                        painter->setPen(kChange);
                        now.draw(*painter, QPointF(columns.now.left, top + pad));
                        painter->fillRect(QRectF(0, top + height - mm(0.15), m_width, mm(0.15)),
                                          kRule);
                    }
                    return height;
                },
                0, false};
    }

    Section noticeSection(const ScheduleDocument& document, const ChangeNotice& notice) const {
        const std::string title = DocumentTitle(document);
        Section section{footerText(document, title), {}, std::nullopt};
        section.blocks.push_back(
            titleBlock(qtText(title), qtText(document.planName + " · " +
                                             ChangesSinceText(notice.since))));
        // A notice without changes gets one sentence in place of the table and returns before the
        // column heads are made, so no empty table is printed.
        if (notice.games.empty()) {
            section.blocks.push_back(
                {[=, this](QPainter* painter, qreal top) {
                     const WrappedText line =
                         text(qtText(NoChangesText(notice.since)), scheduleFont(10.5), m_width);
                     if (painter) {
                         painter->setPen(kInk);
                         line.draw(*painter, QPointF(0, top));
                     }
                     return line.height();
                 },
                 0, false});
            return section;
        }
        const NoticeColumns columns = noticeColumns();
        section.repeatedHeader = noticeHeader(columns);
        section.blocks.push_back(*section.repeatedHeader);
        for (const ChangedGame& changed : notice.games)
            section.blocks.push_back(noticeRow(changed, columns));
        return section;
    }

    // Has to stay ahead of the sizes: members are initialised in this order, and m_footerHeight
    // calls mm(), which reads the device.
    QPagedPaintDevice& m_device;
    qreal m_width;
    qreal m_height;
    qreal m_footerHeight;
    std::vector<Section> m_sections;
};

} // namespace

// To be called before the document is counted or painted. The margins leave 174 by 270 mm of A4's
// 210 by 297, and the 10 mm footer strip leaves 260 for the blocks.
void UseSchedulePageLayout(QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(18, 15, 18, 12), QPageLayout::Millimeter));
}

// Runs the same pagination as PaintSchedule() but paints nothing, so both give the same number for
// the same device and document unless painting cannot start.
int SchedulePageCount(QPagedPaintDevice& device, const ScheduleDocument& document) {
    ScheduleLayout layout(device);
    return int(layout.paginate(document).size());
}

int PaintSchedule(QPagedPaintDevice& device, const ScheduleDocument& document) {
    ScheduleLayout layout(device);
    // Paginated in full before painting, because each footer names the total number of pages.
    const std::vector<Page> pages = layout.paginate(document);
    QPainter painter;
    // Nothing is painted when the painter cannot start on the device, and the result 0 says so; an
    // empty document gives 0 as well.
    if (!painter.begin(&device))
        return 0;
    painter.setRenderHint(QPainter::Antialiasing);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // The device starts on its first page, so only the later ones are asked for; asking before
        // the first would leave an empty page at the front.
        if (i > 0)
            device.newPage();
        for (const auto& [block, top] : pages[i].blocks)
            block->draw(&painter, top);
        layout.paintFooter(painter, pages[i], int(i) + 1, int(pages.size()));
    }
    painter.end();
    return int(pages.size());
}

} // namespace paarung
