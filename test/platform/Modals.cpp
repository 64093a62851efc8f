#include "Modals.h"
#include "SettledActivation.h"

#include <QDialog>
#include <QTest>

namespace {

// The answers of a step inside another step's come first.
QList<Modals*>& Nested()
{
    static QList<Modals*> nested;
    return nested;
}

} // namespace

Modals::Modals()
    : beneath_(QApplication::activeWindow())
{
    Nested().append(this);
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, &Modals::Poll);
    timer_.start();
}

Modals::~Modals()
{
    Nested().removeOne(this);
}

QString Modals::Problems() const
{
    QStringList all = problems_;
    for (const Answer& left : expected_)
        all << QStringLiteral("no %1 came up").arg(QLatin1String(left.className));
    return all.join(QStringLiteral("; "));
}

bool Modals::AllAnsweredOrWarn() const
{
    if (!AllAnswered())
        qWarning("%s", qPrintable(Problems()));
    return AllAnswered();
}

void Modals::Poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible() || Nested().last() != this)
        return;
    if (expected_.isEmpty() || !modal->inherits(expected_.first().className)) {
        problems_ << QStringLiteral("unexpected %1 \"%2\"")
                         .arg(QLatin1String(modal->metaObject()->className()), modal->windowTitle());
        ForceClose(modal);
        ActivateBeneath();
        return;
    }
    Answer next = expected_.takeFirst();
    QPointer<QWidget> answered = modal;
    if (!QTest::qWaitForWindowExposed(modal))
        problems_ << QStringLiteral("%1 never shown").arg(QLatin1String(next.className));
    // A user's keys reach a window once it has the display's keyboard; a
    // test hands its keys to the window itself. On X, Qt calls a modal
    // window active as soon as it asks the window manager for the
    // keyboard, which a loaded manager gives later. Answered and closed
    // before that, the window leaves Qt with no window active while the
    // keyboard is still the window beneath's (Qt's focus out of the
    // closed window is never followed by a focus in), its shortcuts dead.
    // Without a window manager the wait ends once the window is active,
    // or with its timeout, and the answer goes ahead.
    if (answered)
        (void)WaitForSettledActivation(modal);
    if (answered)
        next.answer(modal);
    if (answered && answered->isVisible()) {
        problems_ << QStringLiteral("%1 left open by its answer").arg(QLatin1String(next.className));
        ForceClose(answered);
    }
    ActivateBeneath();
}

void Modals::ActivateBeneath()
{
    // A window system gives the activation back to the window beneath a
    // closed modal window; the offscreen platform leaves none active.
    QWidget* next = QApplication::activeModalWidget();
    if (next == nullptr)
        next = beneath_;
    if (next != nullptr && next->isVisible()) {
        next->activateWindow();
        if (!QTest::qWaitForWindowActive(next))
            problems_
                << QStringLiteral("%1 not active again").arg(QLatin1String(next->metaObject()->className()));
    }
}

void Modals::ForceClose(QWidget* modal)
{
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}
