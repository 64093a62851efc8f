// ListBox1's items: a view model over the one entry list, which it owns.
// Each item's text is its entry's name in the screen's code page.
#pragma once

#include "list/EntryList.h"

#include <QAbstractListModel>

class EntryListModel : public QAbstractListModel {
    Q_OBJECT

  public:
    explicit EntryListModel(QObject* parent = nullptr)
        : QAbstractListModel(parent)
    {
    }

    const EntryList& Entries() const { return entries_; }

    // Runs change on the entries; the view learns of it once, when it ends,
    // also when it fails.
    template <class Edit> void Change(Edit&& edit)
    {
        ResetScope scope(*this);
        edit(entries_);
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    class ResetScope {
      public:
        explicit ResetScope(EntryListModel& model)
            : model_(model)
        {
            model_.beginResetModel();
        }
        ~ResetScope() { model_.endResetModel(); }
        ResetScope(const ResetScope&) = delete;
        ResetScope& operator=(const ResetScope&) = delete;

      private:
        EntryListModel& model_;
    };

    EntryList entries_;
};
