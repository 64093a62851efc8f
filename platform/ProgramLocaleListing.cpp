/*
 * Passes queries through to the file-system model, stepping in only for the display text of two
 * columns, which it formats with the default QLocale.
 */
#include "ProgramLocaleListing.h"

#include <QFileSystemModel>
#include <QLocale>

QFileSystemModel* ProgramLocaleListing::Files() const
{
    return qobject_cast<QFileSystemModel*>(sourceModel());
}

QVariant ProgramLocaleListing::data(const QModelIndex& index, int role) const
{
    QFileSystemModel* files = Files();
    if (files == nullptr || role != Qt::DisplayRole)
        return QIdentityProxyModel::data(index, role);
    QModelIndex file = mapToSource(index);
    switch (index.column()) {
    case Size:
        // A folder has no size to format and falls through to the model's own text.
        if (!files->isDir(file))
            return QLocale().formattedDataSize(files->size(file));
        break;
    case Modified:
        return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
    }
    return QIdentityProxyModel::data(index, role);
}
