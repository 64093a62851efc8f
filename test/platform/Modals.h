// Answers the modal windows that a step of a test opens, as a user would.
// Modal windows run nested event loops, so the answers are queued before
// the step and given from a timer. A modal window that no answer expects
// is noted and closed, and so is one that its answer leaves open: a test
// never hangs on a window. Of nested Modals only the newest answers.
#pragma once

#include <QApplication>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>

class Modals : public QObject {
  public:
    Modals();
    ~Modals() override;

    // Queues the answer to the next modal window; it must be a Window.
    template <class Window> void Expect(std::function<void(Window*)> answer)
    {
        expected_.append({ Window::staticMetaObject.className(), [answer](QWidget* modal) {
                              if (auto* window = qobject_cast<Window*>(modal))
                                  answer(window);
                          } });
    }

    // True when every queued answer was given and no other modal window
    // came up; Problems() says what went wrong otherwise.
    bool AllAnswered() const { return expected_.isEmpty() && problems_.isEmpty(); }
    QString Problems() const;
    // AllAnswered(), with Problems() given as a warning when not: for the
    // steps that tell a test whether they went as a user expects.
    bool AllAnsweredOrWarn() const;

  private:
    struct Answer {
        const char* className;
        std::function<void(QWidget*)> answer;
    };

    void Poll();
    void ActivateBeneath();
    static void ForceClose(QWidget* modal);

    QList<Answer> expected_;
    QStringList problems_;
    // The window that was active when the answers were queued.
    QPointer<QWidget> beneath_;
    QTimer timer_;
};

// Fails the test, with what went wrong, unless every answer queued on
// modals was given and no other modal window came up.
#define VERIFY_ANSWERED(modals) QVERIFY2((modals).AllAnswered(), qPrintable((modals).Problems()))
