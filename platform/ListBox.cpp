#include "ListBox.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

TListBox::TListBox(QWidget* parent)
    : QTableView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // As a list: Tab leaves it, long texts end in an ellipsis.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setShowGrid(false);
    setCornerButtonEnabled(false);
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    FitRowsToFont();
}

void TListBox::FitRowsToFont()
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = QStringLiteral("Xg");
    int height = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height();
    verticalHeader()->setMinimumSectionSize(height);
    verticalHeader()->setDefaultSectionSize(height);
}

void TListBox::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        FitRowsToFont();
}

QModelIndex TListBox::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // In a table Home and End go to the row's ends, and with Ctrl to the
    // first and last row; in a list they go to the first and last item.
    if (action == MoveHome || action == MoveEnd)
        modifiers |= Qt::ControlModifier;
    return QTableView::moveCursor(action, modifiers);
}

void TListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Told by row, the list's item; the table view would tell a cell's
    // number among its headers. Past it, to the item views' own.
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
    QAbstractItemView::currentChanged(current, previous);
}

void TListBox::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    if (QAccessible::isActive() && (!selected.isEmpty() || !deselected.isEmpty())) {
        // One item at most is selected, so a new one replaces the old.
        bool added = !selected.isEmpty();
        QAccessibleEvent event(this, added ? QAccessible::Selection : QAccessible::SelectionRemove);
        event.setChild(added ? selected.first().top() : deselected.first().top());
        QAccessible::updateAccessibility(&event);
    }
    QAbstractItemView::selectionChanged(selected, deselected);
}

std::size_t TListBox::RoomForRows(int count) noexcept
{
    return count <= 0 ? 0 : kRowRoom * (static_cast<std::size_t>(count) + 1);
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
    QItemSelectionModel::SelectionFlags flags = QTableView::selectionCommand(index, event);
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
    QTableView::mousePressEvent(event);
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
    ClickIfMoved([&] { QTableView::mouseMoveEvent(event); });
}

void TListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double-click on the selected item raises
    // DblClick, not a second Click; one that lands on another item, or
    // beside the items, counts as a plain press.
    if (event->button() != Qt::LeftButton)
        return;
    QModelIndex item = indexAt(event->position().toPoint());
    if (!item.isValid() || item.row() != ItemIndex()) {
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
    ClickIfMoved([&] { QTableView::keyPressEvent(event); });
}
