// Events bound by name: a name that no handler has, or an event that its
// object cannot raise, stops the form from being built.
#include "platform/EventBinding.h"
#include "QtTestMain.h"
#include "platform/ListBox.h"

#include <QAction>
#include <QLabel>
#include <QTest>

#include <stdexcept>

namespace {

// Builds small forms whose objects carry event properties such as OnClick, each holding a
// handler's name, and hands them to EventBinding with a table of names and methods. The refused
// cases expect the constructor to throw; the accepted case raises the events and reads from the
// form which senders reached its handler.
class Form : public QWidget {
  public:
    void Doe(QObject* sender) { calls << sender->objectName(); }
    QStringList calls;
};

} // namespace

class EventBindingTest : public QObject {
    Q_OBJECT

  private slots:
    void refused_data();
    void refused();
    void boundByName();
};

void EventBindingTest::refused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("event");
    QTest::addColumn<QString>("handler");

    QTest::newRow("handler that does not exist") << "action" << QByteArray("OnClick") << "Nergens";
    // Names are matched with regard to case: "doe" doesn't find "Doe".
    QTest::newRow("handler named in another case") << "action" << QByteArray("OnClick") << "doe";
    // From here on the handler exists and the object is at fault, as it has no such event to bind.
    QTest::newRow("label has no click") << "label" << QByteArray("OnClick") << "Doe";
    QTest::newRow("menu item has no double-click") << "action" << QByteArray("OnDblClick") << "Doe";
    QTest::newRow("list box has no change") << "listbox" << QByteArray("OnChange") << "Doe";
}

void EventBindingTest::refused()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, event);
    QFETCH(QString, handler);

    Form form;
    // The form is the parent, which both puts the object where the binding looks and deletes it at
    // the end.
    QObject* source = kind == "action" ? static_cast<QObject*>(new QAction(&form))
        : kind == "label"              ? static_cast<QObject*>(new QLabel(&form))
                                       : static_cast<QObject*>(new TListBox(&form));
    source->setObjectName("Bron1");
    source->setProperty(event.constData(), handler);
    try {
        // The constructor does the checking, so reaching the next line is already a failure.
        EventBinding binding(&form, &form, { { "Doe", &Form::Doe } });
        QFAIL("the binding was accepted");
    } catch (const std::logic_error& e) {
        QString what = QString::fromUtf8(e.what());
        // The message has to lead to the mistake by object and event, for example "Bron1.OnClick".
        QVERIFY2(what.contains("Bron1." + QString::fromLatin1(event)), e.what());
    }
}

void EventBindingTest::boundByName()
{
    Form form;
    form.setObjectName("Form1");
    form.setProperty("OnCreate", "Doe");
    // Its value names no handler, so the constructor would throw if it took each property
    // beginning with "On" for an event.
    form.setProperty("Onderwerp", "no event: a word that begins with On");
    auto* action = new QAction(&form);
    action->setObjectName("Doe1");
    action->setProperty("OnClick", "Doe");
    auto* list = new TListBox(&form);
    list->setObjectName("ListBox1");
    list->setProperty("OnDblClick", "Doe");

    EventBinding binding(&form, &form, { { "Doe", &Form::Doe } });
    // The form's creation has no signal behind it here, so the event is raised by name, with the
    // form as sender.
    binding.Fire(&form, "OnCreate");
    action->trigger();
    emit list->DblClick();
    emit list->Click(); // not bound
    // Each sender appears once and in the order raised; the list box's Click left no trace because
    // only OnDblClick was set on it.
    QCOMPARE(form.calls, (QStringList { "Form1", "Doe1", "ListBox1" }));
}

int main(int argc, char** argv)
{
    return RunQtTest<EventBindingTest>(argc, argv);
}

#include "EventBindingTest.moc"
