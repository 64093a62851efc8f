// The menu's dispatch: a drop-down runs its item's handler as it opens, by
// mouse or keys; a shortcut runs the enclosing handlers first, outermost
// first, and its own only while everything on its way is still enabled.
#include "Modals.h"
#include "QtTestMain.h"
#include "UserInput.h"
#include "platform/EventBinding.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>

#include <functional>
#include <map>
#include <stdexcept>

namespace {

// Bestand1 { Item1 (Ctrl+T), Meer1 { Diep1 (Ctrl+D) } }, Tweede1 { Ander1 }
class Form : public QMainWindow {
  public:
    // The menus and items belong to the menu bar and the menus that hold them, so the pointers
    // stay good as long as the form lives.
    Form()
    {
        Bestand1 = Menu(menuBar(), "Bestand1", "&Bestand");
        Item1 = Action(Bestand1, "Item1", "&Item", "Ctrl+T");
        Meer1 = Menu(Bestand1, "Meer1", "&Meer");
        Diep1 = Action(Meer1, "Diep1", "&Diep", "Ctrl+D");
        Tweede1 = Menu(menuBar(), "Tweede1", "&Tweede");
        Action(Tweede1, "Ander1", "&Ander", "");
        setCentralWidget(new QWidget);
        resize(300, 200);
        // Made after the menus, so their names and OnClick properties are already set when the
        // binding gets the form.
        binding = std::make_unique<EventBinding>(this, this,
            std::initializer_list<Published<Form>> {
                { "Click", &Form::Click },
            });
    }

    // The one handler of every item here; the sender's object name tells which item ran. The name
    // is logged before the effect, so a handler that throws still shows in calls, which
    // failingHandlerOnTheWay() counts on.
    void Click(QObject* sender)
    {
        QString name = sender->objectName();
        calls << name;
        if (auto effect = effects.find(name); effect != effects.end())
            effect->second();
    }

    QMenu* Bestand1;
    QAction* Item1;
    QMenu* Meer1;
    QAction* Diep1;
    QMenu* Tweede1;
    QStringList calls;
    // What a handler does besides being logged, by object name; an item without an entry is just
    // logged.
    std::map<QString, std::function<void()>> effects;
    // Declared last, so it is destroyed first, while calls and effects still exist.
    std::unique_ptr<EventBinding> binding;

  private:
    // The name and OnClick go on the QMenu itself, not on its menuAction(), though it is that
    // action which carries the enabled state.
    static QMenu* Menu(QWidget* holder, const char* name, const char* title)
    {
        auto* menu = new QMenu(title, holder);
        menu->setObjectName(name);
        menu->setProperty("OnClick", "Click");
        // QMenuBar and QMenu each have their own addMenu() and no common base that declares it.
        // Any holder that is not a bar must therefore be a QMenu.
        if (auto* bar = qobject_cast<QMenuBar*>(holder))
            bar->addMenu(menu);
        else
            static_cast<QMenu*>(holder)->addMenu(menu);
        return menu;
    }

    static QAction* Action(QMenu* menu, const char* name, const char* text, const char* shortcut)
    {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        // An empty string gives an empty key sequence, so Ander1 has no shortcut.
        action->setShortcut(QKeySequence(shortcut));
        action->setProperty("OnClick", "Click");
        return action;
    }
};

} // namespace

class MenuRulesTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();

    void shortcuts_data();
    void shortcuts();
    void failingHandlerOnTheWay();
    void openingByMouse();
    void openingByKeys();

  private:
    void OpenByMouse(QMenu* menu);

    std::unique_ptr<Form> form_;
};

// Runs before each test and each data row, so every row starts with all items enabled and with
// calls and effects empty.
void MenuRulesTest::init()
{
    form_ = std::make_unique<Form>();
    form_->show();
    // Shortcuts and mnemonics work in the active window; a key sent earlier could get lost.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void MenuRulesTest::cleanup()
{
    form_.reset();
}

void MenuRulesTest::OpenByMouse(QMenu* menu)
{
    QMenuBar* bar = form_->menuBar();
    // A title on the bar is no widget of its own: its place comes from the bar's geometry for the
    // menu's action.
    User::Click(bar, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY_WITH_TIMEOUT(menu->isVisible(), 2000);
}

// An empty string in a column means that the step is left out. The expected calls are in the order
// in which the handlers run.
void MenuRulesTest::shortcuts_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("disabledBefore"); // the item disabled before the key
    QTest::addColumn<QString>("handler"); // whose handler ...
    QTest::addColumn<QString>("disables"); // ... disables this item
    QTest::addColumn<QStringList>("calls");

    const QStringList all { "Bestand1", "Meer1", "Diep1" };
    // What is left when the item is disabled on the way: both enclosing handlers have run, its own
    // has not.
    const QStringList enclosing { "Bestand1", "Meer1" };
    QTest::newRow("nested item") << int(Qt::Key_D) << ""
                                 << ""
                                 << "" << all;
    QTest::newRow("item of a drop-down") << int(Qt::Key_T) << ""
                                         << ""
                                         << "" << QStringList { "Bestand1", "Item1" };
    // An item disabled beforehand stops the whole dispatch: not even Bestand1's handler runs.
    QTest::newRow("item disabled before") << int(Qt::Key_D) << "Diep1"
                                          << ""
                                          << "" << QStringList {};
    QTest::newRow("outermost handler disables it") << int(Qt::Key_D) << ""
                                                   << "Bestand1"
                                                   << "Diep1" << enclosing;
    QTest::newRow("inner handler disables it") << int(Qt::Key_D) << ""
                                               << "Meer1"
                                               << "Diep1" << enclosing;
    // Bestand1's handler disables Meer1, yet Meer1's handler still runs. Just Diep1's own is held
    // back, because an item on its way is no longer enabled.
    QTest::newRow("enclosing item disabled on the way") << int(Qt::Key_D) << ""
                                                        << "Bestand1"
                                                        << "Meer1" << enclosing;
    // Item1 is not on the way to Diep1, so disabling it changes nothing for Ctrl+D.
    QTest::newRow("an unrelated item disabled") << int(Qt::Key_D) << ""
                                                << "Bestand1"
                                                << "Item1" << all;
}

void MenuRulesTest::shortcuts()
{
    QFETCH(int, key);
    QFETCH(QString, disabledBefore);
    QFETCH(QString, handler);
    QFETCH(QString, disables);
    QFETCH(QStringList, calls);

    // Menus are looked up first, because their name is on the QMenu while the state to change is
    // on its action. The result is null for an unknown name.
    auto named = [this](const QString& name) -> QAction* {
        if (auto* menu = form_->findChild<QMenu*>(name))
            return menu->menuAction();
        return form_->findChild<QAction*>(name);
    };
    if (!disabledBefore.isEmpty()) {
        named(disabledBefore)->setEnabled(false);
        // Enabling it again on the way would not make the key count.
        form_->effects["Bestand1"] = [&] { named(disabledBefore)->setEnabled(true); };
    }
    // No row fills both disabledBefore and handler, so this does not replace the effect set above.
    // The effects capture locals by reference, which works because they run during the key press
    // below.
    if (!handler.isEmpty())
        form_->effects[handler] = [&] { named(disables)->setEnabled(false); };

    Modals modals; // no window may come up
    User::Key(form_.get(), Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(form_->calls, calls);
    VERIFY_ANSWERED(modals);
}

// An exception in the outermost handler ends the dispatch: its message comes up once, and neither
// Meer1's handler nor Diep1's runs.
void MenuRulesTest::failingHandlerOnTheWay()
{
    form_->effects["Bestand1"] = [] { throw std::runtime_error("Mislukt"); };
    Modals modals;
    QString shown;
    // Queued before the key, because the message box holds User::Key() in a nested event loop
    // until it is closed.
    modals.Expect<QMessageBox>([&](QMessageBox* box) {
        shown = box->text();
        box->accept();
    });
    User::Key(form_.get(), Qt::Key_D, Qt::ControlModifier);
    // Checked before the text: if no box came up, this says so, where the comparison would just
    // show an empty string.
    VERIFY_ANSWERED(modals);
    // The message is shown as a sentence, with a full stop that the exception's text lacks.
    QCOMPARE(shown, "Mislukt.");
    QCOMPARE(form_->calls, QStringList { "Bestand1" });

    // The window carries on.
    form_->effects.clear();
    User::Key(form_.get(), Qt::Key_T, Qt::ControlModifier);
    // calls is not cleared, so the first Bestand1 is that of the failed Ctrl+D and the other two
    // names come from Ctrl+T.
    QCOMPARE(form_->calls, (QStringList { "Bestand1", "Bestand1", "Item1" }));
}

void MenuRulesTest::openingByMouse()
{
    // The states the handler sets are those the opened drop-down obeys.
    form_->effects["Bestand1"] = [this] { form_->Item1->setEnabled(!form_->Item1->isEnabled()); };
    Form& form = *form_;
    OpenByMouse(form.Bestand1);
    QCOMPARE(form.calls, QStringList { "Bestand1" });
    QVERIFY(!form.Item1->isEnabled());
    // The handler disabled Item1 as the drop-down opened, so this click adds no call.
    User::Click(form.Bestand1, form.Bestand1->actionGeometry(form.Item1).center());
    QCOMPARE(form.calls, QStringList { "Bestand1" });
    User::Key(form.Bestand1, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!form.Bestand1->isVisible(), 2000);

    // The second opening toggles Item1 back to enabled before the click.
    OpenByMouse(form.Bestand1);
    QVERIFY(form.Item1->isEnabled());
    User::Click(form.Bestand1, form.Bestand1->actionGeometry(form.Item1).center());
    // One Bestand1 for each opening, then Item1. Choosing an item by mouse does not run the
    // enclosing handler again, unlike a shortcut.
    QCOMPARE(form.calls, (QStringList { "Bestand1", "Bestand1", "Item1" }));
    QTRY_VERIFY_WITH_TIMEOUT(!form.Bestand1->isVisible(), 2000);
}

void MenuRulesTest::openingByKeys()
{
    Form& form = *form_;
    // Alt+B is the mnemonic of "&Bestand".
    User::Key(&form, Qt::Key_B, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(form.Bestand1->isVisible(), 2000);
    QCOMPARE(form.calls, QStringList { "Bestand1" });

    // Moving on to the next drop-down opens it, and runs its handler too.
    User::Key(&form, Qt::Key_Right);
    QTRY_VERIFY_WITH_TIMEOUT(form.Tweede1->isVisible(), 2000);
    QCOMPARE(form.calls, (QStringList { "Bestand1", "Tweede1" }));
    User::Key(&form, Qt::Key_Escape);
    User::Key(&form, Qt::Key_Escape);
    // Any open popup counts here, not just Tweede1, so the next part starts without a drop-down.
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activePopupWidget() == nullptr, 2000);

    // The mnemonic of an item that the handler disabled does nothing.
    form.effects["Bestand1"] = [&form] { form.Item1->setEnabled(false); };
    User::Key(&form, Qt::Key_B, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(form.Bestand1->isVisible(), 2000);
    User::Key(&form, Qt::Key_I);
    QCOMPARE(form.calls, (QStringList { "Bestand1", "Tweede1", "Bestand1" }));
    User::Key(&form, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!form.Bestand1->isVisible(), 2000);

    // The reverse case: Item1 is still disabled from the last opening, and the handler enables it
    // in time for the same key to work.
    form.effects["Bestand1"] = [&form] { form.Item1->setEnabled(true); };
    User::Key(&form, Qt::Key_B, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(form.Bestand1->isVisible(), 2000);
    User::Key(&form, Qt::Key_I);
    QCOMPARE(form.calls, (QStringList { "Bestand1", "Tweede1", "Bestand1", "Bestand1", "Item1" }));
}

int main(int argc, char** argv)
{
    return RunQtTest<MenuRulesTest>(argc, argv);
}

#include "MenuRulesTest.moc"
