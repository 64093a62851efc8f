#include "ListBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

TListBox::TListBox(QWidget* parent)
    : QListView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

int TListBox::ItemIndex() const
{
    if (selectionModel() == nullptr)
        return -1;
    QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TListBox::SetItemIndex(int index)
{
    if (model() == nullptr || selectionModel() == nullptr)
        return;
    QModelIndex item = model()->index(index, 0, rootIndex());
    if (!item.isValid()) {
        selectionModel()->clear();
        return;
    }
    selectionModel()->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
}

QItemSelectionModel::SelectionFlags TListBox::selectionCommand(
    const QModelIndex& index, const QEvent* event) const
{
    QItemSelectionModel::SelectionFlags flags = QListView::selectionCommand(index, event);
    // Ctrl with a click or a key would take the selection away.
    if (index.isValid() && (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle)))
        return QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows;
    return flags;
}

void TListBox::mousePressEvent(QMouseEvent* event)
{
    // A press beside the items, or with another button than the left one,
    // keeps the selection, as a list box does.
    if (event->button() != Qt::LeftButton || !indexAt(event->position().toPoint()).isValid()) {
        setFocus(Qt::MouseFocusReason);
        return;
    }
    QListView::mousePressEvent(event);
    emit Click();
}

template <class Handle> void TListBox::ClickIfMoved(Handle handle)
{
    int before = ItemIndex();
    handle();
    int after = ItemIndex();
    if (after != before && after >= 0)
        emit Click();
}

void TListBox::mouseMoveEvent(QMouseEvent* event)
{
    ClickIfMoved([&] { QListView::mouseMoveEvent(event); });
}

void TListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double-click raises DblClick, not a second
    // Click; one that lands on another item counts as a plain press.
    if (event->button() != Qt::LeftButton)
        return;
    QModelIndex item = indexAt(event->position().toPoint());
    if (item.isValid() && item.row() != ItemIndex()) {
        mousePressEvent(event);
        return;
    }
    emit DblClick();
}

void TListBox::CopySelected() const
{
    QModelIndexList selected
        = selectionModel() != nullptr ? selectionModel()->selectedRows() : QModelIndexList();
    if (selected.isEmpty())
        return;
    if (QMimeData* data = model()->mimeData(selected))
        QGuiApplication::clipboard()->setMimeData(data);
}

void TListBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // As a double-click on the selected item; nothing without one.
        if (ItemIndex() >= 0)
            emit DblClick();
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        // Qt's view would copy the item's shown text alone.
        CopySelected();
        return;
    }
    ClickIfMoved([&] { QListView::keyPressEvent(event); });
}
