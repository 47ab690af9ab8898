// The window's fixed controls: positions and sizes in pixels, colours and fonts as the
// editor has always had them. The generated grid on the pages is built by BuildFieldGrid.

#include "gui_common/bat_icon.h"
#include "pairing/team_classes.h"
#include "window/paarung_form.h"
#include "window/window_placement.h"

#include <QFrame>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

namespace {

QFont sansSerif(int pixelHeight, bool bold = false) {
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

void fillBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The page tabs look like a row of push buttons; the chosen page's button is pressed in.
const char* const kTabsAsButtons = R"(
QTabBar::tab {
    background: palette(button);
    color: palette(button-text);
    border: 2px outset palette(mid);
    padding: 2px 6px;
    margin: 1px 3px 3px 0px;
}
QTabBar::tab:selected { border-style: inset; background: palette(midlight); }
)";

QPushButton* createCommandButton(QWidget* window, const char* name, const QString& caption,
                                 int left) {
    auto* button = new QPushButton(caption, window);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, 481, 105, 28);
    button->setFont(sansSerif(12, true));
    // A focused button is pressed by Enter as well as by Space.
    button->setAutoDefault(true);
    return button;
}

} // namespace

void TPaarungForm::createControls() {
    setObjectName(QStringLiteral("PaarungForm"));
    setWindowTitle(QStringLiteral("Paarungen editieren V.1.2"));
    // A title bar with the caption only: no system menu, no minimise, maximise or close button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(578, 521);
    setWindowIcon(BatIcon());
    setFont(sansSerif(14));
    fillBackground(this, QColor(64, 128, 128));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(9, 12, 558, 460);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(3);
    Panel1->setFont(sansSerif(12));
    fillBackground(Panel1, QColor(78, 156, 156));

    PageCon = new QTabWidget(Panel1);
    PageCon->setObjectName(QStringLiteral("PageCon"));
    PageCon->setGeometry(9, 10, 540, 440);
    PageCon->setFont(sansSerif(11));
    PageCon->setDocumentMode(true);
    PageCon->tabBar()->setExpanding(false);
    PageCon->tabBar()->setStyleSheet(QLatin1String(kTabsAsButtons));

    // One page per team class, captioned as the class table says.
    QWidget** pages[] = {&Page1, &Page2, &Page3, &Page4, &Page5, &Page6, &Page7};
    static_assert(sizeof pages / sizeof *pages == paarung::kClassCount);
    for (const paarung::TeamClass& tc : paarung::kTeamClasses) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("Page") + QString::number(tc.k));
        PageCon->addTab(page, QLatin1String(tc.caption.data(), qsizetype(tc.caption.size())));
        *pages[tc.k - 1] = page;
    }

    BitBtn1 = new QPushButton(QStringLiteral("BitBtn1"), Page1);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setGeometry(79, 53, 75, 25);
    BitBtn1->setVisible(false);

    // Created in their tab order, which is not their order on screen.
    Button1 = createCommandButton(this, "Button1", QStringLiteral("Werte laden"), 12);
    Button2 = createCommandButton(this, "Button2", QStringLiteral("Werte speichern"), 121);
    Button3 = createCommandButton(this, "Button3", QStringLiteral("Beenden"), 458);
    Button4 = createCommandButton(this, "Button4", QStringLiteral("Check"), 345);
    Button5 = createCommandButton(this, "Button5", QStringLiteral("Orginalwerte"), 234);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(FixedWindowPosition(size(), screen->availableGeometry()));
}
