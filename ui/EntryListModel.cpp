#include "EntryListModel.h"

#include "platform/CodePageText.h"
#include "platform/TypedPrefix.h"
#include "selection/FirstHit.h"

#include <QMimeData>

int EntryListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is an item, and items in a flat list have no children.
    return parent.isValid() || changing_ ? 0 : entries_.Count();
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || index.row() < 0 || index.row() >= rowCount())
        return {};
    return ToScreen(entries_.Text(index.row()), entries_.Page());
}

QModelIndexList EntryListModel::match(
    const QModelIndex& start, int role, const QVariant& value, int hits, Qt::MatchFlags flags) const
{
    if (role != Qt::DisplayRole || (flags & ~Qt::MatchFlags(Qt::MatchWrap)) != Qt::MatchStartsWith
        || value.typeId() != QMetaType::QString || start.model() != this)
        return QAbstractListModel::match(start, role, value, hits, flags);
    // The rows Qt's match tries, in its order: from start to the end, then
    // from the first row up to start when wrapping; hits -1 takes all.
    TypedPrefix typed(value.toString(), entries_.Page());
    const int from = start.row();
    const bool wrap = flags.testFlag(Qt::MatchWrap);
    auto starts
        = [&](int row) noexcept { return typed.Starts(entries_.At(static_cast<std::size_t>(row)).Name()); };
    if (hits == 1) {
        // What a keystroke asks: the first hit only, looked for as find
        // looks for one, on several threads in a long list. Without
        // wrapping the rows before start are left out.
        const int skipped = wrap ? 0 : from;
        auto rows = static_cast<std::size_t>(rowCount() - skipped);
        std::size_t found = FirstIndexHolding(rows, static_cast<std::size_t>(from - skipped),
            [&](std::size_t at) noexcept { return starts(static_cast<int>(at) + skipped); });
        return found < rows ? QModelIndexList { index(static_cast<int>(found) + skipped) }
                            : QModelIndexList {};
    }
    QModelIndexList found;
    auto search = [&](int first, int end) {
        for (int row = first; row < end && (hits == -1 || found.size() < hits); ++row)
            if (starts(row))
                found.append(index(row));
    };
    search(from, rowCount());
    if (wrap)
        search(0, from);
    return found;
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
        if (index.isValid() && index.row() < rowCount())
            entries << PlainText(index.row());
    // Qt takes a null result to mean that there is nothing to copy or drag.
    if (entries.isEmpty())
        return nullptr;
    // The caller takes ownership of the returned object.
    auto* data = new QMimeData;
    data->setText(entries.join(QStringLiteral("\n\n")));
    return data;
}

QString EntryListModel::PlainText(int row) const
{
    const TBBS entry = entries_.Entry(row);
    const CodePage page = entries_.Page();
    QStringList lines { ToScreen(entry.Name, page), ToScreen(entry.Phone, page), ToScreen(entry.Mail, page) };
    std::size_t summaryLines = entry.Summary.size();
    while (summaryLines > 0 && entry.Summary[summaryLines - 1].Empty())
        --summaryLines;
    for (std::size_t line = 0; line < summaryLines; ++line)
        lines << ToScreen(entry.Summary[line], page);
    return lines.join(u'\n');
}
