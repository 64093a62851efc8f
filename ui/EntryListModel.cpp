#include "EntryListModel.h"

#include "platform/CodePageText.h"

int EntryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : entries_.Count();
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const
{
    // A view may paint while a change is under way: rows past the end are
    // blank, never an error.
    if (role != Qt::DisplayRole || index.row() < 0 || index.row() >= entries_.Count())
        return {};
    return ToScreen(entries_.Text(index.row()), page_);
}
