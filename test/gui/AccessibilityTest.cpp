// What a screen reader learns of the entry list through Qt's accessibility
// interface: a list, not a table, whose items are the entries by name, as
// many as the list holds, with the selected one; and the events it hears
// as the selection moves name that entry.
#include "QtTestMain.h"
#include "Viewer.h"
#include "ui/Qorunit1.h"

#include <QAccessible>
#include <QTest>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// The names of the items whose focus and selection events are told, while
// it lives, as assistive technology would hear them through bridge.
class Heard {
  public:
    explicit Heard(QPlatformAccessibility* bridge)
        : bridge_(bridge)
    {
        heard_ = this;
        bridge_->setActive(true);
        previous_ = QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            if (event->type() != QAccessible::Focus && event->type() != QAccessible::Selection)
                return;
            QAccessibleInterface* item = event->accessibleInterface();
            QString what = event->type() == QAccessible::Focus ? "focus " : "selection ";
            heard_->events << what + (item != nullptr ? item->text(QAccessible::Name) : QString("?"));
        });
    }
    ~Heard()
    {
        QAccessible::installUpdateHandler(previous_);
        bridge_->setActive(false);
        heard_ = nullptr;
    }
    Heard(const Heard&) = delete;
    Heard& operator=(const Heard&) = delete;

    QStringList events;

  private:
    static Heard* heard_;
    QPlatformAccessibility* bridge_;
    QAccessible::UpdateHandler previous_ = nullptr;
};

Heard* Heard::heard_ = nullptr;

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

  private slots:
    void aListOfEntries();
    void eventsNameTheEntry();
};

void AccessibilityTest::aListOfEntries()
{
    Viewer viewer;
    TMainForm& form = viewer.Form();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(form.ListBox1);
    QVERIFY(list != nullptr && list->isValid());
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), "BBS-lijst");
    QCOMPARE(list->childCount(), 0);
    QVERIFY(list->focusChild() == nullptr);

    QVERIFY(viewer.OpenSample());
    const QStringList names = viewer.Names();
    QCOMPARE(list->childCount(), 41);
    for (int row = 0; row < names.size(); ++row) {
        QAccessibleInterface* item = list->child(row);
        QVERIFY(item != nullptr && item->isValid());
        QCOMPARE(item->role(), QAccessible::ListItem);
        QCOMPARE(item->text(QAccessible::Name), names[row]);
        QCOMPARE(item->parent(), list);
        QCOMPARE(list->indexOfChild(item), row);
        QCOMPARE(item->state().selected, row == 0);
    }
    QVERIFY(list->child(names.size()) == nullptr);
    QAccessibleTableInterface* table = list->tableInterface();
    QVERIFY(table != nullptr);
    QCOMPARE(table->selectedRows(), QList<int> { 0 });
    QCOMPARE(list->focusChild(), list->child(0));

    // The selection moves by key; the item under a point is the one shown there.
    viewer.Key(Qt::Key_Down);
    QCOMPARE(table->selectedRows(), QList<int> { 1 });
    QCOMPARE(table->selectedCells(), QList<QAccessibleInterface*> { list->child(1) });
    QVERIFY(list->child(1)->state().selected && list->child(1)->state().focused);
    QVERIFY(!list->child(0)->state().selected);
    QCOMPARE(list->focusChild(), list->child(1));
    QPoint centre = list->child(2)->rect().center();
    QCOMPARE(list->childAt(centre.x(), centre.y()), list->child(2));
    QVERIFY(list->child(40)->state().offscreen);

    // A selection narrows the list: the items follow.
    QVERIFY(viewer.Select(form.Kenrwoord1, "twente"));
    QCOMPARE(list->childCount(), 1);
    QCOMPARE(list->child(0)->text(QAccessible::Name), "Zandhaas Zendstation");
    QVERIFY(list->child(0)->state().selected);
    QVERIFY(list->child(1) == nullptr);
}

void AccessibilityTest::eventsNameTheEntry()
{
    QPlatformAccessibility* bridge = QGuiApplicationPrivate::platformIntegration()->accessibility();
    if (bridge == nullptr)
        QSKIP("no bridge to assistive technology on this platform");
    Viewer viewer;
    QVERIFY(viewer.OpenSample());
    const QStringList names = viewer.Names();
    Heard heard(bridge);
    viewer.Key(Qt::Key_Down);
    viewer.Key(Qt::Key_End);
    QCOMPARE(heard.events,
        (QStringList {
            "selection " + names[1], "focus " + names[1], "selection " + names[40], "focus " + names[40] }));
    // With the list read again the first entry is told from the new items.
    heard.events.clear();
    QVERIFY(viewer.Choose(viewer.Form().Bestand1, viewer.Form().Herladen1));
    QVERIFY2(heard.events.contains("selection " + names[0]), qPrintable(heard.events.join(", ")));
}

int main(int argc, char** argv)
{
    return RunQtTest<AccessibilityTest>(argc, argv);
}

#include "AccessibilityTest.moc"
