/*
 * Presents a list box to Qt's accessibility layer as a list whose children are its rows. The
 * factory installed at the bottom pairs the list box with its interface, and child() then makes a
 * row's item on first request and remembers its id. Items keep only a row number and read text,
 * place and state from the view at each query, so nothing in them needs refreshing. A model change
 * shifts what the numbers mean, so it discards them all.
 */
#include "ListBoxAccessible.h"

#include "AccessibleFactory.h"
#include "ListBox.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace {

class ListItem;

// The list box: a list of its rows, and the table of one column that Qt's
// own list views also offer, through which the selection is read.
class ListInterface : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    explicit ListInterface(TListBox* list)
        : QAccessibleWidget(list, QAccessible::List)
    {
    }
    // Items hold a bare pointer to this interface, so they must be deleted before it goes.
    ~ListInterface() override { Forget(); }

    TListBox* List() const { return static_cast<TListBox*>(widget()); }
    int Rows() const
    {
        // Without a model the list counts as empty, which keeps callers that check the row first
        // from reaching Index(), where the model is used unchecked.
        return List()->model() != nullptr ? List()->model()->rowCount(List()->rootIndex()) : 0;
    }
    QModelIndex Index(int row) const { return List()->model()->index(row, 0, List()->rootIndex()); }

    int childCount() const override { return Rows(); }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast to the table base comes before the conversion to void*: with two base classes
        // their addresses differ, and Qt casts the result straight back to the table type.
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        return column == 0 ? child(row) : nullptr;
    }
    int selectedCellCount() const override { return int(selectedRows().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (int row : selectedRows())
            cells << child(row);
        return cells;
    }
    QString columnDescription(int) const override { return {}; }
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return 1; }
    int rowCount() const override { return Rows(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override
    {
        int row = List()->ItemIndex();
        return row >= 0 ? QList<int> { row } : QList<int> {};
    }
    bool isColumnSelected(int) const override { return false; }
    // With nothing selected ItemIndex() is -1, so without the first test row -1 would count as
    // selected.
    bool isRowSelected(int row) const override { return row >= 0 && row == List()->ItemIndex(); }
    // The selection is the user's: one made from outside would raise no
    // Click, so the form would not follow it.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Every kind of change drops all items: after an insertion at row 0, the item kept for row 3
    // would speak for what was row 2.
    void modelChange(QAccessibleTableModelChangeEvent*) override { Forget(); }

  private:
    // Drops the items made so far; the rows they stood for have changed.
    void Forget() const
    {
        // Deletes the interface and takes it out of Qt's cache; the ids are then worthless, hence
        // the clear().
        for (QAccessible::Id id : std::as_const(items_))
            QAccessible::deleteAccessibleInterface(id);
        items_.clear();
    }

    // Row number to the id under which Qt's cache holds its item; mutable because the const
    // child() fills it.
    mutable QHash<int, QAccessible::Id> items_;
};

// One row of the list box, as an item of the list.
class ListItem : public QAccessibleInterface, public QAccessibleTableCellInterface {
  public:
    ListItem(ListInterface* list, int row)
        : list_(list)
        , view_(list->List())
        , row_(row)
    {
    }

    int Row() const { return row_; }
    const ListInterface* List() const { return list_; }

    // The view is tested first, as Rows() reads through it. An item for row 9 turns invalid once
    // only five rows remain.
    bool isValid() const override { return view_ != nullptr && row_ < list_->Rows(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list_->window(); }
    QAccessibleInterface* parent() const override { return list_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text type) const override
    {
        return type == QAccessible::Name && isValid() ? list_->Index(row_).data().toString() : QString();
    }
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        // visualRect() answers in viewport coordinates, while assistive technology expects screen
        // coordinates; only the corner needs mapping.
        QRect shown = view_->visualRect(list_->Index(row_));
        return QRect(view_->viewport()->mapToGlobal(shown.topLeft()), shown.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        state.selectable = true;
        state.focusable = true;
        state.selected = isSelected();
        // The selected row stands for the keyboard's place, so it has the focus only while the
        // view itself does.
        state.focused = state.selected && view_->hasFocus();
        state.offscreen = !view_->viewport()->rect().intersects(view_->visualRect(list_->Index(row_)));
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this)
                                                       : nullptr;
    }

    bool isSelected() const override { return list_->isRowSelected(row_); }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return 0; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return list_; }

  private:
    ListInterface* list_;
    // Becomes null when the list box is destroyed, which isValid() relies on.
    QPointer<TListBox> view_;
    int row_;
};

QAccessibleInterface* ListInterface::child(int index) const
{
    if (index < 0 || index >= Rows())
        return nullptr;
    auto found = items_.constFind(index);
    // Asking again for a row yields the same interface, as long as no change has dropped it.
    if (found != items_.constEnd())
        return QAccessible::accessibleInterface(found.value());
    auto* item = new ListItem(const_cast<ListInterface*>(this), index);
    // Registering hands the item to Qt's cache, which owns it from here until Forget() deletes it
    // by id.
    items_.insert(index, QAccessible::registerAccessibleInterface(item));
    return item;
}

int ListInterface::indexOfChild(const QAccessibleInterface* child) const
{
    auto* item = dynamic_cast<const ListItem*>(child);
    // An item of another list, a row past the end or a foreign interface gives -1.
    return item != nullptr && item->List() == this && item->isValid() ? item->Row() : -1;
}

QAccessibleInterface* ListInterface::childAt(int x, int y) const
{
    QModelIndex index = List()->indexAt(List()->viewport()->mapFromGlobal(QPoint(x, y)));
    // A point on no row gives null.
    return index.isValid() ? child(index.row()) : nullptr;
}

QAccessibleInterface* ListInterface::focusChild() const
{
    int row = List()->ItemIndex();
    return List()->hasFocus() && row >= 0 ? child(row) : nullptr;
}

} // namespace

void ReportListBoxesAsLists()
{
    InstallAccessibleFactory<TListBox, ListInterface>();
}
