// A list box whose OnClick follows the user, never the program: Click on
// every left press on an item (the selected one included), on every move
// of the selection by dragging or by keyboard; DblClick on a double-click
// on an item, after the Click of its first press. Selecting by program
// raises no Click. ItemIndexChanged follows the selected row itself,
// whoever moves it: the user, the program, or a change of the list.
// Only the left button selects, and no gesture leaves it with nothing
// selected. Enter raises DblClick while an item is selected; Copy puts
// on the clipboard what the model offers for the selected item.
//
// It is a view of its own over a list model: every row has the height of
// one line of text, so a row's place is reckoned from its number, and
// opening or narrowing a list of a million entries costs neither layout
// nor memory for its rows. It shows what a one-column table without
// headers or grid shows, and scrolls by whole rows. To assistive
// technology it is a list (ListBoxAccessible.h), its events telling rows.
// Hidden for a moment with the keys, it keeps them.
#pragma once

#include <QAbstractItemView>

class TListBox : public QAbstractItemView {
    Q_OBJECT

  public:
    explicit TListBox(QWidget* parent = nullptr);

    // The selected row, or -1.
    int ItemIndex() const;

    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    QModelIndex indexAt(const QPoint& point) const override;
    void reset() override;

    // Selects row index by program; an index outside the list selects
    // nothing. Raises no Click.
    void SetItemIndex(int index);

  signals:
    void Click();
    void DblClick();
    void ItemIndexChanged();

  protected:
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden(const QModelIndex& index) const override;
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void initViewItemOption(QStyleOptionViewItem* option) const override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    QItemSelectionModel::SelectionFlags selectionCommand(
        const QModelIndex& index, const QEvent* event = nullptr) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    // Every row one line of the list box's font high, as a list shows it:
    // measured again for a new font, as rows come or once the first frame
    // is out, whichever is first.
    void FitRowsToFont();
    // 1 while there is neither a row nor a measure.
    int RowHeight() const;
    void MeasureRows() const;
    int Rows() const;
    // How far the rows are scrolled up, in pixels, by the bar's value.
    qint64 ScrolledOffset() const;
    // The row at height y of the viewport, or -1 where there is none.
    int RowAt(int y) const;
    // The row at pixel of all rows laid end to end, or -1.
    int RowAtPixel(qint64 pixel) const;
    QModelIndex Item(int row) const;
    // Whether index is one of this list box's rows.
    bool IsItem(const QModelIndex& index) const;
    // Runs the base class's handler; Click when it moved the selection.
    template <class Handle> void ClickIfMoved(Handle handle);
    void CopySelected() const;
    // ItemIndexChanged when the selected row is not the one told last.
    void TellItemIndex();

    int told_ = -1;
    mutable int rowHeight_ = 0; // 0 until measured
    qint64 offset_ = 0;
    bool laying_ = false;
};
