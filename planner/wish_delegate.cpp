/*
 * Builds the editor for one cell of the wish table, fills it from the wish and writes the choice
 * back. createEditor picks the widget by column and kind of wish; setEditorData and setModelData
 * find out by qobject_cast which widget they were given, so their branches must stay in step with
 * the choice made there. Kind, teams, weight and the together count go to the model as plain
 * values, which it checks, while dates, numbers and home rights go back as a whole changed Wish
 * through WishRole. No wish is kept between calls: each call reads it anew from the index.
 */
#include "planner/wish_delegate.h"

#include "planner/check_list_editor.h"
#include "planner/display_texts.h"
#include "planner/plan_document.h"
#include "planner/wish_table_model.h"
#include "season/plan_edits.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

using namespace paarung;

namespace {

// Returns a copy, so setModelData can change it before handing it back. An index that yields no
// Wish gives a default-constructed one.
Wish wishAt(const QModelIndex& index) {
    return index.data(WishTableModel::WishRole).value<Wish>();
}

// The league of the wish's first team, or nullptr.
const League* leagueOfWish(const PlanDocument& document, const Wish& wish) {
    // A wish that names no team has no league to take days or numbers from; createEditor then
    // opens no editor in the When column.
    if (wish.teams.empty())
        return nullptr;
    const TeamPlace place = FindTeam(document.plan(), wish.teams.front());
    // Points at the league the document hands out by reference, so it is used within one
    // createEditor call and not kept.
    return place.found() ? &document.league(place.league) : nullptr;
}

bool contains(const auto& list, const auto& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The entries carry no data: the choice is read back by position or text, so the order of the
// texts matters to setEditorData and setModelData.
QComboBox* choiceBox(QWidget* parent, const QStringList& texts) {
    auto* box = new QComboBox(parent);
    box->addItems(texts);
    return box;
}

// Offers the teams of all leagues, not just of the wish's own, under a heading for each league.
// The ticks are set here, because setEditorData only moves the focus for lists.
void fillTeams(CheckListEditor& list, const SeasonPlan& plan, const Wish& wish) {
    for (const League& league : plan.leagues) {
        list.addHeading(qtText(league.name));
        for (const PlanTeam& team : league.teams)
            list.addChoice(qtText(team.name), qtText(team.name), contains(wish.teams, team.name));
    }
}

// Days count from 1 and dates from index 0, so day 3 takes dates[2]. The value of a choice is a
// QDate where dates are known and an int otherwise; setModelData tells the two apart by that type.
void fillDays(CheckListEditor& list, const League& league, const Wish& wish) {
    const int days = LeagueSeasonDays(league);
    for (int day = 1; day <= days; ++day) {
        // Dates are used only if the league has exactly one for each day. With 18 days and 17
        // dates every choice falls back to its day number.
        if (league.dates.size() == std::size_t(days)) {
            const PlanDate date = league.dates[std::size_t(day - 1)];
            // A day is ticked whether the wish names its date or its number. On commit it comes
            // back as a date: a wish with days {3} ends up with the third date in wish.dates and
            // an empty wish.days.
            list.addChoice(dayText(day, date), toQDate(date),
                           contains(wish.dates, date) || contains(wish.days, day));
        } else {
            list.addChoice(dayText(day, std::nullopt), day, contains(wish.days, day));
        }
    }
}

// Offers the numbers from 1 to LeagueNumbers without the one LeagueBye returns: with 6 numbers and
// a bye of 6, the choices are 1 to 5.
void fillNumbers(CheckListEditor& list, const League& league, const Wish& wish) {
    for (int number = 1; number <= LeagueNumbers(league); ++number)
        if (number != LeagueBye(league))
            list.addChoice(QString::number(number), number, contains(wish.numbers, number));
}

} // namespace

// Only a reference to the document is kept, so the document must outlive the delegate.
WishDelegate::WishDelegate(const PlanDocument& document, QObject* parent)
    : QStyledItemDelegate(parent), m_document(document) {}

// Returning nullptr means that no editor opens. Edits started by the user reach this only for
// cells that the model's flags call editable, so the branches need not cover kinds to which a
// column does not apply.
QWidget* WishDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const Wish wish = wishAt(index);
    const League* league = leagueOfWish(m_document, wish);
    QWidget* editor = nullptr;
    switch (index.column()) {
    case WishTableModel::Kind: {
        QStringList kinds;
        // The position in the box is the index into kWishKinds that the model's setData expects.
        // setEditorData selects by int(wish.kind), so the enum values must equal the positions in
        // kWishKinds.
        for (const WishKind kind : kWishKinds)
            kinds.append(wishKindText(kind));
        auto* box = choiceBox(parent, kinds);
        for (int i = 0; i < box->count(); ++i)
            box->setItemData(i, wishKindHelp(kWishKinds[i]), Qt::ToolTipRole);
        editor = box;
        break;
    }
    case WishTableModel::Teams:
        if (WishKindTakesOneTeam(wish.kind)) {
            auto* box = new QComboBox(parent);
            // The text shows the league beside the team, while the data holds the bare team name,
            // which is what the wish stores and what findData looks for later.
            for (const League& l : m_document.plan().leagues)
                for (const PlanTeam& team : l.teams)
                    box->addItem(QStringLiteral("%1 (%2)").arg(qtText(team.name), qtText(l.name)),
                                 qtText(team.name));
            editor = box;
        } else {
            auto* list = new CheckListEditor(parent);
            fillTeams(*list, m_document.plan(), wish);
            editor = list;
        }
        break;
    case WishTableModel::When:
        // Days and numbers come from the league, so without a league, or with a class of 0, there
        // is nothing to choose from.
        if (league == nullptr || LeagueClass(*league) == 0)
            return nullptr;
        if (wish.kind == WishKind::Home) {
            auto* list = new CheckListEditor(parent);
            fillDays(*list, *league, wish);
            editor = list;
        } else if (wish.kind == WishKind::Number || wish.kind == WishKind::NotNumber) {
            auto* list = new CheckListEditor(parent);
            fillNumbers(*list, *league, wish);
            editor = list;
        } else if (wish.kind == WishKind::Together) {
            // From 0, so that a 0 typed by mistake is answered by the model's message.
            const int dates = TogetherDateCount(m_document.plan(), wish.teams);
            auto* spin = new QSpinBox(parent);
            // With 9 shared dates the range is 0 to 9. If no count is known, it stays open up to
            // 999.
            spin->setRange(0, dates > 0 ? dates : 999);
            spin->setPrefix(QStringLiteral("an mindestens "));
            spin->setSuffix(QStringLiteral(" Terminen"));
            // Keeps singular and plural right while the value changes. The box starts at 0, which
            // fits the plural suffix set above; when setEditorData sets a 1, this switches to
            // "Termin". Naming the box as context ends the connection with it.
            QObject::connect(spin, &QSpinBox::valueChanged, spin, [spin](int value) {
                spin->setSuffix(value == 1 ? QStringLiteral(" Termin")
                                           : QStringLiteral(" Terminen"));
            });
            spin->setToolTip(
                QStringLiteral("An wie vielen Terminen die Mannschaften gemeinsam zu Hause sind "
                               "(%1)")
                    .arg(dates > 0 ? QStringLiteral("1 bis %1").arg(dates)
                                   : QStringLiteral("mindestens 1")));
            editor = spin;
        } else {
            auto* spin = new QSpinBox(parent);
            if (wish.kind == WishKind::Match) {
                spin->setRange(1, LeagueSeasonDays(*league));
                spin->setPrefix(QStringLiteral("Spieltag "));
            } else {
                // Of the kinds to which the When column applies, only Fixed is left here: one
                // number, kept in wish.number.
                spin->setRange(1, LeagueNumbers(*league));
            }
            editor = spin;
        }
        break;
    case WishTableModel::Home:
        // In both pairs the first entry stands for wish.home being true; reading and writing rely
        // on that position.
        if (wish.kind == WishKind::Home)
            editor =
                choiceBox(parent, {QStringLiteral("zu Hause"), QStringLiteral("nicht zu Hause")});
        else if (wish.kind == WishKind::Start)
            editor =
                choiceBox(parent, {QStringLiteral("Heimspiel"), QStringLiteral("Auswärtsspiel")});
        else {
            // A match wish may leave the home team open. That choice must stay at position 0,
            // where setModelData turns it into an empty homeTeam.
            QStringList choices{QStringLiteral("beliebig")};
            for (const std::string& team : wish.teams)
                choices.append(qtText(team));
            editor = choiceBox(parent, choices);
        }
        break;
    case WishTableModel::Weight: {
        auto* spin = new QSpinBox(parent);
        spin->setRange(0, kMaxWeight);
        // A spin box shows this text in place of its minimum, so 0 reads as "Muss".
        spin->setSpecialValueText(QStringLiteral("Muss"));
        spin->setToolTip(QStringLiteral("0 heißt Muss; %1 bis %2 ist das Gewicht eines "
                                        "weichen Wunsches.")
                             .arg(kMinWeight)
                             .arg(kMaxWeight));
        editor = spin;
        break;
    }
    default:
        // The Label column keeps the standard editor and returns early, without the name and
        // background set below.
        return QStyledItemDelegate::createEditor(parent, option, index);
    }
    editor->setObjectName(QStringLiteral("wishEditor"));
    // The editor lies over the painted cell; without a filled background the cell's text could
    // show through.
    editor->setAutoFillBackground(true);
    return editor;
}

void WishDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const Wish wish = wishAt(index);
    if (auto* list = qobject_cast<CheckListEditor*>(editor)) {
        // The ticks were set while the list was built, so no wish data is needed here.
        list->focusFirstChoice();
        return;
    }
    auto* box = qobject_cast<QComboBox*>(editor);
    auto* spin = qobject_cast<QSpinBox*>(editor);
    switch (index.column()) {
    case WishTableModel::Kind:
        box->setCurrentIndex(int(wish.kind));
        return;
    case WishTableModel::Teams:
        // findData gives -1 for a team that is not in the box; the first entry is then chosen
        // instead of none.
        if (!wish.teams.empty())
            box->setCurrentIndex(std::max(0, box->findData(qtText(wish.teams.front()))));
        return;
    case WishTableModel::When:
        // Fixed is the last case. setValue keeps to the range from createEditor, so a day of 20 in
        // a season of 18 days shows as 18.
        spin->setValue(wish.kind == WishKind::Match      ? wish.day
                       : wish.kind == WishKind::Together ? wish.atLeast
                                                         : wish.number);
        return;
    case WishTableModel::Home:
        // An empty or unknown home team is not found, and the -1 becomes 0, which is "beliebig".
        if (wish.kind == WishKind::Match)
            box->setCurrentIndex(std::max(0, box->findText(qtText(wish.homeTeam))));
        else
            box->setCurrentIndex(wish.home ? 0 : 1);
        return;
    case WishTableModel::Weight:
        spin->setValue(wish.weight.value_or(0));
        return;
    default:
        QStyledItemDelegate::setEditorData(editor, index);
    }
}

void WishDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const {
    Wish wish = wishAt(index);
    auto* list = qobject_cast<CheckListEditor*>(editor);
    auto* box = qobject_cast<QComboBox*>(editor);
    auto* spin = qobject_cast<QSpinBox*>(editor);
    switch (index.column()) {
    case WishTableModel::Kind:
        model->setData(index, box->currentIndex());
        return;
    case WishTableModel::Teams: {
        QStringList names;
        // Both widgets lead to a list of names, since the model reads a string list even for a
        // single team.
        if (list)
            for (const QVariant& value : list->checkedValues())
                names.append(value.toString());
        else
            names.append(box->currentData().toString());
        model->setData(index, names);
        return;
    }
    case WishTableModel::When:
        if (wish.kind == WishKind::Home) {
            // The ticks are the whole new choice, so both lists are emptied first; otherwise days
            // given by number would remain beside the same days given by date.
            wish.dates.clear();
            wish.days.clear();
            for (const QVariant& value : list->checkedValues()) {
                if (value.typeId() == QMetaType::QDate)
                    wish.dates.push_back(toPlanDate(value.toDate()));
                else
                    wish.days.push_back(value.toInt());
            }
        } else if (list) {
            // In this column only Number and NotNumber have a list besides Home, and both keep
            // their choice in wish.numbers.
            wish.numbers.clear();
            for (const QVariant& value : list->checkedValues())
                wish.numbers.push_back(value.toInt());
        } else if (wish.kind == WishKind::Together) {
            // The count goes as a plain value, so that the model can refuse it and say why.
            model->setData(index, spin->value());
            return;
        } else if (wish.kind == WishKind::Match) {
            wish.day = spin->value();
        } else {
            wish.number = spin->value();
        }
        break;
    case WishTableModel::Home:
        // The position, not the text, marks "beliebig", which is stored as an empty name.
        if (wish.kind == WishKind::Match)
            wish.homeTeam = box->currentIndex() == 0 ? std::string() : coreText(box->currentText());
        else
            wish.home = box->currentIndex() == 0;
        break;
    case WishTableModel::Weight:
        model->setData(index, spin->value());
        return;
    default:
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // Only the When and Home columns get here. The whole wish goes in one call and so makes at
    // most one undo step; an equal wish makes none.
    model->setData(index, QVariant::fromValue(wish), WishTableModel::WishRole);
}

void WishDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    auto* list = qobject_cast<CheckListEditor*>(editor);
    if (list == nullptr) {
        QStyledItemDelegate::updateEditorGeometry(editor, option, index);
        return;
    }
    // A list of choices needs more room than its cell: it opens downwards (or upwards when
    // there is no room below), over the rows beside it.
    const QWidget* viewport = editor->parentWidget();
    QRect area = option.rect;
    area.setWidth(std::max(area.width(), 280));
    // The list may take the viewport's height less 8, but is allowed at least 120: a viewport of
    // 400 gives a limit of 392, one of 100 gives 120.
    area.setHeight(list->fittingHeight(std::max(120, viewport->height() - 8)));
    // In a viewport of 400, a list 200 high that starts at 300 would end at 499; its bottom moves
    // to 399 and its top to 200. The max keeps the top inside the viewport when the list is higher
    // than it: the lower end is cut off, not the first choices.
    if (area.bottom() > viewport->height())
        area.moveBottom(std::max(area.height(), viewport->height() - 1));
    // A cell at 350 in a viewport 500 wide would put the right edge of a 280 wide list at 629; it
    // moves to 499, so the list starts at 220.
    if (area.right() > viewport->width())
        area.moveRight(viewport->width() - 1);
    editor->setGeometry(area);
}
