#include "window/field_grid.h"

#include "window/field_edit.h"
#include "window/paarung_form.h"

#include <QLabel>
#include <QPushButton>

#include <initializer_list>
#include <string>

using namespace paarung;

FieldEditTable FieldEdits;
DayLabelTable DayLabels;
PairLabelTable PairLabels;

namespace {

QString number(int n) {
    return QString::number(n);
}

// A generated control's name: the prefix and the indices joined by "_", as in "Fld_7_15_8_2".
// (840 names are formed at every start; a chain of QString::arg would scan the text anew
// for each index.)
QString indexedName(QLatin1String prefix, std::initializer_list<int> indices) {
    QString name = prefix;
    for (int index : indices)
        name += u'_' + QString::number(index);
    return name;
}

// Labels take the page's font and size themselves to their caption.
QLabel* createLabel(QWidget* page, const QString& name, const QString& caption, int left, int top) {
    auto* label = new QLabel(page);
    label->setObjectName(name);
    label->move(left, top);
    label->setText(caption);
    label->adjustSize();
    return label;
}

// A field's text in the UTF-8 that the core reads. Field texts are a few characters and
// nearly always ASCII, whose UTF-8 is the characters themselves: copying them directly
// spares the byte array that the general conversion allocates for every field.
std::string utf8Text(const QString& text) {
    std::string bytes;
    bytes.reserve(std::size_t(text.size()));
    for (const QChar c : text) {
        if (c.unicode() >= 0x80)
            return text.toStdString();
        bytes.push_back(char(c.unicode()));
    }
    return bytes;
}

QFont fieldFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setPointSize(8);
    return font;
}

} // namespace

void BuildFieldGrid() {
    const QFont font = fieldFont();
    // Fields take the focus in the order of their creation, right after the hidden button
    // on the first page and before the command buttons.
    QWidget* previousInTabOrder = PaarungForm->BitBtn1;
    for (const TeamClass& tc : kTeamClasses) {
        const int k = tc.k;
        auto* page = PaarungForm->findChild<QWidget*>(QStringLiteral("Page") + number(k));
        for (int d = 1; d <= tc.days; ++d)
            DayLabels(k, d) = createLabel(page, indexedName(QLatin1String("TopTag"), {k, d}),
                                          QStringLiteral("Tag ") + number(d), 0, 24 * d + 23);
        for (int p = 1; p <= tc.pairings; ++p)
            PairLabels(k, p) =
                createLabel(page, indexedName(QLatin1String("TopPaarLab"), {k, p}),
                            QStringLiteral("Paar ") + number(p), 60 * (p - 1) + 52, 20);
        for (const Cell& c : Cells(k)) {
            auto* field = new FieldEdit(tc.fieldWidth, page);
            FieldEdits(k, c.day, c.pairing, c.slot) = field;
            field->setObjectName(indexedName(QLatin1String("Fld"), {k, c.day, c.pairing, c.slot}));
            field->setGeometry(60 * (c.pairing - 1) + 25 * c.slot + 20, 24 * c.day + 20, 21, 18);
            field->setFont(font);
            field->installEventFilter(PaarungForm);
            QWidget::setTabOrder(previousInTabOrder, field);
            previousInTabOrder = field;
        }
    }
}

void ForgetFieldGrid() {
    FieldEdits = {};
    DayLabels = {};
    PairLabels = {};
}

void ShowMatrixValues(const TPaarungMatrix& values) {
    for (const Cell& c : Cells())
        FieldEdits(c.k, c.day, c.pairing, c.slot)->showText(number(values[c.offset]));
}

void ShowMatrix() {
    ShowMatrixValues(Matrix);
}

FieldTextSource FieldEditTexts() {
    return [](int k, int d, int p, int s) { return utf8Text(FieldEdits(k, d, p, s)->text()); };
}

bool ReadFieldsIntoMatrix() {
    const Outcome outcome = ConvertFieldTexts(FieldEditTexts(), Matrix);
    if (!outcome.ok)
        PaarungForm->interaction().showMessage(QString::fromStdString(outcome.message));
    return outcome.ok;
}
