#include "Modals.h"

#include <QDialog>

Modals::Modals()
{
    timer_.setInterval(10);
    connect(&timer_, &QTimer::timeout, this, &Modals::Poll);
    timer_.start();
}

Modals::~Modals() = default;

QString Modals::Problems() const
{
    QStringList all = problems_;
    for (const Answer& left : expected_)
        all << QStringLiteral("no %1 came up").arg(QLatin1String(left.className));
    return all.join(QStringLiteral("; "));
}

void Modals::Poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible())
        return;
    if (expected_.isEmpty() || !modal->inherits(expected_.first().className)) {
        problems_ << QStringLiteral("unexpected %1 \"%2\"")
                         .arg(QLatin1String(modal->metaObject()->className()), modal->windowTitle());
        ForceClose(modal);
        return;
    }
    Answer next = expected_.takeFirst();
    QPointer<QWidget> answered = modal;
    next.answer(modal);
    if (answered && answered->isVisible()) {
        problems_ << QStringLiteral("%1 left open by its answer").arg(QLatin1String(next.className));
        ForceClose(answered);
    }
}

void Modals::ForceClose(QWidget* modal)
{
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}
