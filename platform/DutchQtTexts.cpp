#include "DutchQtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>

namespace {

// Texts that Qt shows and its Dutch catalogue lacks: the types that the
// file dialog's listing gives a folder and a drive (Qt 6 moved them to a
// context the catalogue does not hold).
class LackingDutchQtTexts : public QTranslator {
  public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* source, const char*, int) const override
    {
        static const struct {
            const char* context;
            const char* source;
            const char* dutch;
        } texts[] = {
            { "QAbstractFileIconProvider", "Folder", "Map" },
            { "QAbstractFileIconProvider", "Drive", "Station" },
        };
        for (const auto& text : texts)
            if (std::strcmp(context, text.context) == 0 && std::strcmp(source, text.source) == 0)
                return QString::fromUtf8(text.dutch);
        return {};
    }
};

} // namespace

void UseDutchQtTexts()
{
    QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
    const QString catalogue = QStringLiteral("qtbase_nl");
    QCoreApplication* application = QCoreApplication::instance();
    if (application->findChild<QTranslator*>(catalogue, Qt::FindDirectChildrenOnly) != nullptr)
        return;
    // Installed first, so that Qt's own catalogue, asked first, decides
    // wherever it has a text.
    QCoreApplication::installTranslator(new LackingDutchQtTexts(application));
    auto* texts = new QTranslator(application);
    texts->setObjectName(catalogue);
    if (texts->load(catalogue, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(texts);
}
