// Test only: watches the installed editor or planner start, from inside its process, without
// any hook in the program. Qt creates the "generic" plugins named in QT_QPA_GENERIC_PLUGINS when
// any GUI application starts; with QT_PLUGIN_PATH pointing here, this is one of them.
//
// It writes into the folder that PAARUNG_START_REPORT names:
//   report.txt       "message<TAB>text" for every box shown, in order (line breaks as \n);
//                    then "window<TAB>title" and "fields<TAB>" with the texts of all fields
//                    in file order (class, day, pairing, slot), separated by blanks
//   window-icon.png  the window's icon at 32 × 32 pixels
// It closes every box as a user would. Once the window is up with no box in front of it, it
// writes the report and closes the window, which ends the editor the normal way.

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QGenericPlugin>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

QString oneLine(QString text) {
    return text.replace(QLatin1Char('\r'), QStringLiteral("\\r"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

// "Fld_<k>_<d>_<p>_<s>" as numbers, so that sorting gives the file's order.
QList<int> fieldIndices(const QString& name) {
    QList<int> indices;
    for (const QString& part : name.split(QLatin1Char('_')).mid(1))
        indices.append(part.toInt());
    return indices;
}

QStringList fieldTexts(const QWidget& window) {
    QList<QLineEdit*> fields;
    for (QLineEdit* edit : window.findChildren<QLineEdit*>())
        if (edit->objectName().startsWith(QStringLiteral("Fld_")))
            fields.append(edit);
    std::sort(fields.begin(), fields.end(), [](QLineEdit* a, QLineEdit* b) {
        return fieldIndices(a->objectName()) < fieldIndices(b->objectName());
    });
    QStringList texts;
    for (QLineEdit* field : fields)
        texts.append(field->text());
    return texts;
}

class StartObserver : public QObject {
public:
    explicit StartObserver(QString folder) : m_folder(std::move(folder)) {
        // A box runs an event loop of its own, so the timer fires in whichever loop runs.
        connect(&m_timer, &QTimer::timeout, this, &StartObserver::look);
        m_timer.start(10);
    }

private:
    // The planner opens a plan named on its command line once its event loop runs: until
    // the plan is open or a box has said why not, the window still shows an empty plan.
    bool hasTakenItsArgument(const QWidget& window) const {
        return window.objectName() != QLatin1String("PlannerWindow") ||
               QCoreApplication::arguments().size() < 2 || !m_lines.isEmpty() ||
               !window.windowTitle().startsWith(QStringLiteral("Unbenannt"));
    }

    void look() {
        QWidget* window = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible())
                continue;
            if (widget->objectName() == QLatin1String("PaarungForm") ||
                widget->objectName() == QLatin1String("PlannerWindow")) {
                window = widget;
                continue;
            }
            auto* box = qobject_cast<QMessageBox*>(widget);
            m_lines.append(QStringLiteral("message\t") +
                           oneLine(box ? box->text() : widget->metaObject()->className()));
            if (auto* dialog = qobject_cast<QDialog*>(widget))
                dialog->done(QDialog::Rejected);
            else
                widget->close();
            return;
        }
        if (window == nullptr || QApplication::activeModalWidget() != nullptr ||
            !hasTakenItsArgument(*window))
            return;
        m_timer.stop();
        m_lines.append(QStringLiteral("window\t") +
                       window->windowTitle().remove(QStringLiteral("[*]")));
        m_lines.append(QStringLiteral("fields\t") + fieldTexts(*window).join(QLatin1Char(' ')));
        window->windowIcon().pixmap(32, 32).save(m_folder + QStringLiteral("/window-icon.png"));
        QFile report(m_folder + QStringLiteral("/report.txt"));
        if (report.open(QIODevice::WriteOnly | QIODevice::Truncate))
            report.write((m_lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        window->close();
    }

    QString m_folder;
    QTimer m_timer;
    QStringList m_lines;
};

} // namespace

class StartObserverPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "start_observer.json")
public:
    QObject* create(const QString&, const QString&) override {
        const QString folder = qEnvironmentVariable("PAARUNG_START_REPORT");
        return folder.isEmpty() ? nullptr : new StartObserver(folder);
    }
};

#include "start_observer.moc"
