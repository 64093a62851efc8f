#include "ListBox.h"

#include "AfterFirstFrame.h"

#include <QAccessible>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>

TListBox::TListBox(QWidget* parent)
    : QAbstractItemView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // As a list: Tab leaves it; every row as wide as the list box.
    setTabKeyNavigation(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FitRowsToFont();
    // Measuring loads the font, which a list without rows does not show:
    // not in the first frame, then, but before its first rows.
    new AfterFirstFrame(this, [this] {
        if (rowHeight_ == 0) {
            MeasureRows();
            updateGeometries();
        }
    });
}

void TListBox::FitRowsToFont()
{
    rowHeight_ = 0;
    updateGeometries();
    viewport()->update();
}

int TListBox::RowHeight() const
{
    if (rowHeight_ == 0 && Rows() > 0)
        MeasureRows();
    return std::max(rowHeight_, 1);
}

void TListBox::MeasureRows() const
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = QStringLiteral("Xg");
    rowHeight_
        = std::max(1, style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height());
}

int TListBox::Rows() const
{
    return model() != nullptr ? model()->rowCount(rootIndex()) : 0;
}

qint64 TListBox::ScrolledOffset() const
{
    // At the end of the bar the last row sits at the bottom, the top one
    // cut if need be, as a table scrolled by rows shows it.
    const QScrollBar* bar = verticalScrollBar();
    if (bar->value() == bar->maximum() && bar->maximum() > 0)
        return std::max<qint64>(0, qint64 { Rows() } * RowHeight() - viewport()->height());
    return qint64 { bar->value() } * RowHeight();
}

int TListBox::RowAt(int y) const
{
    return RowAtPixel(offset_ + y);
}

int TListBox::RowAtPixel(qint64 pixel) const
{
    if (pixel < 0 || pixel >= qint64 { Rows() } * RowHeight())
        return -1;
    return static_cast<int>(pixel / RowHeight());
}

QModelIndex TListBox::Item(int row) const
{
    return model() != nullptr ? model()->index(row, 0, rootIndex()) : QModelIndex();
}

bool TListBox::IsItem(const QModelIndex& index) const
{
    return index.isValid() && index.model() == model() && index.parent() == rootIndex();
}

QRect TListBox::visualRect(const QModelIndex& index) const
{
    if (!IsItem(index))
        return {};
    // A row far from the viewport is only as far as a rectangle can be.
    qint64 top = std::clamp<qint64>(qint64 { index.row() } * RowHeight() - offset_, -(1 << 30), 1 << 30);
    return QRect(0, static_cast<int>(top), viewport()->width(), RowHeight());
}

void TListBox::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    if (!IsItem(index))
        return;
    int row = index.row();
    int height = viewport()->height();
    qint64 top = qint64 { row } * RowHeight() - offset_;
    if (hint == EnsureVisible) {
        if (top < 0 || RowHeight() > height)
            hint = PositionAtTop;
        else if (top + RowHeight() > height)
            hint = PositionAtBottom;
    }
    // The rows above it that still show with it, from the top or the middle.
    auto rowsAbove = [&](int space) { return std::max(0, space / RowHeight() - 1); };
    if (hint == PositionAtTop)
        verticalScrollBar()->setValue(row);
    else if (hint == PositionAtBottom)
        verticalScrollBar()->setValue(std::max(0, row - rowsAbove(height)));
    else if (hint == PositionAtCenter)
        verticalScrollBar()->setValue(std::max(0, row - rowsAbove(height / 2)));
    update(index);
}

QModelIndex TListBox::indexAt(const QPoint& point) const
{
    if (point.x() < 0 || point.x() >= viewport()->width())
        return {};
    int row = RowAt(point.y());
    return row >= 0 ? Item(row) : QModelIndex();
}

void TListBox::reset()
{
    QAbstractItemView::reset();
    // Hidden, as through a selection, the rows are fitted as it shows (the
    // view lays out the items it was told to lay out later): its scroll bar
    // is not hidden and shown for nothing.
    if (isVisible())
        updateGeometries();
    TellItemIndex();
}

int TListBox::horizontalOffset() const
{
    return 0;
}

int TListBox::verticalOffset() const
{
    // The base class wants an int, while the offset of a very long list can exceed one; it is
    // capped instead of wrapping round.
    return static_cast<int>(std::min<qint64>(offset_, INT_MAX));
}

bool TListBox::isIndexHidden(const QModelIndex&) const
{
    return false;
}

void TListBox::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    // A drag upwards or to the left gives a rectangle with negative sides, so it is put in order
    // before its corners are looked up. If either corner misses the rows, the selection stays as
    // it is.
    QRect area = rect.normalized();
    QModelIndex first = indexAt(area.topLeft());
    QModelIndex last = indexAt(area.bottomRight());
    if (selectionModel() == nullptr || !first.isValid() || !last.isValid())
        return;
    selectionModel()->select(QItemSelection(first, last), command);
}

QRegion TListBox::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    for (const QItemSelectionRange& range : selection) {
        if (!range.isValid() || range.parent() != rootIndex())
            continue;
        // Two rows are enough to outline a range, however many lie between them; the result is
        // then clipped to what shows.
        QRect top = visualRect(Item(range.top()));
        QRect bottom = visualRect(Item(range.bottom()));
        region += (top | bottom) & viewport()->rect();
    }
    return region;
}

void TListBox::initViewItemOption(QStyleOptionViewItem* option) const
{
    QAbstractItemView::initViewItemOption(option);
    option->showDecorationSelected = true;
}

void TListBox::updateGeometries()
{
    if (laying_)
        return;
    laying_ = true;
    // Whole rows: the bar's value is the top row, its page the rows that
    // show whole, and no bar where every row fits.
    int height = viewport()->height();
    if (maximumViewportSize().height() >= qint64 { Rows() } * RowHeight())
        height = maximumViewportSize().height();
    int shown = std::max(1, height / RowHeight());
    verticalScrollBar()->setRange(0, std::max(0, Rows() - shown));
    verticalScrollBar()->setPageStep(shown);
    verticalScrollBar()->setSingleStep(1);
    // Shows or hides the bar now, not once the events come round.
    setViewportMargins(0, 0, 0, 0);
    if (qint64 offset = ScrolledOffset(); offset != offset_) {
        offset_ = offset;
        viewport()->update();
    }
    laying_ = false;
    QAbstractItemView::updateGeometries();
}

void TListBox::scrollContentsBy(int, int)
{
    // The distances passed in count rows of the bar, so the pixel distance is taken from the old
    // and new offsets. Going from value 4 to the end at 5 in the example of ScrolledOffset moves
    // the rows up by 10 pixels, not 20.
    qint64 offset = ScrolledOffset();
    qint64 pixels = offset_ - offset;
    offset_ = offset;
    if (pixels == 0)
        return;
    // After a jump of a whole viewport or more, nothing on screen can be reused. Leaving here also
    // keeps the distance small enough for the casts below.
    if (pixels <= -viewport()->height() || pixels >= viewport()->height()) {
        viewport()->update();
        return;
    }
    // Areas still waiting to be repainted must shift along with the picture, so this comes before
    // the scroll.
    scrollDirtyRegion(0, static_cast<int>(pixels));
    viewport()->scroll(0, static_cast<int>(pixels));
}

void TListBox::paintEvent(QPaintEvent* event)
{
    if (model() == nullptr || itemDelegate() == nullptr)
        return;
    QPainter painter(viewport());
    QStyleOptionViewItem base;
    initViewItemOption(&base);
    QRect dirty = event->rect();
    int first = RowAt(std::max(0, dirty.top()));
    int last = RowAt(dirty.bottom());
    // No row at the top of the dirty area means that it lies wholly below the last one. If only
    // its bottom misses, painting ends at the last row.
    if (first < 0)
        return;
    if (last < 0)
        last = Rows() - 1;
    const bool focused = hasFocus() || viewport()->hasFocus();
    const QModelIndex hovered = viewport()->underMouse() && viewport()->testAttribute(Qt::WA_Hover)
        ? indexAt(viewport()->mapFromGlobal(QCursor::pos()))
        : QModelIndex();
    // As a table paints a cell.
    for (int row = first; row <= last; ++row) {
        QModelIndex item = Item(row);
        // Each row starts from a fresh copy, so the state flags of one row do not carry over to
        // the next.
        QStyleOptionViewItem option = base;
        option.rect = visualRect(item);
        if (selectionModel() != nullptr && selectionModel()->isSelected(item))
            option.state |= QStyle::State_Selected;
        if (item == hovered)
            option.state |= QStyle::State_MouseOver;
        // In an enabled list box a row can still be disabled by its model flags, and it then takes
        // the disabled colours.
        if (option.state & QStyle::State_Enabled) {
            bool enabled = model()->flags(item) & Qt::ItemIsEnabled;
            if (!enabled)
                option.state &= ~QStyle::State_Enabled;
            option.palette.setCurrentColorGroup(enabled ? QPalette::Normal : QPalette::Disabled);
        }
        if (focused && item == currentIndex())
            option.state |= QStyle::State_HasFocus;
        style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
        itemDelegateForIndex(item)->paint(&painter, option, item);
    }
}

void TListBox::changeEvent(QEvent* event)
{
    QAbstractItemView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        FitRowsToFont();
}

QModelIndex TListBox::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    int last = Rows() - 1;
    if (last < 0)
        return {};
    QModelIndex current = currentIndex();
    if (!current.isValid())
        return Item(0);
    int row = std::min(current.row(), last);
    // A page goes to the row a viewport's height from the current row's
    // far edge, or to the end.
    qint64 top = qint64 { row } * RowHeight();
    auto pageTo = [&](qint64 pixel, int beyond) {
        int found = RowAtPixel(pixel);
        return found >= 0 ? found : beyond;
    };
    switch (action) {
    case MoveUp:
        return Item(std::max(row - 1, 0));
    case MoveDown:
        return Item(std::min(row + 1, last));
    case MoveHome:
        return Item(0);
    case MoveEnd:
        return Item(last);
    case MovePageUp:
        return Item(pageTo(top + RowHeight() - 1 - viewport()->height(), 0));
    case MovePageDown:
        return Item(pageTo(top + viewport()->height(), last));
    default:
        return Item(row);
    }
}

void TListBox::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // Told by row, the list's item.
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
    TellItemIndex();
}

void TListBox::TellItemIndex()
{
    int now = ItemIndex();
    if (now == told_)
        return;
    told_ = now;
    emit ItemIndexChanged();
}

int TListBox::ItemIndex() const
{
    if (selectionModel() == nullptr)
        return -1;
    // The selection is asked, not the current index, because a row can be current without being
    // selected.
    QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TListBox::SetItemIndex(int index)
{
    if (model() == nullptr || selectionModel() == nullptr)
        return;
    QModelIndex item = model()->index(index, 0, rootIndex());
    if (!item.isValid()) {
        // Clears the current index together with the selection, so the next arrow key starts again
        // at row 0.
        selectionModel()->clear();
        return;
    }
    selectionModel()->setCurrentIndex(item, QItemSelectionModel::ClearAndSelect);
}

QItemSelectionModel::SelectionFlags TListBox::selectionCommand(
    const QModelIndex& index, const QEvent* event) const
{
    QItemSelectionModel::SelectionFlags flags = QAbstractItemView::selectionCommand(index, event);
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
    QAbstractItemView::mousePressEvent(event);
    // Comes after the base handler, so that a slot reading ItemIndex finds the selection already
    // updated. It is raised even if the row was selected before.
    emit Click();
}

template <class Handle> void TListBox::ClickIfMoved(Handle handle)
{
    // Compares the selected row before and after: 3 to 4 raises Click, while Down on the last row
    // does not. Losing the selection raises nothing either.
    int before = ItemIndex();
    handle();
    int after = ItemIndex();
    if (after != before && after >= 0)
        emit Click();
}

void TListBox::mouseMoveEvent(QMouseEvent* event)
{
    ClickIfMoved([&] { QAbstractItemView::mouseMoveEvent(event); });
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
    // The model may offer nothing, hence the test; the clipboard takes ownership of the data.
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
    ClickIfMoved([&] { QAbstractItemView::keyPressEvent(event); });
}

bool TListBox::focusNextPrevChild(bool next)
{
    // Qt hands the keys of a widget it hides to the next one, which a
    // screen reader would speak before the list, shown again, has them back.
    if (!isVisible() && hasFocus())
        return true;
    return QAbstractItemView::focusNextPrevChild(next);
}
