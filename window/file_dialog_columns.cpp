#include "window/file_dialog_columns.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QScreen>
#include <QTimer>
#include <QTreeView>

namespace {

enum Column { Name, Size, Type, Date, ColumnCount };

// QFileSystemModel formats sizes and dates in the system's locale, which may be English or
// C ("742 bytes", "Mar 5, 2024"); everything else the user reads is German.
class GermanFileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const QVariant shown = QIdentityProxyModel::data(index, role);
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // Folders have no size; the system's empty text stays.
        if (role != Qt::DisplayRole || !files || shown.toString().isEmpty())
            return shown;
        const QModelIndex source = mapToSource(index);
        if (index.column() == Size)
            return QLocale().formattedDataSize(files->size(source));
        if (index.column() == Date)
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        return shown;
    }
};

// The dialog's starting size: room for the four columns of a typical folder.
constexpr QSize kPreferredSize(760, 440);

QSize boundedByScreen(const QFileDialog& dialog, QSize size) {
    if (const QScreen* screen = dialog.screen())
        size = size.boundedTo(screen->availableGeometry().size());
    return size;
}

// Size, type and date as wide as their contents and headings; the names take the rest, at
// least their own width, for which the dialog grows as far as its screen allows. On a screen
// too small even for that, long names give way, down to some twenty characters.
void fitColumns(QFileDialog& dialog, QTreeView& view) {
    QHeaderView* header = view.header();
    int others = 0;
    for (int column = Size; column < ColumnCount; ++column) {
        view.resizeColumnToContents(column);
        others += header->sectionSize(column);
    }
    view.resizeColumnToContents(Name);
    const int names = header->sectionSize(Name);
    const int chrome = dialog.width() - view.viewport()->width();
    const QSize wanted = boundedByScreen(
        dialog, QSize(std::max(dialog.width(), names + others + chrome), dialog.height()));
    if (wanted != dialog.size())
        dialog.resize(wanted);
    const int leastForNames = std::min(names, 20 * view.fontMetrics().averageCharWidth());
    header->resizeSection(Name, std::max(leastForNames, wanted.width() - chrome - others));
}

} // namespace

void ShowWholeGermanColumns(QFileDialog& dialog) {
    dialog.setProxyModel(new GermanFileColumns(&dialog));
    dialog.resize(boundedByScreen(dialog, kPreferredSize));
    auto* files = dialog.findChild<QFileSystemModel*>();
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!files || !view)
        return;
    // The views take in the folder's entries after this signal; fit the columns then.
    QObject::connect(files, &QFileSystemModel::directoryLoaded, view, [&dialog, view] {
        QTimer::singleShot(0, view, [&dialog, view] { fitColumns(dialog, *view); });
    });
}
