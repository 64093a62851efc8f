#include "EntryListModel.h"

#include "platform/CodePageText.h"

#include <QMimeData>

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

QStringList EntryListModel::mimeTypes() const
{
    return { QStringLiteral("text/plain") };
}

QMimeData* EntryListModel::mimeData(const QModelIndexList& indexes) const
{
    // Several entries are set apart by an empty line.
    QStringList entries;
    for (const QModelIndex& index : indexes)
        if (index.isValid() && index.row() < entries_.Count())
            entries << PlainText(index.row());
    if (entries.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    data->setText(entries.join(QStringLiteral("\n\n")));
    return data;
}

QString EntryListModel::PlainText(int row) const
{
    const TBBS& entry = entries_.Entry(row);
    QStringList lines { ToScreen(entry.Name, page_), ToScreen(entry.Phone, page_),
        ToScreen(entry.Mail, page_) };
    std::size_t summaryLines = entry.Summary.size();
    while (summaryLines > 0 && entry.Summary[summaryLines - 1].Empty())
        --summaryLines;
    for (std::size_t line = 0; line < summaryLines; ++line)
        lines << ToScreen(entry.Summary[line], page_);
    return lines.join(u'\n');
}
