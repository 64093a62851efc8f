/*
 * Words what Qt lacks as a Dutch message, and shows such a message in a modal box.
 */
#include "StartUpCheck.h"

#include "ApplicationTitle.h"
#include "CodePageText.h"
#include "WholeTitle.h"

#include <QMessageBox>

QString WhatQtLacks(ConverterCheck converts)
{
    QStringList missing = MissingCodePages(converts);
    if (missing.isEmpty())
        return {};
    // One page reads "de tekenset X", two read "de tekensets X en Y".
    QString pages = missing.size() == 1
        ? QStringLiteral("de tekenset %1").arg(missing.front())
        : QStringLiteral("de tekensets %1").arg(missing.join(QStringLiteral(" en ")));
    // One arg call fills both places, so a %1 inside either text stays as it is.
    return QStringLiteral("%1 kan niet starten: de Qt-bibliotheek op dit systeem kan %2 niet omzetten. "
                          "Qt haalt tekensets uit ICU; installeer een Qt 6 die met ICU is gebouwd.")
        .arg(ApplicationTitle(), pages);
}

void ShowStartUpFailure(const QString& why)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), why, QMessageBox::Ok);
    ShowWholeTitle(&box);
    box.exec();
}
