// Installs the build into a fresh prefix with `cmake --install` and tries what was installed
// as a user would: the installed paarung, the installed editor and planner (headless), their
// desktop entries and icons, the season plans' file type and the man page.
//
// The editor reads no command line and shows its messages in modal boxes. What it shows at
// start-up is observed from inside its process by a test-only Qt plugin (start_observer.cpp)
// that Qt loads through its environment variables; the program carries no hook for it.

#include "pairing/original_tables.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// The result of one child process. `finished` is true only for a normal exit within the time
// limit, so a program that did not start, crashed or hung leaves it false, and then `exitCode`
// says nothing.
struct ProgramRun {
    bool finished = false;
    int exitCode = -1;
    QString out;
    QString err;

    bool ok() const { return finished && exitCode == 0; }
    // The last two texts go into one arg() call on purpose: it replaces both places in a single
    // pass, so a "%4" inside the program's own output is not taken for a placeholder.
    QString summary() const {
        return QStringLiteral("finished %1, exit code %2\nstdout:\n%3\nstderr:\n%4")
            .arg(finished)
            .arg(exitCode)
            .arg(out, err);
    }
};

// Runs `program` to its end. The limit only stops a program that hangs; nothing waits for
// a time to pass.
ProgramRun run(const QString& program, const QStringList& arguments,
               const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(environment);
    // A program that reads its standard input gets the end of input at once instead of waiting for
    // a user.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(program, arguments);
    ProgramRun result;
    // waitForFinished also returns false when the program could not be started. While it waits it
    // collects the output, so a talkative program does not block on a full pipe.
    result.finished =
        process.waitForFinished(60'000) && process.exitStatus() == QProcess::NormalExit;
    if (!result.finished) {
        process.kill();
        // The second wait collects the killed process, so that QProcess is not destroyed while its
        // program still runs.
        process.waitForFinished();
    }
    result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// A file that cannot be opened reads as empty, the same as a file without content. Callers
// therefore compare with content that is not empty, or check for emptiness themselves.
QByteArray readFile(const QString& name) {
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The expected bytes come from the tables linked into this test, not from an installed file. The
// size is passed along because the data may hold zero bytes, which would end a plain C string.
QByteArray originalTables() {
    return QByteArray(reinterpret_cast<const char*>(paarung::OriginalTables.data()),
                      qsizetype(paarung::OriginalTables.size()));
}

// The field texts of a window showing `matrix`, in file order.
QStringList fieldTextsOf(const QByteArray& matrix) {
    QStringList texts;
    // Where char is signed, a byte of 200 would print as -56 without the cast to quint8.
    for (char byte : matrix)
        texts.append(QString::number(quint8(byte)));
    return texts;
}

// What the editor showed at start-up, as the observer plugin reported it.
struct StartReport {
    // Messages keep the order in which the boxes appeared. If no report was written, the texts
    // stay empty and the icon is a null image, so the comparisons in the tests fail.
    ProgramRun run;
    QStringList messages;
    QString windowTitle;
    QStringList fields;
    QImage windowIcon;
};

} // namespace

// All tests share one installation. Qt Test runs initTestCase first and skips the other tests if
// it fails; a slot ending in _data runs before the test of the same name and supplies its rows.
// The work folder holds the prefix, reports and plans, and is deleted with this object.
class InstalledTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_work;
    // Empty until initTestCase sets it, so installed() gives usable paths only from then on.
    QString m_prefix;
    // Numbers the report folders: each start gets a fresh one, and a program that writes no report
    // cannot be mistaken for one that did.
    int m_starts = 0;

    QString installed(const QString& path) const { return m_prefix + QLatin1Char('/') + path; }
    QString scratch(const QString& name) const { return m_work.filePath(name); }

    // Starts the window program `program` headless under the observer and collects its report.
    StartReport startWindow(const QString& program, const QStringList& arguments = {}) {
        const QString reportFolder = scratch(QStringLiteral("start-%1").arg(++m_starts));
        // The folder has to exist before the start, because the observer only opens files in it
        // and does not create it.
        QDir().mkpath(reportFolder);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(OBSERVER_PLUGIN_PATH));
        // Without this name Qt would not create the observer. Nobody would then close the window,
        // and the run would end only at the time limit.
        environment.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"),
                           QStringLiteral("paarungstartobserver"));
        environment.insert(QStringLiteral("PAARUNG_START_REPORT"), reportFolder);
        // The planner's recent files stay out of the user's settings.
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch(QStringLiteral("config")));

        StartReport report;
        // Returns once the observer has closed the window. It writes the report before that, so
        // the files are complete when they are read below.
        report.run = run(program, arguments, environment);
        const QString text =
            QString::fromUtf8(readFile(reportFolder + QStringLiteral("/report.txt")));
        // The observer writes line breaks inside a message as the two characters \n, so each line
        // here is one entry. Skipping empty parts drops the piece after the final line break.
        for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            const QString kind = line.section(QLatin1Char('\t'), 0, 0);
            // Everything after the first tab belongs to the value, including further tabs in a
            // message.
            const QString value = line.section(QLatin1Char('\t'), 1);
            if (kind == QLatin1String("message"))
                report.messages.append(value);
            else if (kind == QLatin1String("window"))
                report.windowTitle = value;
            else if (kind == QLatin1String("fields"))
                report.fields = value.split(QLatin1Char(' '));
        }
        // A failed load leaves the image null, which shows up when the icons are compared.
        report.windowIcon.load(reportFolder + QStringLiteral("/window-icon.png"));
        return report;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_work.isValid());
        m_prefix = scratch(QStringLiteral("prefix"));
        // A DESTDIR left in the environment would move the installation elsewhere.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DESTDIR"));
        // The tool and the build folder come from macros set by the build, so the test installs
        // with a known cmake and not with whichever one the PATH finds.
        const ProgramRun install = run(QStringLiteral(CMAKE_COMMAND),
                                       {QStringLiteral("--install"), QStringLiteral(BUILD_DIR),
                                        QStringLiteral("--prefix"), m_prefix},
                                       environment);
        // On failure the message carries the output of the whole run, which is the only trace of
        // what went wrong in the child process.
        QVERIFY2(install.ok(), qPrintable(install.summary()));
    }

    void installedPaarungWritesTheBuiltInTablesThatTheEditorFindsBesideItself() {
        const QString written = scratch(QStringLiteral("written.Par"));
        const ProgramRun originals =
            run(installed(QStringLiteral("bin/paarung")),
                {QStringLiteral("originals"), QStringLiteral("-o"), written});
        QVERIFY2(originals.ok(), qPrintable(originals.summary()));
        QCOMPARE(readFile(written), originalTables());
        // The written file and the installed one are both held against the linked tables, so they
        // also equal each other.
        QCOMPARE(readFile(installed(QStringLiteral("bin/Files/Original.Par"))), originalTables());
    }

    void installedEditorStartsOnItsDefaultFile_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("fields");

        // An empty message list is part of the expectation: the start must not show a single box.
        QTest::newRow("installed") << installed(QStringLiteral("bin/paarungseditor"))
                                   << QStringList() << fieldTextsOf(originalTables());

        // The same program without Files/ beside it: the observer must see the start-up
        // message, or its silence above would prove nothing.
        const QString alone = scratch(QStringLiteral("alone/paarungseditor"));
        QDir().mkpath(scratch(QStringLiteral("alone")));
        // The copy has to exist before the row below is built, since canonicalPath() gives an
        // empty text for a missing file.
        QVERIFY(QFile::copy(installed(QStringLiteral("bin/paarungseditor")), alone));
        // The expected path is the canonical one, with symbolic links resolved, so the row also
        // holds where the temporary folder is reached through a link. Without its file the editor
        // is expected to show 742 fields of "0".
        QTest::newRow("copied without its Files folder")
            << alone
            << QStringList{QStringLiteral("Die Datei ") + QFileInfo(alone).canonicalPath() +
                           QStringLiteral("/Files/Original.Par konnte nicht geöffnet werden")}
            << fieldTextsOf(QByteArray(742, '\0'));
    }

    void installedEditorStartsOnItsDefaultFile() {
        QFETCH(QString, program);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, fields);

        const StartReport report = startWindow(program);
        // The exit is checked first, so that a crash or a hang is reported with its output and not
        // as a puzzling difference between empty lists.
        QVERIFY2(report.run.ok(), qPrintable(report.run.summary()));
        QCOMPARE(report.messages, messages);
        QCOMPARE(report.windowTitle, QStringLiteral("Paarungen editieren V.1.2"));
        QCOMPARE(report.fields, fields);
    }

    void installedIconsShowTheWindowsIcon_data() {
        // `shapes` is the number of path elements expected directly below the root of the SVG
        // file.
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("shapes");
        QTest::newRow("editor") << QStringLiteral("paarungseditor") << 4;
        // The planner's icon is the editor's bat with a calendar sheet in front.
        QTest::newRow("planner") << QStringLiteral("saisonplaner") << 9;
    }

    void installedIconsShowTheWindowsIcon() {
        QFETCH(QString, program);
        QFETCH(int, shapes);
        const StartReport report = startWindow(installed(QStringLiteral("bin/") + program));
        QVERIFY2(report.run.ok(), qPrintable(report.run.summary()));

        QImage png(installed(QStringLiteral("share/icons/hicolor/32x32/apps/%1.png").arg(program)));
        QCOMPARE(png.size(), QSize(32, 32));
        QVERIFY(png.hasAlphaChannel());
        // The corner must be fully transparent: an alpha channel alone could still hold an opaque
        // background.
        QCOMPARE(qAlpha(png.pixel(0, 0)), 0);
        // QImage treats images of different pixel formats as unequal even when they look the same,
        // so both are brought to one format first.
        QCOMPARE(png.convertToFormat(QImage::Format_ARGB32),
                 report.windowIcon.convertToFormat(QImage::Format_ARGB32));

        QFile svg(
            installed(QStringLiteral("share/icons/hicolor/scalable/apps/%1.svg").arg(program)));
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&svg);
        QVERIFY(xml.readNextStartElement());
        QCOMPARE(xml.name(), QLatin1String("svg"));
        QCOMPARE(xml.attributes().value(QLatin1String("viewBox")), QLatin1String("0 0 32 32"));
        int paths = 0;
        // Visits only the direct children of the root. Skipping each element to its end keeps the
        // reader on that level; otherwise it would go down into the child, and the child's end tag
        // would stop the loop.
        while (xml.readNextStartElement()) {
            paths += xml.name() == QLatin1String("path");
            xml.skipCurrentElement();
        }
        // The loop ends in the same way at the end of the root and at a syntax error, so only this
        // check tells them apart.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(paths, shapes);
    }

    void desktopEntryNamesTheInstalledProgramAndIcon_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("mimeType");
        // The editor's row has an empty MIME type, which matches an entry without that key,
        // because a missing key reads as an empty text.
        QTest::newRow("editor") << QStringLiteral("paarungseditor")
                                << QStringLiteral("Paarungseditor")
                                << QStringLiteral("Paarungsmatrizen für Rundenturniere bearbeiten")
                                << QString();
        QTest::newRow("planner") << QStringLiteral("saisonplaner") << QStringLiteral("Saisonplaner")
                                 << QStringLiteral(
                                        "Schlüsselzahlen zuteilen, Wünsche der Vereine prüfen und "
                                        "Spielpläne veröffentlichen")
                                 << QStringLiteral("application/x-saisonplan");
    }

    void desktopEntryNamesTheInstalledProgramAndIcon() {
        QFETCH(QString, entry);
        QFETCH(QString, name);
        QFETCH(QString, comment);
        QFETCH(QString, mimeType);
        const QString file = installed(QStringLiteral("share/applications/%1.desktop").arg(entry));
        const QString validator =
            QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
        // A missing validator fails the test instead of skipping it, so the check cannot drop out
        // unnoticed.
        QVERIFY2(!validator.isEmpty(),
                 "desktop-file-validate is missing; scripts/setup installs desktop-file-utils");
        const ProgramRun validation = run(validator, {file});
        // Requiring empty output as well as exit code 0 makes a mere hint from the validator count
        // as a failure.
        QVERIFY2(validation.ok() && validation.out.isEmpty(), qPrintable(validation.summary()));

        // Splits each line at its first "=", so a value may contain further ones. Group headings
        // are ignored, and a key that occurs twice keeps its last value.
        QHash<QString, QString> keys;
        for (const QString& line : QString::fromUtf8(readFile(file)).split(QLatin1Char('\n')))
            if (line.contains(QLatin1Char('=')))
                keys.insert(line.section(QLatin1Char('='), 0, 0),
                            line.section(QLatin1Char('='), 1));
        QCOMPARE(keys.value(QStringLiteral("Type")), QStringLiteral("Application"));
        QCOMPARE(keys.value(QStringLiteral("Name")), name);
        QCOMPARE(keys.value(QStringLiteral("Comment")), comment);
        QCOMPARE(keys.value(QStringLiteral("Terminal")), QStringLiteral("false"));
        // "%f": the file that a double-click opens, given as the program's argument.
        const QString exec = keys.value(QStringLiteral("Exec")).section(QLatin1Char(' '), 0, 0);
        QVERIFY2(QFileInfo(installed(QStringLiteral("bin/") + exec)).isExecutable(),
                 qPrintable(exec));
        // The entry gives the icon as a bare name. The desktop looks it up in the icon theme, so
        // the name must exist there in both the fixed size and the scalable form.
        const QString icon = keys.value(QStringLiteral("Icon"));
        QVERIFY(QFileInfo::exists(
            installed(QStringLiteral("share/icons/hicolor/32x32/apps/") + icon + ".png")));
        QVERIFY(QFileInfo::exists(
            installed(QStringLiteral("share/icons/hicolor/scalable/apps/") + icon + ".svg")));
        // Lists in a desktop entry end with a semicolon, so "application/x-saisonplan;" becomes
        // the plain type. Two types would run together and fail the comparison.
        QCOMPARE(keys.value(QStringLiteral("MimeType")).remove(QLatin1Char(';')), mimeType);
    }

    // The desktop knows a *.saison file as a season plan, which the planner's entry opens.
    void seasonPlansAreAFileTypeOfTheirOwn() {
        QFile file(installed(QStringLiteral("share/mime/packages/saisonplaner.xml")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        QStringList declared;
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("mime-type"))
                declared.append(xml.attributes().value(QLatin1String("type")).toString());
            else if (xml.name() == QLatin1String("glob"))
                declared.append(xml.attributes().value(QLatin1String("pattern")).toString());
            // mime-info and mime-type are entered, because the glob lies inside them. Any other
            // element is skipped to its end, so that the reader goes on with the next sibling.
            if (xml.name() != QLatin1String("mime-info") &&
                xml.name() != QLatin1String("mime-type"))
                xml.skipCurrentElement();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // The order is that of the file: the type stands on the outer element and is therefore
        // noted before its pattern.
        QCOMPARE(declared, (QStringList{QStringLiteral("application/x-saisonplan"),
                                        QStringLiteral("*.saison")}));
    }

    void installedPlannerOpensThePlanNamedOnItsCommandLine_data() {
        QTest::addColumn<QByteArray>("plan");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        // An empty message means that no box may appear. In the other row "%1" stands for the
        // plan's path, which is known only once the test itself runs.
        QTest::newRow("example") << readFile(QStringLiteral(PLANNER_EXAMPLE)) << QString()
                                 << QStringLiteral("plan.saison – Saisonplaner");
        // The window stays empty and says where and why.
        QTest::newRow("broken") << QByteArray("{\"format\": 1, \"leagues\": [")
                                << QStringLiteral("Der Saisonplan %1 wurde nicht geöffnet:")
                                << QStringLiteral("Unbenannt – Saisonplaner");
    }

    void installedPlannerOpensThePlanNamedOnItsCommandLine() {
        QFETCH(QByteArray, plan);
        QFETCH(QString, message);
        QFETCH(QString, title);
        // Catches an example file that could not be read, which readFile reports only as empty
        // content.
        QVERIFY(!plan.isEmpty());
        // The row's name becomes a folder, as in "example/plan.saison". The rows stay apart while
        // the file name, which the window title shows, is the same.
        const QString path = scratch(QStringLiteral("%1/plan.saison").arg(QTest::currentDataTag()));
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(plan) == plan.size());
        // Closing writes out what QFile still buffers; the planner, a separate process, could
        // otherwise find an incomplete file.
        file.close();

        const StartReport report =
            startWindow(installed(QStringLiteral("bin/saisonplaner")), {path});
        QVERIFY2(report.run.ok(), qPrintable(report.run.summary()));
        QCOMPARE(report.windowTitle, title);
        if (message.isEmpty()) {
            QCOMPARE(report.messages, QStringList());
        } else {
            // The count is compared before first() is called, since that call needs a list with an
            // entry.
            QCOMPARE(report.messages.size(), 1);
            // Only the start is compared, because the reasons follow the colon in the same
            // message.
            QVERIFY2(report.messages.first().startsWith(message.arg(path)),
                     qPrintable(report.messages.first()));
        }
    }

    void manPageCoversEveryCommandAndOptionOfTheHelp() {
        const ProgramRun help = run(installed(QStringLiteral("bin/paarung")), {"--help"});
        QVERIFY2(help.ok(), qPrintable(help.summary()));
        const ProgramRun version = run(installed(QStringLiteral("bin/paarung")), {"--version"});
        QVERIFY2(version.ok(), qPrintable(version.summary()));

        // The man page as its reader sees the words: no roff escapes for minus and fonts.
        QString page =
            QString::fromUtf8(readFile(installed(QStringLiteral("share/man/man1/paarung.1"))));
        // Turns "\-\-help" into "--help" and drops font switches such as "\fB", so that the words
        // can be searched as they appear in the help.
        page.replace(QStringLiteral("\\-"), QStringLiteral("-"))
            .remove(QRegularExpression(QStringLiteral("\\\\f[BIRP]")));
        QVERIFY2(page.contains(QStringLiteral(".TH PAARUNG 1 \"\" \"") + version.out.trimmed()),
                 "the man page's header names the version that paarung --version prints");

        // Commands are the words indented by two under "Befehle:", options every word
        // starting with a dash under "Optionen:", aliases the words after "auch:".
        QStringList words;
        // Cuts out the text between the two headings, so that words from the options are not taken
        // for commands.
        const QString commands = help.out.section(QStringLiteral("Befehle:"), 1)
                                     .section(QStringLiteral("Optionen:"), 0, 0);
        // Each match fills just one of the two groups: the first for a command at the start of a
        // line, the second for an alias. The empty one shows which to take.
        for (const auto& match : QRegularExpression(QStringLiteral("^  ([a-z]+)\\b|auch: ([a-z]+)"),
                                                    QRegularExpression::MultilineOption)
                                     .globalMatch(commands))
            words.append(match.captured(1).isEmpty() ? match.captured(2) : match.captured(1));
        const QString options = help.out.section(QStringLiteral("Optionen:"), 1)
                                    .section(QStringLiteral("Rückgabewerte:"), 0, 0);
        // The character after an option is only looked at, not consumed. In "-h --help" the blank
        // is thus still there to introduce the second option.
        for (const auto& match :
             QRegularExpression(QStringLiteral("(?:^|\\s)(--?[a-zA-Z]*)(?=[\\s,])"))
                 .globalMatch(options))
            words.append(match.captured(1));
        // If a heading of the help were reworded, the list would come out empty or short and the
        // loop below would check next to nothing. This lower bound prevents that.
        QVERIFY2(words.size() > 10, qPrintable(words.join(' ')));
        // A longer pairing file loads with its first 742 bytes, as in the editor.
        QVERIFY(!page.contains(QStringLiteral("genau 742 Bytes")));
        // The line break inside the expected text is the one in the man page's source, so
        // refilling that paragraph means changing this line too.
        QVERIFY(page.contains(QStringLiteral("von einer längeren Datei zählen\ndie ersten 742 "
                                             "Bytes, eine kürzere wird abgelehnt")));
        // A word must stand alone: with a dash in front, "-o" is not found inside a longer option.
        // An "=" may follow, for options written together with their value.
        for (const QString& word : words)
            QVERIFY2(page.contains(QRegularExpression(QStringLiteral("(^|[\\s,])") +
                                                          QRegularExpression::escape(word) +
                                                          QStringLiteral("([\\s,=]|$)"),
                                                      QRegularExpression::MultilineOption)),
                     qPrintable(QStringLiteral("the man page does not mention ") + word));
    }
};

// The test needs no GUI application of its own, as the windows open in child processes and QImage
// works without one.
QTEST_GUILESS_MAIN(InstalledTest)
#include "tst_installed.moc"
