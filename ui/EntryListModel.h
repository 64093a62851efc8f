// ListBox1's items: a view model over the one entry list, which it owns.
// Each item's text is its entry's name in the list's code page; copied,
// an item is its entry as plain text.
// Looking for the items whose text starts with a typed one, as the list
// box's type-ahead does, tests the names' bytes: making a text of every
// name a keystroke passes cost 80 ms on a million entries.
#pragma once

#include "entries/EntryList.h"
#include "platform/WindowRoom.h"

#include <QAbstractListModel>

class EntryListModel : public QAbstractListModel {
    Q_OBJECT

  public:
    explicit EntryListModel(QObject* parent = nullptr)
        : QAbstractListModel(parent)
    {
    }

    const EntryList& Entries() const { return entries_; }

    // Runs edit on the entries, as core work (see RunCoreWork). The view
    // shows no rows while it runs (the reader lets the window paint as it
    // starts), and every row again when it has ended, also when it fails:
    // each reset is over at once, so the view never asks for rows in the
    // middle of one.
    template <class Edit> void Change(Edit&& edit)
    {
        Reset(true);
        RunCoreWork([&] { edit(entries_); }, [this] { Reset(false); });
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits = 1,
        Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;

  private:
    // The entry of row as plain text: name, phone and mail, then its summary
    // lines, a line each; empty summary lines at the end are left out.
    QString PlainText(int row) const;

    void Reset(bool changing)
    {
        beginResetModel();
        changing_ = changing;
        endResetModel();
    }

    EntryList entries_;
    bool changing_ = false;
};
