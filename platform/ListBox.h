// A list box whose OnClick follows the user, never the program: Click on
// every left press on an item (the selected one included), on every move
// of the selection by dragging or by keyboard; DblClick on a double-click
// on an item, after the Click of its first press. Selecting by program
// raises nothing.
// Only the left button selects, and no gesture leaves it with nothing
// selected. Enter raises DblClick while an item is selected; Copy puts
// on the clipboard what the model offers for the selected item.
//
// It is a table of one column whose rows all have the height of one line
// of text, with neither headers nor grid: where a list view lays out every
// row after each change of its model, a table reckons a row's place from
// its number, so opening and narrowing a list of a million entries costs
// no layout of them. To assistive technology it is a list all the same
// (ListBoxAccessible.h), its events telling rows.
#pragma once

#include <QTableView>

#include <cstddef>

class TListBox : public QTableView {
    Q_OBJECT

  public:
    explicit TListBox(QWidget* parent = nullptr);

    // The memory the list box takes for its model's rows, when it grows to
    // count: Qt's table keeps 8 bytes for each row's height, in a store it
    // grows to the next power of two.
    static constexpr std::size_t kRowRoom = 16;
    static std::size_t RoomForRows(int count) noexcept;

    // The selected row, or -1.
    int ItemIndex() const;

    // Selects row index by program; an index outside the list selects
    // nothing. Raises no Click.
    void SetItemIndex(int index);

  signals:
    void Click();
    void DblClick();

  protected:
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

  private:
    // Every row one line of the list box's font high, as a list shows it.
    void FitRowsToFont();
    // Runs the base class's handler; Click when it moved the selection.
    template <class Handle> void ClickIfMoved(Handle handle);
    void CopySelected() const;
};
