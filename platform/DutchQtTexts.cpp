/*
 * Sets the default locale and installs the catalogue as a translator owned by the application
 * object, which must already exist.
 */
#include "DutchQtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void UseDutchQtTexts()
{
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    const QString catalogue = QStringLiteral("qtbase_nl");
    QCoreApplication* application = QCoreApplication::instance();
    // The named child marks the work as done; it stays after a failed load too, so loading is
    // tried once.
    if (application->findChild<QTranslator*>(catalogue, Qt::FindDirectChildrenOnly) != nullptr)
        return;
    auto* texts = new QTranslator(application);
    texts->setObjectName(catalogue);
    if (texts->load(catalogue, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(texts);
}
