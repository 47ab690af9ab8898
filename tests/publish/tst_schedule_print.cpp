// The schedule painter on the two kinds of paged device that use it: QPdfWriter for files
// and QPrinter for printing and the print preview.

#include "pairing/original_tables.h"
#include "publish/print/schedule_painter.h"
#include "publish/print/schedule_pdf.h"
#include "publish/print/wrapped_text.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

namespace paarung {
namespace {

// A sixteen-team league over the whole season, every name long.
SeasonPlan longLeaguePlan() {
    League league;
    league.name = "Bezirksliga Unterfranken West";
    // Sixteen teams meet twice: 30 days of 8 games, enough to fill several pages.
    league.scheme = Scheme::Mirrored;
    league.time = "15:00";
    for (int i = 1; i <= 16; ++i)
        league.teams.push_back({"Spielvereinigung Großostheim-Ringheim " + std::to_string(i),
                                i,
                                {},
                                "Kunstrasenplatz am Sportzentrum Nord " + std::to_string(i),
                                {},
                                {},
                                {}});
    // The league is the plan's only content; the remaining lists stay empty.
    return {"Kreis Nord 2027/28", {league}, {}, {}, {}, {}, {}};
}

ScheduleDocument longLeague() {
    // The last argument picks leagues by their place in the plan. The schedule of team 5 is taken
    // from the league already built, so the document holds both kinds of section and the page
    // count covers both.
    ScheduleDocument document = LeaguesDocument(longLeaguePlan(), {OriginalTables}, {0});
    document.teams.push_back(BuildTeamSchedule(document.leagues.front(), 5));
    return document;
}

// The long league with every game of its first eight days moved, each with a long note.
SeasonPlan longLeagueMoved() {
    SeasonPlan plan = longLeaguePlan();
    // Built from the plan while it has no changes, to learn who meets whom. A change names its
    // game by league, home and away team, so these must be spelled as in the schedule.
    const LeagueSchedule fixtures = BuildLeagueSchedule(plan, 0, OriginalTables);
    for (int day = 1; day <= 8; ++day)
        for (const ScheduledGame& game : fixtures.days[std::size_t(day - 1)].games) {
            // The games of day n all move to the nth of November, which keeps the new dates within
            // 1 to 8.
            GameChange change;
            change.league = fixtures.league;
            change.home = game.home;
            change.away = game.away;
            change.date = PlanDate{std::chrono::year(2027), std::chrono::November,
                                   std::chrono::day(unsigned(day))};
            change.note = "Platz gesperrt wegen Frost, Nachholtermin mit beiden Vereinen "
                          "abgestimmt";
            // One day after the date that the notice below is asked for, and all 64 changes are
            // expected in it.
            change.made = "2027-10-02T18:00:00+02:00";
            plan.changes.push_back(change);
        }
    return plan;
}

} // namespace
} // namespace paarung

using namespace paarung;

// Qt Test runs each private slot as a test of its own. The slots share no members: each makes its
// own documents and devices, so they can run alone or in any order.
class SchedulePrintTest : public QObject {
    Q_OBJECT

private slots:
    void paintsTheSamePagesOnAPrinterAsInAPdf() {
        const ScheduleDocument document = longLeague();
        // Declared before the writer and therefore destroyed after it, as the writer still needs
        // its device when it finishes. The same order holds in the other slots.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // Has to come before counting, since the page size and margins decide where the pages
        // break.
        UseSchedulePageLayout(writer);
        const int expected = SchedulePageCount(writer, document);
        QVERIFY2(expected > 2, "thirty days of eight games fill several pages");
        // Counting and painting must agree, or a preview would announce another number of pages
        // than is painted.
        QCOMPARE(PaintSchedule(writer, document), expected);

        // Removes itself with the printed file at the end of the slot, after the printer declared
        // below it is gone.
        QTemporaryDir folder;
        QPrinter printer(QPrinter::HighResolution);
        // Prints to a file, so the test needs no real printer.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("printed.pdf")));
        UseSchedulePageLayout(printer);
        QCOMPARE(SchedulePageCount(printer, document), expected);
        QCOMPARE(PaintSchedule(printer, document), expected);
    }

    // A changed game's line makes its day taller; a notice of many games goes on over pages.
    void changedGamesAndTheirNoticePaintAlikeOnAPrinterAndInAPdf() {
        const SeasonPlan plan = longLeagueMoved();
        const ScheduleDocument changed = LeaguesDocument(plan, {OriginalTables}, {0});
        const ScheduleDocument notice =
            ChangeNoticeDocument(plan, {OriginalTables}, changed,
                                 PlanDate{std::chrono::year(2027), std::chrono::October,
                                          std::chrono::day(1)});
        // Eight days of eight games, each with one change.
        QCOMPARE(notice.notice->games.size(), std::size_t(8 * 8));
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        UseSchedulePageLayout(writer);
        const ScheduleDocument fixtures = LeaguesDocument(longLeaguePlan(), {OriginalTables}, {0});
        // Both documents have the same games, so the extra pages come from the lines that tell of
        // the changes.
        QVERIFY(SchedulePageCount(writer, changed) > SchedulePageCount(writer, fixtures));
        const int noticePages = SchedulePageCount(writer, notice);
        QVERIFY(noticePages > 1);

        QTemporaryDir folder;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(folder.filePath(QStringLiteral("notice.pdf")));
        UseSchedulePageLayout(printer);
        // The count was taken on the PDF writer, so this compares the two devices with each other.
        QCOMPARE(PaintSchedule(printer, notice), noticePages);
        // C++ does not fix which of the two calls runs first, so the count must be the same before
        // and after painting.
        QCOMPARE(PaintSchedule(writer, changed), SchedulePageCount(writer, changed));
    }

    void aPdfStartsAsOne() {
        const std::optional<std::string> pdf = SchedulePdf(longLeague());
        QVERIFY(pdf);
        // A PDF opens with this mark and has %%EOF at its end. The pages themselves are not looked
        // at here.
        QVERIFY(pdf->starts_with("%PDF-"));
        QVERIFY(pdf->find("%%EOF") != std::string::npos);
    }

    void aWordWiderThanItsColumnBreaksInside() {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // Qt puts another font in its place where this one is not installed, so the checks ask for
        // more than one line, not for an exact number.
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPointSizeF(10);
        // Device units per inch over 25.4 mm: at 1200 units per inch, 30 mm are about 1417 units.
        const qreal column = 30 * writer.logicalDpiX() / 25.4; // 30 mm
        // Without a space or hyphen there is no regular place to break, so the word has to be
        // split between letters or it would run into the next column.
        const WrappedText word(QStringLiteral("Spielvereinigungsgroßostheimringheimzwei"), font,
                               column, &writer);
        QVERIFY(word.lineCount() > 1);
        const WrappedText name(QStringLiteral("Spielvereinigung Großostheim-Ringheim II"), font,
                               column, &writer);
        QVERIFY(name.lineCount() > 1);
        const WrappedText shortName(QStringLiteral("FC Nord"), font, column, &writer);
        // The counterpart: a name that fits must not be broken.
        QCOMPARE(shortName.lineCount(), 1);
    }
};

// Supplies main() with the Qt application that fonts and printing need. The .moc file is included
// below because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(SchedulePrintTest)
#include "tst_schedule_print.moc"
