/*
 * Turns the exception being handled into a message and shows it in a modal box. HandleException
 * takes the current exception, and ExceptionMessage sorts it by type; an empty message ends the
 * report before a box is made.
 */
#include "ErrorReport.h"

#include "ApplicationTitle.h"
#include "WholeTitle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <new>

namespace {

constexpr int kCaptionLength = 63;

} // namespace

QString ExceptionMessage(std::exception_ptr failure)
{
    try {
        // Rethrowing lets the catch clauses pick by type. EAbort and std::bad_alloc come before
        // their base std::exception, which would otherwise catch them.
        std::rethrow_exception(failure);
    } catch (const EAbort&) {
        return {};
    } catch (const std::bad_alloc&) {
        return QStringLiteral("Out of memory");
    } catch (const std::exception& e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

void HandleException() noexcept
{
    try {
        QString message = ExceptionMessage(std::current_exception());
        // Besides EAbort, an exception whose what() is empty also ends here without a box.
        if (message.isEmpty())
            return;
        QMessageBox box(QMessageBox::Critical, ApplicationTitle().left(kCaptionLength), message + u'.',
            QMessageBox::Ok, QApplication::activeModalWidget());
        // The class library's box keeps its English button in any language.
        box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
        ShowWholeTitle(&box);
        box.exec();
    } catch (...) {
        // Nothing is left to report with; the program carries on.
    }
}
