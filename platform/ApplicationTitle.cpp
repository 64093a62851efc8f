/*
 * Keeps the title in a function-local static, made on first use, and hands it to Qt as application
 * name.
 */
#include "ApplicationTitle.h"

#include <QCoreApplication>

namespace {

QString& Title()
{
    static QString title;
    return title;
}

} // namespace

void SetApplicationTitle(const QString& title)
{
    Title() = title;
    QCoreApplication::setApplicationName(title);
}

QString ApplicationTitle()
{
    return Title();
}
