// The standard text-input dialog: caption, prompt, an empty field of at
// most 255 characters; OK and Enter accept, Cancel, Escape and closing
// give up.
#include "platform/InputQuery.h"
#include "Modals.h"
#include "QtTestMain.h"
#include "UserInput.h"

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <functional>

// Runs InputQuery with a scripted user and checks its return value and the text it leaves in the
// caller's variable. A table row carries the script itself as a function, which is why that type
// is made a metatype here. Modals is told of the dialog beforehand, since InputQuery returns only
// once the dialog has been answered; the script then types and ends the dialog from inside that
// call. A further test measures the dialog instead of answering it.
Q_DECLARE_METATYPE(std::function<void(QInputDialog*)>)

using Answer = std::function<void(QInputDialog*)>;

class InputQueryTest : public QObject {
    Q_OBJECT

  private slots:
    void answers_data();
    void answers();
    void aLongCaptionKeepsTheDialogOnTheScreen();
};

void InputQueryTest::answers_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("value");

    // Joins the two halves of an answer: the text to type and the way to end the dialog.
    auto typing = [](QString text, std::function<void(QInputDialog*)> then) {
        // Captures by value, because the function is kept in the table and runs after answers_data
        // has returned.
        return Answer([text, then](QInputDialog* dialog) {
            auto* field = dialog->findChild<QLineEdit*>();
            QVERIFY(field != nullptr);
            QCOMPARE(field->text(), QString()); // empty every time
            QTest::keyClicks(field, text);
            then(dialog);
        });
    };
    auto enter = [](QInputDialog* dialog) { User::Key(dialog, Qt::Key_Return); };
    auto escape = [](QInputDialog* dialog) { User::Key(dialog, Qt::Key_Escape); };
    auto button = [](QDialogButtonBox::StandardButton which) {
        return [which](QInputDialog* dialog) {
            QPushButton* pressed = dialog->findChild<QDialogButtonBox*>()->button(which);
            User::Click(pressed, pressed->rect().center());
        };
    };
    auto close = [](QInputDialog* dialog) { dialog->close(); };

    QTest::newRow("Enter") << typing("0 70", enter) << true << "0 70";
    QTest::newRow("OK") << typing("modem", button(QDialogButtonBox::Ok)) << true << "modem";
    // An empty answer is still an answer: the result is true and the old value is replaced by
    // nothing.
    QTest::newRow("nothing typed") << typing("", enter) << true << "";
    // Characters past the limit are refused as they are typed or cut off, and the first 255
    // remain.
    QTest::newRow("300 characters") << typing(QString(300, u'x'), enter) << true << QString(255, u'x');
    // "vorige" is what the variable held before the call; giving up has to leave it alone, even
    // though "weg" was typed.
    QTest::newRow("Escape") << typing("weg", escape) << false << "vorige";
    QTest::newRow("Cancel") << typing("weg", button(QDialogButtonBox::Cancel)) << false << "vorige";
    QTest::newRow("closed") << typing("weg", close) << false << "vorige";
}

void InputQueryTest::answers()
{
    QFETCH(Answer, answer);
    QFETCH(bool, accepted);
    QFETCH(QString, value);

    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    Modals modals;
    QString caption, prompt;
    modals.Expect<QInputDialog>([&](QInputDialog* dialog) {
        // Read while the dialog is open and kept in locals for the comparisons after it has
        // closed.
        caption = dialog->windowTitle();
        prompt = dialog->labelText();
        answer(dialog);
    });
    QString typed = "vorige";
    // The script runs within this call, so what it refers to must be set up above.
    QCOMPARE(InputQuery(&owner, "Selecteren op Kernwoord", "Kernwoord:", typed), accepted);
    VERIFY_ANSWERED(modals);
    QCOMPARE(caption, "Selecteren op Kernwoord");
    QCOMPARE(prompt, "Kernwoord:");
    QCOMPARE(typed, value);
}

void InputQueryTest::aLongCaptionKeepsTheDialogOnTheScreen()
{
    QWidget owner;
    owner.show();
    QVERIFY(QTest::qWaitForWindowActive(&owner));
    Modals modals;
    int width = 0, screen = 0;
    modals.Expect<QInputDialog>([&](QInputDialog* dialog) {
        // The frame counts too, since it is the whole window that must fit the screen.
        width = dialog->frameGeometry().width();
        screen = dialog->screen()->availableGeometry().width();
        User::Key(dialog, Qt::Key_Escape);
    });
    QString typed;
    // 255 wide letters make a caption far longer than an ordinary one. Escape ended the dialog,
    // hence the expected false.
    QVERIFY(!InputQuery(&owner, QString(255, u'W'), "Kernwoord:", typed));
    VERIFY_ANSWERED(modals);
    // A width of 0 would mean that nothing was measured.
    QVERIFY2(width > 0 && width <= screen, qPrintable(QStringLiteral("%1 of %2").arg(width).arg(screen)));
}

int main(int argc, char** argv)
{
    return RunQtTest<InputQueryTest>(argc, argv);
}

#include "InputQueryTest.moc"
