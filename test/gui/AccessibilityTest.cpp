// What a screen reader learns of the entry list through Qt's accessibility
// interface: a list, not a table, whose items are the entries by name, as
// many as the list holds, with the selected one; and the events it hears
// as the selection moves name that entry. The keys stay with the list while
// a command changes it; the status line is a status bar, the label under
// the list is hidden while it is, and the summary is named.
#include "QtTestMain.h"
#include "Viewer.h"
#include "ui/Infodlg.h"
#include "ui/Qorunit1.h"

#include <QAccessible>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// The events told while it lives, as assistive technology would hear them
// through bridge; of focus and selection the names of the items.
class Heard {
  public:
    explicit Heard(QPlatformAccessibility* bridge)
        : bridge_(bridge)
    {
        heard_ = this;
        bridge_->setActive(true);
        previous_ = QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            QAccessibleInterface* item = event->accessibleInterface();
            auto* widget = qobject_cast<QWidget*>(event->object());
            heard_->told.append({ event->type(), event->object(),
                widget != nullptr ? widget->window() : nullptr, event->object()->objectName(), event->child(),
                item != nullptr ? item->text(QAccessible::Name) : QString() });
            if (event->type() != QAccessible::Focus && event->type() != QAccessible::Selection)
                return;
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

    // Of an object that may be gone: its window and name as they were.
    struct Told {
        QAccessible::Event type;
        QPointer<QObject> object;
        const QWidget* window;
        QString objectName;
        int child;
        QString name;
    };
    QList<Told> told;
    QStringList events;

    QList<Told> Focus() const
    {
        QList<Told> focus;
        for (const Told& event : told)
            if (event.type == QAccessible::Focus)
                focus << event;
        return focus;
    }

  private:
    static Heard* heard_;
    QPlatformAccessibility* bridge_;
    QAccessible::UpdateHandler previous_ = nullptr;
};

Heard* Heard::heard_ = nullptr;

QPlatformAccessibility* Bridge()
{
    return QGuiApplicationPrivate::platformIntegration()->accessibility();
}

using Command = std::function<bool(Viewer&)>;

} // namespace

Q_DECLARE_METATYPE(Command)

class AccessibilityTest : public QObject {
    Q_OBJECT

  private slots:
    void aListOfEntries();
    void eventsNameTheEntry();
    void keysStayWithTheList_data();
    void keysStayWithTheList();
    void statusLabelAndSummary();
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
    QPlatformAccessibility* bridge = Bridge();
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

void AccessibilityTest::keysStayWithTheList_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("first");

    QTest::newRow("Kernwoord") << Command([](Viewer& viewer) {
        return viewer.Select(viewer.Form().Kenrwoord1, "twente");
    }) << "Zandhaas Zendstation";
    QTest::newRow("Basisgebied") << Command([](Viewer& viewer) {
        return viewer.Select(viewer.Form().Basisgebied1, "015");
    }) << "Polderlicht BBS";
    QTest::newRow("Openen") << Command([](Viewer& viewer) { return viewer.OpenSample(); })
                            << "Polderlicht BBS";
    QTest::newRow("Herladen") << Command([](Viewer& viewer) {
        return viewer.Choose(viewer.Form().Bestand1, viewer.Form().Herladen1);
    }) << "Polderlicht BBS";
}

void AccessibilityTest::keysStayWithTheList()
{
    QFETCH(Command, command);
    QFETCH(QString, first);

    QPlatformAccessibility* bridge = Bridge();
    if (bridge == nullptr)
        QSKIP("no bridge to assistive technology on this platform");
    Viewer viewer;
    TMainForm& form = viewer.Form();
    QVERIFY(viewer.OpenSample());
    viewer.Key(Qt::Key_End);
    Heard heard(bridge);
    QVERIFY(command(viewer));

    // From the end of the menu or the dialog, whose windows are their own,
    // to the new first entry, only the list has the keys.
    QList<Heard::Told> focus = heard.Focus();
    auto inADialog = [&form](const Heard::Told& event) { return event.window != &form; };
    auto end = std::find_if(focus.rbegin(), focus.rend(), inADialog);
    QVERIFY(end != focus.rend());
    QStringList after;
    for (auto event = end.base(); event != focus.end(); ++event)
        after << QStringLiteral("%1 %2 %3").arg(event->objectName).arg(event->child).arg(event->name);
    QVERIFY2(!after.isEmpty() && after.filter(QRegularExpression("^ListBox1 ")) == after,
        qPrintable(after.join(", ")));
    QCOMPARE(after.last(), "ListBox1 0 " + first);
}

void AccessibilityTest::statusLabelAndSummary()
{
    Viewer viewer;
    TMainForm& form = viewer.Form();
    QAccessibleInterface* status = QAccessible::queryAccessibleInterface(form.Status);
    QCOMPARE(status->role(), QAccessible::StatusBar);
    QCOMPARE(status->text(QAccessible::Name), " BBS'en: 0");
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(form.Label1);
    QVERIFY(label->state().invisible);
    QAccessibleInterface* memo = QAccessible::queryAccessibleInterface(InfoForm->Memo1);
    QCOMPARE(memo->text(QAccessible::Name), "Samenvatting");

    QPlatformAccessibility* bridge = Bridge();
    if (bridge == nullptr)
        QSKIP("no bridge to assistive technology on this platform");
    Heard heard(bridge);
    QVERIFY(viewer.OpenSample());
    QVERIFY(viewer.Select(form.Kenrwoord1, "twente"));
    // The count is told at each change; the label shows while the list is
    // away, and only then.
    QStringList told;
    for (const Heard::Told& event : heard.told) {
        if (event.object == form.Status && event.type == QAccessible::NameChanged)
            told << "status " + event.name;
        else if (event.object == form.Label1 || event.object == form.ListBox1) {
            if (event.type == QAccessible::ObjectShow || event.type == QAccessible::ObjectHide)
                told << QStringLiteral("%1 %2").arg(
                    event.object->objectName(), event.type == QAccessible::ObjectShow ? "shown" : "hidden");
        }
    }
    QCOMPARE(told,
        (QStringList { "status  BBS'en lezen. Een moment a.u.b...", "status  BBS'en: 41", "ListBox1 hidden",
            "Label1 shown", "Label1 hidden", "ListBox1 shown", "status  BBS'en: 1" }));
    QCOMPARE(status->text(QAccessible::Name), " BBS'en: 1");
    QVERIFY(label->state().invisible);
}

int main(int argc, char** argv)
{
    return RunQtTest<AccessibilityTest>(argc, argv);
}

#include "AccessibilityTest.moc"
