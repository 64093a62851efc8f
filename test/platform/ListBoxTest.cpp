// The list box's OnClick follows the user's gestures, never the program;
// ItemIndexChanged follows the selected row, whoever moves it.
#include "platform/ListBox.h"
#include "QtTestMain.h"
#include "UserInput.h"

#include <QScrollBar>
#include <QStringListModel>
#include <QTest>
#include <QWindow>

class ListBoxTest : public QObject {
    Q_OBJECT

  private slots:
    // Qt Test calls init() before and cleanup() after each test function, and for each row of a
    // table, so every run gets a new list box and an empty event log.
    void init();
    void cleanup();

    void mouseClicks_data();
    void mouseClicks();
    void otherGestures_data();
    void otherGestures();
    void doubleClickClicksFirst();
    void keyboardMoves_data();
    void keyboardMoves();
    void pagesMoveAsTheRowsShow_data();
    void pagesMoveAsTheRowsShow();
    void barOnlyWhereRowsDoNotFit();
    void rowsAsHighAsTheFont();
    void programSelectionRaisesNothing();
    void firstFocusSelectsNothing();
    void itemIndexToldOnEveryMove();

  private:
    // The point is in viewport coordinates, which the User helpers are given together with the
    // viewport; QTest calls on the window need it mapped first.
    QPoint RowCentre(int row) const;

    // Shared by all the tests and longer-lived than each list box. Some tests replace its rows,
    // which is why init() sets the three names again.
    QStringListModel model_;
    TListBox* list_ = nullptr;
    // The names of the signals in the order they came, so a comparison checks number and order at
    // once.
    QStringList events_;
};

void ListBoxTest::init()
{
    model_.setStringList({ "Eerste", "Tweede", "Derde" });
    list_ = new TListBox;
    list_->setModel(&model_);
    // High enough to leave empty space below three rows; the tests click at y 180 to hit no row.
    list_->resize(200, 200);
    events_.clear();
    connect(list_, &TListBox::Click, this, [this] { events_ << "Click"; });
    connect(list_, &TListBox::DblClick, this, [this] { events_ << "DblClick"; });
    // Shown only after the signals are connected, so a Click raised by showing or activating the
    // list would land in the log and fail the tests that expect none.
    list_->show();
    QVERIFY(QTest::qWaitForWindowActive(list_));
}

void ListBoxTest::cleanup()
{
    delete list_;
    list_ = nullptr;
}

QPoint ListBoxTest::RowCentre(int row) const
{
    return list_->visualRect(model_.index(row, 0)).center();
}

void ListBoxTest::mouseClicks_data()
{
    QTest::addColumn<int>("selectedBefore");
    QTest::addColumn<QPoint>("where"); // a row, or (-1, y) below the rows
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("selectedAfter");

    QTest::newRow("another item") << 0 << QPoint(2, 0) << QStringList { "Click" } << 2;
    // A click on the row already selected still raises Click: the signal follows the gesture, not
    // a change of the index.
    QTest::newRow("the selected item") << 1 << QPoint(1, 0) << QStringList { "Click" } << 1;
    QTest::newRow("nothing selected") << -1 << QPoint(0, 0) << QStringList { "Click" } << 0;
    // A click on the empty space neither raises Click nor clears the selection.
    QTest::newRow("below the items") << 1 << QPoint(-1, 180) << QStringList {} << 1;
}

void ListBoxTest::mouseClicks()
{
    QFETCH(int, selectedBefore);
    QFETCH(QPoint, where);
    QFETCH(QStringList, events);
    QFETCH(int, selectedAfter);

    list_->SetItemIndex(selectedBefore);
    // QPoint(2, 0) stands for the centre of row 2, its y unused; QPoint(-1, 180) becomes the point
    // (10, 180) below the rows.
    QPoint point = where.x() >= 0 ? RowCentre(where.x()) : QPoint(10, where.y());
    User::Click(list_->viewport(), point);
    QCOMPARE(events_, events);
    QCOMPARE(list_->ItemIndex(), selectedAfter);
}

void ListBoxTest::otherGestures_data()
{
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("selectedAfter");

    // The selection is row 0 before each gesture on row 2.
    QTest::newRow("right click") << "right" << QStringList {} << 0;
    // In Qt's plain single selection a Ctrl click can clear the selected row; here row 0 has to
    // stay selected and the click still count.
    QTest::newRow("ctrl click on the selected item") << "ctrl-selected" << QStringList { "Click" } << 0;
    // Pressing on row 0 and moving over rows 1 and 2 gives three Clicks for four mouse events; the
    // selection ends where the button is released.
    QTest::newRow("drag") << "drag" << QStringList { "Click", "Click", "Click" } << 2;
}

void ListBoxTest::otherGestures()
{
    QFETCH(QString, gesture);
    QFETCH(QStringList, events);
    QFETCH(int, selectedAfter);

    list_->SetItemIndex(0);
    QWindow* window = list_->windowHandle();
    // The events go to the QWindow, whose coordinates are those of list_ as a top-level widget, so
    // a point in the viewport is mapped to the list first.
    auto at = [this](int row) { return list_->viewport()->mapTo(list_, RowCentre(row)); };
    if (gesture == "right") {
        QTest::mouseClick(window, Qt::RightButton, {}, at(2));
    } else if (gesture == "ctrl-selected") {
        QTest::mouseClick(window, Qt::LeftButton, Qt::ControlModifier, at(0));
    } else {
        QTest::mousePress(window, Qt::LeftButton, {}, at(0));
        QTest::mouseMove(window, at(1));
        QTest::mouseMove(window, at(2));
        QTest::mouseRelease(window, Qt::LeftButton, {}, at(2));
    }
    QCOMPARE(events_, events);
    QCOMPARE(list_->ItemIndex(), selectedAfter);
}

// A double-click on an unselected row selects it and raises Click before DblClick, so a handler of
// DblClick finds ItemIndex() already on the row.
void ListBoxTest::doubleClickClicksFirst()
{
    User::DoubleClick(list_->viewport(), RowCentre(2));
    QCOMPARE(events_, (QStringList { "Click", "DblClick" }));
    QCOMPARE(list_->ItemIndex(), 2);

    // Below the items a double-click raises nothing.
    events_.clear();
    User::DoubleClick(list_->viewport(), QPoint(10, 180));
    QCOMPARE(events_, QStringList {});
    QCOMPARE(list_->ItemIndex(), 2);
}

// A key raises Click only when it moves the selection: at either end, or with a letter no name
// starts with, the index stays and the log is empty.
void ListBoxTest::keyboardMoves_data()
{
    QTest::addColumn<int>("selectedBefore");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("selectedAfter");
    QTest::addColumn<bool>("clicked");

    QTest::newRow("down") << 0 << int(Qt::Key_Down) << 1 << true;
    QTest::newRow("up") << 2 << int(Qt::Key_Up) << 1 << true;
    QTest::newRow("end") << 0 << int(Qt::Key_End) << 2 << true;
    QTest::newRow("up at the top") << 0 << int(Qt::Key_Up) << 0 << false;
    QTest::newRow("down at the bottom") << 2 << int(Qt::Key_Down) << 2 << false;
    QTest::newRow("a letter that names no item") << 0 << int(Qt::Key_Q) << 0 << false;
}

void ListBoxTest::keyboardMoves()
{
    QFETCH(int, selectedBefore);
    QFETCH(int, key);
    QFETCH(int, selectedAfter);
    QFETCH(bool, clicked);

    list_->SetItemIndex(selectedBefore);
    list_->setFocus();
    User::Key(list_, Qt::Key(key));
    QCOMPARE(list_->ItemIndex(), selectedAfter);
    QCOMPARE(events_, clicked ? QStringList { "Click" } : QStringList {});
}

// The height of a row depends on the font, so the table counts in pages and the test works out the
// row numbers.
void ListBoxTest::pagesMoveAsTheRowsShow_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("selectedAfter"); // "" or "last", minus pages
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("where"); // the row's place: "top" or "bottom"

    // 100 rows, 0 selected at the top; a page is the rows that show whole.
    QTest::newRow("page down") << QList<int> { Qt::Key_PageDown } << "" << 1 << "bottom";
    QTest::newRow("two pages down") << QList<int> { Qt::Key_PageDown, Qt::Key_PageDown } << "" << 2
                                    << "bottom";
    QTest::newRow("end") << QList<int> { Qt::Key_End } << "last" << 0 << "bottom";
    QTest::newRow("end, page up") << QList<int> { Qt::Key_End, Qt::Key_PageUp } << "last" << -1 << "top";
    QTest::newRow("end, home") << QList<int> { Qt::Key_End, Qt::Key_Home } << "" << 0 << "top";
    QTest::newRow("page up at the top") << QList<int> { Qt::Key_PageUp } << "" << 0 << "top";
}

void ListBoxTest::pagesMoveAsTheRowsShow()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, selectedAfter);
    QFETCH(int, pages);
    QFETCH(QString, where);

    QStringList names;
    for (int row = 0; row < 100; ++row)
        names << QString("Naam %1").arg(row);
    model_.setStringList(names);
    // With three pixels more than the other tests use, the rows are meant not to fill the viewport
    // exactly; the check below stops the test where the font makes them fit.
    list_->resize(200, 203);
    list_->SetItemIndex(0);
    list_->setFocus();
    int rowHeight = list_->visualRect(model_.index(0, 0)).height();
    int height = list_->viewport()->height();
    QVERIFY2(height % rowHeight != 0, "a row shows in part at the bottom");
    // Whole-number division leaves out the partly shown row. With a viewport of 201 and rows of
    // 17, a page is 11 rows, and 14 pixels of a twelfth show.
    int page = height / rowHeight;

    for (int key : keys)
        User::Key(list_, Qt::Key(key));
    // With pages of 11 rows, one page down from row 0 expects row 11, two expect row 22, and End
    // followed by Page Up expects 99 - 11 = 88.
    int expected = (selectedAfter == "last" ? 99 : 0) + pages * page;
    QCOMPARE(list_->ItemIndex(), expected);
    QRect shown = list_->visualRect(model_.index(expected, 0));
    // QRect::bottom() is the last pixel inside the row, hence height - 1 for the last row. For
    // another row at the bottom, it has to show whole while the row after it would not fit.
    if (where == "top")
        QCOMPARE(shown.top(), 0);
    else if (expected == 99)
        QCOMPARE(shown.bottom(), height - 1); // the last row sits at the bottom
    else
        QVERIFY(shown.top() >= 0 && shown.bottom() < height && shown.bottom() + rowHeight >= height);
    // Asks the other way round: the place where the row is drawn must also be the place where a
    // click finds it.
    QCOMPARE(list_->indexAt(shown.center()).row(), expected);
}

void ListBoxTest::barOnlyWhereRowsDoNotFit()
{
    // At once, without a turn of the event loop: what a model change shows
    // is painted with its bar.
    QVERIFY(!list_->verticalScrollBar()->isVisible());
    QStringList names;
    for (int row = 0; row < 100; ++row)
        names << QString("Naam %1").arg(row);
    // From three rows to 100 and back to one, each checked directly after the call, so the bar has
    // to be updated within the model's change itself.
    model_.setStringList(names);
    QVERIFY(list_->verticalScrollBar()->isVisible());
    model_.setStringList({ "Eerste" });
    QVERIFY(!list_->verticalScrollBar()->isVisible());
    QVERIFY(!list_->horizontalScrollBar()->isVisible());
    // Changed while hidden, as through a selection: the bar as it shows.
    for (const QStringList& shown : { names, QStringList { "Eerste" } }) {
        // Goes through both directions, to many rows and to one, since a hidden list may put off
        // its layout until it is shown.
        list_->hide();
        model_.setStringList(shown);
        list_->show();
        QCOMPARE(list_->verticalScrollBar()->isVisible(), shown.size() > 1);
        // The range has to agree with the bar: with one row there is nothing to scroll to, even by
        // wheel or key.
        QCOMPARE(list_->verticalScrollBar()->maximum() > 0, shown.size() > 1);
    }
}

// A list shown empty measures its rows as they come, and again for a new
// font.
void ListBoxTest::rowsAsHighAsTheFont()
{
    // A model and a list of its own, because list_ was already shown with rows in it. The model is
    // declared first and so outlives the list.
    QStringListModel names;
    TListBox list;
    list.setModel(&names);
    list.resize(200, 200);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    names.setStringList({ "Eerste", "Tweede" });
    // Measures anew at each call, so the same lambda serves before and after the change of font.
    auto rowHeight = [&] { return list.visualRect(names.index(1, 0)).height(); };
    QVERIFY(rowHeight() >= list.fontMetrics().height());
    // Row 1 starts where row 0 ends: both are equally high, with no gap between them.
    QCOMPARE(list.visualRect(names.index(1, 0)).top(), rowHeight());

    const int before = rowHeight();
    QFont larger = list.font();
    larger.setPointSize(larger.pointSize() * 2);
    list.setFont(larger);
    QVERIFY(rowHeight() >= list.fontMetrics().height());
    QVERIFY(rowHeight() > before);
}

// Covers a move, a repeat, an index past the end and an empty model; the log has to be empty after
// all of them.
void ListBoxTest::programSelectionRaisesNothing()
{
    list_->SetItemIndex(2);
    QCOMPARE(list_->ItemIndex(), 2);
    list_->SetItemIndex(2);
    QCOMPARE(list_->ItemIndex(), 2);
    // The rows are 0 to 2, so index 3 names none: the selection is cleared rather than kept at 2
    // or moved to the last row.
    list_->SetItemIndex(3);
    QCOMPARE(list_->ItemIndex(), -1);

    model_.setStringList({});
    list_->SetItemIndex(0);
    QCOMPARE(list_->ItemIndex(), -1);
    // Qt's current index has to be gone too, not just the selection, since keyboard moves start
    // from it.
    QVERIFY(!list_->currentIndex().isValid());
    QCOMPARE(events_, QStringList {});
}

void ListBoxTest::firstFocusSelectsNothing()
{
    // Qt makes row 0 current when the list first takes the focus.
    QWidget window;
    // Inside another window the list can take the focus as a child widget, apart from the window's
    // own activation.
    list_->setParent(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    list_->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(list_->hasFocus(), 2000);
    QCOMPARE(list_->ItemIndex(), -1);
    QCOMPARE(events_, QStringList {});
    // A parent widget deletes its children, and cleanup() deletes list_; taking the list out
    // before window is destroyed leaves one owner.
    list_->setParent(nullptr);
}

void ListBoxTest::itemIndexToldOnEveryMove()
{
    QList<int> told;
    // Reads the index inside the handler, so the test also checks that ItemIndex() already has its
    // new value when the signal comes.
    connect(list_, &TListBox::ItemIndexChanged, this, [&] { told << list_->ItemIndex(); });
    list_->SetItemIndex(2);
    list_->SetItemIndex(2);
    User::Click(list_->viewport(), RowCentre(0));
    User::Click(list_->viewport(), RowCentre(0));
    User::Key(list_, Qt::Key_Down);
    list_->SetItemIndex(7);
    list_->SetItemIndex(1);
    // A new list has no row selected.
    model_.setStringList({ "Vierde", "Vijfde" });
    list_->SetItemIndex(0);
    // In order: 2 set, the repeat silent, 0 by click, the second click silent, 1 by the Down key,
    // -1 because row 7 does not exist, 1 set, -1 from the new names, 0 set. Unlike Click, the
    // signal tells of changes only.
    QCOMPARE(told, (QList<int> { 2, 0, 1, -1, 1, -1, 0 }));
}

int main(int argc, char** argv)
{
    return RunQtTest<ListBoxTest>(argc, argv);
}

#include "ListBoxTest.moc"
